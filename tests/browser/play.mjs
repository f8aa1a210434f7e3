// Plays the web build in Debian's chromium, headless: the splash, the menu, a mission's first
// seconds, a bomb and Esc, with no error on the console. Serves the build folder itself on a free
// port of 127.0.0.1.
// Usage: node play.mjs <build-web folder> [--screenshot file.png] [--cpu seconds]
//   --screenshot: a picture of the page in play, for the README.
//   --cpu: after the checks, the processor time the page's processes take in that many seconds
//          of play, printed (per cent of one core).
import { readFileSync, readdirSync } from 'node:fs';
import { resolve } from 'node:path';
import { serve, launch, check, waitFor, probe, failures } from './harness.mjs';

const args = process.argv.slice(2);
const folder = resolve(args[0] ?? 'build-web');
const option = (name) => {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : undefined;
};
const screenshot = option('--screenshot');
const cpuSeconds = Number(option('--cpu') ?? 0);

// utime + stime, in clock ticks, of the browser this script started (the child processes of
// this one, and theirs): in all, and by kind of process: "renderer" (where the page's program
// runs), "gpu-process" (where the canvas is composited, on the processor when there is no
// graphics processor) and the rest.
function browserTicks() {
  const processes = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const command = readFileSync(`/proc/${entry}/cmdline`, 'utf8');
      const type = /--type=([a-z-]+)/.exec(command);
      processes.set(Number(entry), {
        parent: Number(fields[1]),
        ticks: Number(fields[11]) + Number(fields[12]),
        kind: type && (type[1] === 'renderer' || type[1] === 'gpu-process') ? type[1] : 'other',
      });
    } catch { /* gone meanwhile */ }
  }
  const sum = { all: 0, renderer: 0, 'gpu-process': 0, other: 0 };
  const visit = (pid) => {
    for (const [child, info] of processes) {
      if (info.parent !== pid) continue;
      sum.all += info.ticks;
      sum[info.kind] += info.ticks;
      visit(child);
    }
  };
  visit(process.pid);
  return sum;
}

const server = await serve({ root: folder });
const url = `http://127.0.0.1:${server.address().port}/`;
// No service worker: it would answer from its store what the checks of a page that cannot load
// keep from it (phone.mjs tests the page's offline play).
const context = await launch({ viewport: { width: 1000, height: 780 }, serviceWorkers: 'block' });
let exitCode = 1;
try {
  const page = context.pages()[0] ?? (await context.newPage());
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('response', (response) => {
    if (response.status() >= 400) errors.push(`${response.status()} for ${response.url()}`);
  });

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

  // A point of the game's picture where the page shows it (the page scales the canvas to fit).
  const box = await page.locator('#canvas').boundingBox();
  const click = (x, y) => page.mouse.click(box.x + x * box.width / 798, box.y + y * box.height / 602);
  // START, in the middle of its area (344, 136, 121 x 41 of the canvas).
  await click(404, 156);
  await waitFor(page, 'START hides the menu', () => window.vortanProbe('menu') === '0');
  await waitFor(page, 'the HUD reads "Bombs release: 0"',
    () => window.vortanProbe('hud').includes('Bombs release: 0'));

  // Two seconds of flight: 3 pixels a tick, 60 ticks a second.
  const reading = () => page.evaluate(() => ({
    ticks: Number(window.vortanProbe('ticks')),
    x: Number(window.vortanProbe('planeX')),
    at: performance.now(),
  }));
  await page.waitForTimeout(300);
  const before = await reading();
  await page.waitForTimeout(2000);
  const after = await reading();
  const ticks = after.ticks - before.ticks;
  const rate = ticks / ((after.at - before.at) / 1000);
  console.log(`     ${ticks} ticks in ${(after.at - before.at).toFixed(0)} ms: ${rate.toFixed(1)} a second; ` +
              `the plane went from x ${before.x} to ${after.x}`);
  check(Math.abs(rate - 60) <= 3, 'the game ticks 60 ± 3 times a second');
  check(before.x >= 0 && before.x - after.x === 3 * ticks, 'the plane moves 3 pixels a tick');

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

  if (cpuSeconds > 0) {
    const hz = 100;  // the kernel's clock ticks (getconf CLK_TCK)
    const t0 = browserTicks();
    await page.waitForTimeout(cpuSeconds * 1000);
    const t1 = browserTicks();
    const share = (key) => (100 * (t1[key] - t0[key]) / hz / cpuSeconds).toFixed(1);
    console.log(`     in ${cpuSeconds} s of play, per cent of one core: the whole browser ${share('all')}, ` +
                `its page's renderer ${share('renderer')}, its compositor ${share('gpu-process')}, ` +
                `the rest ${share('other')}`);
  }

  await page.keyboard.press('Escape');
  await waitFor(page, 'Esc shows the menu', () => window.vortanProbe('menu') === '1');

  // The maker's address (368, 544, 131 x 13) opens in a new tab; the game stays as it was.
  const [tab] = await Promise.all([
    context.waitForEvent('page', { timeout: 5000 }).catch(() => null),
    click(433, 550),
  ]);
  check(tab !== null, 'the link in the menu opens in a new tab');
  if (tab) await tab.close();
  await page.bringToFront();  // the game's tab is in front again, and gets animation frames
  await waitFor(page, 'the game\'s tab is seen again', () => document.visibilityState === 'visible');
  check((await probe(page, 'menu')) === '1', 'the menu stays after the link');

  // EXIT, in the middle of its area (328, 256, 121 x 41): the page thanks, and starts again.
  await click(388, 276);
  await waitFor(page, 'EXIT thanks for playing',
    () => document.body.dataset.state === 'ended' &&
          document.getElementById('notice').textContent.includes('Thanks for playing'), 20000);
  await page.getByRole('button', { name: 'Play again' }).click();
  await waitFor(page, 'Play again shows the splash', () => document.body.dataset.state === 'splash', 15000);

  check(errors.length === 0, 'no error on the console' + (errors.length ? `: ${errors.join(' | ')}` : ''));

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
