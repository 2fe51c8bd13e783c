// One level at each forced quality in one browser engine, at phone size:
//   node quality_matrix.mjs chromium|firefox|webkit LEVEL PROMO_SERVER DIST SHOTS_DIR
// At lowest, low, medium and high (the page's --quality flag) the level's start, 30 frames after
// its popup closes: the middle of the view, where the 3D scene shows between the controls, is
// neither black nor one flat colour; the GL reported no error; and its mean colour is within
// `tolerance` of medium's on each channel (the qualities change detail, not the picture). Every
// case is checked and reported before the run fails.
import { readFileSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { engines, launchEngine, viewports } from './browser.mjs';
import { pageAddress } from './game_page.mjs';
import { readPng } from './png.mjs';
import { servePage } from './server.mjs';

const [engine, level, promoServer, dist, shotsRoot] = process.argv.slice(2);
if (!engines.includes(engine) || !/^\d+$/.test(level ?? '') || !shotsRoot) {
  console.error('usage: node quality_matrix.mjs chromium|firefox|webkit LEVEL PROMO_SERVER DIST SHOTS_DIR');
  process.exit(2);
}
const qualities = ['lowest', 'low', 'medium', 'high'];
// Mean colours may differ this much per channel (0-255) from medium's.
const tolerance = 10;
// The 3D part of the view: the middle, clear of the top bar, the minimap and the pads.
const view = { x0: 0.3, x1: 0.7, y0: 0.3, y1: 0.72 };

// Mean colour and the spread of brightness over the 3D part of a screenshot.
function measure(file) {
  const { width, height, rgba } = readPng(readFileSync(file));
  const sum = [0, 0, 0];
  let light = 0;
  let light2 = 0;
  let n = 0;
  for (let y = Math.floor(view.y0 * height); y < view.y1 * height; ++y) {
    for (let x = Math.floor(view.x0 * width); x < view.x1 * width; ++x) {
      const i = (y * width + x) * 4;
      const l = 0.299 * rgba[i] + 0.587 * rgba[i + 1] + 0.114 * rgba[i + 2];
      for (let k = 0; k < 3; ++k) sum[k] += rgba[i + k];
      light += l;
      light2 += l * l;
      ++n;
    }
  }
  const mean = sum.map((s) => s / n);
  const spread = Math.sqrt(Math.max(0, light2 / n - (light / n) ** 2));
  return { mean, spread };
}

const rgb = (c) => `(${c.map((v) => v.toFixed(0)).join(', ')})`;
const shots = join(shotsRoot, `quality-${engine}-level${level}`);
rmSync(shots, { recursive: true, force: true });
const server = await servePage(promoServer, dist);
const browser = await launchEngine(engine);
const results = {};
let errors = [];

// One quality's picture and its problems; a page that fails to start is one problem too.
async function check(quality) {
  const url = pageAddress(server.origin, `--ads nofill --scene 3 --level ${level} --quality ${quality}`);
  let game;
  try {
    game = await browser.open(url, viewports.phone, shots);
    // Level 1 opens with a few seconds of farm view, which high's slow software frames would
    // stretch: the game clock runs ten times as fast until the level's start panel shows.
    await game.run('set time.scale 10');
    await game.until('GameManager.startPopup.active == true', 20);
    await game.run('set time.scale 1\nclick PopUpOkBtn\nframes 30');
    const picture = measure(await game.screenshot(quality));
    const problems = [];
    const drawn = await game.value('render.level');
    if (drawn !== quality) problems.push(`drawn at ${drawn}`);
    const glErrors = Number(await game.value('render.glErrors'));
    if (glErrors !== 0) problems.push(`${glErrors} GL errors`);
    if (Math.max(...picture.mean) < 12) problems.push(`the 3D view is black ${rgb(picture.mean)}`);
    else if (picture.spread < 3) problems.push(`the 3D view is one flat colour ${rgb(picture.mean)}`);
    if (game.pageErrors) await game.pageErrors();
    errors = errors.concat(game.errors);
    return { ...picture, problems };
  } catch (e) {
    await game?.screenshot(`${quality}-failed`).catch(() => {});
    return { problems: [e.message.split('\n')[0]] };
  } finally {
    await game?.close().catch(() => {});
  }
}

try {
  for (const quality of qualities) results[quality] = await check(quality);
  let failed = errors.length > 0;
  for (const quality of qualities) {
    const r = results[quality];
    let apart = NaN;
    if (r.mean && results.medium.mean) {
      apart = Math.max(...r.mean.map((v, k) => Math.abs(v - results.medium.mean[k])));
      if (apart > tolerance) r.problems.push(`mean colour ${apart.toFixed(0)} from medium's`);
    }
    failed ||= r.problems.length > 0;
    const figures = r.mean ? `mean ${rgb(r.mean)}, brightness spread ${r.spread.toFixed(1)}, ${apart.toFixed(1)} from medium` : 'no picture';
    console.log(`${engine} level ${level} at ${quality}: ${figures}: ${r.problems.length ? `FAIL: ${r.problems.join('; ')}` : 'ok'}`);
  }
  if (errors.length) console.error(errors.join('\n'));
  console.log(`screenshots in ${shots}`);
  process.exitCode = failed ? 1 : 0;
} finally {
  await browser.close();
  await server.stop();
}
