// One tab of the game's page, in any of the engines: its console, real touches on its canvas,
// screenshots of each step, and every page error it shows.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

// The page's address with the game's flags: each word of the command line is one `arg`
// parameter, so `--scene 3` is ?arg=--scene&arg=3.
export function pageAddress(origin, flags = []) {
  const words = typeof flags === 'string' ? flags.trim().split(/\s+/).filter(Boolean) : flags;
  const params = new URLSearchParams(words.map((w) => ['arg', w]));
  return `${origin}/${words.length ? `?${params}` : ''}`;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// What every game tab offers, whichever browser shows it: its console, the page point of an
// interface object, taps, and numbered screenshots of each step. A subclass drives its browser:
// evaluate(fn, arg) runs fn in the page and waits for its promise, navigate(url) loads a page,
// waitFor(fn) waits until fn holds in the page, screenshotBytes() is the viewport as a PNG and
// tapAt(x, y) taps a page point (CSS pixels).
export class GameTab {
  constructor(shotsDir) {
    this.shotsDir = shotsDir;
    this.errors = [];
    this.shots = 0;
    mkdirSync(shotsDir, { recursive: true });
  }

  // Navigates (or reloads) and waits for the first frame; the milliseconds that took. A game
  // that refuses to start (its flags), or a page whose `ready` rejects, fails this at once.
  async goto(url, timeoutMs = 60000) {
    const start = Date.now();
    this.startErrors = [];
    await this.navigate(url, timeoutMs);
    await this.waitFor(() => window.dairyValley, timeoutMs);
    await this.evaluate(() => {
      window.dairyValley.ready.then(() => { window.dvDrawn = true; },
                                    (e) => { window.dvNotDrawn = String(e && e.message || e); });
    });
    while (!(await this.evaluate(() => window.dvDrawn === true))) {
      await this.readPrinted();
      const refused = await this.evaluate(() => window.dvNotDrawn);
      if (refused) this.startErrors.push(refused);
      if (this.startErrors.length) throw new Error(`the game did not start: ${this.startErrors.join('\n')}`);
      if (Date.now() - start > timeoutMs) throw new Error(`no first frame within ${timeoutMs} ms`);
      await sleep(100);
    }
    return Date.now() - start;
  }

  // Takes a line the page printed: the game's start-up errors begin with its name.
  printed(line) {
    if (line.startsWith('dairy-valley: ')) this.startErrors.push(line);
  }

  // Lines that the page printed reach printed() as they come; a subclass without console
  // events reads them here.
  async readPrinted() {}

  // Runs console lines in the page; their output.
  console(text) {
    return this.evaluate((t) => window.dairyValley.console(t), text);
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
    const box = await this.evaluate(() => {
      const r = document.querySelector('canvas').getBoundingClientRect();
      return { x: r.x, y: r.y, width: r.width, height: r.height };
    });
    return { x: box.x + fx * box.width, y: box.y + fy * box.height };
  }

  // A tap on an interface object, as a player taps it.
  async tap(path) {
    const p = await this.pointOf(path);
    await this.tapAt(p.x, p.y);
  }

  // The viewport as a PNG in the shots folder, numbered in the order taken; its path.
  async screenshot(name) {
    const file = join(this.shotsDir, `${String(++this.shots).padStart(2, '0')}-${name}.png`);
    writeFileSync(file, await this.screenshotBytes());
    return file;
  }
}

// A tab of the game in a browser that puppeteer-core drives: Chromium (DevTools protocol) or
// Firefox (WebDriver BiDi), with every page error it shows.
export class GamePage extends GameTab {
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
    super(shotsDir);
    this.context = context;
    this.page = page;
    // Chromium takes touches with all their points in one DevTools call; Firefox as WebDriver
    // pointer actions, one finger a source.
    this.chromium = context.browser().protocol === 'cdp';
    // Links the game opens in a new tab (the store's pages), by address.
    this.openedTabs = [];
    // A player who follows a store link comes back to the game: the new tab is closed, and the
    // game's tab, hidden meanwhile (which pauses the game), is shown again.
    context.on('targetcreated', async (target) => {
      if (target.type() !== 'page' || target.opener() !== page.target()) return;
      this.openedTabs.push(target.url());
      const tab = await target.page();
      await tab?.close().catch(() => {});
      await page.bringToFront().catch(() => {});
    });
    page.on('pageerror', (e) => this.errors.push(`page error: ${e.message}`));
    page.on('console', (m) => {
      // Chromium says so when a finger lands while the page's main thread is busy (a software
      // GL frame): it then sends the touchstart as not cancelable and the game's
      // preventDefault does nothing, which with touch-action: none changes nothing.
      if (m.text().startsWith('Ignored attempt to cancel a touchstart event with cancelable=false'))
        return;
      if (m.type() === 'error') this.errors.push(`console error: ${m.text()}`);
      this.printed(m.text());
    });
    page.on('requestfailed', (r) => {
      // A request the page itself gave up on, or a navigation cut short (an icon still coming
      // when the menu closes or the page reloads), is not a failure of the server or network.
      if (['net::ERR_ABORTED', 'NS_BINDING_ABORTED'].includes(r.failure()?.errorText)) return;
      this.errors.push(`request failed: ${r.url()} (${r.failure()?.errorText})`);
    });
    page.on('response', (r) => {
      if (r.status() >= 400) this.errors.push(`HTTP ${r.status()}: ${r.url()}`);
    });
  }

  navigate(url, timeoutMs) {
    return this.page.goto(url, { waitUntil: 'load', timeout: timeoutMs });
  }

  async waitFor(fn, timeoutMs) {
    await this.page.waitForFunction(fn, { timeout: timeoutMs, polling: 200 });
  }

  evaluate(fn, arg) {
    return this.page.evaluate(fn, arg);
  }

  async goto(url, timeoutMs) {
    const ms = await super.goto(url, timeoutMs);
    if (this.chromium) this.client = await this.page.createCDPSession();
    return ms;
  }

  touch(type, points) {
    return this.client.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: p.id ?? i, radiusX: 4, radiusY: 4, force: 1 })),
    });
  }

  // Fingers put down on `points` together; { move(points), lift() }.
  async fingersDown(points) {
    if (this.chromium) {
      await this.touch('touchStart', points);
      return { move: (to) => this.touch('touchMove', to), lift: () => this.touch('touchEnd', []) };
    }
    const fingers = [];
    for (const p of points) fingers.push(await this.page.touchscreen.touchStart(p.x, p.y));
    return {
      move: async (to) => {
        for (const [i, f] of fingers.entries()) await f.move(to[i].x, to[i].y);
      },
      lift: async () => {
        for (const f of fingers) await f.end();
      },
    };
  }

  tapAt(x, y) {
    return this.page.touchscreen.tap(x, y);
  }

  // Fingers put down on several points at once, slid by `slide` (px) over a few moves, and
  // held there until the console condition holds (`until`, in the game's time, so that a slow
  // software-GL frame rate does not shorten the hold); then lifted.
  async holdUntil(points, condition, seconds = 20, slide = { x: 0, y: 0 }) {
    const at = (f) => points.map((p) => ({ ...p, x: p.x + slide.x * f, y: p.y + slide.y * f }));
    const fingers = await this.fingersDown(at(0));
    try {
      // A frame or two between the moves, however long the frames take, as a finger gives.
      await this.run('frames 2');
      if (slide.x || slide.y) {
        for (const f of [0.25, 0.5, 0.75, 1]) {
          await fingers.move(at(f));
          await this.run('frames 1');
        }
      }
      await this.until(condition, seconds);
    } finally {
      await fingers.lift();
    }
  }

  screenshotBytes() {
    return this.page.screenshot({ captureBeyondViewport: false });
  }

  async close() {
    await this.context.close();
  }
}
