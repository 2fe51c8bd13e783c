// Runs one console scenario (tests/scenario/*.dvs) against the browser page instead of the
// headless game: node page_scenario.mjs SCRIPT PROMO_SERVER DIST SHOTS_DIR
// The script's "# flags:" line goes into the page's address (see pageAddress), a "# viewport:"
// line names the browser's viewport (desktop unless it says phone or tablet), its lines go
// to window.dairyValley.console in one call, and as on the desktop any error or fail line in
// the output fails the run. The page's own server serves the cross-promotion list.
import { readFileSync } from 'node:fs';
import { basename, join } from 'node:path';
import { launchChromium, viewports } from './browser.mjs';
import { GamePage, pageAddress } from './game_page.mjs';
import { servePage } from './server.mjs';

const [script, promoServer, dist, shotsRoot] = process.argv.slice(2);
if (!shotsRoot) {
  console.error('usage: node page_scenario.mjs SCRIPT PROMO_SERVER DIST SHOTS_DIR');
  process.exit(2);
}

const text = readFileSync(script, 'utf8');
const flags = (text.match(/^# flags: (.*)$/m) || [])[1] || '';
const viewport = viewports[(text.match(/^# viewport: (\w+)$/m) || [])[1] || 'desktop'];
if (!viewport) {
  console.error(`${script}: no such viewport`);
  process.exit(2);
}
const name = basename(script, '.dvs');
const server = await servePage(promoServer, dist);
const browser = await launchChromium();
let failed = true;
try {
  const game = await GamePage.open(browser, pageAddress(server.origin, flags), viewport,
                                   join(shotsRoot, 'scenario'));
  const output = await game.console(text);
  process.stdout.write(output);
  await game.screenshot(name);
  failed = /^(error|fail): /m.test(output) || game.errors.length > 0;
  if (game.errors.length) console.error(game.errors.join('\n'));
} finally {
  await browser.close();
  await server.stop();
}
process.exit(failed ? 1 : 0);
