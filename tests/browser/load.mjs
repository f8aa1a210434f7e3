// The page on a busy machine, as on a slow phone or an old laptop: a real (not headless) chromium
// window on this test's own X display while busy loops compete for the processors; the splash, a
// key, START and a second of play, again and again, each from a fresh load of the page. Any error
// of the page, at any start, fails the run.
// On a busy machine the browser's graphics process can fall behind and be restarted, and the
// WebGL contexts it held are lost; a page whose canvas had one died at the next start of play
// (its fallback asked the canvas for a 2D context, which a WebGL canvas never gives). How often
// that happens depends on the machine, so each start also does to the canvas what the browser
// then does: any WebGL context it has is lost while the splash shows.
// Usage (with DISPLAY set; run.sh gives it an Xvfb of its own):
//   node load.mjs <the page's folder, build-web/page> [--starts N] [--busy N]
import { spawn } from 'node:child_process';
import { resolve } from 'node:path';
import { serve, check, failures, launch, collectErrors, clickGame, START } from './harness.mjs';

const args = process.argv.slice(2);
const folder = resolve(args[0] ?? 'build-web/page');
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 ? Number(args[i + 1]) : fallback;
};
const starts = option('--starts', 6);
const busyCount = option('--busy', 3);

if (!process.env.DISPLAY) {
  console.log('FAIL the test needs an X display (run it through run.sh, which starts Xvfb)');
  process.exit(1);
}

// Busy loops of their own, ended by their process ids when the test is done.
const busy = [];
function startBusy() {
  for (let i = 0; i < busyCount; ++i)
    busy.push(spawn(process.execPath, ['-e', 'for (;;) {}'], { stdio: 'ignore' }));
}
function stopBusy() {
  for (const child of busy.splice(0)) child.kill('SIGKILL');
}
process.on('exit', stopBusy);

// One start of play on a fresh load of the page: what went wrong, or null.
async function startPlay(page, url) {
  const errors = collectErrors(page);
  // Waits for test, or for the page's notice that it cannot go on; null once test holds.
  const step = async (what, test, timeout) => {
    const shownOrDone = `(${test})() || document.getElementById('notice').className === 'shown'`;
    try {
      await page.waitForFunction(shownOrDone, undefined, { timeout, polling: 50 });
      return (await page.evaluate(`(${test})()`)) ? null : what;
    } catch {
      return what;
    }
  };
  const notice = () => page.evaluate(() => document.getElementById('notice').textContent);
  await page.goto(url);
  let stuck = await step('no splash', () => document.body.dataset.state === 'splash', 30000);
  if (!stuck) {
    // Asking a canvas for a kind of context it has not given is harmless once it has one: a 2D
    // canvas answers null.
    await page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      const gl = canvas.getContext('webgl2') ?? canvas.getContext('webgl');
      gl?.getExtension('WEBGL_lose_context')?.loseContext();
    });
    await page.keyboard.press('Space');
    stuck = await step('no game window after a key',
      () => document.body.dataset.state === 'game' && window.vortanProbe('menu') === '1', 20000);
  }
  if (!stuck) {
    await clickGame(page, START);
    stuck = await step('START did not start play', () => window.vortanProbe('menu') === '0', 20000);
  }
  if (!stuck) {
    const ticks = Number(await page.evaluate(() => window.vortanProbe('ticks')));
    stuck = await step('play did not go on',
      `() => Number(window.vortanProbe('ticks')) >= ${ticks + 60}`, 20000);
  }
  const shown = await notice().catch(() => '');
  const wrong = [...errors];
  if (shown.includes('cannot run')) wrong.push(`the page says: ${shown}`);
  if (stuck) wrong.push(stuck);
  return wrong.length ? wrong.join(' | ') : null;
}

const server = await serve({ root: folder });
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await launch({ headless: false });
let exitCode = 1;
try {
  startBusy();
  console.log(`test: ${starts} starts of play in a chromium window, ${busyCount} busy loops running`);
  let failed = 0;
  for (let i = 1; i <= starts; ++i) {
    const page = await browser.newPage();
    const began = Date.now();
    const wrong = await startPlay(page, url);
    await page.close();
    if (wrong) ++failed;
    check(!wrong, `start ${i} plays without an error of the page (${Date.now() - began} ms)` +
                  (wrong ? `: ${wrong}` : ''));
  }
  console.log(`     ${failed} of ${starts} starts failed`);
  exitCode = failures.length ? 1 : 0;
} catch (error) {
  console.log(`FAIL ${error.message}`);
} finally {
  stopBusy();
  await browser.close();
  server.close();
}
process.exit(exitCode);
