// The app-open ad on a phone-sized page comes up as in the desktop game: over the splash at
// 6 s, with the menu loading under it, and never over a menu the player can already touch.
// A phone's browser moves the page's focus while the player stays: the page has none until the
// first touch, and the switch to full screen takes it and gives it back. None of that is the
// game going away, so none of it may offer the ad again.
//   node app_open_ad.mjs PROMO_SERVER DIST SHOTS_DIR
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { launchChromium, viewports } from './browser.mjs';
import { GamePage, pageAddress } from './game_page.mjs';
import { servePage } from './server.mjs';

const [promoServer, dist, shotsRoot] = process.argv.slice(2);
if (!shotsRoot) {
  console.error('usage: node app_open_ad.mjs PROMO_SERVER DIST SHOTS_DIR');
  process.exit(2);
}

// The window's focus events as the browser sends them (headless Chromium keeps the focus).
const focus = (game, ...types) =>
  game.page.evaluate((t) => t.forEach((type) => window.dispatchEvent(new FocusEvent(type))), types);

const server = await servePage(promoServer, dist);
const browser = await launchChromium();
let game;
try {
  game = await GamePage.open(browser, pageAddress(server.origin, '--net lan'), viewports.phone,
                             join(shotsRoot, 'app-open-ad'));
  await focus(game, 'blur');
  await game.until('ads.appopen == ready', 5);
  await game.until('time.game > 2', 5);
  await focus(game, 'focus');  // the first touch
  await game.run('frames 2\nexpect ads.appopen == ready\nexpect ads.count.appopen.show == 0');
  // In one call, so that no frames pass between the ad coming up and the look at the clock.
  await game.run('until ads.appopen == showing 10\nexpect scene.index == 0\nexpect time.game ~ 6+-0.1');
  await game.until('scene.index == 1', 5);
  await game.run('frames 2\nexpect ads.appopen == showing');
  await game.screenshot('menu-under-the-ad');
  await game.run('ads close\nframes 2');
  await focus(game, 'blur', 'focus');  // full screen
  await game.run('run 2\nexpect ads.count.appopen.show == 1\nexpect ads.appopen != showing');
  await game.screenshot('menu');
  await game.run('click SettingsButton');
  assert.deepEqual(game.errors, []);
} catch (e) {
  if (game) await game.screenshot('failed').catch(() => {});
  console.error(server.log());
  throw e;
} finally {
  await browser.close();
  await server.stop();
}
