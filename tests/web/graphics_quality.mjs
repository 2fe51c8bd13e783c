// Graphics quality in the page: every fixed quality draws the farm (not a black 3D view) with
// no GL error, and auto, which WebGL gives no GPU timer, falls at a large canvas, climbs back
// at a small one as far as a fixed quality's frames leave room, and falls when it grows again.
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

// The level auto has picked, every 250 ms for `seconds`, until `done(level)`; the levels seen.
async function watchLevel(game, seconds, done) {
  const seen = [];
  for (const end = Date.now() + seconds * 1000; Date.now() < end;) {
    seen.push(levels.indexOf(await game.value('render.level')));
    if (done(seen.at(-1))) break;
    await new Promise((r) => setTimeout(r, 250));
  }
  return seen;
}

// The median of what `frames` frames in a row cost, as auto judges them, ms.
async function medianCost(game, frames) {
  const out = await game.run(Array(frames).fill('frames 1\nprint render.cost').join('\n'));
  const costs = [...out.matchAll(/render\.cost = ([\d.]+)/g)].map((m) => Number(m[1]));
  return costs.sort((a, b) => a - b)[costs.length >> 1];
}

const server = await servePage(promoServer, dist);
const browser = await launchChromium();
const shots = join(shotsRoot, 'graphics-quality');
let skipped = false;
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

  // Auto climbs from a level only while its frames leave room for the one above: low's frames
  // (and so lowest's) must, at the small canvas, for the climb to be judged. On a machine too
  // busy for that the climb is not tested.
  const fixed = await openLevel(browser, server.origin, 'low', small, shots);
  const lowMs = await medianCost(fixed, 60);
  await fixed.close();
  const roomMs = budgetMs * raiseShare;
  console.log(`low at 320x180: ${lowMs} ms a frame (room for the level above below ${roomMs} ms)`);

  // At the large canvas medium and high cost more than a frame; low may keep every frame on time
  // (it does in Chromium on 15 cores) or not.
  const game = await openLevel(browser, server.origin, 'auto', large, shots);
  const fell = await watchLevel(game, 20, (level) => level <= 1);
  assert.ok(fell.at(-1) <= 1, `auto falls to low or lowest at 1280x720 (went ${fell})`);

  await game.page.setViewport(small);
  if (lowMs < roomMs) {
    const start = Date.now();
    const climbed = await watchLevel(game, 10, (level) => level >= 2);
    const went = climbed.map((l) => levels[l]).join(' ');
    console.log(`auto at 320x180: ${went} in ${Date.now() - start} ms`);
    assert.ok(climbed.at(-1) >= 2, `auto climbs to medium within 10 s at 320x180 (went ${went})`);
    await game.screenshot('auto-small');
  } else {
    console.log('the machine is too busy for low to leave room at 320x180: the climb is not judged');
  }

  await game.page.setViewport(large);
  const fellAgain = await watchLevel(game, 20, (level) => level <= 1);
  assert.ok(fellAgain.at(-1) <= 1, `auto falls again when the canvas grows (went ${fellAgain})`);
  assert.equal(await game.value('render.glErrors'), '0', 'auto: no GL error');
  assert.deepEqual(game.errors, []);
  await game.close();
  if (!(lowMs < roomMs)) skipped = true;
} finally {
  await browser.close();
  await server.stop();
}
// CTest counts this exit as a skipped test.
if (skipped) process.exit(77);
