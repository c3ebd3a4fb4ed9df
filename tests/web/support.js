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

// A static host for the site on a free loopback port; it remembers every path
// asked of it.
function serve(site) {
  const asked = [];
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost');
    asked.push(url.pathname);
    const name = url.pathname === '/' ? 'index.html' : decodeURIComponent(url.pathname.slice(1));
    const file = path.join(site, name);
    if (!file.startsWith(site + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
    response.end(fs.readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => {
    const sockets = new Set();
    server.on('connection', (socket) => {
      sockets.add(socket);
      socket.on('close', () => sockets.delete(socket));
    });
    resolve({
      url: `http://127.0.0.1:${server.address().port}/`,
      asked,
      close: () => new Promise((done) => {
        for (const socket of sockets) socket.destroy();
        server.close(done);
      }),
    });
  }));
}

async function launch(playwright) {
  const profile = fs.mkdtempSync(path.join(require('os').tmpdir(), 'nubo-chromium-'));
  const context = await playwright.chromium.launchPersistentContext(profile, {
    executablePath: chromium,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  const close = async () => {
    await context.close();
    fs.rmSync(profile, {recursive: true, force: true});
  };
  return {context, close};
}

// The player at the page: waits for the game to ask, reads what it wrote.
class Player {
  constructor(page) {
    this.page = page;
    this.asks = 0;
  }

  async open(url) {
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
    this.asks = Number(await this.page.evaluate(() => document.body.dataset.asks));
    return handle.jsonValue();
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
