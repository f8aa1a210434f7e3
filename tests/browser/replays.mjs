// The page's replay links, in Debian's chromium, headless: a run played in the page (START, bombs
// held, Esc) is downloaded by "Save the last run", and the replay tool built for node (the page's
// own sources and flags) plays that file to the page's bombs, HUD and end; "Play a replay" opens
// the same file and the page plays it to the same HUD (meanwhile the last run is still the one
// played), until Esc gives back a game to play, and after it; a damaged file gets its message
// beside the links and plays nothing. Then a run played with a game controller alone (a faked
// Gamepad) is saved the same way and plays in the replay tool to the page's bombs, HUD and end.
// Last, after EXIT and after a reload, the run EXIT ended is the last run.
// Usage: node replays.mjs <the page's folder, build-web/page> <the node replay tool, build-web/replay.js>
import { resolve, join } from 'node:path';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { execFileSync } from 'node:child_process';
import {
  serve, check, failures, waitFor, probe, launch, collectErrors, clickGame, bombsReleased, START,
  EXIT, fakeGamepad, PAD,
} from './harness.mjs';

const folder = resolve(process.argv[2] ?? 'build-web/page');
const replayTool = resolve(process.argv[3] ?? 'build-web/replay.js');
const work = await mkdtemp(join(tmpdir(), 'vortan-page-replay-'));
const server = await serve({ root: folder });
const context = await launch({ acceptDownloads: true });
const page = context.pages()[0] ?? await context.newPage();
const errors = collectErrors(page);
const picker = '#help input[type=file]';

// A run played with a game controller alone, saved and played by the replay tool: A past the
// splash and on START, the stick pushed left (faster), the D-pad held down (bombs), Start twice,
// Back; no key and no click in the game.
async function padRun() {
  const padPage = await context.newPage();
  const padErrors = collectErrors(padPage);
  await padPage.addInitScript(fakeGamepad);
  const set = (button, down) => padPage.evaluate(([b, d]) => window.testPad.set(b, d), [button, down]);
  const press = async (button) => {
    await set(button, true);
    await padPage.waitForTimeout(150);
    await set(button, false);
  };
  await padPage.goto(`http://127.0.0.1:${server.address().port}/`);
  await padPage.waitForFunction(() => document.body.dataset.state === 'splash', undefined, { timeout: 20000 });
  await press(PAD.A);
  await waitFor(padPage, 'pad: A passes the splash',
    () => document.body.dataset.state === 'game' && window.vortanProbe('menu') === '1', 20000);
  await press(PAD.A);
  await waitFor(padPage, 'pad: A on the menu presses START', () => window.vortanProbe('menu') === '0', 20000);
  await padPage.evaluate(() => window.testPad.axis(0, -1));
  await padPage.waitForTimeout(700);
  await padPage.evaluate(() => window.testPad.axis(0, 0));
  await set(PAD.DpadDown, true);
  await waitFor(padPage, 'pad: the D-pad drops bombs',
    () => /Bombs release: [2-9]/.test(window.vortanProbe('hud')), 15000);
  await set(PAD.DpadDown, false);
  await padPage.waitForTimeout(500);
  const padBombs = await bombsReleased(padPage);
  await press(PAD.Start);
  await padPage.waitForTimeout(300);
  await press(PAD.Start);
  await padPage.waitForTimeout(300);
  await press(PAD.Back);
  await waitFor(padPage, 'pad: Back brings the menu back', () => window.vortanProbe('menu') === '1');

  const [download] = await Promise.all([padPage.waitForEvent('download'), padPage.click('#save-run')]);
  const saved = join(work, 'pad.replay');
  await download.saveAs(saved);
  const text = await readFile(saved, 'utf8');
  for (const [line, what] of [['pad 0', 'A on START'], ['stick -1 0', 'the stick pushed left'],
    ['hat 2', 'the D-pad held down'], ['pad 6\\n\\d+ pad 6', 'Start twice'], ['pad 4', 'Back']])
    check(new RegExp(`\n\\d+ ${line}\n`).test(text), `pad: the saved run holds ${what} ('${line}')`);
  execFileSync('node', [replayTool, '--record', saved], { stdio: 'inherit' });
  const digests = await readFile(join(work, 'pad.expected'), 'utf8');
  const played = (digests.match(/\+bombsound/g) ?? []).length;
  check(padBombs > 0 && played === padBombs, `pad: the replay tool drops the page's ${padBombs} bombs (${played})`);
  const huds = [...digests.matchAll(/ hud=(\S+)/g)].map((m) => m[1]);
  check(new RegExp(`Bombs_release:_${padBombs}(\\||$)`).test(huds.at(-1) ?? ''),
    `pad: the replay tool's HUD ends on the page's count of ${padBombs}: ${huds.at(-1)}`);
  const menus = [...digests.matchAll(/ menu=(\w+)/g)].map((m) => m[1]);
  check(menus.at(-1) === 'shown', 'pad: the replay tool ends on the menu, as Back did in the page');
  check(padErrors.length === 0, `pad: no error on the page (${padErrors.join('; ')})`);
  await padPage.close();
}

try {
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.waitForFunction(() => document.body.dataset.state === 'splash', undefined, { timeout: 20000 });
  await page.keyboard.press('Space');
  await waitFor(page, 'the menu shows', () => window.vortanProbe && window.vortanProbe('menu') === '1', 20000);
  await clickGame(page, START);
  await waitFor(page, 'play begins', () => window.vortanProbe('menu') === '0', 20000);
  await page.keyboard.down('ArrowDown');
  await waitFor(page, 'bombs fall', () => /Bombs release: [2-9]/.test(window.vortanProbe('hud')), 15000);
  await page.keyboard.up('ArrowDown');
  await page.waitForTimeout(500);
  const bombs = await bombsReleased(page);
  await page.keyboard.press('Escape');
  await waitFor(page, 'Esc brings the menu back', () => window.vortanProbe('menu') === '1');

  // The download, played by the replay tool.
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save-run')]);
  const saved = join(work, 'run.replay');
  await download.saveAs(saved);
  check(download.suggestedFilename().endsWith('.replay'), `the download is a .replay file (${download.suggestedFilename()})`);
  const text = await readFile(saved, 'utf8');
  check(text.startsWith('# ') && text.includes('\nversion ') && text.includes('\nkeys '),
    "the download names the game's version and carries its key table");
  const ticks = Number(/\nticks (\d+)\n$/.exec(text)?.[1] ?? 0);
  check(ticks > 0, `the download ends with its number of ticks (${ticks})`);
  execFileSync('node', [replayTool, '--record', saved], { stdio: 'inherit' });
  const digests = await readFile(join(work, 'run.expected'), 'utf8');
  const played = (digests.match(/\+bombsound/g) ?? []).length;
  check(bombs > 0 && played === bombs, `the replay tool drops the page's ${bombs} bombs (${played})`);
  const huds = [...digests.matchAll(/ hud=(\S+)/g)].map((m) => m[1]);
  check(new RegExp(`Bombs_release:_${bombs}(\\||$)`).test(huds.at(-1) ?? ''),
    `the replay tool's HUD ends on the page's count of ${bombs}: ${huds.at(-1)}`);
  const menus = [...digests.matchAll(/ menu=(\w+)/g)].map((m) => m[1]);
  check(menus.at(-1) === 'shown', 'the replay tool ends on the menu, as the page did');

  // A damaged file is refused with its message; the game goes on.
  await page.setInputFiles(picker, { name: 'bad.replay', mimeType: 'text/plain', buffer: Buffer.from('# a run\nversion 1\n12 fly 3\n') });
  await waitFor(page, 'a damaged file gets its message beside the links',
    () => /^bad\.replay: ./.test(document.getElementById('status').textContent));
  check(await probe(page, 'replaying') === '0', 'a damaged file plays nothing');

  // The same file opened in the page plays to the same end.
  await page.setInputFiles(picker, saved);
  await waitFor(page, 'an opened file plays in the page', () => window.vortanProbe('replaying') === '1');
  await waitFor(page, 'the playback comes to its end',
    () => /End of replay: Esc/.test(window.vortanProbe('hud')), 60000);
  // The game's timer counts every tick of the file but a last one whose Esc stops it.
  const timed = new RegExp(`\n${ticks} key 27\n`).test(text) ? ticks - 1 : ticks;
  check(await probe(page, 'ticks') === String(timed), `the playback runs the file's ticks (${await probe(page, 'ticks')} of ${timed})`);
  check(await bombsReleased(page) === bombs, `the playback's HUD shows the page's ${bombs} bombs (${await bombsReleased(page)})`);
  check(await probe(page, 'menu') === '1', 'the playback ends on the menu, as the run did');
  const [again] = await Promise.all([page.waitForEvent('download'), page.click('#save-run')]);
  const kept = join(work, 'kept.replay');
  await again.saveAs(kept);
  // The run went on after its download (the mouse left the canvas for the link): the same run, longer.
  check((await readFile(kept, 'utf8')).startsWith(text.slice(0, text.lastIndexOf('ticks '))),
    'while a replay plays, the run played before it is the last run');
  await page.keyboard.press('Escape');
  await waitFor(page, 'Esc ends the playback: a game to play comes back',
    () => window.vortanProbe('replaying') === '0' && window.vortanProbe('menu') === '1');

  // The run played before the playback stays the last run once Esc has ended it, while the game
  // that comes back runs its menu unplayed. Once that game is played (START, a moment of flight,
  // Esc), the run EXIT then ends is the last, after EXIT and after a reload, from the page's
  // storage.
  const save = async () => {
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save-run')]);
    const path = join(work, 'later.replay');
    await download.saveAs(path);
    return readFile(path, 'utf8');
  };
  await waitFor(page, 'the game that came back runs its ticks', () => Number(window.vortanProbe('ticks')) > 60);
  check((await save()).startsWith(text.slice(0, text.lastIndexOf('ticks '))),
    'once Esc has ended the playback, "Save the last run" gives the run played before');
  await clickGame(page, START);
  await waitFor(page, 'the game that came back is played', () => window.vortanProbe('menu') === '0');
  const flying = Number(await page.evaluate(() => window.vortanProbe('ticks')));
  await waitFor(page, 'it flies a moment',
    (from) => Number(window.vortanProbe('ticks')) > from + 30, 10000, flying);
  await page.keyboard.press('Escape');
  await waitFor(page, 'Esc brings the menu', () => window.vortanProbe('menu') === '1');
  await clickGame(page, EXIT);
  await page.waitForFunction(() => document.body.dataset.state === 'ended', undefined, { timeout: 10000 });
  const exited = await save();
  check(/\n\d+ click \d+ \d+\nticks \d+\n$/.test(exited) && exited !== text,
    'after EXIT, "Save the last run" gives the run EXIT ended');
  await page.reload();
  await page.waitForFunction(() => document.body.dataset.state === 'splash', undefined, { timeout: 20000 });
  check(await save() === exited, 'after a reload, "Save the last run" gives the same run, from the page\'s storage');
  check(errors.length === 0, `no error on the page (${errors.join('; ')})`);
  await page.close();
  await padRun();
} finally {
  await context.close();
  server.close();
  await rm(work, { recursive: true, force: true });
}
if (failures.length) {
  console.log(`FAIL: ${failures.length} check(s) of the page's replays`);
  process.exit(1);
}
console.log("ok: the page's replays");
