// The engine's HTTP client as the browser build has it (fetch, polled once a frame) against a
// real HTTP server on the loopback: statuses and bodies, refused addresses, body limits both
// declared and streamed, a server that never answers, nothing listening.
// usage: node http_fetch.mjs PROBE_JS   (the web preset's build/web/tests/http-fetch-probe.js)
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { existsSync } from 'node:fs';
import { createServer } from 'node:http';
import { promisify } from 'node:util';

const probe = process.argv[2];
if (!probe) {
  console.error('usage: node http_fetch.mjs PROBE_JS');
  process.exit(2);
}
if (!existsSync(probe)) {
  console.error(`no probe at ${probe}: cmake --preset web && cmake --build --preset web builds it ` +
                '(./test does)');
  process.exit(1);
}

const server = createServer((req, res) => {
  const [, route, arg] = req.url.split('/');
  const n = Number(arg);
  if (route === 'ok') return res.end('hello');
  if (route === 'sized') {
    res.setHeader('Content-Length', n);
    return res.end('x'.repeat(n));
  }
  if (route === 'stream') {
    // No declared length: the limit must hold as the bytes arrive.
    for (let sent = 0; sent < n; sent += 1000) res.write('y'.repeat(Math.min(1000, n - sent)));
    return res.end();
  }
  if (route === 'hop') {
    res.writeHead(302, { Location: n > 0 ? `/hop/${n - 1}` : '/ok' });
    return res.end();
  }
  if (route === 'silent') return; // never answers
  res.statusCode = 404;
  res.end('no such page');
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const base = `http://127.0.0.1:${server.address().port}`;
// A port nothing listens on: one the system just handed out and took back.
const closed = await new Promise((resolve) => {
  const s = createServer().listen(0, '127.0.0.1', () => {
    const port = s.address().port;
    s.close(() => resolve(`http://127.0.0.1:${port}/games.json`));
  });
});

async function fetchAll(cases, timeoutMs = 10000) {
  const args = ['--timeout-ms', String(timeoutMs)];
  for (const c of cases) args.push(String(c.limit ?? 1024), c.url);
  const { stdout } = await promisify(execFile)(process.execPath, [probe, ...args], {
    timeout: 60000,
  });
  const lines = stdout.trim().split('\n').map((l) => JSON.parse(l));
  return { results: lines.slice(0, -1), sent: lines[lines.length - 1].sent };
}

let failed = false;
async function check(name, body) {
  try {
    await body();
    console.log(`ok - ${name}`);
  } catch (e) {
    failed = true;
    console.log(`not ok - ${name}\n${e.stack}`);
  }
}

try {
  await check('answers carry their status and body; redirects are followed', async () => {
    const { results, sent } = await fetchAll([
      { url: `${base}/ok` },
      { url: `${base}/missing` },
      { url: `${base}/hop/3` },
    ]);
    assert.deepEqual(
      results.map((r) => [r.status, r.error, r.body]),
      [
        [200, '', 'hello'],
        [404, '', 'no such page'],
        [200, '', 'hello'],
      ]
    );
    assert.equal(sent, 3);
  });

  await check('only absolute http and https addresses are sent', async () => {
    const refused = ['ftp://127.0.0.1/list', 'file:///etc/passwd', 'javascript:alert(1)',
      'games.json', '/games.json', 'http//127.0.0.1/', ' http://127.0.0.1/'];
    const { results, sent } = await fetchAll(refused.map((url) => ({ url })));
    for (const r of results) {
      assert.equal(r.status, 0, r.url);
      assert.match(r.error, /^refused address/, r.url);
    }
    assert.equal(sent, 0);
  });

  await check('a body over the limit ends as an error, declared or streamed', async () => {
    const table = [
      { url: `${base}/sized/1024`, fits: true },
      { url: `${base}/sized/1025`, fits: false },
      { url: `${base}/stream/1024`, fits: true },
      { url: `${base}/stream/70000`, fits: false },
    ];
    const { results } = await fetchAll(table);
    table.forEach((c, i) => {
      const r = results[i];
      if (c.fits) {
        assert.deepEqual([r.error, r.bytes], ['', 1024], c.url);
      } else {
        assert.deepEqual([r.error, r.bytes], ['body larger than 1024 bytes', 0], c.url);
      }
    });
  });

  await check('a server that never answers times out; nothing listening fails', async () => {
    const { results } = await fetchAll([{ url: `${base}/silent` }, { url: closed }], 500);
    assert.deepEqual([results[0].status, results[0].error], [0, 'timed out after 500 ms']);
    assert.equal(results[1].status, 0);
    assert.match(results[1].error, /^no response \(/);
  });
} finally {
  server.closeAllConnections();
  server.close();
}
process.exit(failed ? 1 : 0);
