// One tab of the game's page: its console, real touches on its canvas, screenshots of each
// step, and every page error it shows.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';

// The page's address with the game's flags: each word of the command line is one `arg`
// parameter, so `--scene 3` is ?arg=--scene&arg=3.
export function pageAddress(origin, flags = []) {
  const words = typeof flags === 'string' ? flags.trim().split(/\s+/).filter(Boolean) : flags;
  const params = new URLSearchParams(words.map((w) => ['arg', w]));
  return `${origin}/${words.length ? `?${params}` : ''}`;
}

export class GamePage {
  // Opens `url` in a fresh browser context (storage of its own) at `viewport`.
  static async open(browser, url, viewport, shotsDir) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const game = new GamePage(context, page, shotsDir);
    await page.emulate({ viewport, userAgent: await browser.userAgent() });
    await game.goto(url);
    return game;
  }

  constructor(context, page, shotsDir) {
    this.context = context;
    this.page = page;
    this.shotsDir = shotsDir;
    this.errors = [];
    this.shots = 0;
    // Links the game opens in a new tab (the store's pages), by address.
    this.openedTabs = [];
    // A player who follows a store link comes back to the game: the new tab is closed, and the
    // game's tab, hidden meanwhile (which pauses the game), is shown again.
    context.on('targetcreated', async (target) => {
      if (target.type() !== 'page') return;
      this.openedTabs.push(target.url());
      const tab = await target.page();
      await tab?.close().catch(() => {});
      await page.bringToFront().catch(() => {});
    });
    mkdirSync(shotsDir, { recursive: true });
    page.on('pageerror', (e) => this.errors.push(`page error: ${e.message}`));
    page.on('console', (m) => {
      // Chromium says so when a finger lands while the page's main thread is busy (a software
      // GL frame): it then sends the touchstart as not cancelable and the game's
      // preventDefault does nothing, which with touch-action: none changes nothing.
      if (m.text().startsWith('Ignored attempt to cancel a touchstart event with cancelable=false'))
        return;
      if (m.type() === 'error') this.errors.push(`console error: ${m.text()}`);
    });
    page.on('requestfailed', (r) => {
      this.errors.push(`request failed: ${r.url()} (${r.failure()?.errorText})`);
    });
    page.on('response', (r) => {
      if (r.status() >= 400) this.errors.push(`HTTP ${r.status()}: ${r.url()}`);
    });
  }

  // Navigates (or reloads) and waits for the first frame; the milliseconds that took.
  async goto(url, timeoutMs = 60000) {
    const start = Date.now();
    await this.page.goto(url, { waitUntil: 'load', timeout: timeoutMs });
    await this.page.waitForFunction(() => window.dairyValley, { timeout: timeoutMs });
    await this.page.evaluate(() => window.dairyValley.ready);
    this.client = await this.page.createCDPSession();
    return Date.now() - start;
  }

  // Runs console lines in the page; their output.
  console(text) {
    return this.page.evaluate((t) => window.dairyValley.console(t), text);
  }

  // Runs console lines that must print no error or fail line.
  async run(text) {
    const out = await this.console(text);
    if (/^(error|fail): /m.test(out)) throw new Error(`console: ${text}\n${out}`);
    return out;
  }

  async value(path) {
    // A path through an object whose name has a space is written in quotes.
    const out = await this.run(`print ${path.includes(' ') ? JSON.stringify(path) : path}`);
    return out.slice(out.indexOf(' = ') + 3).trim();
  }

  // Waits for a console condition (`PATH OP VALUE`) within `seconds` of game time.
  until(condition, seconds = 30) {
    return this.run(`until ${condition} ${seconds}`);
  }

  // The page point (CSS pixels) of an interface object: `object.NAME` or `button.HANDLER`.
  async pointOf(path) {
    const v = await this.value(`${path}.screen`);
    const [fx, fy] = v.replace(/[()]/g, '').split(',').map(Number);
    const box = await this.page.evaluate(() => {
      const r = document.querySelector('canvas').getBoundingClientRect();
      return { x: r.x, y: r.y, width: r.width, height: r.height };
    });
    return { x: box.x + fx * box.width, y: box.y + fy * box.height };
  }

  touch(type, points) {
    return this.client.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: p.id ?? i, radiusX: 4, radiusY: 4, force: 1 })),
    });
  }

  // A finger's tap on an interface object, as a player taps it.
  async tap(path) {
    const p = await this.pointOf(path);
    await this.page.touchscreen.tap(p.x, p.y);
  }

  // Fingers put down on several points at once, slid by `slide` (px) over a few moves, and
  // held there until the console condition holds (`until`, in the game's time, so that a slow
  // software-GL frame rate does not shorten the hold); then lifted.
  async holdUntil(points, condition, seconds = 20, slide = { x: 0, y: 0 }) {
    const at = (f) => points.map((p) => ({ ...p, x: p.x + slide.x * f, y: p.y + slide.y * f }));
    await this.touch('touchStart', at(0));
    try {
      // A frame or two between the moves, however long the frames take, as a finger gives.
      await this.run('frames 2');
      if (slide.x || slide.y) {
        for (const f of [0.25, 0.5, 0.75, 1]) {
          await this.touch('touchMove', at(f));
          await this.run('frames 1');
        }
      }
      await this.until(condition, seconds);
    } finally {
      await this.touch('touchEnd', []);
    }
  }

  async screenshot(name) {
    const file = join(this.shotsDir, `${String(++this.shots).padStart(2, '0')}-${name}.png`);
    await this.page.screenshot({ path: file });
    return file;
  }

  async close() {
    await this.context.close();
  }
}
