// Debian's Chromium, headless, driven by puppeteer-core: started quiet on this closed network,
// with WebGL 2 in software, on a fresh profile that is removed afterwards.
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

export const chromiumPath = process.env.DV_CHROMIUM || '/usr/bin/chromium';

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
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}
