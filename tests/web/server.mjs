// The page's own server for a test: the studio's promo server serving the browser build's
// folder and the cross-promotion list from one origin, on a free loopback port.
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { createServer } from 'node:http';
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

// A test's server running as `child`: { origin, log(), stop() }, stop() ending the child.
export function runningServer(child, origin, log) {
  return {
    origin,
    log,
    stop: () => new Promise((resolve) => {
      if (child.exitCode !== null || child.signalCode !== null) return resolve();
      child.on('exit', resolve);
      child.kill();
    }),
  };
}

// Starts `promo-server --static dist` on a free port; { origin, log(), stop() }.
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
      return runningServer(child, `http://127.0.0.1:${port}`, () => log);
    }
    child.kill();
  }
  throw new Error('no free loopback port for the page server');
}

// A loopback proxy in front of `origin` whose answers for one path can be made to stall
// half-way, as a phone's network does: `stall(path)` sends the headers and half the body of
// each later answer for it, then nothing until `stop()`. { origin, stall(path), stop() }.
export async function stallingProxy(origin) {
  let stalledPath = null;
  const stalled = new Set();
  const proxy = createServer(async (request, response) => {
    try {
      const answer = await fetch(origin + request.url, { method: request.method });
      const body = Buffer.from(await answer.arrayBuffer());
      // Fetch has undone any compression: the body goes on as it is now.
      const headers = {};
      answer.headers.forEach((value, name) => {
        if (!['content-encoding', 'content-length', 'transfer-encoding', 'connection'].includes(name))
          headers[name] = value;
      });
      headers['content-length'] = body.length;
      response.writeHead(answer.status, headers);
      if (new URL(request.url, origin).pathname === stalledPath) {
        response.write(body.subarray(0, body.length >> 1));
        stalled.add(response);
        return;
      }
      response.end(body);
    } catch {
      response.destroy();
    }
  });
  await new Promise((resolve) => proxy.listen(0, '127.0.0.1', resolve));
  return {
    origin: `http://127.0.0.1:${proxy.address().port}`,
    stall: (path) => { stalledPath = path; },
    stop: () => new Promise((resolve) => {
      for (const response of stalled) response.destroy();
      proxy.closeAllConnections();
      proxy.close(resolve);
    }),
  };
}
