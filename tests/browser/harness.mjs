// What the browser tests share: a server of the page's folder on a free port of 127.0.0.1, Debian's
// chromium started through playwright-core, the checks that print ok or FAIL and remember the
// failures, the places of the game's picture and its readings, and the processor time of a
// browser's processes.
import { chromium } from 'playwright-core';
import { createServer } from 'node:http';
import { readFile, mkdtemp, rm } from 'node:fs/promises';
import { readFileSync, readdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, extname } from 'node:path';

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.png': 'image/png', '.css': 'text/css', '.webmanifest': 'application/manifest+json',
};

// Serves site.root, read at every request, so a test may point it at another build or take it
// down (site.down: every request fails, as with no network); extra pages may be given as
// { path: html }.
export function serve(site, extra = {}) {
  const server = createServer(async (request, response) => {
    if (site.down) {
      request.socket.destroy();
      return;
    }
    const path = new URL(request.url, 'http://localhost').pathname;
    if (extra[path] !== undefined) {
      response.writeHead(200, { 'Content-Type': 'text/html' }).end(extra[path]);
      return;
    }
    // A folder's address is its index.html, as any web host has it.
    const file = join(site.root, path.endsWith('/') ? `${path}index.html` : path);
    if (!file.startsWith(site.root)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, { 'Content-Type': types[extname(file)] ?? 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () => done(server)));
}

export const failures = [];
export function check(condition, what) {
  console.log(`${condition ? 'ok  ' : 'FAIL'} ${what}`);
  if (!condition) failures.push(what);
  return condition;
}

// Passes once test(argument), run in the page, holds; a page that reloads meanwhile is asked again.
export async function waitFor(page, what, test, timeout = 10000, argument = undefined) {
  const deadline = Date.now() + timeout;
  for (;;) {
    try {
      if (await page.evaluate(test, argument)) return check(true, what);
    } catch { /* the page is between two documents */ }
    if (Date.now() > deadline) return check(false, what);
    await new Promise((wake) => setTimeout(wake, 50));
  }
}

export const probe = (page, name) => page.evaluate((n) => window.vortanProbe(n), name);

// Once the page has shown a whole new frame: what it does before a frame (its resize observers,
// a zoom it allowed) is done.
export const nextFrame = (page) => page.evaluate(() => new Promise((done) =>
  requestAnimationFrame(() => requestAnimationFrame(() => done()))));

// A standard game controller in the page's place of the browser's (navigator.getGamepads), to be
// plugged in before the page loads (page.addInitScript); window.testPad presses its buttons and
// pushes its sticks (axis 0 the left stick's x, -1 to 1).
export function fakeGamepad() {
  const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
  const pad = {
    id: 'Test pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard',
    timestamp: 1, axes: [0, 0, 0, 0], buttons,
  };
  window.testPad = {
    set(button, down) {
      buttons[button].pressed = down;
      buttons[button].value = down ? 1 : 0;
      pad.timestamp += 1;
    },
    axis(axis, value) {
      pad.axes[axis] = value;
      pad.timestamp += 1;
    },
  };
  Object.defineProperty(navigator, 'getGamepads', { value: () => [pad, null, null, null] });
}
// The standard mapping's buttons.
export const PAD = { A: 0, Back: 8, Start: 9, DpadDown: 13 };

// Points of the game's own 798 x 602 picture: START and EXIT in the middle of their areas (344, 136
// and 328, 256, each 121 x 41), OPTIONS in the middle of its own (328, 376, 157 x 41), the maker's
// address (368, 544, 131 x 13) and the middle.
export const START = { x: 404, y: 156 };
export const EXIT = { x: 388, y: 276 };
export const OPTIONS = { x: 406, y: 396 };
export const LINK = { x: 433, y: 550 };
export const MIDDLE = { x: 400, y: 300 };

// Where a point of the picture on the canvas shows on the page, however large and wherever the
// page's style shows the canvas.
export async function pointOf(page, { x, y }) {
  const box = await page.locator('#canvas').boundingBox();
  const pixels = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return { width: canvas.width, height: canvas.height };
  });
  return { x: box.x + (x * box.width) / pixels.width, y: box.y + (y * box.height) / pixels.height };
}
export async function clickGame(page, at) {
  const { x, y } = await pointOf(page, at);
  await page.mouse.click(x, y);
}
export async function tapGame(page, at) {
  const { x, y } = await pointOf(page, at);
  await page.touchscreen.tap(x, y);
}

// The game's readings at one moment: ticks run, the plane's x (-1 without a plane) and the page's
// clock.
export const reading = (page) => page.evaluate(() => ({
  ticks: Number(window.vortanProbe('ticks')), x: Number(window.vortanProbe('planeX')), at: performance.now(),
}));
// Holds `key` down until the game has run `ticks` more ticks, then lets it go. What did not happen
// while the key was held says something only of a game that ran meanwhile: a page whose game runs
// no tick fails this check, however long it waits. True when the ticks came.
export async function holdForTicks(page, key, ticks, what) {
  const until = Number(await probe(page, 'ticks')) + ticks;
  await page.keyboard.down(key);
  const ran = await waitFor(page, `${what}: ${key} held across ${ticks} ticks`,
                            (n) => Number(window.vortanProbe('ticks')) >= n, 10000, until);
  await page.keyboard.up(key);
  return ran;
}
// The bombs released so far, as the HUD shows them; -1 without the HUD's count.
export const bombsReleased = async (page) =>
  Number(/Bombs release: (\d+)/.exec(await probe(page, 'hud'))?.[1] ?? -1);

// A fresh profile of Debian's chromium, headless unless options say otherwise (headless: false
// needs an X display, DISPLAY); the options go to playwright's launchPersistentContext. The
// context knows its profile (for browserTicks), and close() also removes the profile.
export async function launch(options = {}) {
  const profile = await mkdtemp(join(tmpdir(), 'vortan-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.VORTAN_CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    viewport: { width: 1000, height: 780 },
    args: [
      '--no-sandbox', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--autoplay-policy=user-gesture-required',
    ],
    ...options,
  });
  context.profile = profile;
  const close = context.close.bind(context);
  context.close = async () => {
    await close();
    await rm(profile, { recursive: true, force: true });
  };
  return context;
}

// Everything a page reports as going wrong: errors on its console, uncaught errors, failed loads.
export function collectErrors(page) {
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('response', (response) => {
    if (response.status() >= 400) errors.push(`${response.status()} for ${response.url()}`);
  });
  return errors;
}

// The processes now running: parent, utime + stime in clock ticks, command line.
function processes() {
  const all = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      all.set(Number(entry), {
        parent: Number(fields[1]),
        ticks: Number(fields[11]) + Number(fields[12]),
        command: readFileSync(`/proc/${entry}/cmdline`, 'utf8'),
      });
    } catch { /* gone meanwhile */ }
  }
  return all;
}

// utime + stime, in clock ticks, of the browser whose profile is `profile` (its main process and
// all below it), in all and by kind of process: "renderer" (where a page's program runs),
// "gpu-process" (where the canvas is composited, on the processor when there is no graphics
// processor) and the rest.
export function browserTicks(profile) {
  const all = processes();
  const sum = { all: 0, renderer: 0, 'gpu-process': 0, other: 0 };
  const add = (pid, info) => {
    const type = /--type=([a-z-]+)/.exec(info.command);
    const kind = type && (type[1] === 'renderer' || type[1] === 'gpu-process') ? type[1] : 'other';
    sum.all += info.ticks;
    sum[kind] += info.ticks;
    for (const [child, childInfo] of all) if (childInfo.parent === pid) add(child, childInfo);
  };
  for (const [pid, info] of all) {
    if (info.parent === process.pid && info.command.includes(`--user-data-dir=${profile}`)) add(pid, info);
  }
  return sum;
}

// The kernel's clock ticks a second (getconf CLK_TCK).
export const ticksPerSecond = 100;
