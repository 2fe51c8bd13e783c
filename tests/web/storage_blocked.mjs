// A browser that refuses the page its storage (a private window, a quota of nothing): the game
// still starts and plays, keeps what it is given for the visit, and says so once.
//   node storage_blocked.mjs PROMO_SERVER DIST SHOTS_DIR
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { launchChromium, viewports } from './browser.mjs';
import { GamePage, pageAddress } from './game_page.mjs';
import { servePage } from './server.mjs';

const [promoServer, dist, shotsRoot] = process.argv.slice(2);
if (!shotsRoot) {
  console.error('usage: node storage_blocked.mjs PROMO_SERVER DIST SHOTS_DIR');
  process.exit(2);
}

const server = await servePage(promoServer, dist);
const browser = await launchChromium();
try {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.emulate({ viewport: viewports.phone, userAgent: await browser.userAgent() });
  await page.evaluateOnNewDocument(() => {
    IDBFactory.prototype.open = () => {
      throw new DOMException('storage refused for this test', 'SecurityError');
    };
  });
  const warnings = [];
  page.on('console', (m) => {
    if (m.text().includes('preferences:')) warnings.push(m.text());
  });
  const game = new GamePage(context, page, join(shotsRoot, 'storage-blocked'));
  await game.goto(pageAddress(server.origin, '--scene 1'));
  await game.run('set pref.Cash 250\nframes 2');
  assert.equal(await game.value('pref.Cash'), '250', 'the store keeps what it is given');
  assert.equal(await game.value('scene.name'), '"Main Menu"', 'the menu plays');
  await new Promise((r) => setTimeout(r, 800)); // the menu's fade-in
  await game.screenshot('menu');
  assert.equal(warnings.length, 1, `one warning, not ${JSON.stringify(warnings)}`);
  assert.match(warnings[0], /cannot read browser storage \(storage refused for this test\)/);
  assert.deepEqual(game.errors, []);
} finally {
  await browser.close();
  await server.stop();
}
