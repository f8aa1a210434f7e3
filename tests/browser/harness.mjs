// What the browser tests share: a static server for the build folder, Debian's chromium, and the
// checks that print ok or FAIL and remember the failures.
import { chromium } from 'playwright-core';
import { createServer } from 'node:http';
import { readFile, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, extname } from 'node:path';

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.png': 'image/png', '.css': 'text/css', '.webmanifest': 'application/manifest+json',
};

// Serves site.root on a free port of 127.0.0.1, read at every request, so a test may point it at
// another build or take it down (site.down: every request fails, as with no network).
export function serve(site) {
  const server = createServer(async (request, response) => {
    if (site.down) {
      request.socket.destroy();
      return;
    }
    const path = new URL(request.url, 'http://localhost').pathname;
    const file = join(site.root, path === '/' ? 'index.html' : path);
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

// A fresh profile of Debian's chromium, headless; close() also removes the profile.
export async function launch(options = {}) {
  const profile = await mkdtemp(join(tmpdir(), 'vortan-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.VORTAN_CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: [
      '--no-sandbox', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--autoplay-policy=user-gesture-required',
    ],
    ...options,
  });
  const close = context.close.bind(context);
  context.close = async () => {
    await close();
    await rm(profile, { recursive: true, force: true });
  };
  return context;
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
