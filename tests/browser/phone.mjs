// The page on every screen, in Debian's chromium, headless: a phone held sideways and upright
// (touch only, 3 device pixels a CSS pixel) plays by its on-screen controls and by taps on the
// game; a desktop window has no controls and rescales with the window; a page visited once plays
// with no network, and a rebuilt page replaces it; two copies of the page on one site keep to
// their own addresses and stores.
// Usage: node phone.mjs <the page's folder, build-web/page> [--screenshot file.png]
//   --screenshot: the phone held sideways in play, for the README.
import { execFileSync } from 'node:child_process';
import { cp, mkdtemp, readFile, readdir, rm, symlink, unlink, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  serve, launch, check, waitFor, probe, failures, clickGame, tapGame, reading, bombsReleased, nextFrame,
  START, MIDDLE,
} from './harness.mjs';

const args = process.argv.slice(2);
const folder = resolve(args[0] ?? 'build-web/page');
const screenshotAt = args.indexOf('--screenshot');
const screenshot = screenshotAt >= 0 ? args[screenshotAt + 1] : undefined;

const site = { root: folder, down: false };
const server = await serve(site);
const origin = `http://127.0.0.1:${server.address().port}`;
const url = `${origin}/`;

const landscape = { width: 844, height: 390 };
const portrait = { width: 390, height: 844 };
const phone = { viewport: landscape, hasTouch: true, isMobile: true, deviceScaleFactor: 3 };

// Where things are: the canvas, its own pixels, the touch controls that show, and whether the page
// can scroll.
function layout(page) {
  return page.evaluate(() => {
    const rect = (e) => { const r = e.getBoundingClientRect(); return { x: r.x, y: r.y, width: r.width, height: r.height }; };
    const canvas = document.getElementById('canvas');
    const scroller = document.scrollingElement;
    return {
      viewport: { width: innerWidth, height: innerHeight },
      canvas: rect(canvas),
      pixels: { width: canvas.width, height: canvas.height },
      crisp: getComputedStyle(canvas).imageRendering === 'pixelated',
      controls: [...document.querySelectorAll('.pad button')].filter((b) => b.offsetParent).map(rect),
      turn: Boolean(document.getElementById('turn').offsetParent),
      scrolls: scroller.scrollWidth > innerWidth || scroller.scrollHeight > innerHeight,
    };
  });
}

const overlaps = (a, b) =>
  a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

// The game shows whole, in its proportions, and the page cannot scroll; returns the layout.
async function checkFits(page, where) {
  const l = await layout(page);
  const { canvas: c, viewport: v } = l;
  check(c.x >= 0 && c.y >= 0 && c.x + c.width <= v.width + 0.01 && c.y + c.height <= v.height + 0.01 &&
        c.width > 0, `${where}: the game shows whole (${c.width.toFixed(1)} x ${c.height.toFixed(1)} ` +
        `at ${c.x.toFixed(1)}, ${c.y.toFixed(1)} in ${v.width} x ${v.height})`);
  const ratio = l.pixels.width / l.pixels.height;
  check(Math.abs(c.width / c.height - ratio) * c.height < 1, `${where}: in its proportions (${l.pixels.width} x ${l.pixels.height})`);
  check(!l.scrolls, `${where}: the page cannot scroll`);
  return l;
}

// Fingers on the screen, as the phone's touch screen gives them: each a point by its id; the
// fingers not named any more lift.
function fingers(page) {
  let cdp;
  let down = [];
  return async (points) => {
    cdp ??= await page.context().newCDPSession(page);
    const type = points.length === 0 ? 'touchEnd' : down.length === 0 ? 'touchStart'
      : points.length > down.length ? 'touchStart' : 'touchMove';
    await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map((p) => ({ ...p, radiusX: 4, radiusY: 4 })) });
    down = points;
  };
}

async function centreOf(page, name) {
  const box = await page.getByRole('button', { name, exact: true }).boundingBox();
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

const bombs = bombsReleased;

// From a fresh page to a mission in play, by taps alone.
async function tapIntoPlay(page, where) {
  await page.goto(url);
  await waitFor(page, `${where}: the splash appears`, () => document.body.dataset.state === 'splash', 20000);
  await checkFits(page, `${where}, the splash`);
  await tapGame(page, MIDDLE);
  await waitFor(page, `${where}: a tap passes the splash`, () => window.vortanProbe('menu') === '1');
  await tapGame(page, START);
  return waitFor(page, `${where}: a tap on START plays`, () => window.vortanProbe('menu') === '0' &&
    window.vortanProbe('hud').includes('Bombs release: 0'));
}

// A new size of the window, once the page has it: its resize observer, which lays the page out
// again, runs before the next frame shows.
async function resize(page, size) {
  await page.setViewportSize(size);
  await waitFor(page, `the window is ${size.width} x ${size.height}`,
                (s) => innerWidth === s.width && innerHeight === s.height, 5000, size);
  await nextFrame(page);
}

// A spot of the page that is neither the game nor a control: the bars beside the game, the page's
// edge.
const bareSpot = (page) => page.evaluate(() => {
  for (let y = 2; y < innerHeight; y += 6) {
    for (let x = 2; x < innerWidth; x += 6) {
      // Room for two fingers side by side.
      const bare = [x - 8, x, x + 8].map((at) => document.elementFromPoint(at, y));
      if (bare.every((e) => e && !e.closest('button, canvas'))) return { x, y, on: bare[1].id || bare[1].tagName.toLowerCase() };
    }
  }
  return null;
});

// Two fingers spreading on a spot, as a stray pinch: the page keeps its scale, and the controls
// their places.
async function pinch(page, spot, where) {
  if (!check(spot !== null, `${where}: a spot to pinch on`)) return;
  // The fingers land side by side on the spot, then spread over whatever lies beside it.
  const { width } = page.viewportSize();
  const apart = (d) => [{ x: Math.max(1, spot.x - d), y: spot.y, id: 1 }, { x: Math.min(width - 1, spot.x + d), y: spot.y, id: 2 }];
  const touch = fingers(page);
  for (let d = 4; d <= 124; d += 15) await touch(apart(d));
  await touch([]);
  // The zoom, where the page allows one, is the page's the frame after the fingers lift.
  await nextFrame(page);
  const scale = await page.evaluate(() => visualViewport.scale);
  check(scale === 1, `${where}: two fingers spread on ${spot.on} zoom nothing (the page's scale ${scale})`);
}

async function holdBomb(page, touch, where) {
  const before = await bombs(page);
  await touch([{ ...(await centreOf(page, 'Bomb')), id: 1 }]);
  await page.waitForTimeout(1700);  // a bomb at once, then one every 750 ms of flight
  await touch([]);
  const after = await bombs(page);
  check(after - before >= 2, `${where}: holding Bomb keeps releasing bombs (the HUD's count ${before} -> ${after})`);
}

async function onPhone(context) {
  const page = context.pages()[0] ?? (await context.newPage());
  const touch = fingers(page);
  if (!await tapIntoPlay(page, 'phone sideways')) return;

  const l = await checkFits(page, 'phone sideways, in play');
  check(l.pixels.width === 798 && l.pixels.height === 602,
        `phone sideways: the canvas keeps the game's own 798 x 602 pixels (${l.pixels.width} x ${l.pixels.height})`);
  check(l.controls.length === 6 && l.controls.every((b) => !overlaps(b, l.canvas) &&
        b.x >= 0 && b.x + b.width <= l.viewport.width && b.y >= 0 && b.y + b.height <= l.viewport.height),
        'phone sideways: six controls, all beside the game, none over it');
  check(!l.turn, 'phone sideways: no word to turn the device');
  const quiet = await page.evaluate(() => [...document.querySelectorAll('.pad button'), document.getElementById('canvas')]
    .map((e) => {
      const menu = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
      e.dispatchEvent(menu);
      const style = getComputedStyle(e);
      return menu.defaultPrevented && style.touchAction === 'none' && style.userSelect === 'none';
    }));
  check(quiet.length === 7 && quiet.every(Boolean),
        'phone sideways: a long press on a control or the game opens no menu, selects nothing, zooms nothing');

  // Faster held: 4 times the 3 pixels a tick. A pass may end between two readings (the plane turns
  // at the left edge); the first pair of readings within one pass counts.
  const plain = [await reading(page)];
  await page.waitForTimeout(300);
  plain.push(await reading(page));
  check(plain[0].x - plain[1].x === 3 * (plain[1].ticks - plain[0].ticks), 'the plane flies 3 pixels a tick');
  await touch([{ ...(await centreOf(page, 'Faster')), id: 1 }]);
  await page.waitForTimeout(100);
  let pace;
  for (let tries = 0; tries < 6 && !pace; ++tries) {
    const a = await reading(page);
    await page.waitForTimeout(200);
    const b = await reading(page);
    if (b.x < a.x && b.ticks > a.ticks) pace = (a.x - b.x) / (b.ticks - a.ticks);
  }
  check(pace === 12, `holding Faster makes the plane fly 4 times as fast (${pace} pixels a tick)`);
  // Bomb tapped while Faster is held: both fingers count.
  const bombsBefore = await bombs(page);
  await touch([{ ...(await centreOf(page, 'Faster')), id: 1 }, { ...(await centreOf(page, 'Bomb')), id: 2 }]);
  await page.waitForTimeout(100);
  await touch([{ ...(await centreOf(page, 'Faster')), id: 1 }]);
  const c = await reading(page);
  await page.waitForTimeout(150);
  const d = await reading(page);
  await touch([]);
  check(await bombs(page) > bombsBefore && (d.x > c.x || c.x - d.x === 12 * (d.ticks - c.ticks)),
        'Bomb tapped while Faster is held: a bomb, and the plane still fast');
  await page.waitForTimeout(800);  // the next bomb is due 750 ms of flight after that one
  await holdBomb(page, touch, 'phone sideways');

  if (screenshot) {
    await page.screenshot({ path: screenshot, scale: 'css' });
    console.log(`     screenshot in ${screenshot}`);
  }

  // Pause stops the ticks and starts them again; Menu shows the menu, as Esc does.
  const tap = async (name) => {
    await touch([{ ...(await centreOf(page, name)), id: 1 }]);
    await touch([]);
  };
  await tap('Pause');
  await page.waitForTimeout(100);
  const paused = await reading(page);
  await page.waitForTimeout(400);
  check((await reading(page)).ticks === paused.ticks, 'Pause stops the game');
  await tap('Pause');
  await waitFor(page, 'Pause again goes on', (t) => Number(window.vortanProbe('ticks')) > t + 5, 3000, paused.ticks);
  await tap('Menu');
  await waitFor(page, 'Menu shows the menu', () => window.vortanProbe('menu') === '1');

  // Each control is its key, with the key and code a keyboard gives.
  await page.evaluate(() => {
    window.heard = [];
    for (const type of ['keydown', 'keyup'])
      window.addEventListener(type, (e) => window.heard.push(`${e.type} ${e.key} ${e.code}`), true);
  });
  for (const [name, key] of [['Bomb', 'ArrowDown'], ['Faster', 'ArrowLeft'], ['Pause', 'Pause'],
                             ['Menu', 'Escape'], ['Next mission', 'Enter']]) {
    await page.evaluate(() => { window.heard = []; });
    await tap(name);
    const heard = await page.evaluate(() => window.heard);
    check(heard.join() === `keydown ${key} ${key},keyup ${key} ${key}`, `"${name}" presses ${key} (${heard.join()})`);
  }
  await tapGame(page, START);
  await waitFor(page, 'a tap on START plays again', () => window.vortanProbe('menu') === '0');
  await pinch(page, await bareSpot(page), 'phone sideways, beside the game');

  // Turned upright in play: the game across the top, the controls below, a word to turn back.
  await resize(page, portrait);
  const u = await checkFits(page, 'turned upright');
  check(u.controls.length === 6 && u.controls.every((b) => !overlaps(b, u.canvas) &&
        b.y + b.height <= u.viewport.height), 'turned upright: six controls, below the game');
  check(u.turn, 'turned upright: the page asks to turn the device');
  const turnLine = await page.locator('#turn').boundingBox();
  await pinch(page, { x: turnLine.x + turnLine.width / 2, y: turnLine.y + turnLine.height / 2, on: 'the line to turn the device' },
              'turned upright');
  const t = await reading(page);
  await waitFor(page, 'turned upright: the game goes on', (n) => Number(window.vortanProbe('ticks')) > n + 10, 3000, t.ticks);
  await resize(page, landscape);
  await checkFits(page, 'turned sideways again');
}

// What the page does with sound, as Safari would judge it: each audio context made and each start
// asked of one, with the event it came within.
function watchSound() {
  window.soundCalls = [];
  const Original = window.AudioContext;
  const within = () => window.event?.type ?? 'no event';
  const resume = Original.prototype.resume;
  Original.prototype.resume = function () {
    window.soundCalls.push(`started within ${within()}`);
    return resume.call(this);
  };
  window.AudioContext = class extends Original {
    constructor(...options) {
      super(...options);
      window.soundCalls.push(`made within ${within()}`);
    }
  };
}

// Safari lets a page start sound only within a touch: the first tap, on the splash or on a
// control, starts the context the game then plays through. (Chromium would start a context made
// after any tap; Safari only one started within the touch's end.)
async function soundOnFirstTap(context) {
  const cases = [
    ['the splash', (page) => tapGame(page, MIDDLE)],
    ['the Menu button', async (page) => {
      const box = await page.getByRole('button', { name: 'Menu', exact: true }).boundingBox();
      await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    }],
  ];
  for (const [where, tap] of cases) {
    const page = await context.newPage();
    await page.addInitScript(watchSound);
    await page.goto(url);
    await waitFor(page, `sound, first tap on ${where}: the splash appears`, () => document.body.dataset.state === 'splash', 20000);
    await tap(page);
    await waitFor(page, `sound, first tap on ${where}: the game window opens`, () => document.body.dataset.state === 'game');
    await waitFor(page, `sound, first tap on ${where}: the game's sound runs`,
      () => window.Module.SDL2?.audioContext?.state === 'running', 5000);
    const calls = await page.evaluate(() => window.soundCalls);
    check(calls.filter((c) => c.startsWith('made')).length === 1 && calls.includes('started within touchend'),
          `sound, first tap on ${where}: one audio context, started within the touch (${calls.join(', ')})`);
    await page.close();
  }
}

async function upright(context) {
  const page = await context.newPage();
  await page.setViewportSize(portrait);
  if (await tapIntoPlay(page, 'phone upright')) await holdBomb(page, fingers(page), 'phone upright');
  await page.close();
}

async function onDesktop(context) {
  const page = context.pages()[0] ?? (await context.newPage());
  await page.goto(url);
  await waitFor(page, 'desktop: the splash appears', () => document.body.dataset.state === 'splash', 20000);
  const l = await checkFits(page, 'desktop window');
  check(l.controls.length === 0 && !l.turn && !await page.getByRole('button', { name: 'Bomb' }).isVisible(),
        'desktop window: no touch controls');
  await page.keyboard.press('Space');
  await waitFor(page, 'desktop: a key shows the game', () => window.vortanProbe('menu') === '1');
  // Rescaled with the window: twice the game's pixels, crisp, where they fit; smaller, smoothed.
  for (const [size, expected, crisp] of [[{ width: 1800, height: 1400 }, 1596, true],
                                         [{ width: 640, height: 480 }, null, false]]) {
    await resize(page, size);
    const r = await checkFits(page, `desktop window of ${size.width} x ${size.height}`);
    check((expected ? r.canvas.width === expected : r.canvas.width < 640) && r.crisp === crisp,
          `desktop window of ${size.width} x ${size.height}: the game ${r.canvas.width} wide, ` +
          `${r.crisp ? 'crisp' : 'smoothed'}`);
  }
  // In play, where Enter would be the game's: a listener where the game's SDL listens (on the
  // window, as a key's event comes back up to it) hears what the game would.
  await clickGame(page, START);
  await waitFor(page, 'desktop: START plays', () => window.vortanProbe('menu') === '0');
  await page.evaluate(() => {
    window.gameHeard = [];
    window.addEventListener('keydown', (e) => window.gameHeard.push(e.key));
  });
  await page.keyboard.press('Shift');
  await page.keyboard.press('Alt+Enter');
  await waitFor(page, 'Alt+Enter shows the page on the whole screen', () => document.fullscreenElement === document.documentElement);
  // The page lays itself out again on the resize that follows the change of screen: wait for it.
  await waitFor(page, 'on the whole screen the game fills it', () => {
    const stage = document.getElementById('stage').getBoundingClientRect();
    return Math.min(innerWidth / stage.width, innerHeight / stage.height) < 1.01;
  }, 5000);
  const heard = await page.evaluate(() => window.gameHeard);
  check(heard.includes('Shift') && !heard.includes('Enter') && (await probe(page, 'menu')) === '0',
        `in play Alt+Enter never reaches the game, which hears other keys (${heard.join()})`);
  await page.keyboard.press('Alt+Enter');
  await waitFor(page, 'Alt+Enter again leaves the whole screen', () => document.fullscreenElement === null);
  return page;
}

// A rebuild of the page in a folder of its own: the same files with another title, and the worker
// the build would write for them, with its build's name.
async function rebuild(files) {
  const rebuilt = await mkdtemp(join(tmpdir(), 'vortan-rebuilt-'));
  for (const f of files) await cp(join(folder, f), join(rebuilt, f));
  const html = await readFile(join(rebuilt, 'index.html'), 'utf8');
  await writeFile(join(rebuilt, 'index.html'), html.replace('<html lang="en">', '<html lang="en" data-build="rebuilt">'));
  const web = (file) => fileURLToPath(new URL(`../../web/${file}`, import.meta.url));
  execFileSync('cmake', [`-DFOLDER=${rebuilt}`, `-DTEMPLATE=${web('page/sw.js')}`,
                         '-P', web('ServiceWorker.cmake')]);
  const build = /const store = `\$\{stores\}([0-9a-f]+)`/.exec(await readFile(join(rebuilt, 'sw.js'), 'utf8'))[1];
  return { rebuilt, build };
}

// The stores of the page's workers on this site, by name.
const stores = (page) => page.evaluate(async () => (await caches.keys()).filter((n) => n.startsWith('vortan ')).sort());

// Two copies of the page on one site, /a/ and /b/, among other pages: each copy's worker answers
// for its own page's addresses alone, and a rebuild of one copy keeps the other's files.
async function sharedSite(context) {
  const files = (await readdir(folder)).filter(pageFile);
  const root = await mkdtemp(join(tmpdir(), 'vortan-site-'));
  const shared = { root, down: false };
  const another = '<!doctype html><title>another page</title><p>Another page of the site.';
  const sharedServer = await serve(shared, { '/a/other.html': another, '/a/news/': another });
  const at = `http://127.0.0.1:${sharedServer.address().port}`;
  let rebuilt;
  try {
    await symlink(folder, join(root, 'a'));
    await symlink(folder, join(root, 'b'));
    const page = await context.newPage();
    for (const copy of ['a', 'b']) {
      await page.goto(`${at}/${copy}/`);
      await waitFor(page, `the copy at /${copy}/ keeps its files`, async (scope) => {
        const names = (await caches.keys()).filter((n) => n.startsWith(`vortan ${scope} `));
        return navigator.serviceWorker.controller && names.length === 1 &&
          (await (await caches.open(names[0])).keys()).length > 0;
      }, 20000, `${at}/${copy}/`);
    }
    const before = await stores(page);
    check(before.length === 2, `two copies on one site keep a store each (${before.join(' | ')})`);
    for (const address of ['/a/other.html', '/a/news/']) {
      await page.goto(`${at}${address}`);
      check(await page.title() === 'another page', `another page of the site, ${address}, opens as itself (${await page.title()})`);
    }
    shared.down = true;
    await context.setOffline(true);
    await page.goto(`${at}/a/index.html?from=home`);
    await waitFor(page, 'with no network the page\'s own address with a query is the game',
      () => document.body.dataset.state === 'splash', 20000);
    shared.down = false;
    await context.setOffline(false);

    ({ rebuilt } = await rebuild(files));
    await unlink(join(root, 'a'));
    await symlink(rebuilt, join(root, 'a'));
    await page.goto(`${at}/a/`);
    await waitFor(page, 'the copy at /a/ is rebuilt', () => document.documentElement.dataset.build === 'rebuilt', 20000);
    await waitFor(page, 'the rebuilt copy replaces its own store', async (old) =>
      !(await caches.keys()).includes(old), 10000, before[0]);
    const after = await stores(page);
    check(after.length === 2 && after.includes(before[1]),
          `the rebuild at /a/ keeps the store of /b/ (${before.join(' | ')} -> ${after.join(' | ')})`);
    await page.close();
  } finally {
    sharedServer.close();
    await rm(root, { recursive: true, force: true });
    if (rebuilt) await rm(rebuilt, { recursive: true, force: true });
  }
}

// The page's service worker and its store: ready once it controls the page with every file kept.
const stored = (page) => page.evaluate(async () => {
  const names = (await caches.keys()).filter((n) => n.startsWith('vortan '));
  const kept = names.length === 1 ? (await (await caches.open(names[0])).keys()).length : 0;
  return { names, kept, controlled: Boolean(navigator.serviceWorker.controller) };
});

// The page's files: those a browser loads, and its worker.
const pageFile = (f) => /\.(html|js|wasm|css|png|webmanifest)$/.test(f);

async function offline(context, page) {
  const all = await readdir(folder);
  const files = all.filter(pageFile);
  check(files.length === all.length, `the page's folder holds the page's files alone (${all.filter((f) => !pageFile(f)).join() || 'nothing else'})`);
  await page.reload();
  await waitFor(page, 'after a first visit the page\'s files are kept', async (count) => {
    const names = (await caches.keys()).filter((n) => n.startsWith('vortan '));
    return navigator.serviceWorker.controller && names.length === 1 &&
      (await (await caches.open(names[0])).keys()).length === count;
  }, 20000, files.length - 1);  // all but the worker itself
  const first = await stored(page);

  // Installable: chromium finds nothing missing, and the manifest says what the page is.
  const cdp = await context.newCDPSession(page);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  check(installabilityErrors.length === 0,
        `the page can be installed (${installabilityErrors.map((e) => e.errorId).join() || 'nothing missing'})`);
  const manifest = JSON.parse(await readFile(join(folder, 'manifest.webmanifest'), 'utf8'));
  const pngSize = async (file) => {
    const png = await readFile(join(folder, file));
    return `${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`;
  };
  const icons = await Promise.all(manifest.icons.map(async (i) => `${i.sizes}=${await pngSize(i.src)}`));
  check(manifest.name === 'Vortan' && manifest.short_name === 'Vortan' && manifest.display === 'fullscreen' &&
        manifest.orientation === 'landscape' && icons.join() === '192x192=192x192,512x512=512x512',
        `the manifest: full screen, sideways, icons of 192 and 512 pixels (${icons})`);

  site.down = true;
  await context.setOffline(true);
  await page.reload();
  await waitFor(page, 'with no network the page starts', () => document.body.dataset.state === 'splash', 20000);
  await page.keyboard.press('Space');
  await waitFor(page, 'with no network the menu shows', () => window.vortanProbe('menu') === '1');
  await clickGame(page, START);
  const t = await reading(page);
  await waitFor(page, 'with no network the game plays', (n) => window.vortanProbe('menu') === '0' &&
    Number(window.vortanProbe('ticks')) > n + 30, 5000, t.ticks);

  // A rebuild: the same files with another title, and the worker the build would write for them.
  const { rebuilt, build } = await rebuild(files);
  const store = `vortan ${url} ${build}`;
  try {
    site.root = rebuilt;
    site.down = false;
    await context.setOffline(false);
    await page.reload();
    await waitFor(page, 'a rebuilt page replaces the old one',
      () => document.documentElement.dataset.build === 'rebuilt', 20000);
    const now = await stored(page);
    check(now.names.join() === store && store !== first.names[0],
          `the old build's files are gone (${first.names} -> ${now.names})`);
  } finally {
    site.root = folder;
    await rm(rebuilt, { recursive: true, force: true });
  }
}

let exitCode = 1;
const foreign = [];
const errors = [];
const watch = (context) => {
  context.on('request', (request) => {
    if (/^https?:/.test(request.url()) && !request.url().startsWith(origin)) foreign.push(request.url());
  });
  const listen = (page) => page.on('pageerror', (error) => errors.push(String(error)));
  context.pages().forEach(listen);
  context.on('page', listen);
};
try {
  const touchContext = await launch(phone);
  watch(touchContext);
  try {
    await onPhone(touchContext);
    await upright(touchContext);
    await soundOnFirstTap(touchContext);
  } finally {
    await touchContext.close();
  }

  const desktop = await launch({ viewport: { width: 1000, height: 700 } });
  watch(desktop);
  try {
    await offline(desktop, await onDesktop(desktop));
  } finally {
    await desktop.close();
  }
  const sharing = await launch();
  try {
    await sharedSite(sharing);
  } finally {
    await sharing.close();
  }
  check(foreign.length === 0, `nothing fetched from another site${foreign.length ? `: ${foreign.join(' ')}` : ''}`);
  check(errors.length === 0, `no error in the pages${errors.length ? `: ${errors.join(' | ')}` : ''}`);
  exitCode = failures.length ? 1 : 0;
} catch (error) {
  console.log(`FAIL ${error.stack}`);
} finally {
  server.close();
}
process.exit(exitCode);
