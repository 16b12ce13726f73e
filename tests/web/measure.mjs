// Figures of the browser version for docs/performance.md (a measurement, not a test: nothing here
// passes or fails). In headless chromium at 720x1280 on build-web/ served from 127.0.0.1:
//   - the download: the bytes the page fetches;
//   - the time to the first frame: from the page's start to the first animation frame after main();
//   - the frame time: the game from its loading screen played by a script of `wait` in fixed steps
//     (update, draw and showing on the canvas, no waiting for the display), per frame;
//   - the live frame interval: animation frames of the game left to run on its own.
//
//   node tests/web/measure.mjs --site build-web [--runs 3]

import { chromium } from 'playwright-core';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const options = { site: 'build-web', runs: '3' };
for (let i = 2; i < process.argv.length; i += 2) options[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
const root = path.resolve(options.site);
const kScriptSeconds = 10;

const server = http.createServer((request, response) => {
  const name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
  const file = path.join(root, path.normalize(name === '/' ? '/index.html' : name));
  if (!file.startsWith(root + path.sep)) return response.writeHead(403).end();
  fs.readFile(file, (error, data) => (error ? response.writeHead(404).end()
                                            : response.writeHead(200, { 'Content-Length': data.length }).end(data)));
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const site = `http://127.0.0.1:${server.address().port}`;
const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';
const browser = await chromium.launch({
  executablePath: chromiumPath,
  args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
         '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
});

async function open(query) {
  const page = await browser.newPage({ viewport: { width: 720, height: 1280 }, deviceScaleFactor: 1 });
  // The page reads its address only for its own tests.
  await page.addInitScript(() => { window.vellutoPageTests = true; });
  const lines = [];
  let bytes = 0;
  page.on('console', (message) => lines.push({ text: message.text(), at: Date.now() }));
  page.on('response', async (response) => {
    const body = await response.body().catch(() => null);
    if (body) bytes += body.length;
  });
  const start = Date.now();
  await page.goto(`${site}/index.html?${query}`);
  return { page, lines, start, bytes: () => bytes };
}

async function waitFor(lines, pattern, page) {
  for (;;) {
    const line = lines.find((entry) => pattern.test(entry.text));
    if (line) return line;
    await page.waitForTimeout(20);
  }
}

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
const firstFrames = [];
const frameTimes = [];
const intervals = [];
let download = 0;
for (let run = 0; run < Number(options.runs); ++run) {
  // Live: first frame, download, then the rate of animation frames over two seconds.
  const live = await open('seed=1');
  await waitFor(live.lines, /^velluto: first frame/, live.page);
  firstFrames.push(await live.page.evaluate(() => window.vellutoFirstFrame));
  const interval = await live.page.evaluate(() => new Promise((resolve) => {
    const times = [];
    const tick = (now) => {
      times.push(now);
      if (times.length < 120) requestAnimationFrame(tick);
      else resolve((times[times.length - 1] - times[0]) / (times.length - 1));
    };
    requestAnimationFrame(tick);
  }));
  intervals.push(interval);
  download = live.bytes();
  await live.page.close();

  // Scripted: the script's frames as fast as they go.
  const scripted = await open(new URLSearchParams({ seed: '1', script: `wait ${kScriptSeconds}\n` }).toString());
  const started = await waitFor(scripted.lines, /^SystemFunction::prefetchMoreGames/, scripted.page);
  const done = await waitFor(scripted.lines, /^\d+ passed, \d+ failed$/, scripted.page);
  frameTimes.push((done.at - started.at) / (kScriptSeconds * 60));
  await scripted.page.close();
}
await browser.close();
server.close();

console.log(`download: ${(download / 1e6).toFixed(2)} MB`);
console.log(`first frame: ${Math.round(median(firstFrames))} ms (median of ${firstFrames.length})`);
console.log(`frame time, fixed steps: ${median(frameTimes).toFixed(2)} ms (median of ${frameTimes.length})`);
console.log(`live animation frame interval: ${median(intervals).toFixed(2)} ms`);
