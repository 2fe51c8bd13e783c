// The browser build as a whole static site: a copy of DIST served by Python's plain static
// server (no promo server) plays with its more-games panel filled from the list the build
// wrote beside the page, and nothing the page or its service worker asks for is missing.
//   node static_site.mjs DIST SHOTS_DIR
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { cpSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchChromium, viewports } from './browser.mjs';
import { GamePage, pageAddress } from './game_page.mjs';
import { runningServer } from './server.mjs';

const [dist, shotsRoot] = process.argv.slice(2);
if (!shotsRoot) {
  console.error('usage: node static_site.mjs DIST SHOTS_DIR');
  process.exit(2);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// `python3 -m http.server` on a free loopback port; { origin, log(), stop() }.
async function serveStatic(folder) {
  const child = spawn('python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1', '--directory', folder, '0'],
                      { stdio: ['ignore', 'pipe', 'pipe'] });
  let log = '';
  child.stderr.on('data', (d) => { log += d; });
  const port = await new Promise((resolve, reject) => {
    let said = '';
    const timer = setTimeout(() => reject(new Error(`python3 -m http.server did not start: ${said}${log}`)), 10000);
    child.stdout.on('data', (d) => {
      said += d;
      const m = said.match(/port (\d+)/);
      if (m) { clearTimeout(timer); resolve(m[1]); }
    });
    child.on('exit', () => { clearTimeout(timer); reject(new Error(`python3 -m http.server ended: ${log}`)); });
  });
  return runningServer(child, `http://127.0.0.1:${port}`, () => log);
}

const served = mkdtempSync(join(tmpdir(), 'dv-static-'));
cpSync(dist, served, { recursive: true });
const server = await serveStatic(served);
const browser = await launchChromium();
try {
  const game = await GamePage.open(browser, pageAddress(server.origin, '--ads nofill --scene 1'),
                                   viewports.phone, join(shotsRoot, 'static-site'));
  await game.until('ServerIconAD.adsFetched == true', 20);
  assert.equal(await game.value('ServerIconAD.fetchedAds.count'), '4');
  await game.until('ServerIconAD.fetchedAds[3].ready == true', 10);
  await game.tap('button.MoreGamesClicked()');
  await game.until('ServerIconAD.AdsPanel.active == true', 5);
  // The service worker's own downloads are asked for too.
  await game.page.waitForFunction(
    async () => (await navigator.serviceWorker.getRegistration())?.active?.state === 'activated',
    { timeout: 60000, polling: 200 });
  await sleep(1200);
  await game.screenshot('more-games');

  // Zoom is kept off by the page's CSS, not by refusing it in the viewport.
  const page = await game.page.evaluate(() => ({
    viewport: document.querySelector('meta[name=viewport]').content,
    touchAction: getComputedStyle(document.getElementById('canvas')).touchAction,
  }));
  assert.doesNotMatch(page.viewport, /user-scalable|maximum-scale/);
  assert.equal(page.touchAction, 'none');

  assert.deepEqual(game.errors, [], 'no request failed');
  const refused = server.log().split('\n').filter((line) => /" [45]\d\d /.test(line));
  assert.deepEqual(refused, [], 'the server had everything asked for');
  console.log(`ok: screenshots in ${join(shotsRoot, 'static-site')}`);
} finally {
  await browser.close();
  await server.stop();
  rmSync(served, { recursive: true, force: true });
}
