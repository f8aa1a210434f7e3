// The player's settings in the page, in Debian's chromium, headless: M mutes, and after a reload the
// game is still muted, the page's storage holding the settings' line muted=true; with bomb-keys=B in
// the storage the help line names B, B bombs and Down does not, the run is recorded with B, and on a
// phone the Bomb button (still the arrow's button) presses B, so holding it still bombs. Settings the
// storage holds that the game cannot take keep their defaults, and the game plays.
// Usage: node settings.mjs <the page's folder, build-web/page>
import { resolve } from 'node:path';
import {
  serve, check, failures, waitFor, probe, launch, collectErrors, clickGame, tapGame, bombsReleased,
  holdForTicks, START, MIDDLE,
} from './harness.mjs';

const folder = resolve(process.argv[2] ?? 'build-web/page');
// A page of the game's site with nothing on it, to set the storage before the game first loads.
const server = await serve({ root: folder }, { '/blank.html': '<!doctype html><title>blank</title><link rel="icon" href="data:,">' });
const url = `http://127.0.0.1:${server.address().port}/`;
const stored = (page) => page.evaluate(() => localStorage.getItem('vortan-settings'));
const store = (page, text) => page.evaluate((t) => localStorage.setItem('vortan-settings', t), text);
const helpKeys = (page) => page.evaluate(() =>
  [document.getElementById('bomb-key').textContent, document.getElementById('faster-key').textContent]);

// The page loaded (again) and past the splash, to the menu.
async function toMenu(page, where, pass = () => page.keyboard.press('Space')) {
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.state === 'splash', undefined, { timeout: 20000 });
  await pass();
  return waitFor(page, `${where}: the menu shows`, () => window.vortanProbe && window.vortanProbe('menu') === '1', 20000);
}

async function onDesktop(page) {
  if (!await toMenu(page, 'a first visit')) return;
  check(await stored(page) === null, 'a first visit: nothing kept yet');
  check((await helpKeys(page)).join() === '\u2193,\u2190', `a first visit: the help line shows the arrows (${await helpKeys(page)})`);
  check(await probe(page, 'muted') === '0', 'a first visit: the sound is on');
  await page.keyboard.press('m');
  await waitFor(page, 'M mutes', () => window.vortanProbe('muted') === '1');
  check((await stored(page) ?? '').split('\n').includes('muted=true'),
        `M is kept at once in the page's storage (${JSON.stringify(await stored(page))})`);

  if (!await toMenu(page, 'reloaded')) return;
  check(await probe(page, 'muted') === '1', 'reloaded: the game is still muted');
  check((await stored(page) ?? '').split('\n').includes('muted=true'), 'reloaded: the storage still says muted=true');
  await page.keyboard.press('m');
  await waitFor(page, 'M again brings the sound back', () => window.vortanProbe('muted') === '0');
  check((await stored(page) ?? '').split('\n').includes('muted=false'), 'the storage says muted=false');

  // The player's bomb key, as the options screen would keep it: the settings' own line.
  await store(page, 'muted=true\nbomb-keys=B\n# a later version\'s line\nwind=strong\n');
  if (!await toMenu(page, 'with bomb-keys=B')) return;
  check((await helpKeys(page)).join() === 'B,\u2190', `with bomb-keys=B: the help line names B (${await helpKeys(page)})`);
  check(await probe(page, 'muted') === '1', 'with bomb-keys=B: the mute kept beside it holds');
  await clickGame(page, START);
  await waitFor(page, 'with bomb-keys=B: play begins', () => window.vortanProbe('menu') === '0' &&
    window.vortanProbe('hud').includes('Bombs release: 0'), 20000);
  if (!await holdForTicks(page, 'ArrowDown', 30, 'with bomb-keys=B')) return;
  check(await bombsReleased(page) === 0, `Down bombs no more (${await bombsReleased(page)} bombs)`);
  await page.keyboard.down('b');
  await waitFor(page, 'B bombs', () => /Bombs release: [1-9]/.test(window.vortanProbe('hud')), 5000);
  await page.keyboard.up('b');
  // The run is recorded with the player's key table, so that it plays back the same anywhere: the
  // bomb row (the second of 36, each three keys of four bytes, in hex) holds B alone.
  const run = await page.evaluate(() => Module.ccall('vortan_last_run', 'string', [], []));
  const table = /\nkeys ([0-9a-f]+)\n/.exec(run)?.[1] ?? '';
  check(table.slice(24, 48) === `42${'0'.repeat(22)}`, `the run in play is recorded with B as the bomb key (${table.slice(24, 48)})`);
  // A change made in the game writes the settings' own lines, the others kept.
  await page.keyboard.press('m');
  await waitFor(page, 'M unmutes in play', () => window.vortanProbe('muted') === '0');
  const lines = (await stored(page) ?? '').split('\n');
  check(lines.includes('bomb-keys=B') && lines.includes('muted=false') && lines.includes('wind=strong') &&
        lines.includes('music-volume=100'), `the storage keeps B, the mute, the line it does not know and the rest (${lines.join('|')})`);

  // What the storage holds is outside input: a value the game cannot take keeps its default.
  await store(page, 'bomb-keys=Hyperdrive\nmuted=maybe\neffects-volume=30\n');
  if (!await toMenu(page, 'with settings the game cannot take')) return;
  check((await helpKeys(page)).join() === '\u2193,\u2190', 'an unknown key: the bomb keys keep their defaults');
  check(await probe(page, 'muted') === '0', 'muted=maybe: the sound stays on');
  check(/not taken/.test(await page.evaluate(() => document.getElementById('status').textContent)),
        'the page says what it did not take');
}

async function onPhone(context) {
  const page = context.pages()[0] ?? await context.newPage();
  await page.goto(`${url}blank.html`);
  await store(page, 'bomb-keys=B\n');
  if (!await toMenu(page, 'a phone with bomb-keys=B', () => tapGame(page, MIDDLE))) return;
  check(await page.evaluate(() => document.querySelector('#right button.big').dataset.key) === 'B',
        'a phone with bomb-keys=B: the Bomb button presses B');
  await tapGame(page, START);
  await waitFor(page, 'a phone: play begins', () => window.vortanProbe('menu') === '0' &&
    window.vortanProbe('hud').includes('Bombs release: 0'), 20000);
  const box = await page.getByRole('button', { name: 'Bomb', exact: true }).boundingBox();
  const cdp = await context.newCDPSession(page);
  const at = { x: box.x + box.width / 2, y: box.y + box.height / 2, radiusX: 4, radiusY: 4, id: 1 };
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at] });
  await waitFor(page, 'a phone: Bomb held bombs with B as the bomb key',
                () => /Bombs release: [1-9]/.test(window.vortanProbe('hud')), 5000);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

const desktop = await launch();
const errors = [];
try {
  const page = desktop.pages()[0] ?? await desktop.newPage();
  // The warnings of the last part are the page's console errors, on purpose.
  const pageErrors = collectErrors(page);
  await onDesktop(page);
  errors.push(...pageErrors.filter((e) => !/not taken/.test(e)));
} finally {
  await desktop.close();
}
const phone = await launch({ viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true, deviceScaleFactor: 3 });
try {
  const page = phone.pages()[0] ?? await phone.newPage();
  const pageErrors = collectErrors(page);
  await onPhone(phone);
  errors.push(...pageErrors);
} finally {
  await phone.close();
  server.close();
}
check(errors.length === 0, `no error on the page (${errors.join('; ')})`);
if (failures.length) {
  console.log(`FAIL: ${failures.length} check(s) of the page's settings`);
  process.exit(1);
}
console.log("ok: the page's settings");
