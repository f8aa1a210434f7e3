// The options screen on the page, in Debian's chromium, headless, as a player finds it: a click on
// OPTIONS opens it, Down to the bomb key, Enter, B: the page's storage holds bomb-keys=B at once and
// the help line names B; Esc goes back to the menu, START plays, Down bombs no more and B does; after
// a reload B is still the bomb key. On a phone a tap on OPTIONS opens the screen and a tap on Back
// returns to the menu, from which a tap on START plays.
// Usage: node options.mjs <the page's folder, build-web/page>
import { resolve } from 'node:path';
import {
  serve, check, failures, waitFor, probe, launch, collectErrors, clickGame, tapGame, bombsReleased, pointOf,
  holdForTicks, START, OPTIONS, MIDDLE,
} from './harness.mjs';

const folder = resolve(process.argv[2] ?? 'build-web/page');
const server = await serve({ root: folder });
const url = `http://127.0.0.1:${server.address().port}/`;
const stored = (page) => page.evaluate(() => localStorage.getItem('vortan-settings'));
const storedLines = async (page) => (await stored(page) ?? '').split('\n');
const bombKeyShown = (page) => page.evaluate(() => document.getElementById('bomb-key').textContent);

// The options screen's Back row, in the game's picture: its rows are 36 high, 44 apart from 134
// down, between 186 and 619 across, and Back is the seventh. Its lower part, below the menu's
// OPTIONS (which ends at 417), so that a tap there is on nothing of the menu behind it.
const BACK = { x: 402, y: 428 };

// The game's picture as the canvas shows it now.
const picture = (page) => page.locator('#canvas').screenshot();

// Parts of the menu's picture that no pointer changes (the menu marks the item last pointed at,
// and keeps the mark until another item is pointed at): above its items, the two lines naming the
// keys, and below its items; the options screen covers each with its own.
const parts = { above: [0, 0, 798, 130], legend: [296, 198, 532, 240], below: [0, 420, 798, 602] };
async function menuParts(page) {
  const shown = {};
  for (const [name, [x0, y0, x1, y1]] of Object.entries(parts)) {
    const from = await pointOf(page, { x: x0, y: y0 });
    const to = await pointOf(page, { x: x1, y: y1 });
    shown[name] = await page.screenshot({ clip: { x: from.x, y: from.y, width: to.x - from.x, height: to.y - from.y } });
  }
  return shown;
}
const same = (a, b, names = Object.keys(parts)) => names.every((name) => a[name].equals(b[name]));

// Passes once the canvas shows something other than `than` (a picture taken before).
async function pictureChanges(page, what, than, timeout = 5000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const now = await picture(page);
    if (!now.equals(than)) {
      check(true, what);
      return now;
    }
    if (Date.now() > deadline) {
      check(false, what);
      return now;
    }
    await page.waitForTimeout(100);
  }
}

// The page loaded (again) and past the splash, to the menu.
async function toMenu(page, where, pass = () => page.keyboard.press('Space')) {
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.state === 'splash', undefined, { timeout: 20000 });
  await pass();
  return waitFor(page, `${where}: the menu shows`, () => window.vortanProbe && window.vortanProbe('menu') === '1', 20000);
}

async function toPlay(page, where, start = () => clickGame(page, START)) {
  await start();
  return waitFor(page, `${where}: play begins`, () => window.vortanProbe('menu') === '0' &&
    window.vortanProbe('hud').includes('Bombs release: 0'), 20000);
}

// Down held across many ticks releases no bomb; B held releases one.
async function bombsWithB(page, where) {
  if (!await holdForTicks(page, 'ArrowDown', 30, where)) return;
  check(await bombsReleased(page) === 0, `${where}: Down bombs no more (${await bombsReleased(page)} bombs)`);
  await page.keyboard.down('b');
  await waitFor(page, `${where}: B bombs`, () => /Bombs release: [1-9]/.test(window.vortanProbe('hud')), 5000);
  await page.keyboard.up('b');
}

async function onDesktop(page) {
  if (!await toMenu(page, 'a first visit')) return;
  check(await stored(page) === null, 'a first visit: nothing kept yet');
  check(await bombKeyShown(page) === '\u2193', `a first visit: the help line shows the arrow (${await bombKeyShown(page)})`);

  const menu = await menuParts(page);
  const before = await picture(page);
  await clickGame(page, OPTIONS);
  const options = await pictureChanges(page, 'a click on OPTIONS shows the options screen', before);
  check(!same(await menuParts(page), menu, ['above']) && !same(await menuParts(page), menu, ['below']),
        'the options screen covers the menu');
  check(await probe(page, 'menu') === '1', 'the game stays in its menu behind the options screen');

  // Music, Effects, Mute, Full screen, then the bomb key.
  for (let i = 0; i < 4; i++) await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  const waiting = await pictureChanges(page, 'Down to the bomb key and Enter show on the options screen', options);
  check(await stored(page) === null, 'nothing is kept while the screen waits for the key');
  await page.keyboard.press('b');
  await waitFor(page, 'B is kept at once in the page\'s storage as the bomb key',
                () => (localStorage.getItem('vortan-settings') ?? '').split('\n').includes('bomb-keys=B'));
  check((await storedLines(page)).includes('faster-keys=H,Left,Keypad 4'),
        `the faster keys keep their defaults (${(await storedLines(page)).join('|')})`);
  await waitFor(page, 'the help line names B', () => document.getElementById('bomb-key').textContent === 'B');
  const withB = await pictureChanges(page, 'the options screen shows the new key', waiting);

  await page.keyboard.press('Escape');
  await pictureChanges(page, 'Esc leaves the options screen', withB);
  const changed = await menuParts(page);
  check(same(changed, menu, ['above', 'below']), 'Esc: the menu shows again');
  check(!same(changed, menu, ['legend']), 'the menu\'s lines naming the keys have changed');
  if (!await toPlay(page, 'back in the menu')) return;
  await bombsWithB(page, 'after the options screen');

  if (!await toMenu(page, 'reloaded')) return;
  check((await storedLines(page)).includes('bomb-keys=B'), 'reloaded: the storage still says bomb-keys=B');
  check(await bombKeyShown(page) === 'B', `reloaded: the help line names B (${await bombKeyShown(page)})`);
  check(same(await menuParts(page), changed), 'reloaded: the menu names the keys as before the reload');
  if (!await toPlay(page, 'reloaded')) return;
  await bombsWithB(page, 'reloaded');
}

async function onPhone(page) {
  if (!await toMenu(page, 'a phone', () => tapGame(page, MIDDLE))) return;
  const menu = await menuParts(page);
  const before = await picture(page);
  await tapGame(page, OPTIONS);
  const options = await pictureChanges(page, 'a phone: a tap on OPTIONS shows the options screen', before);
  check(!same(await menuParts(page), menu, ['above']) && !same(await menuParts(page), menu, ['below']),
        'a phone: the options screen covers the menu');
  await tapGame(page, BACK);
  await pictureChanges(page, 'a phone: a tap on Back leaves the options screen', options);
  check(same(await menuParts(page), menu), 'a phone: the menu shows again as it was');
  check(await stored(page) === null, 'a phone: going in and back changed no setting');
  await toPlay(page, 'a phone, back in the menu', () => tapGame(page, START));
}

const desktop = await launch();
const errors = [];
try {
  const page = desktop.pages()[0] ?? await desktop.newPage();
  const pageErrors = collectErrors(page);
  await onDesktop(page);
  errors.push(...pageErrors);
} finally {
  await desktop.close();
}
const phone = await launch({ viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true, deviceScaleFactor: 3 });
try {
  const page = phone.pages()[0] ?? await phone.newPage();
  const pageErrors = collectErrors(page);
  await onPhone(page);
  errors.push(...pageErrors);
} finally {
  await phone.close();
  server.close();
}
check(errors.length === 0, `no error on the page (${errors.join('; ')})`);
if (failures.length) {
  console.log(`FAIL: ${failures.length} check(s) of the page's options screen`);
  process.exit(1);
}
console.log("ok: the page's options screen");
