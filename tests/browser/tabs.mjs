// Two tabs of the game in one browser, headless: two pages of one context, which share the page's
// storage. A tab that is hidden is silent, and heard again when shown, as the game's readings say
// (the page is told it is hidden as a browser tells it, headless chromium hiding no tab of its
// own). M in one tab mutes the other as well; the bomb key chosen in the other is kept beside that
// mute and named on the first's help line; and a tab that changes a setting before it has heard of
// the other's change undoes nothing of it.
// Usage: node tabs.mjs <the page's folder, build-web/page>
import { resolve } from 'node:path';
import {
  serve, check, failures, waitFor, probe, launch, collectErrors, clickGame, OPTIONS,
} from './harness.mjs';

const folder = resolve(process.argv[2] ?? 'build-web/page');
const server = await serve({ root: folder });
const url = `http://127.0.0.1:${server.address().port}/`;
const context = await launch();
const storedLines = async (page) =>
  (await page.evaluate(() => localStorage.getItem('vortan-settings')) ?? '').split('\n');
const bombKeyShown = (page) => page.evaluate(() => document.getElementById('bomb-key').textContent);

// The page loaded in front (a tab behind gets no animation frames) and past the splash, to the menu.
async function toMenu(page, name) {
  await page.bringToFront();
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.state === 'splash', undefined, { timeout: 20000 });
  await page.keyboard.press('Space');
  return waitFor(page, `${name}: the menu shows`, () => window.vortanProbe && window.vortanProbe('menu') === '1', 20000);
}

// The tab in front, its game ticking.
async function toFront(page, name) {
  await page.bringToFront();
  await waitFor(page, `${name} is in front`, () => document.visibilityState === 'visible');
}

// The page hidden or shown, as a browser tells it: document.hidden, and the visibilitychange event.
const setHidden = (page, hidden) => page.evaluate((h) => {
  Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);

// The bomb key chosen on the options screen, and back to the menu.
async function chooseBombKey(page, key, name) {
  await clickGame(page, OPTIONS);
  await waitFor(page, `${name}: the options screen shows`, () => window.vortanProbe('options') === '1');
  for (let i = 0; i < 4; i++) await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  await page.keyboard.press(key);
  await waitFor(page, `${name}: the bomb key ${key.toUpperCase()} is kept`,
    (line) => (localStorage.getItem('vortan-settings') ?? '').split('\n').includes(line),
    5000, `bomb-keys=${key.toUpperCase()}`);
  await page.keyboard.press('Escape');
  await waitFor(page, `${name}: Esc leaves the options screen`, () => window.vortanProbe('options') === '0');
}

try {
  const one = context.pages()[0] ?? await context.newPage();
  const other = await context.newPage();
  const errors = [...[one, other].map(collectErrors)];
  if (!await toMenu(one, 'the first tab') || !await toMenu(other, 'the second tab')) throw new Error('no menu');

  // Hidden, silent; shown again, heard. The player's mute stays as it was.
  check(await probe(other, 'silent') === '0', 'the tab in front is heard');
  await setHidden(other, true);
  check(await probe(other, 'silent') === '1', 'the hidden tab is silent');
  check(await probe(other, 'muted') === '0', 'the hidden tab is not muted by the player');
  await setHidden(other, false);
  check(await probe(other, 'silent') === '0', 'shown again, it is heard');

  // M in the first tab; the second follows.
  await toFront(one, 'the first tab');
  await one.keyboard.press('m');
  await waitFor(one, 'M mutes the first tab', () => window.vortanProbe('muted') === '1');
  await waitFor(other, 'the second tab follows: muted too', () => window.vortanProbe('muted') === '1');

  // The bomb key chosen in the second tab; the first follows, and keeps its mute.
  await toFront(other, 'the second tab');
  await chooseBombKey(other, 'b', 'the second tab');
  let lines = await storedLines(other);
  check(lines.includes('muted=true'), `the second tab's change keeps the first's mute (${lines.join('|')})`);
  await waitFor(one, 'the first tab follows: its help line names B',
    () => document.getElementById('bomb-key').textContent === 'B');
  check(await probe(one, 'muted') === '1', 'the first tab is still muted');

  // The first tab hears nothing more from the other for a while; a change of its own still keeps
  // the other's.
  await one.evaluate(() => { Module._vortan_settings_changed_elsewhere = () => {}; });
  await other.keyboard.press('m');
  await waitFor(other, 'M in the second tab brings its sound back',
    () => window.vortanProbe('muted') === '0' &&
          (localStorage.getItem('vortan-settings') ?? '').split('\n').includes('muted=false'));
  await toFront(one, 'the first tab');
  const from = Number(await probe(one, 'ticks'));
  await waitFor(one, 'the first tab runs 60 ticks meanwhile',
    (target) => Number(window.vortanProbe('ticks')) >= target, 10000, from + 60);
  check(await probe(one, 'muted') === '1', 'the first tab has not heard of it');
  await chooseBombKey(one, 'n', 'the first tab');
  lines = await storedLines(one);
  check(lines.includes('muted=false'), `the first tab's change does not undo the second's unmute (${lines.join('|')})`);
  check(await probe(one, 'muted') === '0', 'the first tab takes the unmute as it saves');
  await waitFor(other, 'the second tab follows: its help line names N',
    () => document.getElementById('bomb-key').textContent === 'N');
  check(await bombKeyShown(one) === 'N', `the first tab's help line names N (${await bombKeyShown(one)})`);
  const all = errors.flat();
  check(all.length === 0, `no error on either page (${all.join('; ')})`);
} catch (error) {
  check(false, `the two tabs ran through (${error.message})`);
} finally {
  await context.close();
  server.close();
}
if (failures.length) {
  console.log(`FAIL: ${failures.length} check(s) of two tabs of the game`);
  process.exit(1);
}
console.log('ok: two tabs of the game');
