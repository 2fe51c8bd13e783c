// Graphics quality in the page: every fixed quality draws the farm (not a black 3D view) with
// no GL error, and auto, which WebGL gives no GPU timer, falls at a large canvas, climbs back
// at a small one as far as its frames leave room, and falls when it grows again.
//   node graphics_quality.mjs PROMO_SERVER DIST SHOTS_DIR
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { launchChromium } from './browser.mjs';
import { GamePage, pageAddress } from './game_page.mjs';
import { servePage } from './server.mjs';

const [promoServer, dist, shotsRoot] = process.argv.slice(2);
if (!shotsRoot) {
  console.error('usage: node graphics_quality.mjs PROMO_SERVER DIST SHOTS_DIR');
  process.exit(2);
}

const large = { width: 1280, height: 720, deviceScaleFactor: 1 };
const small = { width: 320, height: 180, deviceScaleFactor: 1 };
const levels = ['lowest', 'low', 'medium', 'high'];
// Auto's frame budget and the share of it below which it goes a level up (AutoQuality).
const budgetMs = 13.5, raiseShare = 0.6;

// The mean brightness (0-255) of the page's picture from `top` to `bottom` (shares of its
// height), decoded by the page itself.
async function meanBrightness(game, file, top, bottom) {
  const png = readFileSync(file).toString('base64');
  return game.page.evaluate(async (data, top, bottom) => {
    const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
    const image = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const y0 = Math.floor(top * image.height), rows = Math.floor(bottom * image.height) - y0;
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const { data: px } = context.getImageData(0, y0, image.width, rows);
    let sum = 0;
    for (let i = 0; i < px.length; i += 4) sum += (px[i] + px[i + 1] + px[i + 2]) / 3;
    return sum / (px.length / 4);
  }, png, top, bottom);
}

// Level 1 in play at `quality` and `viewport`, its start panel closed.
async function openLevel(browser, origin, quality, viewport, shots) {
  const flags = `--ads nofill --scene 3 --level 0 --quality ${quality}`;
  const game = await GamePage.open(browser, pageAddress(origin, flags), viewport, shots);
  await game.run('until GameManager.startPopup.active == true 20\nclick PopUpOkBtn\nframes 30');
  return game;
}

// Every 100 ms for `seconds`, until `done(level)`: the level auto has picked and what the frame
// drawn last cost, as auto judges it (ms), read while the page's frames run on their own.
async function watchAuto(game, seconds, done) {
  const seen = [];
  for (const end = Date.now() + seconds * 1000; Date.now() < end;) {
    const out = await game.run('print render.level\nprint render.cost');
    const level = levels.indexOf(out.match(/render\.level = (\w+)/)[1]);
    seen.push({ level, cost: Number(out.match(/render\.cost = ([\d.]+)/)[1]) });
    if (done(level)) break;
    await new Promise((r) => setTimeout(r, 100));
  }
  return seen;
}

// The samples' runs at one level each, in order: { level, costs }.
function runsOf(samples) {
  const runs = [];
  for (const { level, cost } of samples) {
    if (runs.at(-1)?.level !== level) runs.push({ level, costs: [] });
    runs.at(-1).costs.push(cost);
  }
  return runs;
}

const median = (xs) => [...xs].sort((a, b) => a - b)[xs.length >> 1];

const server = await servePage(promoServer, dist);
const browser = await launchChromium();
const shots = join(shotsRoot, 'graphics-quality');
try {
  // Each fixed quality draws the farm: the grass and sky of the 3D view show under the HUD.
  for (const quality of ['low', 'medium', 'high']) {
    const game = await openLevel(browser, server.origin, quality, large, shots);
    assert.equal(await game.value('render.level'), quality);
    const file = await game.screenshot(`level-1-${quality}`);
    const view = await meanBrightness(game, file, 0.3, 0.6);
    assert.ok(view > 60, `${quality}: the 3D view shows (mean brightness ${view.toFixed(0)})`);
    assert.equal(await game.value('render.glErrors'), '0', `${quality}: no GL error`);
    assert.deepEqual(game.errors, [], `${quality}: the page reports no error`);
    await game.close();
  }

  // At the large canvas medium and high cost more than a frame; low may keep every frame on time
  // (it does in Chromium on 15 cores) or not.
  const game = await openLevel(browser, server.origin, 'auto', large, shots);
  const fell = (await watchAuto(game, 20, (level) => level <= 1)).map((s) => s.level);
  assert.ok(fell.at(-1) <= 1, `auto falls to low or lowest at 1280x720 (went ${fell})`);

  // At the small canvas auto climbs from a level whose frames leave room for the one above, and
  // only from such a level: the frames it drew at each level it passed through say which. Where
  // low's frames leave room (they do in Chromium on 15 cores) it reaches medium within 10 s; on
  // a machine too busy for that it stays below. Auto judges half-second windows and the test
  // single frames, so their figures may differ by `margin`.
  const roomMs = budgetMs * raiseShare;
  const margin = 0.1;
  await game.page.setViewport(small);
  const start = Date.now();
  const runs = runsOf(await watchAuto(game, 10, (level) => level >= 2));
  const went = runs.map((r) => `${levels[r.level]} (${r.costs.length} frames, median ${median(r.costs)} ms)`).join(', ');
  console.log(`auto at 320x180 in ${Date.now() - start} ms: ${went}; room for the level above below ${roomMs} ms`);
  runs.forEach((run, i) => {
    const next = runs[i + 1];
    const ms = median(run.costs);
    if (next && next.level > run.level) {
      assert.ok(ms < roomMs * (1 + margin), `auto climbed from ${levels[run.level]} with frames of ${ms} ms (went ${went})`);
    } else if (!next && run.level < 2) {
      assert.ok(ms > roomMs * (1 - margin), `auto stayed at ${levels[run.level]} for 10 s with frames of ${ms} ms (went ${went})`);
    }
  });
  if (runs.at(-1).level >= 2) await game.screenshot('auto-small');

  await game.page.setViewport(large);
  const fellAgain = (await watchAuto(game, 20, (level) => level <= 1)).map((s) => s.level);
  assert.ok(fellAgain.at(-1) <= 1, `auto falls again when the canvas grows (went ${fellAgain})`);
  assert.equal(await game.value('render.glErrors'), '0', 'auto: no GL error');
  assert.deepEqual(game.errors, []);
  await game.close();
} finally {
  await browser.close();
  await server.stop();
}
