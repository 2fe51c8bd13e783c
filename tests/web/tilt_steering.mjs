// Steering by tilt in the page, at phone size held sideways (the screen turned 90 degrees):
//   node tilt_steering.mjs PROMO_SERVER DIST SHOTS_DIR
// The page's orientation events reach the game as the screen's roll; in a driven level they hide
// the arrow pads and steer. Where the browser asks the player first (iOS, imitated here), the
// question comes at the tap after tilt is chosen, inside that tap; a yes lets the events in, a
// no shows the pads again in the settings.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { launchChromium, viewports } from './browser.mjs';
import { GamePage, pageAddress } from './game_page.mjs';
import { servePage } from './server.mjs';

const [promoServer, dist, shotsRoot] = process.argv.slice(2);
if (!shotsRoot) {
  console.error('usage: node tilt_steering.mjs PROMO_SERVER DIST SHOTS_DIR');
  process.exit(2);
}
const shots = join(shotsRoot, 'tilt');
const step = (what) => console.log(`-- ${what}`);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A phone held sideways and turned like a steering wheel: its roll is beta's (see tilt.cpp).
function orient(game, beta, gamma = -90) {
  return game.page.evaluate(
    (b, g) => window.dispatchEvent(new DeviceOrientationEvent('deviceorientation', { alpha: 0, beta: b, gamma: g })),
    beta, gamma);
}

// A page whose browser asks before it gives orientation events, as iOS does: outside a tap it
// refuses the question, inside one it answers `answer`. It records each question as whether a
// tap was being handled when it came.
async function openAsking(browser, url, answer) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.emulate({ viewport: viewports.phone, userAgent: await browser.userAgent() });
  await page.evaluateOnNewDocument((a) => {
    window.tiltQuestions = [];
    let inTap = false;
    // Over while the lift is being handled: first of all in its capture, last of all in its bubble.
    window.addEventListener('touchend', () => { inTap = true; }, true);
    window.addEventListener('touchend', () => { inTap = false; });
    DeviceOrientationEvent.requestPermission = () => {
      window.tiltQuestions.push(inTap);
      return inTap ? Promise.resolve(a) : Promise.reject(new DOMException('needs a tap', 'NotAllowedError'));
    };
  }, answer);
  const game = new GamePage(context, page, shots);
  await game.goto(url);
  return game;
}

async function chooseTilt(game) {
  await game.until('MainMenu.Starting.active == true', 20);
  await game.tap('button.SettingsButton');
  await game.until('MainMenu.Settings_Menu.active == true', 5);
  await game.run('run 0.5');
  await game.tap('button.TiltSteering(true)');
  await game.until('pref.TiltSteering == 1', 5);
  assert.equal(await game.value('tilt.watched'), 'true');
}

const server = await servePage(promoServer, dist);
const browser = await launchChromium();
try {
  step('a driven level, the browser (Chromium) granting orientation events without a question');
  let game = await GamePage.open(browser, pageAddress(server.origin, '--scene 3 --level 0 --net none'),
                                 viewports.phone, shots);
  await game.run('set pref.PehliBaar 1\nset pref.TiltSteering 1\nload 3');
  await game.until('GameManager.startPopup.active == true', 15);
  await game.tap('button.PopUpOkBtn');
  await game.until('GameManager.CarControls.active == true', 5);
  assert.equal(await game.value('object.SteerLeft.active'), 'true', 'no reading yet: the pads stay');
  await orient(game, 14);
  await game.until('object.SteerLeft.active == false', 5);
  await game.run('frames 3\nexpect tilt.roll ~ 14\nexpect GameManager.Vehicles[0].steer ~ 0.5');
  await orient(game, -30);
  await game.run('frames 3\nexpect GameManager.Vehicles[0].steer ~ -1');
  // Turned the other way round, the same turn of the wrists steers the same way.
  await game.page.evaluate(() => Object.defineProperty(screen.orientation, 'angle', { get: () => 270 }));
  await orient(game, -14, 90);
  await game.run('frames 3\nexpect tilt.roll ~ 14');
  assert.equal(await game.value('object.Accelerate.active'), 'true');
  assert.equal(await game.value('object.Handbrake.active'), 'true');
  await game.screenshot('level-tilt');
  assert.deepEqual(game.errors, []);
  await game.close();

  step('asked, at the tap after choosing tilt, and allowed');
  game = await openAsking(browser, pageAddress(server.origin, '--scene 1'), 'granted');
  await chooseTilt(game);
  assert.deepEqual(await game.page.evaluate(() => window.tiltQuestions), [false], 'refused outside a tap');
  await orient(game, 20);
  await game.run('frames 2');
  assert.equal(await game.value('tilt.roll'), 'absent', 'no events before the answer');
  await game.tap('button.BackButtons');
  await game.page.waitForFunction(() => window.tiltQuestions.length === 2);
  assert.deepEqual(await game.page.evaluate(() => window.tiltQuestions), [false, true], 'asked inside the tap');
  await sleep(100);
  await orient(game, 20);
  await game.run('frames 2\nexpect tilt.roll ~ 20');
  assert.equal(await game.value('pref.TiltSteering'), '1');
  assert.deepEqual(game.errors, []);
  await game.close();

  step('asked and refused');
  game = await openAsking(browser, pageAddress(server.origin, '--scene 1'), 'denied');
  await chooseTilt(game);
  await game.tap('object.STEERINGLabel');
  await game.until('pref.TiltSteering == 0', 5);
  assert.deepEqual(await game.page.evaluate(() => window.tiltQuestions), [false, true]);
  assert.equal(await game.value('ControlSettings.TiltOff.active'), 'true', 'the pads again');
  assert.equal(await game.value('tilt.watched'), 'false');
  await game.screenshot('settings-refused');
  assert.deepEqual(game.errors, []);
  await game.close();
} finally {
  await browser.close();
  await server.stop();
}
