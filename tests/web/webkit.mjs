// WebKitGTK's MiniBrowser (the engine of Safari), driven through WebKitWebDriver with plain W3C
// WebDriver over HTTP on the loopback. Both run under their own X server (xvfb-run -a), as
// WebKitGTK draws only into a window. `environment` reaches the browser's processes (such as
// JSC_useWasmTailCalls=false, a JavaScriptCore without wasm tail calls).
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { GameTab } from './game_page.mjs';

export const webkitDriverPath = process.env.DV_WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';
export const miniBrowserPath =
  process.env.DV_MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
// A WebDriver command waits at most this long for its answer (a page load in software GL).
const commandTimeoutMs = 120000;

// One WebDriver session: one MiniBrowser window.
class WebKitSession {
  constructor(base, id, stop) {
    this.base = base;
    this.id = id;
    this.stop = stop;
  }

  async command(method, path, body) {
    const response = await fetch(`${this.base}/session/${this.id}${path}`, {
      method,
      headers: body ? { 'Content-Type': 'application/json' } : {},
      body: body ? JSON.stringify(body) : undefined,
      signal: AbortSignal.timeout(commandTimeoutMs),
    });
    const answer = await response.json();
    if (!response.ok) {
      const v = answer.value || {};
      throw new Error(`WebDriver ${method} ${path}: ${v.error}: ${v.message}`);
    }
    return answer.value;
  }

  navigate(url) {
    return this.command('POST', '/url', { url });
  }

  // Runs `fn(arg)` in the page, waiting for the promise it returns; its JSON value.
  execute(fn, arg) {
    const script = `const done = arguments[arguments.length - 1];
      Promise.resolve((${fn})(arguments[0])).then(
        (value) => done({ value }), (e) => done({ error: String(e && e.message || e) }));`;
    return this.command('POST', '/execute/async', { script, args: [arg ?? null] }).then((r) => {
      if (r && r.error !== undefined) throw new Error(`in the page: ${r.error}`);
      return r ? r.value : undefined;
    });
  }

  // The window's viewport as a PNG.
  async screenshot() {
    return Buffer.from(await this.command('GET', '/screenshot'), 'base64');
  }

  setWindowSize(width, height) {
    return this.command('POST', '/window/rect', { width, height });
  }

  // A mouse click at a viewport point (CSS pixels): WebKitGTK makes injected touches mouse
  // events, so a tap is driven as the mouse.
  click(x, y) {
    return this.command('POST', '/actions', {
      actions: [{
        type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' },
        actions: [
          { type: 'pointerMove', x: Math.round(x), y: Math.round(y), duration: 0 },
          { type: 'pointerDown', button: 0 },
          { type: 'pause', duration: 50 },
          { type: 'pointerUp', button: 0 },
        ],
      }],
    });
  }

  async close() {
    await this.command('DELETE', '').catch(() => {});
    await this.stop();
  }
}

async function driverAnswers(base, child, timeoutMs) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end && child.exitCode === null) {
    try {
      const r = await fetch(`${base}/status`, { signal: AbortSignal.timeout(2000) });
      if (r.ok) return true;
    } catch {
      // not listening yet
    }
    await sleep(100);
  }
  return false;
}

// Starts WebKitWebDriver on a free loopback port and opens a session in MiniBrowser.
async function launchWebKit(environment = {}) {
  for (const path of [webkitDriverPath, miniBrowserPath]) {
    if (!existsSync(path)) {
      throw new Error(`no ${path}: scripts/setup --web installs Debian's webkit2gtk-driver`);
    }
  }
  if (!process.env.DISPLAY) throw new Error('WebKitGTK needs an X server: run under xvfb-run -a');
  for (let attempt = 0; attempt < 10; ++attempt) {
    const port = 20000 + Math.floor(Math.random() * 40000);
    const child = spawn(webkitDriverPath, [`--port=${port}`, '--host=local'], {
      stdio: ['ignore', 'ignore', 'pipe'],
      env: { ...process.env, ...environment },
    });
    let log = '';
    child.stderr.on('data', (d) => { log = (log + d).slice(-4000); });
    const base = `http://127.0.0.1:${port}`;
    const stop = () => new Promise((resolve) => {
      if (child.exitCode !== null || child.signalCode !== null) return resolve();
      child.on('exit', resolve);
      child.kill();
    });
    if (!(await driverAnswers(base, child, 10000))) {
      await stop();
      continue;
    }
    const response = await fetch(`${base}/session`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({
        capabilities: {
          alwaysMatch: {
            'webkitgtk:browserOptions': { binary: miniBrowserPath, args: ['--automation'] },
          },
        },
      }),
      signal: AbortSignal.timeout(commandTimeoutMs),
    });
    const answer = await response.json();
    if (!response.ok) {
      await stop();
      throw new Error(`WebKitWebDriver refused a session: ${JSON.stringify(answer.value)}\n${log}`);
    }
    const session = new WebKitSession(base, answer.value.sessionId, stop);
    // A console line may wait longer than WebDriver's 30 s for a script (a level played out).
    await session.command('POST', '/timeouts', { script: commandTimeoutMs });
    return session;
  }
  throw new Error('WebKitWebDriver did not start on a loopback port');
}

// A tab of the game in its own MiniBrowser window: WebDriver has no page-error events, so
// errors are what the page's own error handlers saw (read back with pageErrors()).
export class WebKitGamePage extends GameTab {
  static async open(url, viewport, shotsDir, environment) {
    const session = await launchWebKit(environment);
    const game = new WebKitGamePage(session, shotsDir);
    try {
      await session.navigate('about:blank');
      // The window is the viewport plus MiniBrowser's toolbar.
      const inner = await session.execute(() => ({ w: innerWidth, h: innerHeight }));
      const rect = await session.command('GET', '/window/rect');
      await session.setWindowSize(viewport.width + rect.width - inner.w,
                                  viewport.height + rect.height - inner.h);
      await game.goto(url);
    } catch (e) {
      await session.close();
      throw e;
    }
    return game;
  }

  constructor(session, shotsDir) {
    super(shotsDir);
    this.session = session;
  }

  async navigate(url) {
    await this.session.navigate(url);
    // Errors and console errors from the page's start on, kept on the window.
    await this.session.execute(() => {
      if (window.dvErrors) return;
      window.dvErrors = [];
      window.addEventListener('error', (e) => window.dvErrors.push(`page error: ${e.message}`));
      window.addEventListener('unhandledrejection', (e) =>
        window.dvErrors.push(`page error: ${e.reason && e.reason.message || e.reason}`));
      window.dvPrinted = [];
      const error = console.error.bind(console);
      console.error = (...args) => {
        window.dvErrors.push(`console error: ${args.join(' ')}`);
        error(...args);
      };
      const warn = console.warn.bind(console);
      console.warn = (...args) => {
        window.dvPrinted.push(args.join(' '));
        warn(...args);
      };
    });
  }

  async readPrinted() {
    for (const line of await this.session.execute(() => window.dvPrinted.splice(0))) this.printed(line);
  }

  async waitFor(fn, timeoutMs) {
    const end = Date.now() + timeoutMs;
    for (;;) {
      if (await this.session.execute(`async () => !!(await (${fn})())`).catch(() => false)) return;
      if (Date.now() > end) throw new Error(`waited ${timeoutMs} ms for ${fn} in the page`);
      await sleep(200);
    }
  }

  evaluate(fn, arg) {
    return this.session.execute(fn, arg);
  }

  // Every error the page has shown since the last navigation, added to `errors`.
  async pageErrors() {
    this.errors.push(...(await this.session.execute(() => window.dvErrors || [])));
    return this.errors;
  }

  tapAt(x, y) {
    return this.session.click(x, y);
  }

  screenshotBytes() {
    return this.session.screenshot();
  }

  close() {
    return this.session.close();
  }
}
