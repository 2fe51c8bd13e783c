// The three browser engines the page is tested in, each on a fresh profile that is removed
// afterwards: Debian's Chromium, headless, and Firefox ESR, both driven by puppeteer-core and
// started quiet on this closed network; and WebKitGTK's MiniBrowser (webkit.mjs). All draw
// WebGL 2 in software. Firefox and WebKit need an X server (xvfb-run -a): headless Firefox
// finds no GL driver, and WebKitGTK draws only into a window.
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { GamePage } from './game_page.mjs';
import { WebKitGamePage } from './webkit.mjs';

export const chromiumPath = process.env.DV_CHROMIUM || '/usr/bin/chromium';
export const firefoxPath = process.env.DV_FIREFOX || '/usr/bin/firefox-esr';
export const engines = ['chromium', 'firefox', 'webkit'];

// Landscape phone and tablet, with touch; and the desktop game's default window, which the
// console scenarios were written for. The phone draws at twice its size, as phones do; the
// 4:3 tablet at its own size, which Chromium's software GL draws at a usable frame rate.
export const viewports = {
  desktop: { width: 1280, height: 720, deviceScaleFactor: 1 },
  phone: { width: 915, height: 412, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true },
  tablet: { width: 1024, height: 768, deviceScaleFactor: 1, isMobile: true, hasTouch: true, isLandscape: true },
};

export async function launchChromium() {
  if (!existsSync(chromiumPath)) {
    throw new Error(`no Chromium at ${chromiumPath}: scripts/setup --web installs Debian's chromium`);
  }
  const profile = mkdtempSync(join(tmpdir(), 'dv-chromium-'));
  const args = [
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--no-default-browser-check', `--user-data-dir=${profile}`,
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    '--autoplay-policy=user-gesture-required',
  ];
  // Chromium refuses to run as root inside its sandbox.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromiumPath, headless: true, args, userDataDir: profile,
    protocolTimeout: 120000,
  });
  return removingProfile(browser, profile);
}

function removingProfile(browser, profile) {
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

export async function launchFirefox() {
  if (!existsSync(firefoxPath)) {
    throw new Error(`no Firefox at ${firefoxPath}: scripts/setup --web installs Debian's firefox-esr`);
  }
  if (!process.env.DISPLAY) throw new Error('Firefox needs an X server for WebGL: run under xvfb-run -a');
  const profile = mkdtempSync(join(tmpdir(), 'dv-firefox-'));
  const browser = await puppeteer.launch({
    browser: 'firefox', executablePath: firefoxPath, headless: false, userDataDir: profile,
    protocolTimeout: 120000,
    extraPrefsFirefox: {
      // performance.now() as finely as Chromium gives it, for the frame figures.
      'privacy.reduceTimerPrecision': false,
      // The page asks for full screen on the first tap, which in a window on the X server would
      // grow the viewport from the phone's to the whole screen: refused, as in a browser that
      // offers none, it stays the size under test.
      'full-screen-api.enabled': false,
    },
  });
  return removingProfile(browser, profile);
}

// A browser of `engine` (one of `engines`) that opens game tabs: { engine, open(url, viewport,
// shotsDir), close() }, and for Chromium and Firefox the puppeteer `browser`. `environment`
// reaches WebKit's processes (each tab is a MiniBrowser of its own).
export async function launchEngine(engine, { environment = {} } = {}) {
  if (engine === 'webkit') {
    return {
      engine,
      open: (url, viewport, shotsDir) => WebKitGamePage.open(url, viewport, shotsDir, environment),
      close: async () => {},
    };
  }
  const launch = { chromium: launchChromium, firefox: launchFirefox }[engine];
  if (!launch) throw new Error(`no browser engine ${engine}: one of ${engines.join(', ')}`);
  const browser = await launch();
  return {
    engine,
    browser,
    open: (url, viewport, shotsDir) => GamePage.open(browser, url, viewport, shotsDir),
    close: () => browser.close(),
  };
}
