'use strict';
// New builds over old ones, on a host as the README's own one-liner serves
// (python3 -m http.server: Last-Modified and nothing else, from the files'
// mtimes, a week old as an unzipped archive keeps them). Two builds of the
// site, v1 as built and v2 made from it with one word of the story changed,
// on one origin, beside another site and a second copy of the game in a
// folder below. The offline copy is always one whole build; it moves to the
// new build at the visit after the deployment, however short; a failed upload
// of the new module leaves the old build playing; and nothing but the game's
// own older caches, for its own folder, is ever deleted.
const assert = require('assert');
const crypto = require('crypto');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const support = require('./support');

const given = support.options();
const playwright = support.requireTools(given.site);

const sha12 = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex').slice(0, 12);
const day = 24 * 3600 * 1000;

// The word that tells the builds apart, in the game's first screen: in the
// page, which shows it first, and in the module, which writes it again. v1
// has it as the story has it, v2 in capitals. It is the last word of six
// letters or more in the first screen that the module holds once: a word of
// the story's first scene, after the banner.
const words = {};

function firstScreenWord(index, wasm) {
  const screen = index.slice(index.indexOf('<div id="log"'), index.indexOf('<p id="status"'));
  const all = [...screen.matchAll(/>([^<]+)/g)].flatMap(([, text]) => text.match(/[A-Za-z]{6,}/g) || []);
  const word = all.reverse().find((word) => {
    const at = wasm.indexOf(word);
    return at >= 0 && wasm.indexOf(word, at + 1) < 0 && !wasm.includes(word.toUpperCase());
  });
  assert.ok(word, 'no word of the first screen is in the module once');
  return word;
}

// v1 is the site as built; v2 is v1 with the word changed in the page's first
// screen and in the module's data, the module under its new hash, and the
// worker naming them, as a build with that one change to the story gives.
// Each build's files carry the mtimes of its archive: v1's 8 days old, v2's 7.
function makeBuilds(site, into) {
  const v1 = path.join(into, 'v1');
  fs.cpSync(site, v1, {recursive: true});
  const read = (name) => fs.readFileSync(path.join(v1, name));
  const index = read('index.html').toString();
  const moduleName = /nubo\.([0-9a-f]{12})\.wasm/.exec(index);
  const scriptName = /page\.[0-9a-f]{12}\.js/.exec(index)[0];
  const worker = read('sw.js').toString();
  // The worker names the build after its page.
  assert.ok(worker.includes(sha12(index)), 'sw.js does not name its build after index.html');

  const wasm = read(moduleName[0]);
  words.v1 = firstScreenWord(index, wasm);
  words.v2 = words.v1.toUpperCase();
  const newWasm = Buffer.from(wasm);
  newWasm.write(words.v2, wasm.indexOf(words.v1));
  const newHash = sha12(newWasm);
  const inScreen = index.indexOf(`>${words.v1}`) >= 0 ? `>${words.v1}` : words.v1;
  const screenAt = index.indexOf(inScreen, index.indexOf('<div id="log"'));
  const newIndex = (index.slice(0, screenAt) + inScreen.replace(words.v1, words.v2) +
                    index.slice(screenAt + inScreen.length)).replaceAll(moduleName[1], newHash);

  const v2 = path.join(into, 'v2');
  fs.cpSync(v1, v2, {recursive: true});
  fs.rmSync(path.join(v2, moduleName[0]));
  fs.writeFileSync(path.join(v2, `nubo.${newHash}.wasm`), newWasm);
  fs.writeFileSync(path.join(v2, 'index.html'), newIndex);
  fs.writeFileSync(path.join(v2, 'sw.js'),
                   worker.replaceAll(sha12(index), sha12(newIndex)).replaceAll(moduleName[1], newHash));
  const builds = {};
  for (const [name, dir, age] of [['v1', v1, 8 * day], ['v2', v2, 7 * day]]) {
    const when = new Date(Date.now() - age);
    for (const file of fs.readdirSync(dir)) fs.utimesSync(path.join(dir, file), when, when);
    const module = name === 'v1' ? moduleName[0] : `nubo.${newHash}.wasm`;
    builds[name] = {dir, module, page: sha12(name === 'v1' ? index : newIndex),
                    moduleHash: sha12(fs.readFileSync(path.join(dir, module)))};
  }
  builds.script = {name: scriptName, hash: sha12(read(scriptName))};
  return builds;
}

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
};

// One origin on the loopback serving folders at paths, as http.server serves
// one: Content-Type, Content-Length and Last-Modified, and a 304 for an
// If-Modified-Since no older than the file; `asked` lists every path asked
// for, in turn. `deploy` puts a folder at a path
// (the one there before is gone at once), `fail` answers a path with an
// error status, as a half-finished upload does, `cut` serves a path's first
// bytes alone with status 200, as a half-written upload does, and
// `addToPages` has every page end with some markup of the host's, as some
// hosts' do.
function host() {
  const mounts = new Map();
  const failing = new Map();
  const cut = new Map();
  let added = '';
  const asked = [];
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost');
    asked.push(url.pathname);
    if (failing.has(url.pathname)) {
      response.writeHead(failing.get(url.pathname)).end();
      return;
    }
    const at = [...mounts.keys()].filter((prefix) => url.pathname.startsWith(prefix))
        .sort((a, b) => b.length - a.length)[0];
    const rest = at === undefined ? '' : decodeURIComponent(url.pathname.slice(at.length));
    const file = at === undefined || rest.includes('/') ? null : path.join(mounts.get(at), rest || 'index.html');
    if (file === null || !fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    const modified = Math.floor(fs.statSync(file).mtimeMs / 1000) * 1000;
    const since = Date.parse(request.headers['if-modified-since'] || '');
    if (since >= modified) {
      response.writeHead(304).end();
      return;
    }
    let body = fs.readFileSync(file);
    if (cut.has(url.pathname)) body = body.subarray(0, cut.get(url.pathname));
    if (file.endsWith('.html')) body = Buffer.concat([body, Buffer.from(added)]);
    response.writeHead(200, {
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Content-Length': body.length,
      'Last-Modified': new Date(modified).toUTCString(),
    });
    response.end(body);
  });
  const sockets = new Set();
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    url: ((port) => (at) => `http://127.0.0.1:${port}${at}`)(server.address().port),
    asked,
    deploy: (at, dir) => mounts.set(at, dir),
    fail: (at, status) => failing.set(at, status),
    cut: (at, bytes) => cut.set(at, bytes),
    mend: (at) => {
      failing.delete(at);
      cut.delete(at);
    },
    addToPages: (markup) => {
      added = markup;
    },
    close: () => new Promise((done) => {
      for (const socket of sockets) socket.destroy();
      if (server.listening) server.close(done);
      else done();
    }),
  })));
}

// The build a page shows, by the first screen's word (a page and a module of
// two builds show both), or the page's load error.
async function shown(player) {
  const notice = await player.page.evaluate(() => {
    const shown = document.getElementById('notice');
    return shown.hidden ? '' : shown.textContent;
  });
  if (notice.includes('No se ha podido cargar el juego')) return 'the load error';
  const text = await player.text();
  return Object.keys(words).filter((build) => text.includes(words[build])).join(' and ') || 'no game';
}

// Every cache on the origin, as the page at `page` sees them: a cache that
// holds one whole build of the game at a path is named by them ("/copy/
// v1"), any other by its name and what it holds, each file by what it is.
// Each file that any worker here might keep is looked for by its URL, which
// opens no cache: opening one that a worker has just deleted would make it
// again.
async function cachesSeen(page, builds) {
  const files = ['/other/notes'];
  for (const folder of ['/', '/copy/']) {
    for (const name of ['', 'index.html', 'sw.js', builds.script.name, builds.v1.module, builds.v2.module])
      files.push(folder + name);
  }
  const held = await page.evaluate(async (files) => {
    const hash = async (response) =>
      [...new Uint8Array(await crypto.subtle.digest('SHA-256', await response.arrayBuffer()))]
          .map((byte) => byte.toString(16).padStart(2, '0')).join('').slice(0, 12);
    const all = {};
    for (const cacheName of await caches.keys()) {
      all[cacheName] = {};
      for (const file of files) {
        const response = await caches.match(file, {cacheName});
        if (response) all[cacheName][file] = await hash(response);
      }
    }
    return all;
  }, files);
  const what = new Map([[builds.v1.page, 'v1 page'], [builds.v2.page, 'v2 page'], [builds.v1.moduleHash, 'v1 module'],
                        [builds.v2.moduleHash, 'v2 module'], [builds.script.hash, 'script']]);
  return Object.entries(held).map(([name, files]) => {
    const entries = Object.entries(files).map(([file, hash]) => `${file} ${what.get(hash) || hash}`).sort();
    for (const build of ['v1', 'v2']) {
      const at = entries.length === 3 && entries.find((entry) => entry.endsWith(` ${build} page`));
      if (!at) continue;
      const folder = at.split(' ')[0];
      const whole = [`${folder} ${build} page`, `${folder}${builds[build].module} ${build} module`,
                     `${folder}${builds.script.name} script`].sort();
      if (entries.join() === whole.join()) return `${folder} ${build}`;
    }
    return `${name}: ${entries.join(', ') || 'empty'}`;
  }).sort();
}

// Polls `seen` until it gives `wanted`; fails with what it last gave if
// that does not come within the generous bound.
async function until(what, seen, wanted) {
  const deadline = Date.now() + 60000;
  let last;
  for (;;) {
    last = await seen();
    if (JSON.stringify(last) === JSON.stringify(wanted)) return;
    if (Date.now() > deadline) assert.deepStrictEqual(last, wanted, `${what}: never came`);
    await new Promise((resolve) => setTimeout(resolve, 250));
  }
}

// The opening's pauses and "salir" at the first menu, as nubo-utf8 plays
// them, with the build's own word.
const intro = `${support.menuInput(given, 'es', 'room')}salir\n`;
async function playsIntro(player, build) {
  assert.strictEqual(await shown(player), build);
  await player.typeAll(intro);
  assert.strictEqual(await player.mode(), 'over');
  support.expectSameGame(await player.text(),
                         support.terminalOutput(given, 'es', intro).replace(words.v1, words[build]), build);
}

// What a game page's own worker registration does, for the test to watch:
// whether the page asked for an update, and how each new worker ended
// ('activated', or 'redundant' for an install that failed).
function watchUpdates() {
  window.nuboAsked = false;
  window.nuboUpdates = [];
  const update = ServiceWorkerRegistration.prototype.update;
  ServiceWorkerRegistration.prototype.update = function () {
    window.nuboAsked = true;
    return update.call(this);
  };
  navigator.serviceWorker.getRegistration().then((registration) => registration && registration.addEventListener(
      'updatefound', () => {
        const worker = registration.installing;
        worker.addEventListener('statechange', () => {
          if (['activated', 'redundant'].includes(worker.state)) window.nuboUpdates.push(worker.state);
        });
      }));
}

// Another site on the origin, in a tab of its own that stays open (with
// offline data of its own in the first scenario). The test reads the
// origin's caches from there, since a navigation on the origin might make
// the browser check the game's worker for an update by itself.
const otherSite = '<!doctype html><title>Another site</title><p>Another site.</p>';
const notes = 'the other site\'s offline notes';
const notesCache = `other-app-data: /other/notes ${sha12(notes)}`;

const checks = [];
const scenario = (name, body, contextOptions = {}) => checks.push([name, async () => {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'nubo-deploy-'));
  const origin = await host();
  const browser = await support.launch(playwright, contextOptions);
  try {
    const builds = makeBuilds(given.site, work);
    const other = path.join(work, 'other');
    fs.mkdirSync(other);
    fs.writeFileSync(path.join(other, 'index.html'), otherSite);
    origin.deploy('/other/', other);
    const tab = await browser.context.newPage();
    await tab.goto(origin.url('/other/'));
    const errors = [];
    let open = null;
    // A visit opens the game afresh, closing the visit before, and waits
    // for the game to ask (or to show its error); `watching` gives the page
    // watchUpdates.
    const visit = async (at, watching = false) => {
      if (open !== null) await open.close();
      open = await browser.context.newPage();
      open.on('pageerror', (error) => errors.push(error.message));
      if (watching) await open.addInitScript(watchUpdates);
      const player = new support.Player(open);
      await player.open(origin.url(at));
      return {page: open, player};
    };
    // Empties the browser's HTTP cache, as the browser itself may at any time.
    const forget = async () => (await browser.context.newCDPSession(tab)).send('Network.clearBrowserCache');
    // Waits for the origin's caches to be `wanted`.
    const cached = (wanted) => until('the caches', () => cachesSeen(tab, builds), wanted.sort());
    // v1 at /, visited once and kept; then v2 put there.
    const v1ThenV2 = async () => {
      origin.deploy('/', builds.v1.dir);
      await visit('/');
      await cached(['/ v1']);
      origin.deploy('/', builds.v2.dir);
    };
    // With the host gone and the HTTP cache empty, the game at `at` plays `build`.
    const playsOffline = async (at, build) => {
      await origin.close();
      await forget();
      await playsIntro((await visit(at)).player, build);
    };
    await body({builds, origin, visit, forget, cached, tab, work, v1ThenV2, playsOffline});
    assert.deepStrictEqual(errors, [], 'errors in the page');
  } finally {
    await browser.close();
    await origin.close();
    fs.rmSync(work, {recursive: true, force: true});
  }
}]);

scenario('another site\'s cache and a copy of the game under another path outlive the game\'s visits and ' +
         'its new build, which cleans up only its own older caches',
         async ({builds, origin, visit, cached, tab, playsOffline}) => {
  origin.deploy('/', builds.v1.dir);
  origin.deploy('/copy/', builds.v1.dir);
  // The other site's offline data, and caches as the game's first worker
  // named them, one for / and one for /copy/.
  await tab.evaluate(async (notes) => {
    await (await caches.open('other-app-data')).put('/other/notes', new Response(notes));
    for (const [name, at] of [['nubolandia-000000000000', '/'], ['nubolandia-111111111111', '/copy/']])
      await (await caches.open(name)).put(at, await fetch(at));
  }, notes);
  await visit('/');
  await cached([notesCache, '/ v1', 'nubolandia-111111111111: /copy/ v1 page']);
  await visit('/copy/');
  await cached([notesCache, '/ v1', '/copy/ v1']);
  origin.deploy('/', builds.v2.dir);
  await visit('/');
  await cached([notesCache, '/ v2', '/copy/ v1']);
  await playsOffline('/copy/', 'v1');
  await playsIntro((await visit('/')).player, 'v2');
});

// The browser's HTTP cache keeps v1's page from the first visit, fresh for
// most of a day (a tenth of its age, by the heuristic for a Last-Modified
// and nothing else), and is emptied only before the visits offline.
scenario('a new build is kept whole, past the HTTP cache, and plays from the next visit on, online and offline',
         async ({visit, cached, v1ThenV2, playsOffline}) => {
  await v1ThenV2();
  await playsIntro((await visit('/')).player, 'v1');
  await cached(['/ v2']);
  await playsIntro((await visit('/')).player, 'v2');
  await playsOffline('/', 'v2');
});

// A rollback to v1, whose files are older than v2's: a host that sends only
// Last-Modified says v1's worker is not modified since v2's, yet it is the
// build now served.
scenario('a rollback to an older build, with its own older file dates, reaches returning players',
         async ({builds, origin, visit, cached, v1ThenV2, playsOffline}) => {
  await v1ThenV2();
  await visit('/');
  await cached(['/ v2']);
  origin.deploy('/', builds.v1.dir);
  await visit('/');
  await cached(['/ v1']);
  await playsIntro((await visit('/')).player, 'v1');
  await playsOffline('/', 'v1');
});

// The visit lasts until the page has asked for a new build and the host has
// been asked for the worker, and not a moment longer: the update goes on
// without the page. (A page closed before its request has left may lose it.)
scenario('a visit that ends as soon as the page has asked for a new build moves the offline copy to it',
         async ({origin, visit, cached, v1ThenV2, playsOffline}) => {
  await v1ThenV2();
  const before = origin.asked.length;
  const {page} = await visit('/', true);
  await page.waitForFunction(() => window.nuboAsked, null, {timeout: 30000})
      .catch(() => assert.fail('the page did not ask for an update after it loaded'));
  await until('the request for the worker', () => origin.asked.slice(before).includes('/sw.js'), true);
  await page.close();
  await cached(['/ v2']);
  await playsOffline('/', 'v2');
});

// Each failed upload of v2 over v1, the HTTP cache emptied before each
// visit; then the upload is finished.
const failedUploads = [
  {name: 'a 404 for the new module', upload: (origin, builds) => origin.fail(`/${builds.v2.module}`, 404)},
  {name: 'a 500 for the new module', upload: (origin, builds) => origin.fail(`/${builds.v2.module}`, 500)},
  {name: 'the new worker and module, and the old page still', upload: (origin, builds, work) => {
    const half = path.join(work, 'half');
    fs.cpSync(builds.v2.dir, half, {recursive: true, preserveTimestamps: true});
    for (const name of ['index.html', builds.v1.module])
      fs.cpSync(path.join(builds.v1.dir, name), path.join(half, name), {preserveTimestamps: true});
    origin.deploy('/', half);
  }},
];
for (const {name, upload} of failedUploads) {
  scenario(`${name}: the old build plays, the failed install leaves no cache, and the finished upload installs`,
           async ({builds, origin, visit, forget, cached, work, v1ThenV2, playsOffline}) => {
    await v1ThenV2();
    upload(origin, builds, work);
    await forget();
    const {page, player} = await visit('/', true);
    assert.strictEqual(await shown(player), 'v1');
    await page.waitForFunction(() => window.nuboUpdates.length > 0, null, {timeout: 60000});
    assert.deepStrictEqual(await page.evaluate(() => window.nuboUpdates), ['redundant'],
                           'the failed build was installed');
    await cached(['/ v1']);
    await playsIntro(player, 'v1');
    origin.mend(`/${builds.v2.module}`);
    origin.deploy('/', builds.v2.dir);
    await forget();
    await playsIntro((await visit('/')).player, 'v1');
    await cached(['/ v2']);
    await playsOffline('/', 'v2');
  });
}

scenario('a host that adds to every page still has the game kept for offline play',
         async ({builds, origin, visit, playsOffline}) => {
  origin.deploy('/', builds.v1.dir);
  origin.addToPages('<!-- served by a host that signs its pages -->\n');
  const {page} = await visit('/');
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {timeout: 60000});
  await playsOffline('/', 'v1');
});

scenario('"Jugar otra vez" after a failed load loads the game afresh', async ({builds, origin, visit}) => {
  origin.deploy('/', builds.v1.dir);
  origin.fail(`/${builds.v1.module}`, 500);
  const {player} = await visit('/');
  assert.strictEqual(await shown(player), 'the load error');
  origin.mend(`/${builds.v1.module}`);
  // The player, who has done nothing yet, clicks the button: nothing has the
  // focus for a key to press it.
  await player.press((page) => page.click('#send'));
  await playsIntro(player, 'v1');
});

// A first visit while the module is half uploaded: the page's first request
// leaves the broken copy in the HTTP cache, fresh for most of a day by the
// heuristic for its Last-Modified. The player tries again once the upload is
// finished, in the same visit or at the next, with or without a worker.
const againAfterTheFix = [
  ['"Jugar otra vez"', async (player) => {
    await player.press((page) => page.click('#send'));
    return player;
  }],
  ['the next visit', async (player, visit) => (await visit('/')).player],
];
for (const [again, tryAgain] of againAfterTheFix) {
  for (const workers of ['allow', 'block']) {
    scenario(`a first visit to a half-uploaded module plays at ${again} once the upload is finished, ` +
             `service workers ${workers === 'allow' ? 'allowed' : 'blocked'}`, async ({builds, origin, visit}) => {
      origin.deploy('/', builds.v1.dir);
      origin.cut(`/${builds.v1.module}`, 20000);
      const {player} = await visit('/');
      assert.strictEqual(await shown(player), 'the load error');
      origin.mend(`/${builds.v1.module}`);
      await playsIntro(await tryAgain(player, visit), 'v1');
    }, {serviceWorkers: workers});
  }
}

support.runChecks(checks).catch((error) => {
  console.log(error.stack);
  process.exitCode = 1;
});
