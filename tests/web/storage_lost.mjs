// The game's database gone while it plays: deleted by a page of the site, or the site's data
// cleared by the browser. The game lets the database go (a delete is not blocked), opens it
// again at its next save and writes its whole folder there, so nothing saved after is lost;
// when it cannot open it again, it says so once.
//   node storage_lost.mjs PROMO_SERVER DIST SHOTS_DIR
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { launchChromium, viewports } from './browser.mjs';
import { GamePage, pageAddress } from './game_page.mjs';
import { servePage } from './server.mjs';

const [promoServer, dist, shotsRoot] = process.argv.slice(2);
if (!shotsRoot) {
  console.error('usage: node storage_lost.mjs PROMO_SERVER DIST SHOTS_DIR');
  process.exit(2);
}
const shots = join(shotsRoot, 'storage-lost');
const step = (what) => console.log(`-- ${what}`);

// The paths the game's database holds, read by the test in the page.
const storedPaths = (game) => game.page.evaluate(() => new Promise((resolve, reject) => {
  const open = indexedDB.open('/storage');
  open.onerror = () => reject(open.error);
  open.onsuccess = () => {
    const db = open.result;
    if (!db.objectStoreNames.contains('FILE_DATA')) {
      db.close();
      resolve([]);
      return;
    }
    const keys = db.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
    keys.onsuccess = () => {
      db.close();
      resolve(keys.result.sort());
    };
    keys.onerror = () => reject(keys.error);
  };
}));

const deleteDatabase = (game) => game.page.evaluate(() => new Promise((resolve, reject) => {
  const del = indexedDB.deleteDatabase('/storage');
  del.onsuccess = () => resolve();
  del.onerror = () => reject(del.error);
  del.onblocked = () => reject(new Error('the delete is blocked by the game'));
}));

// Clearing goes on in the browser after it answers: waits until the database reads empty.
async function gone(game) {
  let last;
  for (let tries = 0; tries < 50; ++tries) {
    last = await storedPaths(game).catch((e) => e.message);
    if (Array.isArray(last) && last.length === 0) return;
    await new Promise((r) => setTimeout(r, 100));
  }
  assert.fail(`the database is still there: ${last}`);
}

async function save(game, cash) {
  await game.run(`set pref.Cash ${cash}\nframes 2`);
  await game.page.evaluate(() => Module.storageSettled());
}

// Ways the database goes while the game plays.
const losses = {
  deleted: deleteDatabase,
  cleared: async (game) => {
    const origin = new URL(game.page.url()).origin;
    await game.client.send('Storage.clearDataForOrigin', { origin, storageTypes: 'indexeddb' });
  },
};

const server = await servePage(promoServer, dist);
const address = pageAddress(server.origin, '--ads nofill');
const browser = await launchChromium();
try {
  for (const [name, lose] of Object.entries(losses)) {
    step(name);
    const warnings = [];
    const game = await GamePage.open(browser, address, viewports.phone, join(shots, name));
    game.page.on('console', (m) => { if (m.text().includes('preferences:')) warnings.push(m.text()); });
    await game.until('scene.index == 1', 20);
    await save(game, 100);
    const before = await storedPaths(game);
    assert.ok(before.some((p) => p.endsWith('/prefs.sqlite')), `saved: ${before}`);
    await lose(game);
    await gone(game);
    await save(game, 4242);
    assert.deepEqual(await storedPaths(game), before, 'the next save writes the whole folder');
    await game.goto(address);
    assert.equal(await game.value('pref.Cash'), '4242', 'kept across a reload');

    step(`${name}, then the database cannot be opened again`);
    await game.page.evaluate(() => {
      IDBFactory.prototype.open = () => {
        throw new DOMException('storage refused for this test', 'SecurityError');
      };
    });
    await lose(game);
    await save(game, 5);
    await save(game, 6);
    assert.equal(await game.value('pref.Cash'), '6', 'the game plays on');
    assert.equal(warnings.length, 1, `said once: ${JSON.stringify(warnings)}`);
    assert.match(warnings[0], /cannot write browser storage \(storage refused for this test\)/);
    assert.deepEqual(game.errors, []);
    await game.close();
  }
  console.log(`ok: screenshots in ${shots}`);
} finally {
  await browser.close();
  await server.stop();
}
