'use strict';
// What every test of the web page needs: the site served on the loopback, a
// headless Chromium, and a player who types into the page and reads it.
const fs = require('fs');
const http = require('http');
const path = require('path');

const chromium = process.env.NUBO_CHROMIUM || '/usr/bin/chromium';

// Exit status that CTest reads as a skipped test.
const skipped = 77;

function skip(reason) {
  console.log(`SKIP: ${reason}`);
  process.exit(skipped);
}

// The tools a test needs, or a skip that says which one is missing.
function requireTools(site) {
  if (!fs.existsSync(path.join(site, 'index.html')))
    skip(`no web build at ${site}: it needs Debian's emscripten (apt-get install emscripten)`);
  if (!fs.existsSync(chromium)) skip(`no Chromium at ${chromium} (apt-get install chromium)`);
  try {
    return require('playwright-core');
  } catch {
    skip('playwright-core is not installed: run npm ci in tests/web');
  }
}

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.svg': 'image/svg+xml', '.webmanifest': 'application/manifest+json',
};

// A static host for the site on a free loopback port, with the cache headers
// the README asks of a host, and an ETag for each file, as static hosts give;
// it remembers every path asked of it and counts the bytes it sends. With
// `compress` ('br' or 'gzip') it compresses every file at that codec's
// highest level, as a static host serving precompressed files does: each file
// is compressed once, before the first request, so that no request waits for
// the compressor.
function serve(site, compress = null) {
  const asked = [];
  let sent = 0;
  const compressed = new Map();
  const zlib = require('zlib');
  const codecs = {
    br: (bytes) => zlib.brotliCompressSync(bytes, {params: {[zlib.constants.BROTLI_PARAM_QUALITY]: 11}}),
    gzip: (bytes) => zlib.gzipSync(bytes, {level: 9}),
  };
  if (compress) {
    for (const name of fs.readdirSync(site)) {
      const file = path.join(site, name);
      if (fs.statSync(file).isFile()) compressed.set(file, codecs[compress](fs.readFileSync(file)));
    }
  }
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost');
    asked.push(url.pathname);
    const name = url.pathname === '/' ? 'index.html' : decodeURIComponent(url.pathname.slice(1));
    const file = path.join(site, name);
    if (!file.startsWith(site + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    let body = fs.readFileSync(file);
    const headers = {
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': /\.[0-9a-f]{12}\./.test(name) ? 'public, max-age=31536000, immutable' : 'no-cache',
      'ETag': `"${require('crypto').createHash('sha256').update(body).digest('base64url').slice(0, 16)}"`,
    };
    // A copy the browser has already is not sent again.
    if (request.headers['if-none-match'] === headers.ETag) {
      response.writeHead(304, headers).end();
      return;
    }
    if (compress && (request.headers['accept-encoding'] || '').includes(compress)) {
      body = compressed.get(file) || codecs[compress](body);
      headers['Content-Encoding'] = compress;
    }
    response.writeHead(200, headers);
    response.end(body);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => {
    const sockets = new Set();
    server.on('connection', (socket) => {
      sockets.add(socket);
      socket.on('close', () => {
        sent += socket.bytesWritten;
        sockets.delete(socket);
      });
    });
    resolve({
      url: `http://127.0.0.1:${server.address().port}/`,
      asked,
      sent: () => [...sockets].reduce((total, socket) => total + socket.bytesWritten, sent),
      close: () => new Promise((done) => {
        for (const socket of sockets) socket.destroy();
        server.close(done);
      }),
    });
  }));
}

// Debian's Chromium, headless, as root, with a fresh profile of its own
// (Playwright makes one for every launch) and nothing of its own on the
// network.
async function launch(playwright, contextOptions = {}) {
  const browser = await playwright.chromium.launch({
    executablePath: chromium,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  const context = await browser.newContext(contextOptions);
  return {context, close: () => browser.close()};
}

// The player at the page: waits for the game to ask, reads what it wrote.
class Player {
  constructor(page) {
    this.page = page;
    this.asks = 0;
  }

  async open(url) {
    this.asks = 0;  // a page load starts its count afresh
    await this.page.goto(url);
    await this.waitForGame();
  }

  // Waits until the game waits for an answer (or has ended), after the
  // answer just sent.
  async waitForGame() {
    const handle = await this.page.waitForFunction((asks) => {
      const data = document.body.dataset;
      return (Number(data.asks) > asks || data.mode === 'over') && data.mode !== 'busy' ? data.mode : false;
    }, this.asks, {timeout: 20000});
    // A page whose game never asked (it could not load) has no count yet.
    this.asks = Number(await this.page.evaluate(() => document.body.dataset.asks || 0));
    // A keyboard player must never have to find the game again.
    const focused = await this.page.evaluate(() => document.activeElement.id || document.activeElement.tagName);
    if (!['answer', 'send'].includes(focused)) throw new Error(`the focus is lost: on ${focused}`);
    return handle.jsonValue();
  }

  // After the end: the offer to play again, taken by keyboard.
  async playAgain() {
    if ((await this.mode()) !== 'over') throw new Error('the game has not ended');
    await this.page.keyboard.press('Enter');
    return this.waitForGame();
  }

  mode() {
    return this.page.evaluate(() => document.body.dataset.mode);
  }

  // The game's own text on screen: everything but the echoed answers.
  text() {
    return this.page.evaluate(() => {
      const copy = document.getElementById('log').cloneNode(true);
      for (const echo of copy.querySelectorAll('.echo')) echo.remove();
      return copy.textContent;
    });
  }

  // Types one line of input key by key and presses Enter.
  async type(line) {
    if (line !== '') {
      await this.page.focus('#answer');
      await this.page.keyboard.type(line);
    }
    await this.page.keyboard.press('Enter');
    return this.waitForGame();
  }

  // Types every line of `input` ("\n" ends each) while the game goes on.
  async typeAll(input) {
    const lines = input.split('\n');
    lines.pop();
    for (const line of lines) {
      if ((await this.mode()) === 'over') throw new Error(`the game ended before the answer "${line}"`);
      await this.type(line);
    }
  }
}

module.exports = {skip, skipped, requireTools, serve, launch, Player};

// The command line every test takes: --site DIR --game NUBO_UTF8 --story-tool STORY_TOOL.
function options() {
  const given = {};
  const args = process.argv.slice(2);
  for (let i = 0; i + 1 < args.length; i += 2) given[args[i].replace(/^--/, '')] = args[i + 1];
  return given;
}

// Each ending's id and the whole input that plays it, from the story's tables.
function endingInputs(storyTool) {
  const listing = require('child_process').execFileSync(storyTool, ['inputs'], {encoding: 'utf8'});
  return listing.trim().split('\n').map((line) => {
    const [ending, answers] = line.split(' ');
    return {ending, input: answers.replaceAll('\\n', '\n')};
  });
}

// What the terminal game writes for the same input.
function terminalOutput(game, input) {
  return require('child_process').execFileSync(game, [], {input, encoding: 'utf8'});
}

// The banner's fourth line names the build, and is the one line that differs.
const variantLine = 3;

function withoutVariant(text) {
  const lines = text.split('\n');
  lines[variantLine] = '(variant)';
  return lines.join('\n');
}

// Fails with both texts' first difference when the page did not show what
// the terminal game writes.
function expectSameGame(shown, written, what) {
  const assert = require('assert');
  if (withoutVariant(shown) === withoutVariant(written)) return;
  const a = withoutVariant(shown).split('\n');
  const b = withoutVariant(written).split('\n');
  let line = 0;
  while (line < a.length && a[line] === b[line]) ++line;
  assert.fail(`${what}: the page differs from nubo-utf8 at line ${line + 1}:\n` +
              `  page:     ${JSON.stringify(a[line])}\n  terminal: ${JSON.stringify(b[line])}`);
}

// Runs the named checks one after another, reporting each; fails at the end
// if any failed.
async function runChecks(checks) {
  let failed = 0;
  for (const [name, check] of checks) {
    try {
      await check();
      console.log(`ok   ${name}`);
    } catch (error) {
      failed += 1;
      console.log(`FAIL ${name}\n${error.stack || error}`);
    }
  }
  if (failed > 0) {
    console.log(`${failed} of ${checks.length} failed`);
    process.exitCode = 1;
  }
}

// Opens the site in a fresh browser with the given page settings, hands a
// Player to `body`, and tidies up whatever happens.
async function withGame(given, contextOptions, body) {
  const playwright = requireTools(given.site);
  const server = await serve(given.site);
  const browser = await launch(playwright, contextOptions);
  try {
    const page = await browser.context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    page.on('console', (message) => {
      if (message.type() === 'error') errors.push(message.text());
    });
    const player = new Player(page);
    await body({player, page, server, browser, errors});
  } finally {
    await browser.close();
    await server.close();
  }
}

Object.assign(module.exports, {options, endingInputs, terminalOutput, expectSameGame, runChecks,
                               withGame, variantLine});
