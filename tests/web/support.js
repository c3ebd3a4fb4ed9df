'use strict';
// What every test of the web page needs: the site served on the loopback, a
// headless Chromium, a player who types into the page and reads it, and the
// games planned from the story tool, as the C++ tests plan them.
const childProcess = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const http = require('http');
const path = require('path');
const {parseArgs} = require('util');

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

// The command line every test and benchmark takes:
//   --site DIR --game LANGUAGE=TERMINAL_GAME ... --story-tool STORY_TOOL
// and whatever else `extra` declares (util.parseArgs' options). The first
// game's language is the site's own, at its top; each other is in a folder
// named by its language.
function options(extra = {}) {
  const {values} = parseArgs({options: {
    site: {type: 'string'},
    game: {type: 'string', multiple: true, default: []},
    'story-tool': {type: 'string'},
    ...extra,
  }});
  values.languages = values.game.map((named) => named.split('=')[0]);
  values.games = Object.fromEntries(values.game.map((named) => named.split(/=(.*)/s).slice(0, 2)));
  return values;
}

// Where a language's page is, on a server of the site.
function pageUrl(given, server, language) {
  return language === given.languages[0] ? server.url : `${server.url}${language}/`;
}

// A view of a language's story, from its tables (story_tool's modes).
function storyView(given, language, ...mode) {
  return childProcess.execFileSync(given['story-tool'], ['--story', language, ...mode], {encoding: 'utf8'});
}

// Each ending's id and the whole input that plays it.
function endingInputs(given, language) {
  return storyView(given, language, 'inputs').trim().split('\n').map((line) => {
    const [ending, answers] = line.split(' ');
    return {ending, input: answers.replaceAll('\\n', '\n')};
  });
}

// The input that brings a fresh game to the menu of scene `id`.
function menuInput(given, language, id) {
  return storyView(given, language, 'menu', id).trim().split(' ')[1].replaceAll('\\n', '\n');
}

// What the language's terminal game writes for the same input.
function terminalOutput(given, language, input) {
  return childProcess.execFileSync(given.games[language], [], {input, encoding: 'utf8'});
}

// The lines of the page and of the terminal game may differ only in the
// banner's line that describes the build, which says that it is a page.
function variantLine(shown, written) {
  const a = shown.split('\n');
  const b = written.split('\n');
  return a.findIndex((line, at) => line !== b[at] && /^varian[a-z]* \[/.test(line));
}

// A game after the page's first starts at its first page: the terminal's
// banner, the lines up to the page's first, is not the page's.
function withoutBanner(shown, written) {
  const own = shown.split('\n');
  const blanks = own.findIndex((line) => line !== '');
  const lines = written.split('\n');
  const banner = lines.findIndex((line) => /^varian[a-z]* \[/.test(line));
  if (own.some((line) => /^varian[a-z]* \[/.test(line)) || banner < 0) return written;
  const start = lines.findIndex((line, at) => at > banner && line === own[blanks]) - blanks;
  return start <= banner || start > banner + 8 ? written : lines.slice(start).join('\n');
}

// Fails with both texts' first difference when the page did not show what
// the terminal game writes.
function expectSameGame(shown, terminal, what) {
  const assert = require('assert');
  const written = withoutBanner(shown, terminal);
  const variant = variantLine(shown, written);
  const masked = (text) => text.split('\n').map((line, at) => (at === variant ? '(variant)' : line));
  const a = masked(shown);
  const b = masked(written);
  if (a.join('\n') === b.join('\n')) return;
  let line = 0;
  while (line < a.length && a[line] === b[line]) ++line;
  assert.fail(`${what}: the page differs from the terminal game at line ${line + 1}:\n` +
              `  page:     ${JSON.stringify(a[line])}\n  terminal: ${JSON.stringify(b[line])}`);
}

// The page's text at a prompt, against the terminal game's for the same
// input: where the input ends at a prompt, or with the ending's last line,
// the terminal game ends the line, and the page, still waiting, has not.
function expectSameScreen(shown, written, what) {
  const ended = written.endsWith('>\n') || written.endsWith('\n\n');
  expectSameGame(shown, ended ? written.slice(0, -1) : written, what);
}

// The page takes no press made within 300 ms of a new screen (a double
// click's second click): a test's pointer waits longer than that first.
// Chromium counts two taps at one spot as a double tap up to some 450 ms
// apart, and a test's finger waits longer than that.
const settle = 350;
const tapSettle = 700;

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.svg': 'image/svg+xml', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png', '.xml': 'application/xml', '.iFiction': 'application/xml',
};

// A static host for the site on a free loopback port, with the cache headers
// the README asks of a host, and an ETag for each file, as static hosts give;
// it remembers every path asked of it and counts the bytes it sends, in all
// and for each response (`responses`: its path, status and bytes, headers
// included). With
// `compress` ('br' or 'gzip') it compresses every file at that codec's
// highest level, as a static host serving precompressed files does: each file
// is compressed once, before the first request, so that no request waits for
// the compressor.
function serve(site, compress = null) {
  const asked = [];
  const responses = [];
  let sent = 0;
  const compressed = new Map();
  const zlib = require('zlib');
  const codecs = {
    br: (bytes) => zlib.brotliCompressSync(bytes, {params: {[zlib.constants.BROTLI_PARAM_QUALITY]: 11}}),
    gzip: (bytes) => zlib.gzipSync(bytes, {level: 9}),
  };
  const fileFor = (pathname) => {
    const name = decodeURIComponent(pathname.slice(1));
    const file = path.join(site, name.endsWith('/') || name === '' ? `${name}index.html` : name);
    return file.startsWith(site + path.sep) && fs.existsSync(file) && fs.statSync(file).isFile() ? file : null;
  };
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost');
    asked.push(url.pathname);
    // Requests on one connection follow each other, so what the connection
    // sent from here to the response's end is this response's.
    const socket = request.socket;
    const before = socket.bytesWritten;
    response.on('finish', () => responses.push({path: url.pathname, status: response.statusCode,
                                                 bytes: socket.bytesWritten - before}));
    const file = fileFor(url.pathname);
    if (file === null) {
      response.writeHead(404).end();
      return;
    }
    let body = fs.readFileSync(file);
    const headers = {
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': /\.[0-9a-f]{12}\./.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
      'ETag': `"${crypto.createHash('sha256').update(body).digest('base64url').slice(0, 16)}"`,
    };
    // A copy the browser has already is not sent again.
    if (request.headers['if-none-match'] === headers.ETag) {
      response.writeHead(304, headers).end();
      return;
    }
    if (compress && (request.headers['accept-encoding'] || '').includes(compress)) {
      if (!compressed.has(file)) compressed.set(file, codecs[compress](body));
      body = compressed.get(file);
      headers['Content-Encoding'] = compress;
    }
    response.writeHead(200, headers);
    response.end(body);
  });
  if (compress) {
    const walk = (folder) => {
      for (const name of fs.readdirSync(folder)) {
        const file = path.join(folder, name);
        if (fs.statSync(file).isDirectory()) walk(file);
        else compressed.set(file, codecs[compress](fs.readFileSync(file)));
      }
    };
    walk(site);
  }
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
      responses,
      sent: () => [...sockets].reduce((total, socket) => total + socket.bytesWritten, sent),
      close: () => new Promise((done) => {
        for (const socket of sockets) socket.destroy();
        server.close(done);
      }),
    });
  }));
}

// How Debian's Chromium starts headless here, for every test and benchmark:
// nothing of its own on the network, and, as root only, no sandbox, without
// which it does not start as root.
function chromiumFlags() {
  return ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
          '--disable-background-networking', '--disable-component-update', '--disable-sync',
          ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])];
}

// Debian's Chromium with a fresh profile of its own (Playwright makes one for
// every launch).
async function launch(playwright, contextOptions = {}) {
  const browser = await playwright.chromium.launch({
    executablePath: chromium,
    headless: true,
    args: chromiumFlags().filter((flag) => flag !== '--headless'),
  });
  const context = await browser.newContext(contextOptions);
  return {context, close: () => browser.close()};
}

// The game's own text in a page or a frame: everything but the echoed
// answers, each "@" word as the game writes it.
function gameText(frame) {
  return frame.evaluate(() => {
    const copy = document.getElementById('log').cloneNode(true);
    for (const other of copy.querySelectorAll('.echo, .forms > :not(.as-written)')) other.remove();
    return copy.textContent;
  });
}

// Where the page leaves the start of what the game wrote last, evaluated in
// the page: faults, if any. The start (the answer's echo, or a fresh game's
// first part) is on the screen; and the form's tools are at the foot of a
// scrolled screen, unless that start is at its top, the new text being
// taller than what is left above the form.
function startFaults() {
  const echoes = document.querySelectorAll('#log .echo');
  const start = echoes.length > 0 ? echoes[echoes.length - 1].parentElement : document.getElementById('log').firstElementChild;
  const top = start.getBoundingClientRect().top;
  const tools = document.getElementById('tools').getBoundingClientRect().bottom;
  const faults = [];
  // Within 2 px: a layout in half pixels rounds either way.
  if (top < -2 || top > window.innerHeight) faults.push(`the new text starts at ${top} px on a ${window.innerHeight} px screen`);
  else if (window.scrollY > 0 && Math.abs(tools - window.innerHeight) > 2 && Math.abs(top) > 2)
    faults.push(`the tools end at ${tools} px, the new text starts at ${top} px on a ${window.innerHeight} px screen`);
  return faults;
}

// The player at the page: waits for the game to ask, reads what it wrote.
class Player {
  constructor(page) {
    this.page = page;
    this.asks = 0;
  }

  async open(url) {
    this.asks = 0;  // a page load starts its count afresh
    this.acted = false;  // and nothing takes the focus before the player acts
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
    if (this.acted && !['answer', 'send'].includes(focused)) throw new Error(`the focus is lost: on ${focused}`);
    return handle.jsonValue();
  }

  // At the ending, or after the end: the offer to play again, taken by
  // keyboard.
  async playAgain() {
    if (!['ending', 'over'].includes(await this.mode())) throw new Error('the game has not ended');
    await this.page.keyboard.press('Enter');
    return this.waitForGame();
  }

  mode() {
    return this.page.evaluate(() => document.body.dataset.mode);
  }

  // The game's own text on screen: everything but the echoed answers, each
  // "@" word as the game writes it.
  text() {
    return gameText(this.page);
  }

  // Types one line of input key by key and presses Enter.
  async type(line) {
    this.acted = true;
    if (line !== '') {
      await this.page.focus('#answer');
      await this.page.keyboard.type(line);
    }
    await this.page.keyboard.press('Enter');
    return this.waitForGame();
  }

  // Clicks or taps (`how`, given the page) once the screen has settled, and
  // waits for the game.
  async press(how, wait = settle) {
    this.acted = true;
    await this.page.waitForTimeout(wait);
    await how(this.page);
    return this.waitForGame();
  }

  // The answers the page has sent, as it echoes them.
  echoes() {
    return this.page.evaluate(() => [...document.querySelectorAll('#log .echo')].map((echo) => echo.textContent));
  }

  // Takes back the last choice, by the page's undo, from the keyboard.
  async undo() {
    this.acted = true;
    await this.page.focus('#undo');
    await this.page.keyboard.press('Enter');
    return this.waitForGame();
  }

  // Types every line of `input` ("\n" ends each) while the game goes on.
  // The page sends no line at the ending, where the terminal game takes its
  // last: there it offers a fresh game, and the input's last empty line is
  // left untyped.
  async typeAll(input) {
    const lines = input.split('\n');
    lines.pop();
    for (const [at, line] of lines.entries()) {
      const mode = await this.mode();
      if (mode === 'ending' && at === lines.length - 1 && line === '') return;
      if (mode === 'over' || mode === 'ending') throw new Error(`the game ended before the answer "${line}"`);
      await this.type(line);
    }
  }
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
// Player and the rest to `body`, and tidies up whatever happens.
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

// The frame of every browser test: the page in a fresh browser, the checks
// that `checksFor` lists, then one that nothing went wrong in the page.
function main(contextOptions, checksFor) {
  const given = options();
  withGame(given, contextOptions, async (frame) => {
    const checks = await checksFor({...frame, given});
    checks.push(['nothing went wrong in the page', () => require('assert').deepStrictEqual(frame.errors, [])]);
    await runChecks(checks);
  }).catch((error) => {
    console.log(error.stack);
    process.exitCode = 1;
  });
}

module.exports = {skip, skipped, requireTools, options, pageUrl, storyView, endingInputs, menuInput,
                  terminalOutput, gameText, startFaults, expectSameGame, expectSameScreen, settle, tapSettle, serve, chromiumFlags, launch,
                  Player, runChecks, withGame, main};
