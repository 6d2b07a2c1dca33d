// Figures of the web build (not a test): the download's sizes raw and compressed, page start to the first
// drawn main menu, the frame time of the fully expanded restaurant in headless Chromium with software
// WebGL, and the node runner's game seconds per wall second beside the desktop runner's.
// Usage: node web/bench.mjs BUILD_WEB_DIR DESKTOP_RUNNER
import {spawnSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync} from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {brotliCompressSync, constants, gzipSync} from 'node:zlib';
import puppeteer from 'puppeteer-core';
import {startServer} from './serve.mjs';

const buildDir = process.argv[2] || 'build-web';
const desktopRunner = process.argv[3] || 'build/bin/game-headless';
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const kb = (n) => (n / 1024).toFixed(0).padStart(6) + ' KiB';

console.log('Download (what a first visit fetches):');
let raw = 0, gz = 0, br = 0;
for (const f of ['index.html', 'game.js', 'game.wasm', 'game.data', 'manifest.webmanifest', 'service-worker.js', 'icon-192.png']) {
  const bytes = readFileSync(path.join(buildDir, f));
  const g = gzipSync(bytes, {level: 9}).length;
  const b = brotliCompressSync(bytes, {params: {[constants.BROTLI_PARAM_QUALITY]: 11}}).length;
  raw += bytes.length; gz += g; br += b;
  console.log(`  ${f.padEnd(22)} ${kb(bytes.length)} raw ${kb(g)} gzip ${kb(b)} brotli`);
}
console.log(`  ${'all'.padEnd(22)} ${kb(raw)} raw ${kb(gz)} gzip ${kb(br)} brotli`);

const server = await startServer(buildDir);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: 'new',
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
});
const stats = (page) => page.evaluate(() => JSON.parse(UTF8ToString(Module._web_frame_stats())));
try {
  const firsts = [];
  for (let i = 0; i < 6; i++) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({width: 390, height: 844, deviceScaleFactor: 2});
    await page.goto(url);
    await page.waitForFunction(() => window.gameMainMenuMs > 0, {timeout: 30000});
    firsts.push(await page.evaluate(() => window.gameMainMenuMs));
    await context.close();
  }
  firsts.sort((a, b) => a - b);
  console.log(`First main-menu frame after the page starts (6 fresh visits): best ${firsts[0].toFixed(0)} ms, ` +
              `median ${firsts[3].toFixed(0)} ms, worst ${firsts[5].toFixed(0)} ms`);

  for (const quality of [1, 3]) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({width: 390, height: 844, deviceScaleFactor: 2});
    await page.goto(`${url}?full-record&quality=${quality}`);
    await page.waitForFunction(() => window.gameMainMenuMs > 0, {timeout: 30000});
    await page.mouse.click(195, 422);
    await sleep(5000);
    await stats(page);
    const start = Date.now();
    await sleep(10000);
    const s = await stats(page);
    const seconds = (Date.now() - start) / 1000;
    console.log(`Fully expanded restaurant, quality ${quality}, 780x1688 canvas: ${(s.frames / seconds).toFixed(1)} fps, ` +
                `${s.meanStepMs.toFixed(2)} ms of the game's own work a frame (the rest is SwiftShader's)`);
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}

// Game seconds per wall second of a long late-game run, each runner alone on one core in turn.
function timed(command, args) {
  const dir = mkdtempSync(path.join(os.tmpdir(), 'bench-'));
  const start = process.hrtime.bigint();
  const run = spawnSync(command, [...args, '--data-dir', dir], {stdio: 'ignore'});
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  rmSync(dir, {recursive: true, force: true});
  if (run.status !== 0) throw new Error(`${command} ${args.join(' ')} failed`);
  return seconds;
}
const game = ['--seed', '1', '--seconds', '14400', '--owner', '--full-record', '--memory-gib', '8'];
const native = [], node = [];
for (let i = 0; i < 3; i++) {
  native.push(timed(desktopRunner, game));
  node.push(timed('node', [path.join(buildDir, 'game-headless.js'), ...game]));
}
const best = (xs) => Math.min(...xs);
console.log(`Four game hours of a fully expanded restaurant with the scripted owner (best of 3): desktop runner ` +
            `${(14400 / best(native)).toFixed(0)} game s per wall s, node runner ${(14400 / best(node)).toFixed(0)}; ` +
            `node takes ${(best(node) / best(native)).toFixed(2)} times the wall time`);
