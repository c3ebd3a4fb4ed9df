'use strict';
// The web page's figures, each a ratio to a baseline measured in the same
// browser run, so that the machine's load falls on both:
//   node bench.js --site DIR --story-tool STORY_TOOL [--runs N] [--figures transfer,banner,latency,memory]
// Each figure is given as its median over the runs, with the minimum and the
// maximum. None is a pass or a fail: bench/web/run prints them for the README.
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const support = require('../../tests/web/support');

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

async function firstVisitBytes(storyFloor, codec) {
  const figures = [];
  for (let run = 0; run < Math.min(runs, 3); ++run) {
    const server = await support.serve(given.site, codec);
    const browser = await support.launch(playwright);
    const page = await browser.context.newPage();
    const player = new support.Player(page);
    await player.open(server.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await browser.close();
    figures.push(server.sent() / storyFloor);
    if (run === 0) console.log(`  first visit, ${codec}: ${server.sent()} bytes sent, ${server.asked.length} requests`);
    await server.close();
  }
  return figures;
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

async function bannerVsEmptyPage(site) {
  const server = await serveWith(site, 'empty.html', emptyPage, 'br');
  const browser = await support.launch(playwright);
  await browser.context.addInitScript(watchForText);
  const ratios = [];
  // Neither is cached: each load is a first visit, as a new player's is.
  await browser.context.route('**/sw.js', (route) => route.abort());
  for (let run = 0; run < runs; ++run) {
    const times = {};
    for (const [name, url] of [['empty', `${server.url}empty.html`], ['game', server.url]]) {
      const page = await browser.context.newPage();
      const cdp = await browser.context.newCDPSession(page);
      await cdp.send('Network.setCacheDisabled', {cacheDisabled: true});
      await page.goto(url);
      times[name] = await page.evaluate(() => window.nuboShown);
      await page.close();
    }
    if (run === 0) console.log(`  empty page ${times.empty.toFixed(0)} ms, banner ${times.game.toFixed(0)} ms`);
    ratios.push(times.game / times.empty);
  }
  await browser.close();
  await server.close();
  return ratios;
}

// In the page: how long from each Enter to the frame that shows the game's
// next prompt, and the page's own frame interval.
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
    requestAnimationFrame((frame) => window.nuboLatencies.push(frame - start));
  }).observe(document, {attributes: true, subtree: true, attributeFilter: ['data-asks', 'data-mode']});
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

async function answerLatency(walks) {
  const server = await support.serve(given.site);
  const browser = await support.launch(playwright, {viewport: {width: 1280, height: 800}});
  await browser.context.addInitScript(watchAnswers);
  const ratios = [];
  const page = await browser.context.newPage();
  const player = new support.Player(page);
  for (let run = 0; run < Math.min(runs, 3); ++run) {
    await player.open(server.url);
    for (const [index, {input}] of walks.entries()) {
      if (index > 0) await player.playAgain();
      await player.typeAll(input);
    }
    const latencies = await page.evaluate(() => window.nuboLatencies);
    const frame = await page.evaluate(frameInterval);
    const p95 = percentile(latencies, 0.95);
    if (run === 0) console.log(`  Enter to prompt: p95 ${p95.toFixed(1)} ms over ${latencies.length} answers; frame ${frame.toFixed(1)} ms`);
    ratios.push(p95 / frame);
  }
  await browser.close();
  await server.close();
  return ratios;
}

// Keeps, in the page, the linear memory of the game's latest instance, which
// page.js holds only in its closure.
function watchGameMemory() {
  const instantiate = WebAssembly.instantiate;
  WebAssembly.instantiate = function (...args) {
    return instantiate.apply(this, args).then((made) => {
      const instance = made instanceof WebAssembly.Instance ? made : made.instance;
      window.nuboGameMemory = Object.values(instance.exports).find((value) => value instanceof WebAssembly.Memory);
      return made;
    });
  };
}

// A page that does nothing with an answer but count it, as the game's page
// does in data-asks, and take a fresh answer box, as the game's page does
// too: the browser's own share of the memory figure.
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

// Types "zz" and Enter `count` times into the page at `url`, as a player
// types, through the browser's input, each time once the page has counted the
// last answer: no script of the bench's runs in the page, where its own
// memory would be counted too. The game's page is first taken to the walls
// menu, which an unknown word replays.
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
  const walks = support.endingInputs(given, 'es');
  const storyText = Buffer.from(support.storyView(given, 'es', 'text'));
  const floor = zlib.gzipSync(storyText, {level: 9}).length;
  console.log(`story text alone: ${storyText.length} bytes, gzip -9 ${floor} bytes`);

  const wanted = (given.figures || 'transfer,banner,latency,memory').split(',');
  if (wanted.includes('transfer')) {
    show('first visit transfer (Brotli 11) / gzip -9 of the story text', await firstVisitBytes(floor, 'br'));
    show('first visit transfer (gzip -9) / gzip -9 of the story text', await firstVisitBytes(floor, 'gzip'));
  }
  if (wanted.includes('banner'))
    show('navigation to banner on screen / empty page', await bannerVsEmptyPage(given.site));
  if (wanted.includes('latency')) show('Enter to next prompt p95 / frame interval', await answerLatency(walks));
  if (wanted.includes('memory')) await memoryFigures(given.site);
})().catch((error) => {
  console.log(error.stack);
  process.exitCode = 1;
});
