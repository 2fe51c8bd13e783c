// The page when the game cannot start: a browser without what the game needs, and an address
// whose flags the game refuses. Each shows a message that says why, in the page, and
// window.dairyValley.ready rejects with it.
//   node page_refusals.mjs PROMO_SERVER DIST SHOTS_DIR
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { launchChromium, viewports } from './browser.mjs';
import { pageAddress } from './game_page.mjs';
import { servePage } from './server.mjs';

const [promoServer, dist, shotsRoot] = process.argv.slice(2);
if (!shotsRoot) {
  console.error('usage: node page_refusals.mjs PROMO_SERVER DIST SHOTS_DIR');
  process.exit(2);
}
const shots = join(shotsRoot, 'refusals');
mkdirSync(shots, { recursive: true });

// What the browser lacks, removed before the page's scripts run; the message that names it.
const missing = [
  { name: 'no-webassembly', remove: () => { delete window.WebAssembly; }, says: /needs WebAssembly.*too old/ },
  { name: 'no-webgl2', remove: () => { delete window.WebGL2RenderingContext; }, says: /needs WebGL 2.*too old/ },
  {
    name: 'old-webassembly',
    remove: () => {
      WebAssembly.instantiateStreaming = () =>
        Promise.reject(new WebAssembly.CompileError('invalid opcode 0x12'));
    },
    says: /needs a WebAssembly feature.*invalid opcode 0x12.*too old/,
  },
];

// Flags the game refuses; the page shows what the desktop prints, the usage after a bad
// command line.
const usage = /usage: dairy-valley \[--headless\]/;
const refused = [
  { name: 'unknown-flag', flags: '--fly', says: /--fly/, usage: true },
  { name: 'help', flags: '--help', says: usage, usage: true },
  { name: 'bad-scene', flags: '--scene 99', says: /99/, usage: true },
  { name: 'unreadable-settings', flags: '--settings /nowhere.json', says: /cannot read the settings file \/nowhere\.json/, usage: false },
];

// The page's message and how `ready` settled, within `timeoutMs`.
async function outcome(page, timeoutMs) {
  const settled = await page.evaluate((ms) => new Promise((resolve) => {
    const wait = () => {
      if (!window.dairyValley) return setTimeout(wait, 50);
      window.dairyValley.ready.then(() => resolve({ ready: true }), (e) => resolve({ rejected: e.message }));
    };
    wait();
    setTimeout(() => resolve({ pending: true }), ms);
  }), timeoutMs);
  const shown = await page.evaluate(() => {
    const m = document.getElementById('message');
    return m.hidden ? '' : m.innerText;
  });
  return { ...settled, shown };
}

const server = await servePage(promoServer, dist);
const browser = await launchChromium();
try {
  const context = await browser.createBrowserContext();
  for (const c of missing) {
    const page = await context.newPage();
    await page.emulate({ viewport: viewports.phone, userAgent: await browser.userAgent() });
    await page.evaluateOnNewDocument(c.remove);
    await page.goto(server.origin + '/', { waitUntil: 'load' });
    const got = await outcome(page, 20000);
    await page.screenshot({ path: join(shots, `${c.name}.png`) });
    assert.match(got.shown, c.says, `${c.name}: the page says what is missing`);
    assert.doesNotMatch(got.shown, /reload/i, `${c.name}: not a reload`);
    assert.equal(got.rejected, got.shown, `${c.name}: ready rejects with the reason`);
    await page.close();
  }
  for (const c of refused) {
    const page = await context.newPage();
    await page.emulate({ viewport: viewports.phone, userAgent: await browser.userAgent() });
    await page.goto(pageAddress(server.origin, c.flags), { waitUntil: 'load' });
    const got = await outcome(page, 60000);
    await page.screenshot({ path: join(shots, `${c.name}.png`) });
    assert.match(got.shown, c.says, `${c.name}: why`);
    assert.equal(usage.test(got.shown), c.usage, `${c.name}: the usage`);
    assert.ok(got.rejected, `${c.name}: ready rejects, not ${JSON.stringify(got)}`);
    await page.close();
  }
  // A page that refused its flags leaves the game to another page.
  const refusedPage = await context.newPage();
  await refusedPage.goto(pageAddress(server.origin, '--fly'), { waitUntil: 'load' });
  assert.ok((await outcome(refusedPage, 60000)).rejected);
  const game = await context.newPage();
  await game.goto(server.origin + '/', { waitUntil: 'load' });
  assert.ok((await outcome(game, 60000)).ready, 'a page of the game plays beside the refused one');
  console.log(`ok: screenshots in ${shots}`);
} finally {
  await browser.close();
  await server.stop();
}
