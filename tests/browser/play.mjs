// Plays the web build in Debian's chromium, headless: the splash, the menu, a mission's first
// seconds, the canvas against the game's own picture, a bomb and Esc, the menu's link, EXIT, a
// game controller, and no error on the console. Serves the build folder itself on a free port of
// 127.0.0.1.
// Usage: node play.mjs <the page's folder, build-web/page> [--screenshot file.png] [--cpu seconds [--also folder]...]
//   --screenshot: a picture of the page in play, for the README.
//   --cpu: after the checks, the processor time the page takes in that many seconds of play,
//          side by side with an empty page that only asks for animation frames and a bare canvas
//          that changes a little each frame, each in a browser of its own at the same time (per
//          cent of one core); --also plays another build beside them (to weigh two presenters).
import { resolve } from 'node:path';
import {
  serve, check, failures, waitFor, probe, launch, collectErrors, browserTicks,
  ticksPerSecond, clickGame, reading, START, EXIT, LINK, fakeGamepad, PAD,
} from './harness.mjs';

const args = process.argv.slice(2);
const folder = resolve(args[0] ?? 'build-web/page');
const option = (name) => {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : undefined;
};
const screenshot = option('--screenshot');
const cpuSeconds = Number(option('--cpu') ?? 0);
const alsoFolders = args.flatMap((a, i) => (a === '--also' ? [resolve(args[i + 1])] : []));

const start = (page) => clickGame(page, START);
const exit = (page) => clickGame(page, EXIT);
const link = (page) => clickGame(page, LINK);

// The splash, a key, and START: play has begun.
async function startPlay(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.state === 'splash', undefined, { timeout: 20000 });
  await page.keyboard.press('Space');
  await page.waitForFunction(() => window.vortanProbe && window.vortanProbe('menu') === '1',
    undefined, { timeout: 20000 });
  await start(page);
  await page.waitForFunction(() => window.vortanProbe('menu') === '0', undefined, { timeout: 20000 });
}

// The canvas's pixels against the back buffer the game drew, as a hash of each (see the program
// entry's "frame" reading), read between two animation frames; and the kind of the canvas's
// context: a canvas that WebGL took gives no 2D context.
function canvasAndFrame(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const context = canvas.getContext('2d');
    if (!context) return { twoD: false };
    const words = new Uint32Array(context.getImageData(0, 0, canvas.width, canvas.height).data.buffer);
    let hash = 2166136261;
    for (let i = 0; i < words.length; ++i) hash = Math.imul(hash ^ words[i], 16777619) >>> 0;
    return { twoD: true, size: `${canvas.width} x ${canvas.height}`, canvas: String(hash),
             frame: window.vortanProbe('frame') };
  });
}

// The processor time of the page in play beside an empty page that only asks for animation
// frames (and other builds, if given), each in a browser of its own, over the same seconds.
async function measureCpu(playing, seconds) {
  // The yardsticks: a page that only asks for animation frames, and the least a canvas of the
  // game's size costs the browser when it changes every frame (a 100 x 50 put each frame).
  const yardsticks = {
    '/empty.html': '<!doctype html><title>empty</title><script>' +
      'requestAnimationFrame(function frame() { requestAnimationFrame(frame); });</script>',
    '/canvas.html': '<!doctype html><title>canvas</title><canvas width="798" height="602"></canvas>' +
      '<script>var c = document.querySelector("canvas").getContext("2d", { alpha: false });' +
      'var image = c.createImageData(798, 602), x = 0;' +
      'requestAnimationFrame(function frame() { x = (x + 3) % 698;' +
      ' c.putImageData(image, 0, 0, x, 100, 100, 50); requestAnimationFrame(frame); });</script>',
  };
  const runs = [{ name: 'the page', browser: playing }];
  const opened = [];
  try {
    const yardstickServer = await serve({ root: folder }, yardsticks);
    opened.push({ close: async () => yardstickServer.close() });
    for (const [path, name] of [['/empty.html', 'the empty page'],
      ['/canvas.html', 'a bare 798 x 602 canvas, 100 x 50 put a frame']]) {
      const yardstick = await launch();
      opened.push(yardstick);
      await (await yardstick.newPage())
        .goto(`http://127.0.0.1:${yardstickServer.address().port}${path}`);
      runs.push({ name, browser: yardstick });
    }
    for (const other of alsoFolders) {
      const otherServer = await serve({ root: other });
      opened.push({ close: async () => otherServer.close() });
      const otherBrowser = await launch();
      opened.push(otherBrowser);
      await startPlay(await otherBrowser.newPage(),
        `http://127.0.0.1:${otherServer.address().port}/`);
      runs.push({ name: other, browser: otherBrowser });
    }
    const before = runs.map((run) => browserTicks(run.browser.profile));
    await new Promise((done) => setTimeout(done, seconds * 1000));
    const after = runs.map((run) => browserTicks(run.browser.profile));
    const share = (i, key) => (100 * (after[i][key] - before[i][key])) / ticksPerSecond / seconds;
    console.log(`     in the same ${seconds} s, per cent of one core (whole browser: renderer, ` +
                'compositor, rest):');
    runs.forEach((run, i) => console.log(`       ${run.name}: ${share(i, 'all').toFixed(1)} ` +
      `(${share(i, 'renderer').toFixed(1)}, ${share(i, 'gpu-process').toFixed(1)}, ` +
      `${share(i, 'other').toFixed(1)})`));
    console.log(`     the page takes ${(share(0, 'all') / share(1, 'all')).toFixed(2)} times ` +
                'the empty page\'s processor time');
  } finally {
    for (const thing of opened.reverse()) await thing.close();
  }
}

const pad = PAD;

async function playWithGamepad(context, url) {
  const page = await context.newPage();
  const errors = collectErrors(page);
  await page.addInitScript(fakeGamepad);
  const press = async (button, ms = 150) => {
    await page.evaluate((b) => window.testPad.set(b, true), button);
    await page.waitForTimeout(ms);
    await page.evaluate((b) => window.testPad.set(b, false), button);
  };
  await page.goto(url);
  await waitFor(page, 'pad: the splash appears', () => document.body.dataset.state === 'splash', 15000);
  await press(pad.A);
  await waitFor(page, 'pad: A passes the splash',
    () => document.body.dataset.state === 'game' && window.vortanProbe('menu') === '1');
  await press(pad.A);
  await waitFor(page, 'pad: A on the menu presses START', () => window.vortanProbe('menu') === '0');
  await waitFor(page, 'pad: the HUD reads "Bombs release: 0"',
    () => window.vortanProbe('hud').includes('Bombs release: 0'));
  // Held until a bomb goes: the plane drops none in its first moments.
  await page.evaluate((b) => window.testPad.set(b, true), pad.DpadDown);
  await waitFor(page, 'pad: the D-pad\'s down releases a bomb',
    () => /Bombs release: [1-9]/.test(window.vortanProbe('hud')));
  await page.evaluate((b) => window.testPad.set(b, false), pad.DpadDown);
  await press(pad.Start);
  await page.waitForTimeout(300);
  const paused = await reading(page);
  await page.waitForTimeout(300);
  const stillPaused = await reading(page);
  check(paused.x >= 0 && paused.x === stillPaused.x,
    `pad: Start pauses (the plane stays at x ${stillPaused.x})`);
  await press(pad.Start);
  await press(pad.Back);
  await waitFor(page, 'pad: Back shows the menu', () => window.vortanProbe('menu') === '1');
  check(errors.length === 0, 'pad: no error on the console' + (errors.length ? `: ${errors.join(' | ')}` : ''));
  await page.close();
}

const server = await serve({ root: folder });
const url = `http://127.0.0.1:${server.address().port}/`;
// No service worker: it would answer from its store what the checks of a page that cannot load
// keep from it (phone.mjs tests the page's offline play).
const context = await launch({ serviceWorkers: 'block' });
// Nothing leaves this machine: any other site the page opens gets this page instead.
await context.route((address) => address.hostname !== '127.0.0.1',
  (route) => route.fulfill({ contentType: 'text/html', body: '<!doctype html><title>elsewhere</title>' }));
let exitCode = 1;
try {
  const page = context.pages()[0] ?? (await context.newPage());
  const errors = collectErrors(page);

  const opened = Date.now();
  await page.goto(url);
  if (await waitFor(page, 'the splash appears', () => document.body.dataset.state === 'splash', 15000)) {
    const inPage = await page.evaluate(() => [window.vortanRuntimeAt, window.vortanShownAt.splash]);
    console.log(`     splash shown ${Date.now() - opened} ms after opening the page ` +
                `(in the page's clock: program loaded at ${inPage[0].toFixed(0)} ms, ` +
                `splash at ${inPage[1].toFixed(0)} ms)`);
  }

  await page.keyboard.press('Space');
  await waitFor(page, 'a key shows the game window', () => document.body.dataset.state === 'game');
  await waitFor(page, 'the menu shows', () => window.vortanProbe('menu') === '1');

  await start(page);
  await waitFor(page, 'START hides the menu', () => window.vortanProbe('menu') === '0');
  await waitFor(page, 'the HUD reads "Bombs release: 0"',
    () => window.vortanProbe('hud').includes('Bombs release: 0'));

  // Two seconds of flight: 3 pixels a tick, 60 ticks a second.
  await page.waitForTimeout(300);
  const before = await reading(page);
  await page.waitForTimeout(2000);
  const after = await reading(page);
  const ticks = after.ticks - before.ticks;
  const rate = ticks / ((after.at - before.at) / 1000);
  console.log(`     ${ticks} ticks in ${(after.at - before.at).toFixed(0)} ms: ${rate.toFixed(1)} a second; ` +
              `the plane went from x ${before.x} to ${after.x}`);
  check(Math.abs(rate - 60) <= 3, 'the game ticks 60 ± 3 times a second');
  check(before.x >= 0 && before.x - after.x === 3 * ticks, 'the plane moves 3 pixels a tick');

  // Only the changed rectangles reach the canvas each frame: what it shows must still be the
  // whole of the game's picture, frame after frame.
  const samples = [];
  for (let i = 0; i < 5; ++i) {
    samples.push(await canvasAndFrame(page));
    await page.waitForTimeout(170);
  }
  check(samples.every((s) => s.twoD), 'the canvas is drawn through a 2D context alone, never WebGL');
  check(samples.every((s) => s.size === '798 x 602'), `the canvas holds 798 x 602 pixels (${samples[0].size})`);
  check(samples.every((s) => s.twoD && s.canvas === s.frame),
    'the canvas shows the game\'s picture exactly, in 5 frames of play');

  if (screenshot) {
    await page.locator('body').screenshot({ path: screenshot });
    console.log(`     screenshot in ${screenshot}`);
  }

  await page.keyboard.down('ArrowDown');
  await page.waitForTimeout(250);
  await page.keyboard.up('ArrowDown');
  await waitFor(page, 'Down releases a bomb and the count rises',
    () => /Bombs release: [1-9]/.test(window.vortanProbe('hud')));
  check((await page.evaluate(() => window.scrollY)) === 0, 'the page did not scroll');

  if (cpuSeconds > 0) await measureCpu(context, cpuSeconds);

  await page.keyboard.press('Escape');
  await waitFor(page, 'Esc shows the menu', () => window.vortanProbe('menu') === '1');

  // The maker's address opens in a new tab that cannot reach back into the game's tab.
  const [tab] = await Promise.all([
    context.waitForEvent('page', { timeout: 5000 }).catch(() => null),
    link(page),
  ]);
  check(tab !== null, 'the link in the menu opens in a new tab');
  if (tab) {
    await tab.waitForLoadState();
    const [opener, referrer] = await tab.evaluate(() => [window.opener === null, document.referrer]);
    check(opener, 'the new tab has no window.opener (noopener)');
    check(referrer === '', `the new tab is told no referrer (noreferrer) ${referrer}`);
    await tab.close();
  }
  await page.bringToFront();  // the game's tab is in front again, and gets animation frames
  await waitFor(page, 'the game\'s tab is seen again', () => document.visibilityState === 'visible');
  check((await probe(page, 'menu')) === '1', 'the menu stays after the link');

  // EXIT: the page thanks, and starts again.
  await exit(page);
  await waitFor(page, 'EXIT thanks for playing',
    () => document.body.dataset.state === 'ended' &&
          document.getElementById('notice').textContent.includes('Thanks for playing'), 20000);
  await page.getByRole('button', { name: 'Play again' }).click();
  await waitFor(page, 'Play again shows the splash', () => document.body.dataset.state === 'splash', 15000);

  check(errors.length === 0, 'no error on the console' + (errors.length ? `: ${errors.join(' | ')}` : ''));

  await playWithGamepad(context, url);

  // A page that cannot load says why in place of the game, never a blank canvas.
  const broken = [
    { what: 'without WebAssembly', prepare: (p) => p.addInitScript(() => { delete window.WebAssembly; }) },
    { what: 'when the program cannot be fetched', prepare: (p) => p.route('**/index.wasm', (r) => r.abort()) },
  ];
  for (const { what, prepare } of broken) {
    const other = await context.newPage();
    await prepare(other);
    await other.goto(url);
    await waitFor(other, `a clear message ${what}`,
      () => document.getElementById('notice').textContent.includes('Vortan cannot run here'));
    await other.close();
  }
  exitCode = failures.length ? 1 : 0;
} catch (error) {
  console.log(`FAIL ${error.message}`);
} finally {
  await context.close();
  server.close();
}
process.exit(exitCode);
