// The page as an installed phone app, at phone size, in Chromium (offline also in Firefox and
// WebKit):
//   node offline_app.mjs install|offline|update|stalled|persist PROMO_SERVER DIST SHOTS_DIR [ENGINE]
// install: the manifest parses, names icons that exist at their sizes, and the page passes
//   Chromium's installability checks.
// offline: after one visit, with the server gone the more-games panel fills from the last good
//   list, and with the network gone the page reloads and a level plays by touch (in WebKit,
//   whose injected touches are mouse events, its taps are clicks and the autopilot drives).
//   Only Chromium can cut the network; elsewhere the server gone is the network gone.
// update: a new build served over the old one is fetched in the background and takes over on
//   the next start, not before; one served with a file of another build is not taken.
// stalled: a new build whose download stalls half-way holds no start: each reaches the menu
//   from the cached build within 3 s.
// persist: persistent storage is asked for once the game has saved, and once only; refused, the
//   game saves on and tells the player nothing; granted, the console says so.
// Each runs on a copy of DIST, which the update step rebuilds in place.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchEngine, viewports } from './browser.mjs';
import { GamePage, pageAddress } from './game_page.mjs';
import { servePage, stallingProxy } from './server.mjs';

const [mode, promoServer, dist, shotsRoot, engine = 'chromium'] = process.argv.slice(2);
const modes = { install, offline, update, stalled, persist };
if (!modes[mode] || !shotsRoot || (engine !== 'chromium' && (mode !== 'offline' || !['firefox', 'webkit'].includes(engine)))) {
  console.error('usage: node offline_app.mjs install|offline|update|stalled|persist PROMO_SERVER DIST SHOTS_DIR [chromium|firefox|webkit (offline)]');
  process.exit(2);
}
const source = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const shots = join(shotsRoot, engine === 'chromium' ? `offline-${mode}` : `offline-${mode}-${engine}`);
const step = (what) => console.log(`-- ${what}`);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Waits until the page's service worker is active (it has cached the build); its cache names.
async function workerActive(game) {
  await game.waitFor(
    async () => (await navigator.serviceWorker.getRegistration())?.active?.state === 'activated', 60000);
  return game.evaluate(() => caches.keys());
}

// The PNG's width and height from its header.
function pngSize(bytes) {
  assert.equal(bytes.subarray(1, 4).toString(), 'PNG');
  return `${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}`;
}

async function install({ browser }, server) {
  // An off-the-record context can never install: this one is the profile's own.
  const context = browser.defaultBrowserContext();
  const page = await context.newPage();
  await page.emulate({ viewport: viewports.phone, userAgent: await browser.userAgent() });
  const game = new GamePage(context, page, shots);
  await game.goto(server.origin + '/');
  await workerActive(game);
  const client = await page.createCDPSession();
  const manifest = await client.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, [], 'the manifest parses without errors');
  const parsed = JSON.parse(manifest.data);
  assert.equal(parsed.name, 'Dairy Valley');
  assert.equal(parsed.display, 'fullscreen');
  assert.equal(parsed.orientation, 'landscape');
  const sizes = { any: [], maskable: [] };
  for (const icon of parsed.icons) {
    const response = await fetch(new URL(icon.src, manifest.url));
    assert.equal(response.status, 200, icon.src);
    assert.equal(response.headers.get('content-type'), 'image/png', icon.src);
    assert.equal(pngSize(Buffer.from(await response.arrayBuffer())), icon.sizes, icon.src);
    sizes[icon.purpose].push(icon.sizes);
  }
  assert.deepEqual(sizes, { any: ['192x192', '512x512'], maskable: ['192x192', '512x512'] });
  const { installabilityErrors } = await client.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, [], 'Chromium finds the page installable');
  await game.screenshot('installable');
  return game;
}

async function offline(browser, server) {
  const game = await browser.open(pageAddress(server.origin, '--ads nofill'), viewports.phone, shots);
  const caches = await workerActive(game);
  assert.equal(caches.filter((c) => c.startsWith('dv-build-')).length, 1, `one build cached: ${caches}`);
  // A visit under the worker keeps a copy of the cross-promotion list and its icons.
  await game.goto(pageAddress(server.origin, '--ads nofill --scene 1'));
  await game.until('ServerIconAD.fetchedAds[3].ready == true', 20);

  step('the server gone, the more-games panel fills from the last good copy');
  await server.stop();
  await game.goto(pageAddress(server.origin, '--ads nofill --scene 1'));
  await game.until('ServerIconAD.adsFetched == true', 20);
  assert.equal(await game.value('ServerIconAD.fetchedAds.count'), '4');
  await game.until('ServerIconAD.fetchedAds[3].ready == true', 10);
  await game.tap('button.MoreGamesClicked()');
  await game.until('ServerIconAD.AdsPanel.active == true', 5);
  await sleep(1200);
  await game.screenshot('more-games-last-good');

  step('reload with the network gone');
  if (engine === 'chromium') {
    // Requests fail, and the page is told so (navigator.onLine and its offline event).
    await game.page.setOfflineMode(true);
    const network = await game.page.createCDPSession();
    await network.send('Network.overrideNetworkState',
                       { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  }
  await game.goto(pageAddress(server.origin, '--ads nofill'));
  if (engine === 'chromium') assert.equal(await game.page.evaluate(() => navigator.onLine), false);
  await game.until('scene.index == 1', 20);
  await game.until('MainMenu.Starting.active == true', 5);
  await sleep(800);
  await game.screenshot('menu-offline');

  step('a level played by touch');
  await game.tap('button.StartButton');
  await game.until('MainMenu.ButtonPanel.active == true', 5);
  await game.tap('button.LevelSelected(0)');
  await game.until('scene.index == 2', 5);
  await game.until('VehicleSelection.selectButton.active == true', 5);
  await game.tap('button.Select');
  await game.until('scene.index == 3', 10);
  await game.until('GameManager.startPopup.active == true', 15);
  await game.tap('button.PopUpOkBtn');
  await game.until('GameManager.CarControls.active == true', 5);
  if (engine === 'webkit') {
    await game.run('autopilot on');
    await game.until('player.speed > 5', 20);
  } else {
    const pedal = await game.pointOf('object.Accelerate');
    // The pedal drives the vehicle offline: the hold fails the run unless it passes 5 km/h (read
    // after the finger lifts, the speed has already begun to fall).
    await game.holdUntil([{ ...pedal, id: 1 }], 'player.speed > 5', 20);
  }
  await game.screenshot('driving-offline');
  // Offline as on the desktop: told so, the game asked the network for nothing.
  if (engine === 'chromium') assert.equal(await game.value('http.count'), '0');
  return game;
}

// The build the page in the tab came from, as the update step marks it.
const buildOf = (game) => game.page.evaluate(() => window.dvTestBuild || 1);

// Makes `served` a new build: a changed page script, and the service worker that the build
// writes for it.
function writeNewBuild(served) {
  const worker = readFileSync(join(served, 'service-worker.js'), 'utf8');
  const files = [...worker.matchAll(/^ {2}'([^']+)': '[0-9a-f]{64}',$/gm)].map((m) => m[1]);
  const pageScript = join(served, 'page.js');
  const newPage = readFileSync(pageScript, 'utf8') + '\nwindow.dvTestBuild = 2;\n';
  writeFileSync(pageScript, newPage);
  execFileSync('cmake', [`-DDIST=${served}`, `-DFILES=${files.join(',')}`,
    `-DTEMPLATE=${join(source, 'app/web/service-worker.js.in')}`,
    '-P', join(source, 'app/web/write_service_worker.cmake')]);
  assert.notEqual(readFileSync(join(served, 'service-worker.js'), 'utf8'), worker);
  return { pageScript, newPage };
}

async function update({ browser }, server, served) {
  const game = await GamePage.open(browser, pageAddress(server.origin, '--ads nofill'), viewports.phone, shots);
  const [first] = await workerActive(game);

  step('a new build served over the old one');
  const { pageScript, newPage } = writeNewBuild(served);

  step('a file that is not the new build\'s (a copy half done) fails its install');
  writeFileSync(pageScript, newPage + '\nwindow.dvTestBuild = 3;\n');
  await game.goto(pageAddress(server.origin, '--ads nofill'));
  const waiting = await game.page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await new Promise((resolve) => {
      const watch = (worker) => worker.addEventListener('statechange', () => {
        if (worker.state === 'redundant' || worker.state === 'installed') resolve();
      });
      if (registration.installing) watch(registration.installing);
      registration.addEventListener('updatefound', () => watch(registration.installing));
      registration.update().catch(() => {});
    });
    return registration.waiting !== null;
  });
  assert.equal(waiting, false, 'no build waits with a file of another');
  assert.deepEqual(await game.page.evaluate(() => caches.keys().then((k) => k.filter((c) => c.startsWith('dv-build-')))), [first]);
  assert.equal(await buildOf(game), 1);
  writeFileSync(pageScript, newPage);

  step('the next start still runs the old build while the new one downloads');
  await game.goto(pageAddress(server.origin, '--ads nofill'));
  assert.equal(await buildOf(game), 1);
  await game.page.waitForFunction(
    async () => (await navigator.serviceWorker.getRegistration())?.waiting?.state === 'installed',
    { timeout: 60000, polling: 200 });
  assert.equal((await game.page.evaluate(() => caches.keys())).length >= 2, true, 'both builds cached');
  // Played on meanwhile, the old build keeps the tab: nothing reloads it under the player.
  await game.until('scene.index == 1', 20);
  await game.tap('button.StartButton');
  await game.until('MainMenu.ButtonPanel.active == true', 5);
  await sleep(1500);
  assert.equal(await buildOf(game), 1);
  assert.equal(await game.value('scene.index'), '1');

  step('the start after that is the new build');
  // Chromium may keep the old build's worker a while (until it has been idle for 30 s) before
  // the new one takes over: that start plays the old build rather than wait, and the next
  // start is the new build.
  for (let start = 1; ; ++start) {
    await game.page.goto(pageAddress(server.origin, '--ads nofill'), { waitUntil: 'load' });
    // The page may reload itself into the new build first.
    const firstFrame = await game.page.waitForFunction(
      async () => window.dairyValley && (await window.dairyValley.ready), { timeout: 60000, polling: 200 });
    const firstFrameMs = await firstFrame.jsonValue();
    assert.ok(firstFrameMs < 10000, `start ${start} took ${firstFrameMs} ms`);
    if ((await buildOf(game)) === 2) break;
    assert.equal(start, 1, 'the new build takes over by the second start');
    step('the old build was slow to let go: the new one takes over at the next start');
    await game.page.waitForFunction(
      async () => (await navigator.serviceWorker.getRegistration())?.waiting === null,
      { timeout: 60000, polling: 200 });
  }
  game.client = await game.page.createCDPSession();
  const cached = await game.page.evaluate(() => caches.keys());
  assert.ok(!cached.includes(first), `the old build's cache is gone: ${cached}`);
  assert.equal(cached.filter((c) => c.startsWith('dv-build-')).length, 1, `${cached}`);
  await game.until('scene.index == 1', 20);
  await game.screenshot('updated');
  return game;
}

// Each start reaches the menu from the cached build while a new build's download hangs.
async function stalled({ browser }, server, served) {
  const proxy = await stallingProxy(server.origin);
  try {
    const address = pageAddress(proxy.origin, '--ads nofill --net none --scene 1');
    const game = await GamePage.open(browser, address, viewports.phone, shots);
    await workerActive(game);

    step('a new build whose download stalls half-way');
    writeNewBuild(served);
    proxy.stall('/dairy-valley.wasm');
    // The browser finds the new build (as it does on a start or in the background).
    await game.page.evaluate(() => {
      navigator.serviceWorker.getRegistration().then((r) => r.update()).catch(() => {});
    });
    await game.page.waitForFunction(
      async () => (await navigator.serviceWorker.getRegistration())?.installing?.state === 'installing',
      { timeout: 20000, polling: 100 });
    for (let start = 1; start <= 5; ++start) {
      await game.page.goto(address, { waitUntil: 'load', timeout: 10000 });
      // The milliseconds from the navigation to the first frame; null after 10 s without one.
      const firstFrameMs = await game.page.evaluate(() => Promise.race([
        window.dairyValley.ready, new Promise((resolve) => setTimeout(() => resolve(null), 10000))]));
      console.log(`start ${start}: the menu's first frame after ${Math.round(firstFrameMs)} ms`);
      assert.ok(firstFrameMs !== null && firstFrameMs < 3000, `start ${start} took ${firstFrameMs} ms`);
      assert.equal(await game.value('scene.index'), '1');
      assert.equal(await buildOf(game), 1, 'the cached build plays');
    }
    assert.equal(await game.page.evaluate(
      async () => (await navigator.serviceWorker.getRegistration()).installing?.state), 'installing',
      'the new build is still downloading');
    await game.screenshot('menu-while-stalled');
    return game;
  } finally {
    await proxy.stop();
  }
}

async function persist({ browser }, server) {
  const counted = async (context) => {
    const page = await context.newPage();
    // Counts the page's requests for persistence, and passes them on to the browser.
    await page.evaluateOnNewDocument(() => {
      const ask = StorageManager.prototype.persist;
      window.dvPersistAsked = 0;
      StorageManager.prototype.persist = function () {
        ++window.dvPersistAsked;
        return ask.call(this);
      };
    });
    await page.emulate({ viewport: viewports.phone, userAgent: await browser.userAgent() });
    const game = new GamePage(context, page, shots);
    const warnings = [];
    page.on('console', (m) => { if (m.type() === 'warn') warnings.push(m.text()); });
    await game.goto(pageAddress(server.origin, '--ads nofill'));
    return { game, warnings, asked: () => page.evaluate(() => window.dvPersistAsked) };
  };
  const save = async (game, cash) => {
    await game.run(`set pref.Cash ${cash}\nframes 2`);
    await sleep(500);
  };

  step('refused');
  const refused = await counted(await browser.createBrowserContext());
  // On the splash the game has saved nothing yet; the menu saves its settings as it opens.
  assert.equal(await refused.game.value('scene.index'), '0');
  assert.equal(await refused.asked(), 0, 'nothing asked before a save');
  await refused.game.until('scene.index == 1', 20);
  await save(refused.game, 10);
  assert.equal(await refused.asked(), 1, 'a save asks for persistence');
  await save(refused.game, 20);
  assert.equal(await refused.asked(), 1, 'and only the first');
  assert.equal(await refused.game.value('storage.persistent'), 'false');
  assert.deepEqual(refused.warnings.filter((w) => /storage|persist/i.test(w)), [], 'a refusal says nothing');
  await refused.game.goto(pageAddress(server.origin, '--ads nofill'));
  assert.equal(await refused.game.value('pref.Cash'), '20', 'refused, the game still saves');
  await refused.game.close();

  step('granted');
  const context = await browser.createBrowserContext();
  await context.overridePermissions(server.origin, ['persistent-storage']);
  const granted = await counted(context);
  await granted.game.until('scene.index == 1', 20);
  await save(granted.game, 30);
  assert.equal(await granted.asked(), 1);
  assert.equal(await granted.game.value('storage.persistent'), 'true');
  return granted.game;
}

const served = mkdtempSync(join(tmpdir(), 'dv-page-'));
cpSync(dist, served, { recursive: true });
const server = await servePage(promoServer, served);
const browser = await launchEngine(engine);
let game;
try {
  step(mode);
  game = await modes[mode](browser, server, served);
  if (game.pageErrors) await game.pageErrors();
  assert.deepEqual(game.errors, [], 'the page showed no errors');
  console.log(`ok: ${mode}, screenshots in ${shots}`);
} catch (e) {
  console.error(server.log());
  throw e;
} finally {
  await game?.close?.().catch(() => {});
  await browser.close();
  await server.stop();
  rmSync(served, { recursive: true, force: true });
}
