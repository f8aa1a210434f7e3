// What goes wrong around the game on the page, in Debian's chromium, headless: the game plays on
// through each, and only its own failure covers it. A replay of megabytes plays (it goes through
// the heap, not the stack) and one a byte over the game's largest is refused unread; a picked file
// that cannot be read, and a stray error of the page's script, are said beside the links or on the
// console while the game runs on; the game's own failure shows "Vortan cannot run here" and its
// sound stops. Also: the menu's link opens its tab within the player's click, the saved run's
// address lasts until the next save, and the Bomb button has its own colour.
// Usage: node mishaps.mjs <the page's folder, build-web/page>
import { resolve, join } from 'node:path';
import { mkdtemp, open, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import {
  serve, check, failures, waitFor, probe, launch, collectErrors, clickGame, START, LINK,
} from './harness.mjs';

const folder = resolve(process.argv[2] ?? 'build-web/page');
const work = await mkdtemp(join(tmpdir(), 'vortan-page-mishaps-'));
const server = await serve({ root: folder });
const url = `http://127.0.0.1:${server.address().port}/`;
const context = await launch({ acceptDownloads: true });
const page = context.pages()[0] ?? await context.newPage();
const errors = collectErrors(page);
const picker = '#help input[type=file]';
const status = () => page.evaluate(() => document.getElementById('status').textContent);
const failureShown = () => page.evaluate(() =>
  document.getElementById('notice').textContent.includes('Vortan cannot run here'));

// Waits until the game has run `count` more ticks: what should not happen has had its time.
async function ticksPass(count, what) {
  const from = Number(await probe(page, 'ticks'));
  return waitFor(page, `${what}: the game runs ${count} more ticks`,
    (target) => Number(window.vortanProbe('ticks')) >= target, 20000, from + count);
}

// A replay of `bytes` bytes or a little more: the pointer moving over the menu, tick after tick.
function longReplay(bytes) {
  const lines = [];
  let size = 0;
  let tick = 0;
  while (size < bytes) {
    tick += 1;
    const line = `${tick} move ${100 + (tick % 600)} ${100 + (tick % 400)}\n`;
    lines.push(line);
    size += line.length;
  }
  return `# the pointer over the menu, a long while\nticks ${tick}\n${lines.join('')}`;
}

// Whether the picker's file plays: a replay's run in the canvas, until Esc.
async function playsAndEnds(file, what) {
  await page.setInputFiles(picker, file);
  if (!await waitFor(page, `${what} plays`, () => window.vortanProbe('replaying') === '1', 30000)) return;
  check(await status() === '', `${what}: nothing said beside the links (${await status()})`);
  await page.keyboard.press('Escape');
  await waitFor(page, `${what}: Esc ends it, a game to play comes back`,
    () => window.vortanProbe('replaying') === '0' && window.vortanProbe('menu') === '1', 20000);
}

// Each window.open's event (the one being handled when it was called), and each download address.
await page.addInitScript(() => {
  window.vortanOpenedIn = [];
  const open = window.open;
  window.open = function (...args) {
    window.vortanOpenedIn.push(window.event ? window.event.type : 'no event');
    return open.apply(this, args);
  };
  window.vortanAddresses = [];
  const made = URL.createObjectURL;
  URL.createObjectURL = function (blob) {
    const address = made.call(URL, blob);
    window.vortanAddresses.push(address);
    return address;
  };
});
// Whether an address of the page's own still gives its contents.
const answers = (address) => page.evaluate((a) => fetch(a).then(() => true, () => false), address);

try {
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.state === 'splash', undefined, { timeout: 20000 });
  check(await page.evaluate(() => getComputedStyle(document.querySelector('#right .big')).borderTopColor) ===
        'rgb(176, 106, 74)', "the Bomb button's border has its colour");
  await page.keyboard.press('Space');
  await waitFor(page, 'the menu shows', () => window.vortanProbe && window.vortanProbe('menu') === '1', 20000);

  // The maker's address: window.open called while the click is handled, not on a later frame.
  const [tab] = await Promise.all([
    context.waitForEvent('page', { timeout: 5000 }).catch(() => null),
    clickGame(page, LINK),
  ]);
  const openedIn = await page.evaluate(() => window.vortanOpenedIn);
  check(openedIn.length === 1 && ['mouseup', 'click', 'pointerup'].includes(openedIn[0]),
        `the link's tab opens within the click (${openedIn.join()})`);
  if (tab) await tab.close();
  await page.bringToFront();
  await waitFor(page, "the game's tab is seen again", () => document.visibilityState === 'visible');

  // The saved run's address answers until the next save, which lets it go.
  await clickGame(page, START);
  await waitFor(page, 'play begins', () => window.vortanProbe('menu') === '0', 20000);
  await Promise.all([page.waitForEvent('download'), page.click('#save-run')]);
  await ticksPass(120, 'after a save');
  const [first] = await page.evaluate(() => window.vortanAddresses);
  check(await answers(first), "the saved run's address still answers 2 s after the save");
  await Promise.all([page.waitForEvent('download'), page.click('#save-run')]);
  const addresses = await page.evaluate(() => window.vortanAddresses);
  const said = errors.length;
  check(addresses.length === 2 && !await answers(first) && await answers(addresses[1]),
        'the next save lets the first address go and makes its own');
  errors.splice(said);  // the browser's console says the address let go is not found

  // Replays of megabytes play; the game's largest replay is the page's limit, a byte more is
  // refused unread and the game plays on.
  for (const megabytes of [4, 8]) {
    const file = join(work, `long-${megabytes}.replay`);
    await writeFile(file, longReplay(megabytes << 20));
    await playsAndEnds(file, `a replay of ${megabytes} MB`);
  }
  const largest = await page.evaluate(() =>
    (Module._vortan_replay_largest ? Module.ccall('vortan_replay_largest', 'number', [], []) : 0));
  if (check(largest > 8 << 20, `the game's largest replay is told to the page (${largest} bytes)`)) {
    const over = join(work, 'over.replay');
    const handle = await open(over, 'w');
    await handle.truncate(largest + 1);  // no bytes written: a hole the picker never reads
    await handle.close();
    await page.setInputFiles(picker, over);
    await waitFor(page, 'a file a byte over the largest is refused, and the page says so',
      () => /^over\.replay: This file is too large to be a replay/.test(document.getElementById('status').textContent));
    await ticksPass(60, 'after the refusal');
    check(await probe(page, 'replaying') === '0' && !await failureShown(), 'the refused file plays nothing and the game goes on');
  }

  // A picked file the browser cannot read: said beside the links, the game goes on.
  await page.evaluate(() => {
    const gone = () => Promise.reject(new DOMException('the file went away', 'NotReadableError'));
    window.vortanReads = [Blob.prototype.arrayBuffer, Blob.prototype.text];
    Blob.prototype.arrayBuffer = gone;
    Blob.prototype.text = gone;
  });
  await page.setInputFiles(picker, { name: 'gone.replay', mimeType: 'text/plain', buffer: Buffer.from('ticks 1\n') });
  await waitFor(page, 'a file that cannot be read is said beside the links',
    () => /^gone\.replay: The file cannot be read/.test(document.getElementById('status').textContent));
  await page.evaluate(() => { [Blob.prototype.arrayBuffer, Blob.prototype.text] = window.vortanReads; });
  await ticksPass(60, 'after the unreadable file');
  check(!await failureShown(), 'an unreadable file does not cover the game');

  // Stray errors of the page's script: the game runs on, uncovered.
  const before = errors.length;
  await page.evaluate(() => {
    setTimeout(() => { throw new Error('a stray error of the page'); });
    Promise.reject(new Error('a stray rejection of the page'));
  });
  await ticksPass(120, 'after two stray errors');
  check(!await failureShown(), 'stray errors do not cover the game');
  check(errors.slice(before).some((e) => e.includes('a stray error')), 'the stray error goes to the console');
  errors.splice(before);

  // The game's own failure: its loop stops with an error. The page says so, and the sound stops.
  check(await page.evaluate(() => Module.SDL2.audioContext.state) === 'running', 'the sound plays before the failure');
  await page.evaluate(() => { Module.preMainLoop = () => { throw new Error('the game broke'); }; });
  await waitFor(page, "the game's own failure shows Vortan cannot run here",
    () => document.getElementById('notice').textContent.includes('Vortan cannot run here'));
  await waitFor(page, 'the failure stops the sound', () => Module.SDL2.audioContext.state === 'closed');
  errors.splice(before);
  check(errors.length === 0, `no other error on the page (${errors.join('; ')})`);
} catch (error) {
  check(false, `the page's mishaps ran through (${error.message})`);
} finally {
  await context.close();
  server.close();
  await rm(work, { recursive: true, force: true });
}
if (failures.length) {
  console.log(`FAIL: ${failures.length} check(s) of the page's mishaps`);
  process.exit(1);
}
console.log("ok: the page's mishaps");
