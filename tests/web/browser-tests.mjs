// The browser version's tests: Debian's chromium, headless, driven by playwright-core, on the page
// scripts/build-web made, served from this machine only (127.0.0.1).
//
//   node tests/web/browser-tests.mjs --site build-web --velluto build/velluto
//
// 1. Every tests/web/*.script plays in the page through the address (?script=...), with the same
//    header lines as tests/e2e (# scene:, # start:, # choice:, # frame:; and # settings: JSON, the
//    settings left in the browser's storage by an earlier visit) and seed 1. Its verdict is the
//    page's "N passed, N failed" line. When the script's last command is `shot NAME.png`, the canvas
//    is compared with the desktop's shot of the same frame (velluto --headless, the same script).
// 2. Live runs of the engine test scene take real mouse, touch and key events through the page.
// 3. The settings file lasts from one visit to the next in the browser's storage.
// Ends with "N passed, N failed"; the exit status is 1 on any failure.

import { chromium } from 'playwright-core';
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serveWebPath, startServeWeb } from './serve-web.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const options = { site: 'build-web', velluto: 'build/velluto', timeout: 60000, keep: '' };
for (let i = 2; i < process.argv.length; i += 2) options[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];

// Loose: the same frame drawn by two GL implementations (Mesa's and the browser's) differs in
// rounding at edges and in gradients, not in what is shown.
const kMeanDifferenceLimit = 3.0;
const kDifferentShareLimit = 0.01;
const kDifferentChannel = 48;

let passed = 0;
let failed = 0;
function verdict(name, ok, detail) {
  if (ok) passed += 1;
  else failed += 1;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on PATH (set CHROMIUM to its path)');
}

// A service worker and a manifest are taken only with their own types.
const kTypes = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                 '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.svg': 'image/svg+xml' };

function serve(root) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    const file = path.join(root, path.normalize(name === '/' ? '/index.html' : name));
    if (!file.startsWith(path.resolve(root) + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { 'Content-Length': data.length, 'Content-Type': kTypes[path.extname(file)] ||
                                'application/octet-stream' }).end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function scriptHeader(text) {
  const header = {};
  for (const line of text.split('\n')) {
    const match = /^# (scene|start|choice|frame|settings|download): *(.*?)\s*$/.exec(line);
    if (match) header[match[1]] = match[2];
  }
  return header;
}

function lastShot(text) {
  const commands = text.split('\n').map((line) => line.replace(/#.*/, '').trim()).filter(Boolean);
  const match = /^shot\s+(\S+\.png)$/.exec(commands[commands.length - 1] || '');
  return match ? match[1] : null;
}

function frameOf(header) {
  const [width, height] = (header.frame || '720x1280').split('x').map(Number);
  return { width, height };
}

function desktopShot(scriptFile, header, shot) {
  const shots = fs.mkdtempSync(path.join(os.tmpdir(), 'velluto-web-shots-'));
  const storage = fs.mkdtempSync(path.join(os.tmpdir(), 'velluto-web-storage-'));
  const args = ['--headless', '--seed', '1', '--script', scriptFile, '--shots', shots, '--storage', storage];
  for (const key of ['scene', 'start', 'choice', 'frame']) if (header[key]) args.push('--' + key, header[key]);
  execFileSync(options.velluto, args, { env: { ...process.env, SDL_AUDIODRIVER: 'dummy' }, stdio: 'pipe' });
  return fs.readFileSync(path.join(shots, shot));
}

// Compared in the page: the browser decodes both pictures.
async function compareInPage(page, actual, expected) {
  return page.evaluate(async ([a, b, differentChannel]) => {
    async function pixels(base64) {
      const bitmap = await createImageBitmap(await (await fetch('data:image/png;base64,' + base64)).blob());
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      return context.getImageData(0, 0, bitmap.width, bitmap.height);
    }
    const [x, y] = [await pixels(a), await pixels(b)];
    if (x.width !== y.width || x.height !== y.height)
      return { size: `${x.width}x${x.height} against ${y.width}x${y.height}` };
    let sum = 0;
    let different = 0;
    for (let i = 0; i < x.data.length; i += 4) {
      let worst = 0;
      for (let c = 0; c < 3; ++c) {
        const d = Math.abs(x.data[i + c] - y.data[i + c]);
        sum += d;
        worst = Math.max(worst, d);
      }
      if (worst > differentChannel) different += 1;
    }
    const count = x.data.length / 4;
    return { mean: sum / (count * 3), different: different / count };
  }, [actual.toString('base64'), expected.toString('base64'), kDifferentChannel]);
}

// The page reads its address only for its own tests, which say so before it runs.
async function testContext(browser, contextOptions) {
  const context = await browser.newContext(contextOptions);
  await context.addInitScript(() => { window.vellutoPageTests = true; });
  return context;
}

async function openPage(browser, site, query, viewport, extra = {}, settings = null) {
  const context = await testContext(browser, { viewport, deviceScaleFactor: 1, ...extra });
  // Settings a player left on an earlier visit, in the browser's storage before the page starts.
  if (settings !== null)
    await context.addInitScript((text) => localStorage.setItem('velluto:/settings/settings.json', text), settings);
  const page = await context.newPage();
  const lines = [];
  const errors = [];
  page.on('console', (message) => lines.push(message.text()));
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(`${site}/index.html?${query}`);
  return { context, page, lines, errors };
}

async function waitForLine(page, lines, pattern, timeout = options.timeout) {
  const start = Date.now();
  for (;;) {
    const line = lines.find((text) => pattern.test(text));
    if (line) return line;
    if (Date.now() - start > timeout) return null;
    await page.waitForTimeout(50);
  }
}

async function runScript(browser, site, scriptFile) {
  const name = path.basename(scriptFile);
  const text = fs.readFileSync(scriptFile, 'utf8');
  const header = scriptHeader(text);
  const frame = frameOf(header);
  const query = new URLSearchParams({ seed: '1', script: text });
  for (const key of ['scene', 'start', 'choice', 'frame']) if (header[key]) query.set(key, header[key]);
  const { context, page, lines, errors } = await openPage(browser, site, query.toString(), frame, {},
                                                          header.settings ?? null);
  const downloads = [];
  page.on('download', (download) => downloads.push(download));
  try {
    const summary = await waitForLine(page, lines, /^\d+ passed, \d+ failed$/);
    // Two animation frames: the last frame of the script is on the canvas, and the sounds it played
    // have been decoded (the browser decodes after the script's run hands the page back).
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    await page.waitForTimeout(200);
    // Script failures name their line ("FAIL line N: ..."); sounds the browser could not decode or play say "audio:".
    const failures = lines.filter((line) => /^FAIL line \d+: /.test(line) || /^audio: /.test(line));
    const ok = summary !== null && /^\d+ passed, 0 failed$/.test(summary) && errors.length === 0 &&
      !failures.some((line) => /^audio: /.test(line));
    verdict(name, ok, summary === null ? 'no result line' : [summary, ...failures, ...errors].join('; '));
    if (header.download) await checkDownload(name, page, downloads, header.download);
    const shot = lastShot(text);
    if (!ok || !shot) return;
    const canvas = await page.locator('#canvas').screenshot();
    const expected = desktopShot(scriptFile, header, shot);
    const result = await compareInPage(page, canvas, expected);
    if (options.keep) {
      fs.mkdirSync(options.keep, { recursive: true });
      fs.writeFileSync(path.join(options.keep, 'browser_' + shot), canvas);
      fs.writeFileSync(path.join(options.keep, 'desktop_' + shot), expected);
    }
    const detail = result.size ||
      `mean difference ${result.mean.toFixed(2)}, ${(result.different * 100).toFixed(2)}% of pixels differ`;
    verdict(`${name}: canvas against the desktop's ${shot}`,
            !result.size && result.mean <= kMeanDifferenceLimit && result.different <= kDifferentShareLimit, detail);
  } finally {
    await context.close();
  }
}

const kMagic = { 'image/jpeg': [0xff, 0xd8, 0xff], 'image/png': [0x89, 0x50, 0x4e, 0x47] };

// The one file the script had offered reached the page's downloads whole: the album's picture, of
// the kind the header names.
async function checkDownload(name, page, downloads, kind) {
  const offered = await page.evaluate(() => (Module.vellutoOffers || []).filter((offer) => offer.kind === 'download'));
  if (downloads.length !== 1 || offered.length !== 1) {
    verdict(`${name}: one download`, false, `${downloads.length} downloads, ${offered.length} offered`);
    return;
  }
  const file = await downloads[0].path();
  const bytes = file ? fs.readFileSync(file) : Buffer.alloc(0);
  const album = await page.evaluate((fileName) => {
    const found = FS.readdir('/storage/Velluto').filter((entry) => entry === fileName);
    return found.length ? FS.stat('/storage/Velluto/' + fileName).size : -1;
  }, downloads[0].suggestedFilename());
  const magic = kMagic[kind] || [];
  const ok = /^\d+\.jpg$/.test(downloads[0].suggestedFilename()) && bytes.length > 0 &&
    bytes.length === album && magic.every((byte, index) => bytes[index] === byte);
  verdict(`${name}: the picture reaches the downloads`, ok,
          `${downloads[0].suggestedFilename()}, ${bytes.length} bytes, the album's ${album}, starts ${bytes.subarray(0, 4).toString('hex')}`);
}

// The engine test scene's button, at frame pixels (146, 213) of 720x1280, and its draggable at (360, 720).
async function runLiveInput(browser, site) {
  // Wider than the frame: the frame shows 360x640 in the middle, with 45-point bars left and right.
  const viewport = { width: 450, height: 640 };
  const toPage = (x, y) => ({ x: 45 + x / 2, y: y / 2 });
  const { context, page, lines, errors } = await openPage(browser, site, 'scene=engine-test&seed=1&frame=720x1280', viewport,
                                                          { hasTouch: true });
  try {
    await waitForLine(page, lines, /^velluto: first frame/);
    const button = toPage(146, 213);
    await page.mouse.click(button.x, button.y);
    verdict('live: a mouse click is a tap', (await waitForLine(page, lines, /^tapped button 1$/, 5000)) !== null);
    await page.touchscreen.tap(button.x, button.y);
    verdict('live: a finger tap is a tap', (await waitForLine(page, lines, /^tapped button 2$/, 5000)) !== null);
    await page.mouse.click(10, button.y);
    await page.touchscreen.tap(button.x, button.y);
    verdict('live: a click on the bars beside the frame is not a tap',
            (await waitForLine(page, lines, /^tapped button 3$/, 5000)) !== null &&
              !lines.includes('tapped button 4'));
    const from = toPage(360, 720);
    const to = toPage(150, 1080);
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(to.x, to.y, { steps: 10 });
    await page.mouse.up();
    verdict('live: a mouse drag moves the draggable',
            (await waitForLine(page, lines, /^dropped draggable at \d+,\d+$/, 5000)) !== null);
    await page.keyboard.press('Escape');
    verdict('live: Escape is the back key', (await waitForLine(page, lines, /^back key$/, 5000)) !== null);
    await page.goBack();
    const backKeys = async () => {
      await page.waitForTimeout(300);
      return lines.filter((line) => line === 'back key').length;
    };
    verdict('live: the browser\'s back is the back key, and the game stays', (await backKeys()) === 2 &&
            page.url().includes('scene=engine-test'), `${await backKeys()} back keys, at ${page.url()}`);
    // The page hidden is the background: the game takes no touch until it is shown again.
    const setHidden = (hidden) => page.evaluate((value) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => value });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (value ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    const tapsBefore = lines.filter((line) => /^tapped button/.test(line)).length;
    await setHidden(true);
    await page.mouse.click(button.x, button.y);
    await page.waitForTimeout(300);
    const tapsHidden = lines.filter((line) => /^tapped button/.test(line)).length;
    await setHidden(false);
    await page.mouse.click(button.x, button.y);
    await page.waitForTimeout(300);
    const tapsShown = lines.filter((line) => /^tapped button/.test(line)).length;
    verdict('live: a hidden page is in the background, shown again it plays on',
            tapsHidden === tapsBefore && tapsShown === tapsBefore + 1, `taps ${tapsBefore}, ${tapsHidden}, ${tapsShown}`);
    const canvasSize = await page.evaluate(() => [document.getElementById('canvas').width,
                                                  document.getElementById('canvas').height]);
    verdict('live: the canvas draws at the page size times the pixel ratio', canvasSize.join('x') === '450x640',
            canvasSize.join('x'));
    verdict('live: no page errors', errors.length === 0, errors.join('; '));
  } finally {
    await context.close();
  }
}

// On a screen of pixel ratio 2 the canvas draws twice the page's size, and a finger still lands.
async function runPixelRatio(browser, site) {
  const { context, page, lines } = await openPage(browser, site, 'scene=engine-test', { width: 360, height: 640 },
                                                  { deviceScaleFactor: 2, hasTouch: true });
  try {
    await waitForLine(page, lines, /^velluto: first frame/);
    const size = await page.evaluate(() => [document.getElementById('canvas').width,
                                            document.getElementById('canvas').height].join('x'));
    await page.touchscreen.tap(146 / 2, 213 / 2);
    const tapped = (await waitForLine(page, lines, /^tapped button 1$/, 5000)) !== null;
    verdict('pixel ratio 2: the canvas draws at 720x1280 and a finger tap lands', size === '720x1280' && tapped,
            `${size}, ${tapped ? 'tapped' : 'not tapped'}`);
  } finally {
    await context.close();
  }
}

// The browser takes the WebGL context away and gives it back: the page goes on drawing the same frame.
async function runContextLoss(browser, site) {
  const { context, page, lines, errors } = await openPage(browser, site, 'scene=engine-test',
                                                          { width: 360, height: 640 });
  try {
    await waitForLine(page, lines, /^velluto: first frame/);
    const settle = () => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    await settle();
    const before = await page.locator('#canvas').screenshot();
    // Kept from the first call: a lost context gives out no extension.
    const lose = (what) => page.evaluate((call) => {
      window.vellutoLoseContext = window.vellutoLoseContext ||
        document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
      if (window.vellutoLoseContext) window.vellutoLoseContext[call]();
      return Boolean(window.vellutoLoseContext);
    }, what);
    const hasExtension = await lose('loseContext');
    const lost = (await waitForLine(page, lines, /WebGL context was lost/, 5000)) !== null;
    await lose('restoreContext');
    const restored = (await waitForLine(page, lines, /WebGL context came back; drawing goes on/, 5000)) !== null;
    await settle();
    await page.waitForTimeout(200);
    const after = await page.locator('#canvas').screenshot();
    const result = await compareInPage(page, after, before);
    const same = !result.size && result.mean <= kMeanDifferenceLimit && result.different <= kDifferentShareLimit;
    verdict('a lost WebGL context comes back and the frame draws as before',
            hasExtension && lost && restored && same && errors.length === 0,
            `${lost ? 'lost' : 'not lost'}, ${restored ? 'restored' : 'not restored'}, ` +
            (result.size || `mean difference ${result.mean.toFixed(2)}`) +
            [...lines.filter((line) => /WebGL|GL/.test(line)), ...errors].map((line) => '; ' + line).join(''));
  } finally {
    await context.close();
  }
}

// A player's page takes nothing from its address: a link's script neither runs nor answers anything.
async function runAddressIgnored(browser, site) {
  const context = await browser.newContext({ viewport: { width: 360, height: 640 } });
  try {
    const page = await context.newPage();
    const lines = [];
    page.on('console', (message) => lines.push(message.text()));
    const script = 'expect scene LoadingLayer\nwait 1\n';
    await page.goto(`${site}/index.html?` + new URLSearchParams({ scene: 'engine-test', script }).toString());
    await waitForLine(page, lines, /^velluto: first frame/);
    await page.waitForTimeout(1500);
    const scripted = lines.filter((line) => /passed, \d+ failed$|^FAIL line/.test(line));
    // The game's loading screen, not the test scene, and no script's verdict.
    const game = lines.some((line) => /^SystemFunction::prefetchMoreGames/.test(line));
    verdict('the address of a player\'s page gives no options', scripted.length === 0 && game,
            `${game ? 'the game' : 'not the game'}; ${scripted.join('; ')}`);
  } finally {
    await context.close();
  }
}

// A player's game starts on the loading screen's files and brings the rest while that screen plays. The
// rest's first download breaks off (a lost connection: tried again) and the second is held: at 8 s the
// loading screen stays and shows the bar over the game, and home comes once the rest is let through.
async function runRestWhilePlaying(browser, site) {
  const context = await browser.newContext({ viewport: { width: 360, height: 640 } });
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  let attempts = 0;
  await context.route('**/velluto-rest.data', async (route) => {
    attempts += 1;
    if (attempts === 1) return route.abort('connectionreset');
    await held;
    return route.continue();
  });
  try {
    const page = await context.newPage();
    const lines = [];
    page.on('console', (message) => lines.push(message.text()));
    await page.goto(`${site}/index.html`);
    const first = await waitForLine(page, lines, /^velluto: first frame/);
    const waitShown = await page.waitForSelector('#wait', { state: 'visible', timeout: 30000 }).then(() => true, () => false);
    const homeWhileHeld = lines.includes('===:home_root');
    release();
    const home = await waitForLine(page, lines, /^===:home_root$/, 15000);
    const waitGone = await page.evaluate(() => document.getElementById('wait').hidden);
    verdict('the loading screen plays before the rest has come, and waits for it to hand over',
            first !== null && attempts === 2 && waitShown && !homeWhileHeld && home !== null && waitGone,
            `${first ? 'first frame' : 'no first frame'}, ${attempts} downloads of the rest, ` +
            `bar ${waitShown ? 'shown' : 'not shown'} while held, home ${homeWhileHeld ? 'before' : 'after'} the rest, ` +
            `${home ? 'home came' : 'no home'}, bar ${waitGone ? 'gone' : 'still there'}`);
  } finally {
    await context.close();
  }
}

// scripts/serve-web takes a plain number only as its port (nothing reaches the server as an option),
// and sends the page with its cache rule.
async function runServeWeb(site) {
  const refused = ['--cgi', '8080 --cgi', '-1', '1e3', '65536', '0x50', '٣'].filter((port) => {
    const run = spawnSync(serveWebPath, port.split(' '), { timeout: 5000, encoding: 'utf8' });
    return run.status === 2 && /port must be a number/.test(run.stderr);
  });
  verdict('serve-web refuses a port that is not a plain number', refused.length === 7, refused.join(' '));
  const { server, port } = await startServeWeb();
  try {
    const page = await fetch(`http://127.0.0.1:${port}/`);
    const outside = await fetch(`http://127.0.0.1:${port}/..%2f..%2fREADME.md`);
    const program = await fetch(`http://127.0.0.1:${port}/velluto.wasm`, { headers: { 'Accept-Encoding': 'br, gzip' } });
    const plain = await fetch(`http://127.0.0.1:${port}/velluto.wasm`, { headers: { 'Accept-Encoding': 'identity' } });
    const [packed, whole] = [Buffer.from(await program.arrayBuffer()), Buffer.from(await plain.arrayBuffer())];
    verdict('serve-web serves the page with a cache rule, compressed where the browser takes it, and nothing outside',
            page.status === 200 && /no-cache/.test(page.headers.get('cache-control') || '') &&
              page.headers.get('etag') !== null && outside.status === 404 &&
              program.headers.get('content-encoding') === 'br' && plain.headers.get('content-encoding') === null &&
              packed.equals(whole),
            `${page.status} ${page.headers.get('cache-control')}, outside ${outside.status}, ` +
              `program ${program.headers.get('content-encoding')}, the same bytes ${packed.equals(whole)}`);
  } finally {
    server.kill();
  }
}

// The frame takes the screen's shape held upright, at its density up to 1440 pixels on the long side:
// portrait phones and tablets show it without bars; a phone held sideways is asked to turn (a picture),
// a landscape screen that is no phone's shows the game upright in the middle.
async function runScreens(browser, site) {
  const phone = { isMobile: true, hasTouch: true };
  const cases = [
    { name: 'a tall phone', viewport: { width: 390, height: 844 }, ratio: 3, extra: phone, frame: '665x1440' },
    { name: 'a small phone', viewport: { width: 360, height: 640 }, ratio: 2, extra: phone, frame: '720x1280' },
    { name: 'a tablet', viewport: { width: 768, height: 1024 }, ratio: 2, extra: phone, frame: '1080x1440' },
    { name: 'a phone held sideways', viewport: { width: 844, height: 390 }, ratio: 3, extra: phone,
      frame: '665x1440', turn: true },
    { name: 'a desk screen', viewport: { width: 1024, height: 768 }, ratio: 1, extra: {}, frame: '576x768',
      bars: true },
  ];
  for (const c of cases) {
    const { context, page, lines } = await openPage(browser, site, 'scene=engine-test', c.viewport,
                                                    { ...c.extra, deviceScaleFactor: c.ratio });
    try {
      await waitForLine(page, lines, /^velluto: first frame/);
      const seen = await page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        const args = Module.arguments;
        return { frame: args[args.indexOf('--frame') + 1], drawn: `${canvas.width}x${canvas.height}`,
                 shown: `${canvas.clientWidth}x${canvas.clientHeight}`,
                 turn: getComputedStyle(document.getElementById('turn')).display !== 'none' };
      });
      const page_ = `${c.viewport.width}x${c.viewport.height}`;
      // Without bars the canvas draws exactly the frame over the whole page.
      const ok = seen.frame === c.frame && seen.shown === page_ && seen.turn === !!c.turn &&
        (c.bars || c.turn || seen.drawn === c.frame);
      verdict(`screens: ${c.name} (${page_} at ${c.ratio}x) draws a ${c.frame} frame` +
              (c.turn ? ', asking to turn' : c.bars ? ' upright in the middle' : ' without bars'), ok,
              `frame ${seen.frame}, canvas ${seen.drawn} shown at ${seen.shown}${seen.turn ? ', turn picture' : ''}`);
    } finally {
      await context.close();
    }
  }
}

// After the start the frame follows the page's shape: a page made taller (a phone turned upright, full
// screen left) gets a frame of its new shape, drawn over the whole page without bars.
async function runPageShapeFollowed(browser, site) {
  const { context, page, lines } = await openPage(browser, site, '', { width: 360, height: 640 },
                                                  { deviceScaleFactor: 2 });
  try {
    await waitForLine(page, lines, /^velluto: first frame/);
    await page.setViewportSize({ width: 390, height: 844 });
    const changed = await waitForLine(page, lines, /^WebHost: the frame is now /, 10000);
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const seen = await page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      return { drawn: `${canvas.width}x${canvas.height}`, shown: `${canvas.clientWidth}x${canvas.clientHeight}` };
    });
    verdict('a page made taller after the start gets a 665x1440 frame without bars',
            changed === 'WebHost: the frame is now 665x1440' && seen.drawn === '665x1440' && seen.shown === '390x844',
            `${changed || 'the frame did not change'}, canvas ${seen.drawn} shown at ${seen.shown}`);
  } finally {
    await context.close();
  }
}

// Installable: the manifest names the game and its icons, which are there at their sizes, as are the
// page's favicon and touch icon.
async function runManifest(browser, site) {
  const { context, page, lines } = await openPage(browser, site, 'scene=engine-test', { width: 360, height: 640 });
  try {
    await waitForLine(page, lines, /^velluto: first frame/);
    const found = await page.evaluate(async () => {
      const manifestLink = document.querySelector('link[rel="manifest"]');
      const manifest = await (await fetch(manifestLink.href)).json();
      const sizeOf = async (href) => {
        const response = await fetch(href);
        const type = response.headers.get('Content-Type') || '';
        if (!response.ok || !/^image\//.test(type)) return 'missing';
        if (/svg/.test(type)) return /<svg\b/.test(await response.text()) ? 'svg' : 'not svg';
        const bitmap = await createImageBitmap(await response.blob());
        return `${bitmap.width}x${bitmap.height}`;
      };
      const icons = [];
      for (const icon of manifest.icons) icons.push(`${icon.purpose} ${icon.sizes} ${await sizeOf(new URL(icon.src, manifestLink.href))}`);
      const links = [];
      for (const link of document.querySelectorAll('link[rel="icon"], link[rel="apple-touch-icon"]'))
        links.push(`${link.rel} ${await sizeOf(link.href)}`);
      return { name: manifest.name, display: manifest.display, orientation: manifest.orientation,
               theme: manifest.theme_color, start: manifest.start_url, icons, links };
    });
    const ok = found.name === 'Velluto' && found.display === 'standalone' && found.orientation === 'portrait' &&
      /^#[0-9a-f]{6}$/i.test(found.theme || '') && found.start === './' &&
      ['any 192x192 192x192', 'any 512x512 512x512', 'maskable 512x512 512x512'].every((icon) => found.icons.includes(icon)) &&
      ['icon svg', 'icon 32x32', 'apple-touch-icon 180x180'].every((link) => found.links.includes(link));
    verdict('the manifest, its icons, the favicon and the touch icon', ok, JSON.stringify(found));
  } finally {
    await context.close();
  }
}

// Offline: once the page has been visited, it comes back without the network and plays.
async function runOffline(browser, site) {
  const { context, page, lines } = await openPage(browser, site, 'scene=engine-test&frame=720x1280',
                                                  { width: 360, height: 640 });
  try {
    await waitForLine(page, lines, /^velluto: first frame/);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await context.setOffline(true);
    lines.length = 0;
    await page.reload();
    const started = await waitForLine(page, lines, /^velluto: first frame/, 20000);
    await page.mouse.click(146 / 2, 213 / 2);
    const tapped = await waitForLine(page, lines, /^tapped button 1$/, 5000);
    verdict('offline: the page reloads without the network and plays', started !== null && tapped !== null,
            `${started ? 'started' : 'did not start'}, ${tapped ? 'tapped' : 'no tap'}`);
  } finally {
    await context.close();
  }
}

// After the game ends ("yes" to exit; here the test scene's quit box), the page gives back its entry
// in the history and a tap on the cover starts the game again.
async function runExit(browser, site) {
  const { context, page, lines } = await openPage(browser, site, 'scene=engine-test&frame=720x1280',
                                                  { width: 360, height: 640 });
  try {
    await waitForLine(page, lines, /^velluto: first frame/);
    const before = await page.evaluate(() => history.length);
    // The quit box, at frame pixels (66, 720).
    await page.mouse.click(33, 360);
    await waitForLine(page, lines, /^quitting$/, 5000);
    await page.waitForSelector('#again', { state: 'visible', timeout: 5000 }).catch(() => null);
    await page.waitForTimeout(300);
    const after = await page.evaluate(() => ({ state: history.state, again: !document.getElementById('again').hidden }));
    lines.length = 0;
    if (after.again) await page.click('#again');
    const again = await waitForLine(page, lines, /^velluto: first frame/, 20000);
    verdict('exit: the game leaves its history entry, and a tap plays again',
            after.state === null && after.again && again !== null,
            `history ${before} entries, state after ${JSON.stringify(after.state)}, play button ${after.again}, ` +
            `${again ? 'started again' : 'not started again'}`);
  } finally {
    await context.close();
  }
}

// The settings file is kept in the browser's storage when it is replaced, and put back at the next visit.
async function runSettingsKept(browser, site) {
  const context = await testContext(browser, { viewport: { width: 360, height: 640 } });
  try {
    const visit = async (work) => {
      const page = await context.newPage();
      const lines = [];
      page.on('console', (message) => lines.push(message.text()));
      await page.goto(`${site}/index.html?scene=engine-test`);
      await waitForLine(page, lines, /^velluto: first frame/);
      const result = await page.evaluate(work);
      await page.close();
      return result;
    };
    await visit(() => {
      // As the settings store writes it: a whole new file renamed over the old one.
      FS.mkdirTree('/settings');
      FS.writeFile('/settings/settings.json.new', '{"sound_on": false}\n');
      FS.rename('/settings/settings.json.new', '/settings/settings.json');
    });
    const text = await visit(() => FS.readFile('/settings/settings.json', { encoding: 'utf8' }));
    verdict('the settings file lasts to the next visit', text === '{"sound_on": false}\n', JSON.stringify(text));
  } finally {
    await context.close();
  }
}

const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
              '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
              '--autoplay-policy=no-user-gesture-required'];
const server = await serve(path.resolve(options.site));
const site = `http://127.0.0.1:${server.address().port}`;
const browser = await chromium.launch({ executablePath: findChromium(), args });
try {
  const scripts = fs.readdirSync(here).filter((name) => name.endsWith('.script')).sort();
  for (const script of scripts) await runScript(browser, site, path.join(here, script));
  await runLiveInput(browser, site);
  await runPixelRatio(browser, site);
  await runContextLoss(browser, site);
  await runSettingsKept(browser, site);
  await runAddressIgnored(browser, site);
  await runRestWhilePlaying(browser, site);
  await runServeWeb(site);
  await runScreens(browser, site);
  await runPageShapeFollowed(browser, site);
  await runManifest(browser, site);
  await runOffline(browser, site);
  await runExit(browser, site);
} catch (error) {
  verdict('browser tests', false, error.stack || String(error));
} finally {
  await browser.close();
  server.close();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed > 0 ? 1 : 0);
