'use strict';
// The web page's figures, each a ratio to a baseline measured in the same
// browser run, so that the machine's load falls on both:
//   node bench.js --site DIR --game LANGUAGE=GAME ... --story-tool STORY_TOOL [--runs N]
//                 [--figures transfer,text,answers,heap,paste,undo,long,memory]
// The first four are ratios to a peer page on a well-known story runtime
// (ink_page.js), played in the same run.
// Each figure is given as its median over the runs, with the minimum and the
// maximum. None is a pass or a fail: bench/web/run prints them for the README.
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const support = require('./support');
const {makeInkSite} = require('./ink_page');

const given = support.options({runs: {type: 'string'}, figures: {type: 'string'}});
const runs = Number(given.runs || 7);
const playwright = support.requireTools(given.site);

function spread(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return {median: sorted[Math.floor(sorted.length / 2)], min: sorted[0], max: sorted[sorted.length - 1]};
}

function show(name, values, digits = 3) {
  const {median, min, max} = spread(values);
  console.log(`${name}: ${median.toFixed(digits)} (min ${min.toFixed(digits)}, max ${max.toFixed(digits)}, ${values.length} runs)`);
}

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil(p * sorted.length) - 1)];
}

// A page of one line of text: the floor for getting text on screen.
const emptyPage = '<!doctype html><html lang="es"><meta charset="utf-8"><title>-</title><p>NUBO</p></html>';

// Records, in the page, when a text first shows: the frame after it is in the
// document. Installed before any of the page's own scripts run.
function watchForText() {
  window.nuboShown = new Promise((resolve) => {
    const seen = () => document.body && document.body.textContent.includes('NUBO');
    const done = () => requestAnimationFrame(() => resolve(performance.now()));
    if (seen()) return done();
    const observer = new MutationObserver(() => {
      if (seen()) {
        observer.disconnect();
        done();
      }
    });
    observer.observe(document, {childList: true, subtree: true, characterData: true});
  });
}

// The site served on the loopback with one page of the bench's beside it, in
// a copy that goes when the server closes.
async function serveWith(site, name, html, codec) {
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'nubo-site-'));
  fs.cpSync(site, copy, {recursive: true});
  fs.writeFileSync(path.join(copy, name), html);
  const server = await support.serve(copy, codec);
  return {...server, close: async () => {
    await server.close();
    fs.rmSync(copy, {recursive: true, force: true});
  }};
}

// The ink page's site, built afresh for this run.
let inkSite = null;
function peerSite() {
  if (inkSite === null) {
    inkSite = fs.mkdtempSync(path.join(os.tmpdir(), 'nubo-ink-'));
    makeInkSite(given, inkSite);
    process.on('exit', () => fs.rmSync(inkSite, {recursive: true, force: true}));
  }
  return inkSite;
}

// The two pages of each figure, ours first: where each is served from, and
// when its first visit is over (ours: once its worker holds the game for
// offline play; the ink page keeps nothing).
const pages = [
  {name: 'ours', site: () => given.site, settled: async (page) => {
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  }},
  {name: 'ink', site: peerSite, settled: (page) => page.waitForLoadState('networkidle')},
];

function showRatio(name, ours, ink, digits = 3) {
  show(name, ours.map((value, run) => value / ink[run]), digits);
}

// The bytes of a first visit to a language's page: each body the host
// sends, gzip -6 as a host compressing on the fly sends it, headers left
// out.
async function firstVisitBytes(language, {site, settled}) {
  const server = await support.serve(site());
  const browser = await support.launch(playwright);
  const page = await browser.context.newPage();
  await new support.Player(page).open(support.pageUrl(given, server, language));
  await settled(page);
  await browser.close();
  await server.close();
  const bodies = server.responses.filter(({status}) => status === 200).map(({path: asked}) => {
    const name = decodeURIComponent(asked.slice(1));
    const file = path.join(site(), name === '' || name.endsWith('/') ? `${name}index.html` : name);
    return {asked, bytes: zlib.gzipSync(fs.readFileSync(file), {level: 6}).length};
  });
  return {bytes: bodies.reduce((total, {bytes}) => total + bytes, 0), bodies};
}

async function transfer(language) {
  const figures = {ours: [], ink: []};
  for (let run = 0; run < Math.min(runs, 3); ++run) {
    for (const peer of pages) {
      const {bytes, bodies} = await firstVisitBytes(language, peer);
      figures[peer.name].push(bytes);
      if (run === 0) {
        console.log(`  ${language} first visit, ${peer.name}: ${bytes} bytes, gzip -6, in ${bodies.length} requests ` +
                    `(${bodies.map(({asked, bytes}) => `${asked} ${bytes}`).join(', ')})`);
      }
    }
  }
  showRatio(`${language}: first visit's bytes (gzip -6, bodies) / the ink page's`, figures.ours, figures.ink);
  return figures.ours;
}

// The single-file edition's bytes (gzip -6) against the served site's first
// visit, where the build makes one.
function singleFile(language, served) {
  const folder = language === given.languages[0] ? given.site : path.join(given.site, language);
  const file = fs.readdirSync(folder).find((name) => /\.html$/.test(name) && name !== 'index.html');
  if (file === undefined) {
    console.log(`${language}: no single-file edition in the site`);
    return;
  }
  const bytes = zlib.gzipSync(fs.readFileSync(path.join(folder, file)), {level: 6}).length;
  show(`${language}: single-file edition ${file} (gzip -6) / the served site's first visit`,
       served.map((each) => bytes / each));
}

// Navigation to the first text on screen, for our page, the ink page and a
// page of one line: each a first visit, nothing cached.
async function firstText(language) {
  const server = await serveWith(given.site, 'empty.html', emptyPage);
  const ink = await support.serve(peerSite());
  const browser = await support.launch(playwright);
  await browser.context.addInitScript(watchForText);
  await browser.context.route('**/sw.js', (route) => route.abort());
  const times = {empty: [], ours: [], ink: []};
  // The first round warms the browser up, and counts for nothing.
  for (let run = -1; run < runs; ++run) {
    const urls = [['empty', `${server.url}empty.html`], ['ours', support.pageUrl(given, server, language)],
                  ['ink', support.pageUrl(given, ink, language)]];
    // Each page takes its turn first, which a new tab's start-up may slow.
    const turn = (run + 3) % urls.length;
    for (const [name, url] of [...urls.slice(turn), ...urls.slice(0, turn)]) {
      const page = await browser.context.newPage();
      const cdp = await browser.context.newCDPSession(page);
      await cdp.send('Network.setCacheDisabled', {cacheDisabled: true});
      await page.goto(url);
      const shown = await page.evaluate(() => window.nuboShown);
      if (run >= 0) times[name].push(shown);
      await page.close();
    }
    if (run === 0) {
      console.log(`  ${language}: first text, a one-line page ${times.empty[0].toFixed(0)} ms, ` +
                  `ours ${times.ours[0].toFixed(0)} ms, the ink page's ${times.ink[0].toFixed(0)} ms`);
    }
  }
  await browser.close();
  await server.close();
  await ink.close();
  showRatio(`${language}: navigation to the first text on screen / the ink page's`, times.ours, times.ink);
  showRatio(`${language}: navigation to the first text on screen / a one-line page's`, times.ours, times.empty);
}

// In the page: from each Enter (its keydown's time, when the key reached the
// browser, taken by a listener on the window before any of the page's own)
// to the last change of the log that the answer brings (`work`), and to the
// end of the frame after that change, laid out and painted (`frame`). An answer's figures are taken when the
// next Enter comes, or when the bench asks (nuboAnswers()).
function watchLog() {
  const taken = [];
  let current = null;
  const close = () => {
    if (current !== null && current.last !== null) {
      taken.push({work: current.last - current.start, frame: current.frame - current.start,
                  drawn: current.frame - current.drawing});
    }
    current = null;
  };
  window.addEventListener('keydown', (event) => {
    if (event.key !== 'Enter' || event.repeat) return;
    close();
    current = {start: event.timeStamp, last: null, frame: null};
  }, true);
  document.addEventListener('DOMContentLoaded', () => {
    new MutationObserver(() => {
      if (current === null) return;
      const answer = current;
      const at = performance.now();
      answer.last = at;
      answer.frame = null;
      // The frame's own work (style, layout, paint) follows its animation
      // callbacks: a message posted from one is taken once it is done.
      requestAnimationFrame(() => {
        answer.drawing = performance.now();
        const painted = new MessageChannel();
        painted.port1.onmessage = () => {
          if (answer.last === at) answer.frame = performance.now();
        };
        painted.port2.postMessage(null);
      });
    }).observe(document.getElementById('log'), {childList: true, subtree: true, characterData: true,
                                                 attributes: true});
  });
  // Once the frame after the last change has come.
  window.nuboAnswers = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(() => {
    close();
    resolve(taken.splice(0));
  })));
}

// A fresh game after an ending: the ink page's story ends at its ending's
// last choice, and starts afresh at the Enter after that.
async function playAgain(player) {
  await player.playAgain();
  if ((await player.mode()) === 'over') await player.playAgain();
}

// Every walkthrough of each language, in our page and in the ink page, one
// walkthrough in one then the same in the other, each page in a tab of its
// own in one browser, so that the machine's load falls on both.
async function perAnswer() {
  const figures = {};
  for (const language of given.languages) {
    for (const figure of ['p50', 'p95']) figures[`${language} ${figure}`] = {ours: [], ink: [], floor: []};
  }
  for (let run = 0; run < Math.min(runs, 3); ++run) {
    const servers = {ours: await serveWith(given.site, 'floor.html', floorPage), ink: await support.serve(peerSite())};
    const browser = await support.launch(playwright, {viewport: {width: 1280, height: 800}});
    await browser.context.addInitScript(watchLog);
    const tabs = {};
    for (const {name} of pages) tabs[name] = new support.Player(await browser.context.newPage());
    for (const language of given.languages) {
      const all = {ours: [], ink: []};
      for (const name of Object.keys(tabs)) await tabs[name].open(support.pageUrl(given, servers[name], language));
      for (const [index, {input}] of support.endingInputs(given, language).entries()) {
        for (const [name, player] of Object.entries(tabs)) {
          await player.page.bringToFront();
          if (index > 0) await playAgain(player);
          await player.page.evaluate(() => window.nuboAnswers());
          await player.typeAll(input).catch((error) => {
            throw new Error(`${name}, ${language}, walkthrough ${index + 1}: ${error.message}`);
          });
          all[name].push(...(await player.page.evaluate(() => window.nuboAnswers())));
        }
      }
      for (const name of Object.keys(tabs)) {
        const work = all[name].map((answer) => answer.work);
        const frame = all[name].map((answer) => answer.frame);
        const drawn = all[name].map((answer) => answer.drawn).filter((time) => !Number.isNaN(time));
        figures[`${language} p50`][name].push(percentile(frame, 0.5));
        figures[`${language} p95`][name].push(percentile(frame, 0.95));
        if (run === 0) {
          console.log(`  ${language}, ${name}: Enter to the log settled and painted over ${frame.length} answers: ` +
                      `p50 ${percentile(frame, 0.5).toFixed(1)} ms, p95 ${percentile(frame, 0.95).toFixed(1)} ms ` +
                      `(to the last change, p50 ${percentile(work, 0.5).toFixed(1)}, p95 ${percentile(work, 0.95).toFixed(1)} ms; ` +
                      `the frame's own work, p50 ${percentile(drawn, 0.5).toFixed(1)}, ` +
                      `p95 ${percentile(drawn, 0.95).toFixed(1)} ms)`);
        }
      }
      // The same answers typed into a page that does nothing with one but
      // show that it came, on one line of its log: what the wait for the
      // frame costs, whatever the page does.
      const floor = tabs.ours;
      await floor.page.bringToFront();
      await floor.page.goto(`${servers.ours.url}floor.html`);
      floor.asks = 0;
      await floor.page.evaluate(() => window.nuboAnswers());
      for (const {input} of support.endingInputs(given, language)) await floor.typeAll(input);
      const frame = (await floor.page.evaluate(() => window.nuboAnswers())).map((answer) => answer.frame);
      for (const figure of ['p50', 'p95']) figures[`${language} ${figure}`].floor.push(percentile(frame, figure === 'p50' ? 0.5 : 0.95));
      if (run === 0) {
        console.log(`  ${language}, a page that only shows that an answer came: p50 ${percentile(frame, 0.5).toFixed(1)} ms, ` +
                    `p95 ${percentile(frame, 0.95).toFixed(1)} ms`);
      }
    }
    await browser.close();
    await servers.ours.close();
    await servers.ink.close();
  }
  for (const language of given.languages) {
    for (const figure of ['p50', 'p95']) {
      const {ours, ink, floor} = figures[`${language} ${figure}`];
      showRatio(`${language}: Enter to the log settled and painted, ${figure} / the ink page's`, ours, ink);
      showRatio(`${language}: the same, for a page that only shows that an answer came / the ink page's`, floor, ink);
    }
  }
}

// The page's memory after every walkthrough of a language, played in one
// visit: the JS heap, the DOM's own heap and the buffers behind both, after
// a full collection, and the game's own memory, which the browser counts
// apart from the buffers.
async function heapAfterWalkthroughs(language) {
  const figures = {ours: [], ink: []};
  for (let run = 0; run < Math.min(runs, 3); ++run) {
    for (const {name, site} of pages) {
      const server = await support.serve(site());
      const browser = await support.launch(playwright);
      await browser.context.addInitScript(watchGameMemory);
      const page = await browser.context.newPage();
      const cdp = await browser.context.newCDPSession(page);
      const player = new support.Player(page);
      await player.open(support.pageUrl(given, server, language));
      for (const [index, {input}] of support.endingInputs(given, language).entries()) {
        if (index > 0) await playAgain(player);
        await player.typeAll(input);
      }
      await cdp.send('HeapProfiler.collectGarbage');
      const heap = await cdp.send('Runtime.getHeapUsage');
      const game = await page.evaluate(() => (window.nuboGameMemory ? window.nuboGameMemory.buffer.byteLength : 0));
      const bytes = heap.usedSize + heap.embedderHeapUsedSize + heap.backingStorageSize + game;
      figures[name].push(bytes);
      if (run === 0) {
        console.log(`  ${language}, ${name}: after every walkthrough, JS ${heap.usedSize} + DOM ` +
                    `${heap.embedderHeapUsedSize} + buffers ${heap.backingStorageSize} + the game's ${game} = ${bytes} bytes`);
      }
      await browser.close();
      await server.close();
    }
  }
  showRatio(`${language}: memory (JS + DOM + buffers) after every walkthrough / the ink page's`, figures.ours, figures.ink);
}

function frameInterval() {
  return new Promise((resolve) => {
    const stamps = [];
    const step = (time) => {
      stamps.push(time);
      if (stamps.length < 121) requestAnimationFrame(step);
      else {
        const gaps = stamps.slice(1).map((t, i) => t - stamps[i]).sort((a, b) => a - b);
        resolve(gaps[Math.floor(gaps.length / 2)]);
      }
    };
    requestAnimationFrame(step);
  });
}

// In the page: from each Enter to the moment the page has shown what comes of
// it, the next prompt laid out (the page's own work, for the figures of one
// page alone below).
function watchAnswers() {
  window.nuboLatencies = [];
  let pressed = null;
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Enter') pressed = event.timeStamp;
  }, true);
  new MutationObserver(() => {
    if (pressed === null || document.body.dataset.mode === 'busy') return;
    const start = pressed;
    pressed = null;
    const work = performance.now() - start;
    requestAnimationFrame((frame) => window.nuboLatencies.push({work, frame: frame - start}));
  }).observe(document, {attributes: true, subtree: true, attributeFilter: ['data-asks', 'data-mode']});
}

// A browser with the answers watched, on the site: `body` plays, and gives
// back figures computed from the latencies and the frame interval.
async function watched(body, serve = () => support.serve(given.site)) {
  const server = await serve();
  const browser = await support.launch(playwright, {viewport: {width: 1280, height: 800}});
  await browser.context.addInitScript(watchAnswers);
  const page = await browser.context.newPage();
  const player = new support.Player(page);
  try {
    return await body({server, page, player, latencies: async () => {
      const taken = await page.evaluate(() => window.nuboLatencies.splice(0));
      return {work: taken.map((l) => l.work), frame: taken.map((l) => l.frame)};
    }, frame: () => page.evaluate(frameInterval)});
  } finally {
    await browser.close();
    await server.close();
  }
}

// The longest answer the page takes, a few thousand characters pasted in at
// once: it answers one menu after another before it waits.
async function pasteLatency() {
  const ratios = [];
  await watched(async ({server, page, player, latencies, frame}) => {
    const cdp = await page.context().newCDPSession(page);
    for (let run = 0; run < runs; ++run) {
      await player.open(server.url);
      await player.typeAll(support.menuInput(given, 'es', 'walls'));
      await latencies();
      await page.focus('#answer');
      await cdp.send('Input.insertText', {text: 'zz '.repeat(349525)});
      await player.type('');
      const {work} = await latencies();
      const interval = await frame();
      if (run === 0) console.log(`  a 1 MiB paste, ${await page.evaluate(() => document.querySelectorAll('.echo').length)} answers: ${work[0].toFixed(1)} ms laid out; frame ${interval.toFixed(1)} ms`);
      ratios.push(work[0] / interval);
    }
  });
  show('Enter on a 1 MiB paste (the 4,096 characters the box keeps) to the next prompt laid out / frame interval', ratios);
}

// Undo from the ending of the walkthrough with the most answers, back to
// its deepest menu: a fresh game fed every answer but the last choice.
async function undoLatency() {
  const walks = support.endingInputs(given, 'es');
  const longest = walks.sort((a, b) => b.input.split('\n').length - a.input.split('\n').length)[0];
  const ratios = [];
  await watched(async ({server, page, player, latencies, frame}) => {
    await player.open(server.url);
    await player.typeAll(longest.input.slice(0, -1));
    const last = longest.input.split('\n').filter((answer) => answer !== '').pop();
    const after = longest.input.slice(longest.input.lastIndexOf(`\n${last}\n`) + last.length + 2, -1);
    for (let run = 0; run < runs; ++run) {
      await latencies();
      await player.undo();
      const {work} = await latencies();
      const interval = await frame();
      if (run === 0) console.log(`  undo from ${longest.ending}'s ending (${longest.input.split('\n').length - 1} lines): ${work[0].toFixed(1)} ms laid out; frame ${interval.toFixed(1)} ms`);
      ratios.push(work[0] / interval);
      await player.typeAll(`${last}\n${after}`);
    }
  });
  show('undo at the deepest menu of the longest walkthrough, to the menu laid out / frame interval', ratios);
  // And at the walls menu after 10,000 unknown answers there, each of which
  // was a choice: three undos in a row.
  const long = [];
  for (let run = 0; run < Math.min(runs, 3); ++run) {
    await watched(async ({server, page, player, latencies, frame}) => {
      await player.open(server.url);
      await player.typeAll(support.menuInput(given, 'es', 'walls'));
      await (await typist(page))(10000);
      player.asks = Number(await page.evaluate(() => document.body.dataset.asks));
      await latencies();
      const times = [];
      for (let undo = 0; undo < 3; ++undo) {
        await player.undo();
        times.push(...(await latencies()).work);
      }
      const interval = await frame();
      console.log(`  undo after 10,000 answers, three in a row: ${times.map((t) => t.toFixed(1)).join(', ')} ms laid out; ` +
                  `frame ${interval.toFixed(1)} ms`);
      long.push(Math.max(...times) / interval);
    });
  }
  show('undo at a menu after 10,000 answers, the slowest of three in a row, to the menu laid out / frame interval', long);
}

// The 10,000th answer against the 1,000th: unknown answers at the walls
// menu, which replay it, typed as a player types, in two pages of one
// browser, one brought to its 1,000th answer and the other to its 10,000th,
// then answering in turns, a few answers each, so that the machine's load
// falls on both alike.
async function longGame() {
  const ratios = [];
  for (let run = 0; run < runs; ++run) {
    await watched(async ({server, page}) => {
      const pages = [];
      // Which page is whose swaps from run to run, lest either be favoured.
      const tabs = [page, await page.context().newPage()];
      if (run % 2 === 1) tabs.reverse();
      for (const [count, tab] of [[1000, tabs[0]], [10000, tabs[1]]]) {
        const typing = new support.Player(tab);
        await typing.open(server.url);
        await typing.typeAll(support.menuInput(given, 'es', 'walls'));
        const answer = await typist(tab);
        for (let answered = 0; answered < count; answered += 100) {
          await answer(100);
          await tab.evaluate(() => window.nuboLatencies.splice(0));
        }
        pages.push({tab, answer, work: []});
      }
      for (let turn = 0; turn < 10; ++turn) {
        for (const each of pages) {
          await each.answer(20);
          each.work.push(...(await each.tab.evaluate(() => window.nuboLatencies.splice(0))).map((l) => l.work));
        }
      }
      const [thousandth, tenThousandth] = pages.map((each) => spread(each.work).median);
      if (run === 0) console.log(`  200 answers after the 1,000th: median ${thousandth.toFixed(2)} ms; after the 10,000th: ${tenThousandth.toFixed(2)} ms, laid out`);
      ratios.push(tenThousandth / thousandth);
    });
  }
  show('answers after the 10,000th / after the 1,000th, laid out (medians of 200, in turns)', ratios);
}

// Keeps, in the page, the linear memory of the game's latest instance, which
// page.js holds only in its closure.
function watchGameMemory() {
  const Instance = WebAssembly.Instance;
  WebAssembly.Instance = function (...args) {
    const made = new Instance(...args);
    window.nuboGameMemory = Object.values(made.exports).find((value) => value instanceof WebAssembly.Memory);
    return made;
  };
}

// A page that does nothing with an answer but count it, as the game's page
// does in data-asks (and say that it waits, in data-mode), and take a fresh
// answer box for each (the game's page takes one every hundred answers):
// the browser's own share of the memory figure.
const countingPage = `<!doctype html><html lang="es"><meta charset="utf-8"><title>-</title>
<form id="answer-form"><input id="answer" aria-label="-"><button>-</button></form><script>
let asks = 0;
let field = document.getElementById('answer');
field.focus();
document.getElementById('answer-form').addEventListener('submit', (event) => {
  event.preventDefault();
  const fresh = field.cloneNode();
  fresh.value = '';
  field.replaceWith(fresh);
  field = fresh;
  field.focus();
  document.body.dataset.asks = String(++asks);
  document.body.dataset.mode = 'question';
});
</script></html>`;

// The floor of the answers' figure: a page that takes the same answers, typed
// the same way, into the box it keeps, and does nothing with one but show,
// on the one line of its log, how many came.
const floorPage = `<!doctype html><html lang="es"><meta charset="utf-8"><title>-</title>
<div id="log"></div><form id="answer-form"><input id="answer" aria-label="-"><button>-</button></form><script>
let asks = 0;
const field = document.getElementById('answer');
field.focus();
document.getElementById('answer-form').addEventListener('submit', (event) => {
  event.preventDefault();
  field.value = '';
  document.getElementById('log').textContent = String(++asks);
  document.body.dataset.asks = String(asks);
  document.body.dataset.mode = 'question';
});
</script></html>`;

// The page's memory: the JS heap after a full collection and the game's
// linear memory, with the DOM's nodes for the record.
async function pageMemory(page, cdp) {
  await cdp.send('HeapProfiler.collectGarbage');
  const heap = await cdp.send('Runtime.getHeapUsage');
  const dom = await cdp.send('Memory.getDOMCounters');
  const game = await page.evaluate(() => (window.nuboGameMemory ? window.nuboGameMemory.buffer.byteLength : 0));
  return {heap: heap.usedSize, game, total: heap.usedSize + game, nodes: dom.nodes};
}

// Gives a function that types "zz" and Enter `times` times into the page,
// as a player types, through the browser's input, each time once the page
// has counted the last answer: no script of the bench's runs in the page for
// it.
async function typist(page) {
  const cdp = await page.context().newCDPSession(page);
  const {root} = await cdp.send('DOM.getDocument', {depth: 2});
  const body = root.children.find((node) => node.nodeName === 'HTML').children.find((node) => node.nodeName === 'BODY');
  let counted = null;
  cdp.on('DOM.attributeModified', (event) => {
    if (event.nodeId === body.nodeId && event.name === 'data-asks' && counted !== null) counted();
  });
  const enter = {key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13};
  const answer = async (times) => {
    for (let i = 0; i < times; ++i) {
      const asked = new Promise((resolve) => { counted = resolve; });
      await cdp.send('Input.insertText', {text: 'zz'});
      await cdp.send('Input.dispatchKeyEvent', {type: 'keyDown', text: '\r', ...enter});
      await cdp.send('Input.dispatchKeyEvent', {type: 'keyUp', ...enter});
      await asked;
    }
  };
  return answer;
}

// The page at `url` after one, a thousand and ten thousand unknown answers:
// no script of the bench's runs in the page, where its own memory would be
// counted too. The game's page is first taken to the walls menu, which an
// unknown word replays.
async function unknownAnswers(url, count, isGame) {
  const browser = await support.launch(playwright);
  await browser.context.addInitScript(watchGameMemory);
  const page = await browser.context.newPage();
  const cdp = await browser.context.newCDPSession(page);
  const player = new support.Player(page);
  if (isGame) {
    await player.open(url);
    await player.typeAll(support.menuInput(given, 'es', 'walls'));
  } else {
    await page.goto(url);
  }
  const answer = await typist(page);
  await answer(1);
  const one = await pageMemory(page, cdp);
  await answer(count / 10 - 1);
  const tenth = await pageMemory(page, cdp);
  await answer(count - count / 10);
  const many = await pageMemory(page, cdp);
  await browser.close();
  return {one, tenth, many};
}

async function memoryFigures(site) {
  const server = await serveWith(site, 'counting.html', countingPage);
  const pages = [
    {name: 'the game\'s page', url: server.url, isGame: true},
    {name: 'a page that only counts answers', url: `${server.url}counting.html`, isGame: false},
  ];
  for (const {name, url, isGame} of pages) {
    const memory = [];
    const growth = [];
    for (let run = 0; run < Math.min(runs, 3); ++run) {
      const {one, tenth, many} = await unknownAnswers(url, 10000, isGame);
      console.log(`  ${name}: JS heap ${one.heap} -> ${tenth.heap} -> ${many.heap} bytes, ` +
                  `game ${one.game} bytes, DOM nodes ${one.nodes} -> ${tenth.nodes} -> ${many.nodes}`);
      memory.push(many.total / one.total);
      growth.push(many.total / tenth.total);
    }
    show(`${name}: memory (JS heap + game) after 10,000 unknown answers / after one`, memory, 4);
    show(`${name}: memory (JS heap + game) after 10,000 unknown answers / after 1,000`, growth, 4);
  }
  await server.close();
}

(async () => {
  const wanted = (given.figures || 'transfer,text,answers,heap,paste,undo,long,memory').split(',');
  for (const language of given.languages) {
    if (wanted.includes('transfer')) singleFile(language, await transfer(language));
    if (wanted.includes('text')) await firstText(language);
  }
  if (wanted.includes('answers')) await perAnswer();
  if (wanted.includes('heap')) for (const language of given.languages) await heapAfterWalkthroughs(language);
  if (wanted.includes('paste')) await pasteLatency();
  if (wanted.includes('undo')) await undoLatency();
  if (wanted.includes('long')) await longGame();
  if (wanted.includes('memory')) await memoryFigures(given.site);
})().catch((error) => {
  console.log(error.stack);
  process.exitCode = 1;
});
