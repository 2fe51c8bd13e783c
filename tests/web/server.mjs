// The page's own server for a test: the studio's promo server serving the browser build's
// folder and the cross-promotion list from one origin, on a free loopback port.
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { join } from 'node:path';

function listening(child, timeoutMs) {
  return new Promise((resolve) => {
    let said = '';
    const timer = setTimeout(() => resolve(false), timeoutMs);
    child.stdout.on('data', (d) => {
      said += d;
      if (said.includes('Serving ')) { clearTimeout(timer); resolve(true); }
    });
    child.on('exit', () => { clearTimeout(timer); resolve(false); });
  });
}

// Starts `promo-server --static dist` on a free port; { origin, stop() }.
export async function servePage(promoServer, dist) {
  if (!existsSync(join(dist, 'index.html'))) {
    throw new Error(`no browser build at ${dist}/index.html: ` +
                    'cmake --preset web && cmake --build --preset web builds it (./test does)');
  }
  if (!existsSync(promoServer)) throw new Error(`no promo server at ${promoServer}`);
  for (let attempt = 0; attempt < 20; ++attempt) {
    const port = 20000 + Math.floor(Math.random() * 40000);
    const child = spawn(promoServer, ['--port', String(port), '--static', dist],
                        { stdio: ['ignore', 'pipe', 'pipe'] });
    let log = '';
    child.stderr.on('data', (d) => { log += d; });
    if (await listening(child, 5000)) {
      return {
        origin: `http://127.0.0.1:${port}`,
        log: () => log,
        stop: () => new Promise((resolve) => {
          if (child.exitCode !== null || child.signalCode !== null) return resolve();
          child.on('exit', resolve);
          child.kill();
        }),
      };
    }
    child.kill();
  }
  throw new Error('no free loopback port for the page server');
}
