// A player's way through the page with a finger, at a phone or a tablet size, in one engine:
//   node touch_journey.mjs chromium|firefox|webkit phone|tablet PROMO_SERVER DIST SHOTS_DIR [--no-wasm-tail-calls]
// splash, menu, level select, garage, a driven level on the pedals and steering pads, pause
// and resume, saved keys across a reload; then in Chromium a walking level on the stick, the
// more-games panel filled from the page's own server, and the page hidden and shown; no page
// errors on the way. WebKitGTK makes injected touches mouse events, so there the taps are
// clicks and the autopilot drives the level to its end instead of the pads (one mouse cannot
// hold two pads). --no-wasm-tail-calls runs WebKit as a browser without wasm tail calls (Safari
// before 18.2). A screenshot of each step goes to SHOTS_DIR.
import assert from 'node:assert/strict';
import { rmSync } from 'node:fs';
import { join } from 'node:path';
import { engines, launchEngine, viewports } from './browser.mjs';
import { pageAddress } from './game_page.mjs';
import { servePage } from './server.mjs';

const [engine, size, promoServer, dist, shotsRoot, option] = process.argv.slice(2);
const viewport = viewports[size];
const noTailCalls = option === '--no-wasm-tail-calls';
if (!engines.includes(engine) || !viewport || !shotsRoot || (option && (!noTailCalls || engine !== 'webkit'))) {
  console.error('usage: node touch_journey.mjs chromium|firefox|webkit phone|tablet PROMO_SERVER DIST SHOTS_DIR [--no-wasm-tail-calls (webkit)]');
  process.exit(2);
}
const fingers = engine !== 'webkit';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const step = (what) => console.log(`-- ${what}`);
// Long enough for a screen's fade-in to end, so that its screenshot shows it.
const settle = () => sleep(800);

// The heading, in degrees, of a rotation the console prints as "(x, y, z)".
const yaw = (rotation) => Number(rotation.replace(/[()]/g, '').split(',')[1]);

// The driven vehicle among the level's vehicles, as a console path.
async function vehiclePath(game) {
  const name = await game.value('player.name');
  const count = Number(await game.value('GameManager.Vehicles.count'));
  for (let i = 0; i < count; ++i) {
    if ((await game.value(`GameManager.Vehicles[${i}].name`)) === name) return `GameManager.Vehicles[${i}]`;
  }
  throw new Error(`no vehicle named ${name} in GameManager.Vehicles`);
}

// The journey's rest, through what only Chromium's DevTools drive: a walking level on the
// stick, the more-games panel, and the tab hidden behind another and shown again.
async function chromiumSteps(game) {
  step('walking level');
  await game.until('GameManager.startPopup.active == true', 15);
  await game.tap('button.PopUpOkBtn');
  await game.until('GameManager.TPSContorls.active == true', 5);
  assert.equal(await game.value('player.name'), '"Characterl"');
  const stood = await game.value('player.position');
  const stick = await game.pointOf('object.Joystick');
  await game.holdUntil([{ ...stick, id: 1 }], 'player.speed > 1', 20, { x: 0, y: -60 });
  assert.notEqual(await game.value('player.position'), stood, 'the stick walks the farmer');
  await game.screenshot('walking');

  step('more games');
  await game.goto(pageAddress(server.origin, '--ads nofill --scene 1'));
  await game.until('ServerIconAD.adsFetched == true', 15);
  assert.equal(await game.value('ServerIconAD.fetchedAds.count'), '4');
  await game.until('ServerIconAD.fetchedAds[3].ready == true', 10);
  await game.tap('button.MoreGamesClicked()');
  await game.until('ServerIconAD.AdsPanel.active == true', 5);
  await sleep(1200);
  await game.screenshot('more-games');

  step('page hidden and shown');
  // Another tab in front hides the game's page (the browser stops its frames); back in front,
  // the game resumes, and the ads manager asks for an app-open ad as it does on a phone. Last,
  // as Chromium's headless tab switching leaves later touchmoves of the tab undelivered.
  const asked = Number(await game.value('ads.count.appopen.load'));
  const other = await game.context.newPage();
  await other.bringToFront();
  assert.equal(await game.page.evaluate(() => document.visibilityState), 'hidden');
  await sleep(500);
  await other.close();
  await game.page.bringToFront();
  await game.until(`ads.count.appopen.load > ${asked}`, 5);
  await game.run('expect ServerIconAD.AdsPanel.active == true');

}

const shots = join(shotsRoot, engine === 'chromium' ? size : `${size}-${engine}`);
rmSync(shots, { recursive: true, force: true });
const server = await servePage(promoServer, dist);
const environment = noTailCalls ? { JSC_useWasmTailCalls: 'false' } : {};
const browser = await launchEngine(engine, { environment });
let game;
try {
  step('splash');
  // No ad fills, so that nothing covers the way (the ads have tests of their own).
  game = await browser.open(pageAddress(server.origin, '--ads nofill'), viewport, shots);
  assert.equal(await game.value('scene.index'), '0');
  await game.screenshot('splash');

  step('menu');
  await game.until('scene.index == 1', 20);
  await game.until('MainMenu.Starting.active == true', 5);
  await settle();
  await game.screenshot('menu');
  await game.tap('button.StartButton');
  await game.until('MainMenu.ButtonPanel.active == true', 5);
  await settle();
  await game.screenshot('level-select');

  step('level select and garage');
  await game.tap('button.LevelSelected(0)');
  await game.until('scene.index == 2', 5);
  await game.until('VehicleSelection.selectButton.active == true', 5);
  await settle();
  await game.screenshot('garage');
  await game.tap('button.Select');
  await game.until('scene.index == 3', 10);

  step('driven level');
  await game.until('GameManager.startPopup.active == true', 15);
  await game.screenshot('level-start');
  await game.tap('button.PopUpOkBtn');
  await game.until('GameManager.CarControls.active == true', 5);
  if (fingers) {
    const start = await game.value('player.position');
    // The right thumb on the pedal, the left one on a steering pad, both held together.
    const pedal = await game.pointOf('object.Accelerate');
    const steer = await game.pointOf('object.SteerLeft');
    await game.holdUntil([{ ...pedal, id: 1 }], 'player.speed > 10');
    const vehicle = `${await vehiclePath(game)}.rotation`;
    const heading = yaw(await game.value(vehicle));
    const now = Number(await game.value('time.game'));
    await game.holdUntil([{ ...pedal, id: 1 }, { ...steer, id: 2 }], `time.game > ${now + 1.5}`);
    const turned = Math.abs(((yaw(await game.value(vehicle)) - heading + 540) % 360) - 180);
    assert.ok(turned > 5, `1.5 s on the steering pad turns the vehicle (by ${turned.toFixed(1)} degrees)`);
    assert.notEqual(await game.value('player.position'), start);
    await game.screenshot('driving');
  }

  step('pause and resume');
  await game.tap('button.GameOptions');
  await game.until('GameManager.pauseCheck == true', 5);
  await game.run('expect GameManager.OptionsInGame.active == true\nexpect listener.paused == true');
  await game.screenshot('paused');
  await game.tap('button.CloseButton');
  await game.until('GameManager.pauseCheck == false', 5);
  await game.run('expect GameManager.GameUI.active == true\nexpect listener.paused == false');
  await game.screenshot('resumed');

  if (!fingers) {
    step('the level finished by the autopilot');
    await game.run('autopilot on');
    await game.until('GameManager.PLAYNEXTLEVEL.active == true', 120);
    await settle();
    await game.screenshot('level-complete');
  }

  step('saved keys across a reload');
  assert.equal(await game.value('pref.FirstTime'), '1');
  // Written, one frame for the game to store it, and the tab reloaded at once.
  await game.run('set pref.Cash 1234\nframes 1');
  await game.goto(pageAddress(server.origin, '--ads nofill --scene 3 --level 4'));
  assert.equal(await game.value('pref.Cash'), '1234');
  assert.equal(await game.value('pref.FirstTime'), '1');

  if (engine === 'chromium') await chromiumSteps(game);

  if (game.pageErrors) await game.pageErrors();
  assert.deepEqual(game.errors, [], 'the page showed no errors');
  console.log(`ok: ${engine} at ${size}, screenshots in ${shots}`);
} catch (e) {
  if (game) {
    await game.screenshot('failed').catch(() => {});
    if (game.errors.length) console.error(game.errors.join('\n'));
  }
  console.error(server.log());
  throw e;
} finally {
  await game?.close?.().catch(() => {});
  await browser.close();
  await server.stop();
}
