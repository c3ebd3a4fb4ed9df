'use strict';
// The web page's figures, each a ratio to a baseline measured in the same
// browser run, so that the machine's load falls on both:
//   node bench.js --site DIR --game LANGUAGE=GAME ... --story-tool STORY_TOOL [--runs N]
//                 [--figures transfer,banner,latency,paste,undo,long,memory]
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

// The bytes of a first visit to a language's page, until its worker holds
// the game for offline play: headers and bodies, as a host compressing with
// `codec` sends them.
async function firstVisitBytes(language, floor, codec) {
  const figures = [];
  for (let run = 0; run < Math.min(runs, 3); ++run) {
    const server = await support.serve(given.site, codec);
    const browser = await support.launch(playwright);
    const page = await browser.context.newPage();
    const player = new support.Player(page);
    await player.open(support.pageUrl(given, server, language));
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await browser.close();
    figures.push(server.sent() / floor);
    if (run === 0) {
      const each = server.responses.map(({path, status, bytes}) => `${path} ${status} ${bytes}`);
      console.log(`  ${language} first visit, ${codec}: ${server.sent()} bytes sent, ${server.asked.length} requests ` +
                  `(${each.join(', ')})`);
    }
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

async function bannerVsEmptyPage(site, language) {
  const server = await serveWith(site, 'empty.html', emptyPage, 'br');
  const browser = await support.launch(playwright);
  await browser.context.addInitScript(watchForText);
  const ratios = [];
  // Neither is cached: each load is a first visit, as a new player's is.
  await browser.context.route('**/sw.js', (route) => route.abort());
  for (let run = 0; run < runs; ++run) {
    const times = {};
    for (const [name, url] of [['empty', `${server.url}empty.html`], ['game', support.pageUrl(given, server, language)]]) {
      const page = await browser.context.newPage();
      const cdp = await browser.context.newCDPSession(page);
      await cdp.send('Network.setCacheDisabled', {cacheDisabled: true});
      await page.goto(url);
      times[name] = await page.evaluate(() => window.nuboShown);
      await page.close();
    }
    if (run === 0) console.log(`  ${language}: empty page ${times.empty.toFixed(0)} ms, banner ${times.game.toFixed(0)} ms`);
    ratios.push(times.game / times.empty);
  }
  await browser.close();
  await server.close();
  return ratios;
}

// In the page: from each Enter (its event's time, when the key reached the
// browser) to the moment the page has shown what comes of it, the next
// prompt, laid out, focused and scrolled to (`work`: the page's own work
// for the answer, the game's run, the insertion, the scroll and the focus,
// which wait for nothing else), and to the start of the frame that paints
// it (`frame`: the same, and the wait for the screen's next refresh).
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

async function answerLatency() {
  const work = [];
  const frames = [];
  const floors = [];
  for (let run = 0; run < Math.min(runs, 3); ++run) {
    await watched(async ({server, page, player, latencies, frame}) => {
      let count = 0;
      const all = {work: [], frame: []};
      for (const language of given.languages) {
        await player.open(support.pageUrl(given, server, language));
        await latencies();
        for (const [index, {input}] of support.endingInputs(given, language).entries()) {
          if (index > 0) await player.playAgain();
          await player.typeAll(input);
          const taken = await latencies();
          all.work.push(...taken.work);
          all.frame.push(...taken.frame);
          count += taken.work.length;
        }
      }
      const interval = await frame();
      const [p95work, p95frame] = [percentile(all.work, 0.95), percentile(all.frame, 0.95)];
      // The same answers typed, the same way, into a page that only counts
      // them: what the wait for the frame costs, whatever the page does.
      await page.goto(`${server.url}counting.html`);
      player.asks = 0;
      await latencies();
      await player.typeAll('zz\n'.repeat(count));
      const floor = percentile((await latencies()).frame, 0.95);
      if (run === 0) {
        console.log(`  Enter to the next prompt over ${count} answers, p95: ${p95work.toFixed(1)} ms laid out, ` +
                    `${p95frame.toFixed(1)} ms to its frame (a page that only counts them: ${floor.toFixed(1)} ms); ` +
                    `frame ${interval.toFixed(1)} ms`);
      }
      work.push(p95work / interval);
      frames.push(p95frame / interval);
      floors.push(floor / interval);
    }, () => serveWith(given.site, 'counting.html', countingPage));
  }
  show('Enter to the next prompt laid out, p95 / frame interval', work);
  show('Enter to the frame that paints it, p95 / frame interval', frames);
  show('the same, in a page that only counts the answers / frame interval', floors);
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
// answer box, as the game's page does too: the browser's own share of the
// memory and latency figures.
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
  const wanted = (given.figures || 'transfer,banner,latency,paste,undo,long,memory').split(',');
  for (const language of given.languages) {
    const storyText = Buffer.from(support.storyView(given, language, 'text'));
    const floor = zlib.gzipSync(storyText, {level: 9}).length;
    const brotli = zlib.brotliCompressSync(storyText, {params: {[zlib.constants.BROTLI_PARAM_QUALITY]: 11}}).length;
    console.log(`${language}: story text alone ${storyText.length} bytes, gzip -9 ${floor} bytes, Brotli 11 ${brotli} bytes`);
    if (wanted.includes('transfer')) {
      show(`${language}: first visit transfer (Brotli 11) / gzip -9 of the story text`,
           await firstVisitBytes(language, floor, 'br'));
      show(`${language}: first visit transfer (gzip -9) / gzip -9 of the story text`,
           await firstVisitBytes(language, floor, 'gzip'));
    }
    if (wanted.includes('banner'))
      show(`${language}: navigation to banner on screen / empty page`, await bannerVsEmptyPage(given.site, language));
  }
  if (wanted.includes('latency')) await answerLatency();
  if (wanted.includes('paste')) await pasteLatency();
  if (wanted.includes('undo')) await undoLatency();
  if (wanted.includes('long')) await longGame();
  if (wanted.includes('memory')) await memoryFigures(given.site);
})().catch((error) => {
  console.log(error.stack);
  process.exitCode = 1;
});
