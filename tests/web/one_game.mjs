// One game at a time per browser: two tabs of the game on one profile. The newer one shows the
// "open in another window" card over its canvas; its "Play here" takes the game over, and the
// tab that had it stops saving, shows the card, and starts again from the saves when it takes
// the game back. Run in both orders: the newer tab saves last, then the older one; whichever
// saved last, neither the other tab shown, hidden and closed nor a fresh tab rolls it back.
//   node one_game.mjs PROMO_SERVER DIST SHOTS_DIR
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { launchChromium, viewports } from './browser.mjs';
import { GamePage, pageAddress } from './game_page.mjs';
import { servePage } from './server.mjs';

const [promoServer, dist, shotsRoot] = process.argv.slice(2);
if (!shotsRoot) {
  console.error('usage: node one_game.mjs PROMO_SERVER DIST SHOTS_DIR');
  process.exit(2);
}
const shots = join(shotsRoot, 'one-game');
const step = (what) => console.log(`-- ${what}`);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const server = await servePage(promoServer, dist);
const address = pageAddress(server.origin, '--ads nofill');
const browser = await launchChromium();

// A new tab of the game in `context`, loaded as far as its first frame or its card.
async function openTab(context) {
  const page = await context.newPage();
  await page.emulate({ viewport: viewports.phone, userAgent: await browser.userAgent() });
  const game = new GamePage(context, page, shots);
  await page.goto(address, { waitUntil: 'load' });
  return game;
}

const cardShown = (game) => game.page.evaluate(() => !document.getElementById('elsewhere').hidden);

async function waitForCard(game) {
  await game.page.waitForFunction(() => !document.getElementById('elsewhere').hidden,
                                  { timeout: 20000, polling: 100 });
  const card = await game.page.evaluate(() => document.getElementById('elsewhere').innerText);
  assert.match(card, /Dairy Valley is open in another window/);
  assert.match(card, /Play here/);
}

// "Play here", as a finger taps it; the game then plays in this tab. A tab whose game ran
// before starts again (`reloads`).
async function playHere(game, reloads = false) {
  await game.page.bringToFront();
  if (reloads) {
    await Promise.all([game.page.waitForNavigation({ waitUntil: 'load' }), game.page.tap('#play-here')]);
  } else {
    await game.page.tap('#play-here');
  }
  await game.page.waitForFunction(() => window.dairyValley?.console, { timeout: 60000, polling: 100 });
  await game.page.evaluate(() => window.dairyValley.ready);
  game.client = await game.page.createCDPSession();
  assert.equal(await cardShown(game), false, 'the card is gone');
}

// Saves `cash` and waits until it is in IndexedDB.
async function save(game, cash) {
  await game.run(`set pref.Cash ${cash}\nframes 2`);
  await game.page.evaluate(() => Module.storageSettled());
}

// What the game's database holds, read by the test in `game`'s page: each path's SHA-256.
const stored = (game) => game.page.evaluate(() => new Promise((resolve, reject) => {
  const open = indexedDB.open('/storage');
  open.onerror = () => reject(open.error);
  open.onsuccess = () => {
    const db = open.result;
    const all = db.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor();
    const entries = [];
    all.onerror = () => reject(all.error);
    all.onsuccess = async () => {
      const cursor = all.result;
      if (cursor) {
        entries.push([cursor.key, cursor.value.contents]);
        cursor.continue();
        return;
      }
      db.close();
      const out = {};
      for (const [path, contents] of entries) {
        const bytes = contents ? await crypto.subtle.digest('SHA-256', contents) : new ArrayBuffer(0);
        out[path] = Array.from(new Uint8Array(bytes), (b) => b.toString(16).padStart(2, '0')).join('');
      }
      resolve(out);
    };
  };
}));

// The other tab shown, hidden again and closed, each a chance for it to write: it writes
// nothing.
async function showHideClose(stale, current) {
  const before = await stored(current);
  await stale.page.bringToFront();
  await sleep(300);
  await current.page.bringToFront();
  assert.equal(await stale.page.evaluate(() => document.visibilityState), 'hidden');
  await sleep(300);
  await stale.page.close({ runBeforeUnload: false });
  await sleep(500);
  assert.deepEqual(await stored(current), before, 'the other tab wrote nothing');
}

// A fresh tab takes the game over and reads what was saved.
async function freshTabReads(context, cash) {
  const fresh = await openTab(context);
  await waitForCard(fresh);
  await playHere(fresh);
  assert.equal(await fresh.value('pref.Cash'), String(cash), 'the fresh tab reads the last save');
  return fresh;
}

// Tab A plays and saves 100; tab B opens beside it and shows the card.
async function secondTabOpens(context) {
  const a = await openTab(context);
  await a.page.evaluate(() => window.dairyValley.ready);
  await save(a, 100);
  const b = await openTab(context);
  await waitForCard(b);
  return { a, b };
}

let failed = [];
try {
  step('the newer tab takes over and saves last');
  {
    const context = await browser.createBrowserContext();
    const { a, b } = await secondTabOpens(context);
    await b.screenshot('card');
    assert.equal(await b.page.evaluate(() => typeof Module.calledRun), 'undefined',
                 'the game does not start behind the card');
    await playHere(b);
    await waitForCard(a);
    assert.equal(await b.value('pref.Cash'), '100');
    await save(b, 7777);
    await showHideClose(a, b);
    const fresh = await freshTabReads(context, 7777);
    await waitForCard(b);
    failed.push(...b.errors, ...fresh.errors, ...a.errors);
    await context.close();
  }

  step('the older tab takes the game back and saves last');
  {
    const context = await browser.createBrowserContext();
    const { a, b } = await secondTabOpens(context);
    await playHere(b);
    await save(b, 7777);
    await waitForCard(a);
    await a.screenshot('card-over-the-game');
    // The older tab starts again from what the newer one saved.
    await playHere(a, true);
    assert.equal(await a.value('pref.Cash'), '7777', 'taking the game back reads the saves');
    await waitForCard(b);
    await save(a, 8888);
    await showHideClose(b, a);
    await freshTabReads(context, 8888);
    failed.push(...a.errors);
    await context.close();
  }
  assert.deepEqual(failed, [], 'the pages showed no errors');
  console.log(`ok: screenshots in ${shots}`);
} finally {
  await browser.close();
  await server.stop();
}
