// Figures of the browser build, measured in Debian's headless Chromium with software GL:
//   node bench/web/figures.mjs DIST PROMO_SERVER
// the page's download size gzipped, navigation to the first frame on the loopback, the frame
// time of a level view, and the wasm memory. Each figure is printed beside its target; this
// is a measurement, not a test, and always ends with status 0 when it could measure.
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, relative } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launchChromium, viewports } from '../../tests/web/browser.mjs';
import { GamePage, pageAddress } from '../../tests/web/game_page.mjs';
import { servePage } from '../../tests/web/server.mjs';

const [dist, promoServer] = process.argv.slice(2);
if (!promoServer) {
  console.error('usage: node bench/web/figures.mjs DIST PROMO_SERVER');
  process.exit(2);
}
const MB = 1024 * 1024;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const percentile = (xs, p) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * p))];
const verdict = (ok) => (ok ? 'within target' : 'OVER TARGET');

// Auto settles its quality in the first seconds of a view; a measurement waits this long first.
function autoSettles(page) {
  return page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 3000)));
}

// The page's frame intervals over `ms` milliseconds of animation frames.
function frameIntervals(page, ms) {
  return page.evaluate((span) => new Promise((resolve) => {
    const times = [];
    const tick = (t) => {
      times.push(t);
      if (t - times[0] < span) requestAnimationFrame(tick);
      else resolve(times.slice(1).map((x, i) => x - times[i]));
    };
    requestAnimationFrame(tick);
  }), ms);
}

function files(dir) {
  return readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    return statSync(path).isDirectory() ? files(path) : [path];
  });
}

// Download size: every file of the folder, as a server that gzips would send it.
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
console.log(`  total ${(raw / MB).toFixed(2)} MB, ${(gz / MB).toFixed(2)} MB gzipped (target <= 4 MB: ${verdict(gz <= 4 * MB)})`);

const server = await servePage(promoServer, dist);
const browser = await launchChromium();
try {
  // Navigation to the first frame: a fresh profile each time, so nothing comes from a cache.
  const firstFrames = [];
  for (let i = 0; i < 5; ++i) {
    const game = await GamePage.open(browser, pageAddress(server.origin, '--ads nofill'), viewports.phone, '/tmp/dv-web-figures');
    firstFrames.push(await game.page.evaluate(() => window.dairyValley.ready));
    await game.close();
  }
  const first = median(firstFrames);
  console.log(`navigation to first frame: median ${first.toFixed(0)} ms of ${firstFrames.map((t) => t.toFixed(0)).join(', ')} (target <= 1500 ms: ${verdict(first <= 1500)})`);

  // A start from the service worker's copy of the page, as an installed app starts: one visit
  // to fill it, then reloads with the network cut off.
  {
    const game = await GamePage.open(browser, pageAddress(server.origin, '--ads nofill'), viewports.phone, '/tmp/dv-web-figures');
    await game.page.waitForFunction(
      async () => (await navigator.serviceWorker.getRegistration())?.active?.state === 'activated',
      { timeout: 60000, polling: 200 });
    await game.page.setOfflineMode(true);
    const cachedFrames = [];
    for (let i = 0; i < 5; ++i) {
      await game.goto(pageAddress(server.origin, '--ads nofill'));
      cachedFrames.push(await game.page.evaluate(() => window.dairyValley.ready));
    }
    await game.close();
    console.log(`offline start from the app cache to first frame: median ${median(cachedFrames).toFixed(0)} ms of ${cachedFrames.map((t) => t.toFixed(0)).join(', ')}`);
  }

  // A driven level in view, at the phone size: the browser's frame intervals over 5 s, once
  // auto has settled (as a player reading the start popup gives it time to).
  const game = await GamePage.open(browser, pageAddress(server.origin, '--ads nofill --scene 3 --level 0'), viewports.phone, '/tmp/dv-web-figures');
  await game.until('GameManager.startPopup.active == true', 20);
  await autoSettles(game.page);
  await game.run('click PopUpOkBtn\nframes 30');
  const intervals = await frameIntervals(game.page, 5000);
  const mid = median(intervals);
  const chosen = await game.value('render.level');
  console.log(`level view frame time (software GL, 915x412 at 2x): median ${mid.toFixed(1)} ms, 95th percentile ${percentile(intervals, 0.95).toFixed(1)} ms, ${intervals.length} frames in 5 s, at ${chosen}`);

  // The wasm heap after the level has run.
  const heap = await game.page.evaluate(() => {
    const buffer = (window.Module && (Module.HEAP8 || Module.HEAPU8)) ? (Module.HEAP8 || Module.HEAPU8).buffer : null;
    return buffer ? buffer.byteLength : -1;
  });
  const js = await game.client.send('Performance.enable').then(() => game.client.send('Performance.getMetrics'));
  const jsHeap = js.metrics.find((m) => m.name === 'JSHeapUsedSize')?.value ?? 0;
  if (heap < 0) console.log('wasm memory: the page does not show its heap (Module.HEAP8)');
  else console.log(`wasm memory: ${(heap / MB).toFixed(1)} MB (target <= 128 MB: ${verdict(heap <= 128 * MB)}); JS heap used ${(jsHeap / MB).toFixed(1)} MB`);
  await game.close();

  // Every view at the desktop window's size, as the window benchmark measures them, one page at
  // a time (a page left open would draw beside it on the same software GL): the menu,
  // then each level while the autopilot drives or walks it, with the quality auto settled on.
  for (const level of [-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9]) {
    const flags = level < 0 ? '--ads nofill --scene 1' : `--ads nofill --scene 3 --level ${level}`;
    const view = await GamePage.open(browser, pageAddress(server.origin, flags), viewports.desktop, '/tmp/dv-web-figures');
    if (level >= 0) {
      await view.until('GameManager.startPopup.active == true', 20);
      await view.run('click PopUpOkBtn\nframes 2\nautopilot on');
    }
    await autoSettles(view.page);
    const times = await frameIntervals(view.page, 4000);
    const chosen = await view.value('render.level');
    const draws = await view.value('render.drawCalls');
    const triangles = await view.value('render.triangles');
    console.log(`${level < 0 ? 'menu' : `level ${level}`} at 1280x720: median ${median(times).toFixed(1)} ms, 95th percentile ${percentile(times, 0.95).toFixed(1)} ms, at ${chosen}, ${draws} draws, ${triangles} triangles`);
    await view.close();
  }
} finally {
  await browser.close();
  await server.stop();
}
