// Figures of the browser build, measured in each browser engine with software GL:
//   node bench/web/figures.mjs DIST PROMO_SERVER [chromium|firefox|webkit ...]
// (all three when none is named; Firefox and WebKit need an X server: bench/web/run starts one).
// The page's download size gzipped; then per engine: navigation to the first frame on the
// loopback, the start from the app cache offline (Chromium), and at phone size the menu and
// each level while the autopilot plays it: the browser's frame interval, and the game's own
// frame callback time (what the page's frames cost the browser's main thread) and the part of it
// spent inside WebGL calls; the wasm
// memory. Each figure is printed beside its target; this is a measurement, not a test, and
// always ends with status 0 when it could measure.
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, relative } from 'node:path';
import { gzipSync } from 'node:zlib';
import { engines, launchEngine, viewports } from '../../tests/web/browser.mjs';
import { pageAddress } from '../../tests/web/game_page.mjs';
import { servePage } from '../../tests/web/server.mjs';

const [dist, promoServer, ...named] = process.argv.slice(2);
if (!promoServer || named.some((e) => !engines.includes(e))) {
  console.error('usage: node bench/web/figures.mjs DIST PROMO_SERVER [chromium|firefox|webkit ...]');
  process.exit(2);
}
const MB = 1024 * 1024;
// Pictures the pages take on failure, in a folder of this run's own.
const shots = mkdtempSync(join(tmpdir(), 'dv-web-figures-'));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const percentile = (xs, p) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * p))];
const mean = (xs) => xs.reduce((a, b) => a + b, 0) / xs.length;
const verdict = (ok) => (ok ? 'within target' : 'OVER TARGET');
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Over `ms` milliseconds of animation frames: the intervals between frames, and how long each of
// the game's frame callbacks ran. The page's requestAnimationFrame is wrapped to time the
// callbacks the game asks for from now on; the intervals come from a callback of its own. With
// `timeGl`, every WebGL 2 call is timed too, and `gl` holds each callback's time inside them
// (the timing itself lengthens the callbacks of such a span, so they are not the figure to quote).
function frameTimes(game, ms, timeGl = false) {
  return game.evaluate(({ span, timeGl }) => new Promise((resolve) => {
    const raf = window.dvRequestAnimationFrame || window.requestAnimationFrame.bind(window);
    window.dvRequestAnimationFrame = raf;
    const proto = WebGL2RenderingContext.prototype;
    const originals = {};
    let inGl = 0;
    if (timeGl) {
      for (const name of Object.getOwnPropertyNames(proto)) {
        const call = Object.getOwnPropertyDescriptor(proto, name).value;
        if (typeof call !== 'function' || name === 'constructor') continue;
        originals[name] = call;
        proto[name] = function timed(...args) {
          const start = performance.now();
          try {
            return call.apply(this, args);
          } finally {
            inGl += performance.now() - start;
          }
        };
      }
    }
    const callbacks = [];
    const gl = [];
    window.requestAnimationFrame = (callback) => raf((t) => {
      inGl = 0;
      const start = performance.now();
      callback(t);
      callbacks.push(performance.now() - start);
      gl.push(inGl);
    });
    const times = [];
    const tick = (t) => {
      times.push(t);
      if (t - times[0] < span) {
        raf(tick);
        return;
      }
      Object.assign(proto, originals);
      resolve({ intervals: times.slice(1).map((x, i) => x - times[i]), callbacks, gl });
    };
    raf(tick);
  }), { span: ms, timeGl });
}

function files(dir) {
  return readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    return statSync(path).isDirectory() ? files(path) : [path];
  });
}

function downloadSize() {
  // Every file of the folder, as a server that gzips would send it.
  let raw = 0;
  let gz = 0;
  console.log('download size (gzip -9 of each file):');
  for (const file of files(dist)) {
    const bytes = readFileSync(file);
    const packed = gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    gz += packed;
    console.log(`  ${relative(dist, file).padEnd(24)} ${(bytes.length / 1024).toFixed(0).padStart(7)} KB  ${(packed / 1024).toFixed(0).padStart(7)} KB gz`);
  }
  console.log(`  total ${(raw / MB).toFixed(2)} MB, ${(gz / MB).toFixed(2)} MB gzipped (target <= 2.5 MB: ${verdict(gz <= 2.5 * MB)})`);
}

async function measureEngine(engine, server) {
  console.log(`\n${engine}:`);
  const browser = await launchEngine(engine);
  try {
    // Navigation to the first frame: a fresh profile each time, so nothing comes from a cache.
    const firstFrames = [];
    for (let i = 0; i < 5; ++i) {
      const game = await browser.open(pageAddress(server.origin, '--ads nofill'), viewports.phone, shots);
      firstFrames.push(await game.evaluate(() => window.dairyValley.ready));
      await game.close();
    }
    const first = median(firstFrames);
    console.log(`  navigation to first frame: median ${first.toFixed(0)} ms of ${firstFrames.map((t) => t.toFixed(0)).join(', ')} (target <= 1500 ms: ${verdict(first <= 1500)})`);

    if (engine === 'chromium') {
      // A start from the service worker's copy of the page, as an installed app starts: one
      // visit to fill it, then reloads with the network cut off.
      const game = await browser.open(pageAddress(server.origin, '--ads nofill'), viewports.phone, shots);
      await game.waitFor(
        async () => (await navigator.serviceWorker.getRegistration())?.active?.state === 'activated', 60000);
      await game.page.setOfflineMode(true);
      const cachedFrames = [];
      for (let i = 0; i < 5; ++i) {
        await game.goto(pageAddress(server.origin, '--ads nofill'));
        cachedFrames.push(await game.evaluate(() => window.dairyValley.ready));
      }
      await game.close();
      console.log(`  offline start from the app cache to first frame: median ${median(cachedFrames).toFixed(0)} ms of ${cachedFrames.map((t) => t.toFixed(0)).join(', ')}`);
    }

    // The menu, then each level while the autopilot drives or walks it, at the phone size, one
    // page at a time (a page left open would draw beside it on the same software GL), with the
    // quality auto settled on (it settles in the first seconds of a view).
    let slowest = 0;
    let slowestOwn = 0;
    for (const level of [-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9]) {
      const flags = level < 0 ? '--ads nofill --scene 1' : `--ads nofill --scene 3 --level ${level}`;
      const view = await browser.open(pageAddress(server.origin, flags), viewports.phone, shots);
      if (level >= 0) {
        await view.until('GameManager.startPopup.active == true', 20);
        await view.run('click PopUpOkBtn\nframes 2\nautopilot on');
      }
      await sleep(3000);
      const { intervals, callbacks } = await frameTimes(view, 4000);
      const { gl } = await frameTimes(view, 2000, true);
      const chosen = await view.value('render.level');
      const draws = await view.value('render.drawCalls');
      if (level === 0) {
        const heap = await view.evaluate(() => (window.Module && Module.HEAP8 ? Module.HEAP8.buffer.byteLength : -1));
        if (heap < 0) console.log('  wasm memory: the page does not show its heap (Module.HEAP8)');
        else console.log(`  wasm memory in level 0: ${(heap / MB).toFixed(1)} MB (target <= 128 MB: ${verdict(heap <= 128 * MB)})`);
      }
      await view.close();
      const callback = mean(callbacks);
      const own = Math.max(0, callback - mean(gl));
      slowest = Math.max(slowest, callback);
      slowestOwn = Math.max(slowestOwn, own);
      console.log(`  ${level < 0 ? 'menu   ' : `level ${level}`} at 915x412: frame interval median ${median(intervals).toFixed(1)} ms, 95th percentile ${percentile(intervals, 0.95).toFixed(1)} ms (${intervals.length} frames in 4 s); game callback mean ${callback.toFixed(2)} ms, 95th percentile ${percentile(callbacks, 0.95).toFixed(2)} ms, ${mean(gl).toFixed(2)} ms of it inside WebGL calls; at ${chosen}, ${draws} draws`);
    }
    console.log(`  slowest mean game callback: ${slowest.toFixed(2)} ms (target <= 2 ms in every level: ${verdict(slowest <= 2)})`);
    // Where the browser runs its GL in the page's own process (WebKitGTK here), a call returns
    // only when the software GL has done its part, vertex shading included; a phone's GPU
    // takes that work. What is left is the game's own.
    console.log(`  slowest mean game callback outside WebGL calls: ${slowestOwn.toFixed(2)} ms (target <= 2 ms: ${verdict(slowestOwn <= 2)})`);
  } finally {
    await browser.close();
  }
}

downloadSize();
const server = await servePage(promoServer, dist);
try {
  for (const engine of named.length ? named : engines) await measureEngine(engine, server);
} finally {
  await server.stop();
  if (readdirSync(shots).length) console.log(`pictures of the pages in ${shots}`);
  else rmSync(shots, { recursive: true });
}
