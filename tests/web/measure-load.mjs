// The browser version's load over a slow connection, for docs/web.md (a benchmark, not a test:
// nothing here passes or fails). build-web/ is served by scripts/serve-web (compressed, as a real
// server sends it) on 127.0.0.1, and chromium throttles the page's network to a phone's:
//   - transfer: the bytes that crossed the network (compressed), for a first visit;
//   - first frame: from the page's start to the game's first frame on the canvas;
//   - home: from the page's start to the home screen (the loading screen played through).
//
//   node tests/web/measure-load.mjs [--mbits 4] [--rtt 150] [--runs 3]

import { chromium } from 'playwright-core';
import { startServeWeb } from './serve-web.mjs';

const options = { mbits: '4', rtt: '150', runs: '3' };
for (let i = 2; i < process.argv.length; i += 2) options[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];

const { server, port } = await startServeWeb();
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
         '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
});

async function visit() {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2,
                                             isMobile: true, hasTouch: true, serviceWorkers: 'block' });
  const page = await context.newPage();
  const network = await context.newCDPSession(page);
  await network.send('Network.enable');
  await network.send('Network.setCacheDisabled', { cacheDisabled: true });
  const bytesPerSecond = (Number(options.mbits) * 1e6) / 8;
  await network.send('Network.emulateNetworkConditions', {
    offline: false, latency: Number(options.rtt), downloadThroughput: bytesPerSecond, uploadThroughput: bytesPerSecond,
  });
  let transfer = 0;
  network.on('Network.loadingFinished', (event) => { transfer += event.encodedDataLength; });
  const seen = {};
  const start = Date.now();
  page.on('console', (message) => {
    const text = message.text();
    if (/^velluto: first frame/.test(text)) seen.first = seen.first ?? Date.now() - start;
    // The home screen's layout is read (its root node named in the log).
    if (/^===:home_root$/.test(text)) seen.home = seen.home ?? Date.now() - start;
  });
  await page.goto(`http://127.0.0.1:${port}/index.html`);
  for (let waited = 0; seen.home === undefined && waited < 120000; waited += 100) await page.waitForTimeout(100);
  await context.close();
  return { transfer, first: seen.first, home: seen.home };
}

const runs = [];
for (let run = 0; run < Number(options.runs); ++run) runs.push(await visit());
await browser.close();
server.kill();

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
console.log(`at ${options.mbits} Mbit/s and ${options.rtt} ms round trips, median of ${runs.length} first visits:`);
console.log(`transfer: ${(median(runs.map((r) => r.transfer)) / 1e6).toFixed(2)} MB`);
console.log(`first frame: ${(median(runs.map((r) => r.first)) / 1000).toFixed(1)} s`);
console.log(`home: ${(median(runs.map((r) => r.home)) / 1000).toFixed(1)} s`);
