'use strict';
// The rules the player meets at the page's prompts, each played to the end of
// a game and compared with what nubo-utf8 writes for the same input; between
// two games the page's "play again" starts the story afresh.
const assert = require('assert');
const support = require('./support');

const given = support.options();
const walks = new Map(support.endingInputs(given, 'es').map((walk) => [walk.ending, walk.input]));
const intro = support.menuInput(given, 'es', 'room');  // the opening's pauses, up to the first menu
const toWalls = support.menuInput(given, 'es', 'walls');

// Each case is typed whole; `then` looks at the page afterwards.
const cases = [
  {name: '"salir" at a menu ends the game at once', input: `${intro}salir\n`,
   then: async (text) => assert.ok(text.endsWith('\n>'), 'something was written after "salir"')},
  {name: '"salir" and more words ends it too', input: `${intro}salir ya\n`},
  {name: '"Salir" replays the opening', input: `${intro}Salir\n${intro}salir\n`},
  {name: '"salir" at a pause goes on, and an empty answer at the menu quits', input: 'salir\n\n\n\n'},
  {name: 'blanks draw "Redo from start:" and the same prompt', input: `   \n${intro}  \nsalir\n`,
   then: async (text) => assert.ok(text.includes('Pulsa enter\nRedo from start:\n') &&
                                   text.includes('\n>Redo from start:\n>'))},
  {name: 'an empty answer before any word replays the opening', input: `${intro}\n${intro}salir\n`},
  {name: 'an unknown answer replays the scene', input: `${intro}e\nzz\nsalir\n`},
  {name: 'a 300-character answer: its last 46 go to the next prompt', input: `${intro}${'x'.repeat(300)}\n\n\nsalir\n`,
   then: async (text, page) => assert.strictEqual(
       await page.evaluate(() => [...document.querySelectorAll('.echo')].some((e) => e.textContent.length === 301)),
       true, 'the long answer is not echoed whole')},
  {name: 'the ending prompt takes a word', input: walks.get('island').replace(/\n$/, 'adiós\n')},
  // The story state starts empty each game: the crash that leads home_bed on
  // to home_news, and the juice's colour, are forgotten.
  {name: 'after a crash, home_news', input: walks.get('home_news')},
  {name: 'then a fresh game without one ends at home_bed', input: walks.get('home_bed')},
  {name: 'juice refused', input: walks.get('juice_refuse')},
  {name: 'then juice drunk, in a fresh game', input: walks.get('juice_drink')},
];

support.main({viewport: {width: 1280, height: 800}}, async ({player, page, server, browser}) => {
  await player.open(server.url);
  const checks = cases.map(({name, input, then}, index) => [name, async () => {
    if (index > 0) await player.playAgain();
    await player.typeAll(input);
    assert.strictEqual(await player.mode(), 'over', 'the game did not end');
    const text = await player.text();
    support.expectSameGame(text, support.terminalOutput(given, 'es', input), name);
    if (then) await then(text, page);
  }]);
  checks.push(['at a pause a click anywhere goes on, and the game offers to play again at the end', async () => {
    await player.playAgain();
    for (const _ of intro) {
      await page.mouse.click(600, 100);
      await player.waitForGame();
    }
    assert.strictEqual(await player.mode(), 'question');
    await player.typeAll('salir\n');
    assert.strictEqual(await page.textContent('#send'), 'Jugar otra vez');
    support.expectSameGame(await player.text(), support.terminalOutput(given, 'es', `${intro}salir\n`), 'clicks');
  }]);
  checks.push(['the player\'s markup is shown as typed, and is never markup', async () => {
    const answer = '<b>&amp;"x"</b><img src=x>';
    await player.playAgain();
    await player.typeAll(`${intro}${answer}\nsalir\n`);
    support.expectSameGame(await player.text(), support.terminalOutput(given, 'es', `${intro}${answer}\nsalir\n`),
                           'markup');
    assert.deepStrictEqual(await page.evaluate(() => [
      [...document.querySelectorAll('.echo')].map((echo) => echo.textContent)[3],
      document.querySelectorAll('#log b, #log img').length,
    ]), [`${answer}\n`, 0]);
  }]);
  // Like a terminal's, the page's scrollback is bounded, and nothing an
  // answer leaves behind piles up: not the lines scrolled away, not the
  // edits typed in the answer box. The box's edits, when kept, cost a node
  // an answer. One count in CI came out 52 nodes higher with nothing kept,
  // so the bound is half a node an answer, and a count is taken once two
  // collections a frame apart agree.
  checks.push(['a scene replayed hundreds of times leaves the page no bigger', async () => {
    const cdp = await page.context().newCDPSession(page);
    const count = async () => {
      await cdp.send('HeapProfiler.collectGarbage');
      return (await cdp.send('Memory.getDOMCounters')).nodes;
    };
    const nodes = async () => {
      for (let last = await count(); ; ) {
        await page.evaluate(() => new Promise(requestAnimationFrame));
        const now = await count();
        if (now === last) return now;
        last = now;
      }
    };
    const answers = 300;
    await player.open(server.url);
    await player.typeAll(`${toWalls}${'zz\n'.repeat(100)}`);
    const before = await nodes();
    await player.typeAll('zz\n'.repeat(answers));
    const after = await nodes();
    assert.ok(after - before < answers / 2, `the page had ${before} nodes, and ${answers} answers later ${after}`);
    assert.ok(await page.evaluate(() => document.getElementById('log').childElementCount) <= 500);
    await player.typeAll('salir\n');
  }]);
  // The page carries the game's first screen, so that it shows with the page.
  checks.push(['the first screen shows before any script runs', async () => {
    const still = await browser.context.browser().newContext({javaScriptEnabled: false});
    const bare = await still.newPage();
    await bare.goto(server.url);
    support.expectSameGame(await new support.Player(bare).text(), support.terminalOutput(given, 'es', ''),
                           'the first screen');
    await still.close();
  }]);
  checks.push(['an answer sent before the game has loaded waits for it', async () => {
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    await page.route(/\.wasm$/, async (route) => {
      await held;
      await route.continue();
    });
    await page.goto(server.url);
    await page.waitForFunction(() => document.body.dataset.mode === 'pause');
    await page.mouse.click(600, 100);
    release();
    player.asks = 0;
    await player.waitForGame();
    await page.unroute(/\.wasm$/);
    support.expectSameGame(await player.text(), support.terminalOutput(given, 'es', '\n'), 'early answer');
  }]);
  return checks;
});
