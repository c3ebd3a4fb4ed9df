'use strict';
// The rules the player meets at the page's prompts, each played to the end of
// a game and compared with what nubo-utf8 writes for the same input; what
// the page adds around them: one answer per gesture, options as buttons,
// undo, a fresh game at any moment; and the page in a frame, from a file,
// and under a paste far longer than any answer.
const assert = require('assert');
const path = require('path');
const support = require('./support');

const given = support.options();
const walks = new Map(support.endingInputs(given, 'es').map((walk) => [walk.ending, walk.input]));
const intro = support.menuInput(given, 'es', 'room');  // the opening's pauses, up to the first menu
const toWalls = support.menuInput(given, 'es', 'walls');
const lines = (input) => input.split('\n').slice(0, -1);
// The input before its `n`th answer at a menu (from 0).
function upTo(input, n) {
  let typed = '';
  for (const answer of lines(input)) {
    if (answer !== '' && n-- === 0) break;
    typed += `${answer}\n`;
  }
  return typed;
}

// Each case is typed whole; `then` looks at the page afterwards.
const cases = [
  {name: '"salir" at a menu ends the game at once', input: `${intro}salir\n`,
   then: async (text) => assert.ok(text.endsWith('\n>'), 'something was written after "salir"')},
  {name: '"salir" and more words ends it too', input: `${intro}salir ya\n`},
  {name: '"Salir" replays the opening', input: `${intro}Salir\n${intro}salir\n`},
  {name: 'blanks draw "Redo from start:" and the same prompt', input: `${intro}  \nsalir\n`,
   then: async (text) => assert.ok(text.includes('\n>Redo from start:\n>'))},
  {name: 'an unknown answer replays the scene', input: `${intro}e\nzz\nsalir\n`},
  {name: 'a 300-character answer: its last 46 go to the next prompt', input: `${intro}${'x'.repeat(300)}\n\n\nsalir\n`,
   then: async (text, page) => assert.strictEqual(
       await page.evaluate(() => [...document.querySelectorAll('.echo')].some((e) => e.textContent.length === 301)),
       true, 'the long answer is not echoed whole')},
  // The story state starts empty each game: the crash that leads home_bed on
  // to home_news, and the juice's colour, are forgotten.
  {name: 'after a crash, home_news', input: walks.get('home_news')},
  {name: 'then a fresh game without one ends at home_bed', input: walks.get('home_bed')},
  {name: 'juice refused', input: walks.get('juice_refuse')},
  {name: 'then juice drunk, in a fresh game', input: walks.get('juice_drink')},
];

// The state of the page a test compares before and after: the log's markup
// and text, the echoes, the mode.
const snapshot = (page) => page.evaluate(() => ({
  html: document.getElementById('log').innerHTML,
  mode: document.body.dataset.mode,
}));
const liveOptions = (page) => page.evaluate(() =>
  [...document.querySelectorAll('#log button[data-answer]:not([aria-disabled])')].map((b) => b.dataset.answer));

// The walkthrough with the most answers, and the answers that lead to each
// menu on it.
const longest = [...walks.values()].sort((a, b) => lines(b).length - lines(a).length)[0];

support.main({viewport: {width: 1280, height: 800}}, async ({player, page, server, browser, errors}) => {
  await player.open(server.url);
  // Plays `input` in a fresh game, started from wherever the page is.
  const fresh = async (input) => {
    await player.open(server.url);
    await player.typeAll(input);
  };
  const asked = () => page.evaluate(() => Number(document.body.dataset.asks));

  const checks = cases.map(({name, input, then}, index) => [name, async () => {
    if (index > 0) await player.playAgain();
    await player.typeAll(input);
    assert.ok(['over', 'ending'].includes(await player.mode()), 'the game did not end');
    const text = await player.text();
    support.expectSameScreen(text, support.terminalOutput(given, 'es', input), name);
    if (then) await then(text, page);
  }]);

  // Nothing is typed at a pause or at the ending: no box stands there. The
  // ending offers a fresh game and undo at once.
  checks.push(['only a menu has an answer box; the ending offers a fresh game at once', async () => {
    const visible = () => page.isVisible('#answer');
    await fresh('');
    assert.deepStrictEqual([await player.mode(), await visible()], ['pause', false]);
    await player.typeAll(intro);
    assert.deepStrictEqual([await player.mode(), await visible()], ['question', true]);
    await player.typeAll(walks.get('island').slice(intro.length, -1));
    assert.deepStrictEqual([await player.mode(), await visible(), await page.textContent('#send'),
                            await page.isDisabled('#undo')], ['ending', false, 'Jugar otra vez', false]);
    await player.playAgain();
    assert.strictEqual(await player.mode(), 'pause');
    support.expectSameGame(await player.text(), support.terminalOutput(given, 'es', ''), 'the fresh game');
  }]);

  checks.push(['at a pause a click anywhere goes on, and the game offers to play again at the end', async () => {
    await player.open(server.url);
    for (const _ of intro) await player.press(() => page.mouse.click(600, 100));
    assert.strictEqual(await player.mode(), 'question');
    await player.typeAll('salir\n');
    assert.strictEqual(await page.textContent('#send'), 'Jugar otra vez');
    support.expectSameGame(await player.text(), support.terminalOutput(given, 'es', `${intro}salir\n`), 'clicks');
  }]);

  checks.push(['an extra tap or Enter at a menu chooses nothing', async () => {
    await fresh(intro);
    const before = [await asked(), await player.echoes()];
    assert.strictEqual(await page.getAttribute('#send', 'aria-disabled'), 'true');
    await page.keyboard.press('Enter');
    await page.waitForTimeout(support.settle);
    await page.click('#send', {force: true});  // a button that says it does nothing
    await page.evaluate(() => new Promise(requestAnimationFrame));
    assert.deepStrictEqual([await asked(), await player.echoes()], before, 'an empty answer was sent');
    assert.strictEqual(await player.mode(), 'question');
    await page.fill('#answer', 'e');
    assert.strictEqual(await page.getAttribute('#send', 'aria-disabled'), 'false');
    await player.type('');
    support.expectSameScreen(await player.text(), support.terminalOutput(given, 'es', `${intro}e\n`), 'after the key');
  }]);

  checks.push(['double and triple clicks on every option of a menu send one answer', async () => {
    await fresh(intro);
    const menu = await snapshot(page);
    for (const key of await liveOptions(page)) {
      for (const clickCount of [2, 3]) {
        await player.press(() => page.click(`#log button[data-answer="${key}"]:not([aria-disabled])`, {clickCount}));
        assert.deepStrictEqual((await player.echoes()).slice(intro.length), [`${key}\n`], `${clickCount} clicks on "${key}"`);
        support.expectSameScreen(await player.text(), support.terminalOutput(given, 'es', `${intro}${key}\n`), key);
        await player.undo();
        assert.deepStrictEqual(await snapshot(page), menu, 'undo did not return to the menu');
      }
    }
  }]);

  checks.push(['an old menu\'s option does nothing', async () => {
    await fresh(`${intro}e\n`);
    const now = await snapshot(page);
    const old = await page.$$('#log button[aria-disabled=true]');
    assert.ok(old.length >= 4, 'the first menu\'s options are gone');
    await page.waitForTimeout(support.settle);
    for (const option of old) await option.click({force: true});
    await page.evaluate(() => new Promise(requestAnimationFrame));
    assert.deepStrictEqual(await snapshot(page), now);
    assert.deepStrictEqual(await page.$$eval('#log button[aria-disabled=true]', (all) => all.map((b) => b.tabIndex)),
                           old.map(() => -1));
  }]);

  // Every menu met on the way to some ending, each of its options pressed in
  // each way a player presses a button, then undone.
  checks.push(['every option is pressed by Space, Enter and a click, and each undone', async () => {
    const menus = new Set();
    for (const walk of walks.values()) {
      let typed = '';
      for (const answer of lines(walk)) {
        if (answer !== '') menus.add(typed);
        typed += `${answer}\n`;
      }
    }
    const option = (key) => `#log button[data-answer="${key}"]:not([aria-disabled])`;
    const presses = {
      Space: (key) => page.focus(option(key)).then(() => page.keyboard.press(' ')),
      Enter: (key) => page.focus(option(key)).then(() => page.keyboard.press('Enter')),
      click: (key) => page.waitForTimeout(support.settle).then(() => page.click(option(key))),
    };
    for (const menu of menus) {
      await fresh(menu);
      const keys = await liveOptions(page);
      assert.ok(keys.length >= 2, `a menu of ${keys.length} options`);
      const before = await snapshot(page);
      for (const key of keys) {
        for (const [how, press] of Object.entries(presses)) {
          await press(key);
          await player.waitForGame().catch((error) => {
            throw new Error(`${how} on "${key}" after ${JSON.stringify(menu)}: ${error.message}`);
          });
          support.expectSameScreen(await player.text(), support.terminalOutput(given, 'es', `${menu}${key}\n`),
                                   `${how} on "${key}"`);
          await player.undo();
          assert.deepStrictEqual(await snapshot(page), before, `undo after ${how} on "${key}"`);
        }
      }
    }
  }]);

  checks.push(['undo at every menu of the longest walkthrough gives back the log and the next answer', async () => {
    await player.open(server.url);
    const atMenus = [];
    for (const answer of lines(longest).slice(0, -1)) {
      if (answer !== '') {
        const before = await snapshot(page);
        atMenus.push(before);
        await player.type(answer);
        const after = await snapshot(page);
        await player.undo();
        assert.deepStrictEqual(await snapshot(page), before, `undo of "${answer}"`);
        await player.type(answer);
        assert.deepStrictEqual(await snapshot(page), after, `"${answer}" again`);
      } else {
        await player.type(answer);
      }
    }
    support.expectSameScreen(await player.text(), support.terminalOutput(given, 'es', longest), 'the walk with undos');
    // Then all the way back, any number of times, to the first menu.
    for (const before of atMenus.reverse()) {
      await player.undo();
      assert.deepStrictEqual(await snapshot(page), before);
    }
    assert.ok(await page.isDisabled('#undo'), 'undo at the first menu');
    await player.typeAll(`${lines(longest).filter((a) => a !== '')[0]}\n`);
    support.expectSameScreen(await player.text(),
                             support.terminalOutput(given, 'es', `${intro}${lines(longest).filter((a) => a !== '')[0]}\n`),
                             'after undoing everything');
  }]);

  // Undo, like restart, starts a fresh game: the state an undone choice set
  // is set no more.
  checks.push(['undo takes back the story state that a choice set', async () => {
    // home_news is home_bed's way with the racing crash on it: from its
    // ending, undone back to the menu where the two ways part, then home_bed.
    const [news, bed] = [walks.get('home_news'), walks.get('home_bed')];
    assert.strictEqual(upTo(news, 1), upTo(bed, 1));
    await fresh(news.slice(0, -1));
    assert.strictEqual(await player.mode(), 'ending');
    for (const _ of lines(news).filter((a) => a !== '').slice(1)) await player.undo();
    await player.typeAll(bed.slice(upTo(bed, 1).length));
    support.expectSameScreen(await player.text(), support.terminalOutput(given, 'es', bed), 'home_bed');
  }]);

  checks.push(['restart gives a fresh game at once, asking first only when one is under way', async () => {
    await player.open(server.url);
    await player.press(() => page.click('#restart'));  // nothing under way: no question
    assert.strictEqual(await page.evaluate(() => document.getElementById('confirm').open), false);
    await player.typeAll(upTo(walks.get('home_news'), 2));
    await page.waitForTimeout(support.settle);
    await page.click('#restart');
    assert.ok(await page.evaluate(() => document.getElementById('confirm').open), 'no question asked');
    const kept = await snapshot(page);
    await page.click('#confirm-no');
    assert.deepStrictEqual(await snapshot(page), kept, '"keep playing" changed the game');
    await page.click('#restart');
    await page.click('#confirm-yes');
    player.acted = true;
    await player.waitForGame();
    await player.typeAll(walks.get('home_bed'));
    support.expectSameScreen(await player.text(), support.terminalOutput(given, 'es', walks.get('home_bed')), 'after restart');
    // At the ending nothing is under way either.
    await player.playAgain();
    const juice = walks.get('juice_refuse');
    await player.typeAll(juice.slice(0, -1));
    assert.strictEqual(await player.mode(), 'ending');
    await player.press(() => page.click('#restart'));
    await player.typeAll(walks.get('juice_drink'));
    support.expectSameScreen(await player.text(), support.terminalOutput(given, 'es', walks.get('juice_drink')), 'juice');
  }]);

  // What the log adds at each answer is the answer and what the game wrote,
  // nothing read before; the focus moves at most once, and before the log
  // changes, so that a screen reader reads the new text whole.
  checks.push(['each answer adds its echo and the new text once, and moves the focus at most once, first', async () => {
    await player.open(server.url);
    await page.evaluate(() => {
      window.nuboAdded = '';
      window.nuboFocus = 0;
      new MutationObserver((records) => {
        for (const record of records) {
          for (const node of record.addedNodes) {
            const copy = node.cloneNode(true);
            if (copy.querySelectorAll) for (const other of copy.querySelectorAll('.forms > :not(.as-written)')) other.remove();
            window.nuboAdded += copy.textContent;
          }
        }
      }).observe(document.getElementById('log'), {childList: true, subtree: true, characterData: true});
      document.addEventListener('focusin', () => {
        window.nuboFocus += 1;
        if (document.getElementById('log').textContent !== window.nuboLogBefore) window.nuboFocusLate = true;
      });
    });
    let typed = '';
    for (const answer of lines(walks.get('victory')).slice(0, -1)) {
      const before = await player.text();
      await page.evaluate(() => {
        window.nuboAdded = '';
        window.nuboFocus = 0;
        window.nuboLogBefore = document.getElementById('log').textContent;
        window.nuboFocusLate = false;
      });
      await player.type(answer);
      typed += `${answer}\n`;
      const after = await player.text();
      assert.ok(after.startsWith(before));
      const [added, moves, late] = await page.evaluate(() => [window.nuboAdded, window.nuboFocus, window.nuboFocusLate]);
      assert.strictEqual(added, `${answer}\n${after.slice(before.length)}`, `after "${answer}"`);
      assert.ok(moves <= 1, `the focus moved ${moves} times after "${answer}"`);
      assert.ok(!late, `the focus moved after the log had changed, after "${answer}"`);
    }
  }]);

  checks.push(['a 1 MiB paste: the box keeps a few thousand characters, and only the last menu can be pressed', async () => {
    await fresh(toWalls);
    await page.focus('#answer');
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Input.insertText', {text: 'zz '.repeat(349525)});
    const kept = await page.evaluate(() => document.getElementById('answer').value);
    assert.ok(kept.length <= 4096, `the box holds ${kept.length} characters`);
    await player.type('');
    support.expectSameScreen(await player.text(), support.terminalOutput(given, 'es', `${toWalls}${kept}\n`), 'paste');
    const live = await page.$$eval('#log button[data-answer]:not([aria-disabled])',
                                   (all) => all.map((b) => b.closest('.part') === document.getElementById('log').lastElementChild));
    assert.ok(live.length > 0 && live.every(Boolean), 'an earlier menu\'s options are live');
    await cdp.detach();
  }]);

  // Like a terminal's, the page's scrollback is bounded, and nothing an
  // answer leaves behind piles up: not the lines scrolled away, not the
  // edits typed in the answer box. The box's edits, when kept, cost a node
  // an answer. One count in CI came out 52 nodes higher with nothing kept,
  // so the bound is half a node an answer, and a count is taken once two
  // collections a frame apart agree.
  checks.push(['a scene replayed hundreds of times leaves the page no bigger, and undo still gives it back', async () => {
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
    await fresh(`${toWalls}${'zz\n'.repeat(100)}`);
    const before = await nodes();
    await player.typeAll('zz\n'.repeat(answers - 1));
    const replayed = await snapshot(page);
    await player.typeAll('zz\n');
    const after = await nodes();
    assert.ok(after - before < answers / 2, `the page had ${before} nodes, and ${answers} answers later ${after}`);
    assert.ok(await page.evaluate(() => document.getElementById('log').childElementCount) <= 150);
    await player.undo();
    assert.deepStrictEqual(await snapshot(page), replayed, 'undo after the log let go of its oldest parts');
    await player.typeAll('salir\n');
    await cdp.detach();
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

  // A player who downloads the archive opens a page from disk: the edition
  // in one file plays there; the served page says to open that one.
  checks.push(['opened from disk, the edition in one file plays, and the served page points to it', async () => {
    const logged = errors.length;
    for (const [language, folder] of [['es', ''], ['en', 'en/']]) {
      const oneFile = `nubolandia-${language}.html`;
      await page.goto(`file://${path.join(given.site, folder, 'index.html')}`);
      await page.waitForSelector('#notice:not([hidden])');
      assert.strictEqual(await page.getAttribute('#notice a', 'href'), oneFile);
      support.expectSameGame(await player.text(), support.terminalOutput(given, language, ''), 'the first screen');
      await page.click('#notice a');
      player.asks = 0;
      player.acted = false;
      await player.waitForGame();
      const input = support.endingInputs(given, language)[0].input;
      await player.typeAll(input);
      assert.strictEqual(await player.mode(), 'ending');
      support.expectSameScreen(await player.text(), support.terminalOutput(given, language, input), oneFile);
    }
    // The browser refuses the served page's preload from disk, and says so.
    assert.ok(errors.slice(logged).every((error) => /file:|ERR_FAILED/.test(error)), errors.slice(logged).join('\n'));
    errors.splice(logged);
  }]);

  // Story hosts sandbox their frames. With scripts alone allowed, the edition
  // in one file plays, by keys and by clicks; the served page, which may
  // fetch nothing there, says why it cannot play; without forms allowed, the
  // served page takes typed answers all the same.
  checks.push(['in sandboxed frames: the edition in one file plays with scripts alone, typed answers need no form', async () => {
    const host = await support.serve(path.join(__dirname, 'frame'));
    try {
      const url = new URL(server.url);
      url.hostname = 'localhost';  // another origin for the same server
      const framed = async (sandbox, file) => {
        await page.goto(`${host.url}host.html?sandbox=${encodeURIComponent(sandbox)}#${url}${file}`);
        return (await page.waitForSelector('iframe')).contentFrame();
      };
      const asks = (frame) => frame.evaluate(() => Number(document.body.dataset.asks || 0));
      const playByKeys = async (frame) => {
        await frame.waitForFunction(() => Number(document.body.dataset.asks) > 0);
        for (const _ of intro) {
          const before = await asks(frame);
          await frame.focus('#send');
          await page.keyboard.press('Enter');
          await frame.waitForFunction((n) => Number(document.body.dataset.asks) > n, before);
        }
        const before = await asks(frame);
        await frame.focus('#answer');
        await page.keyboard.type('e');
        await page.keyboard.press('Enter');
        await frame.waitForFunction((n) => Number(document.body.dataset.asks) > n, before);
        support.expectSameScreen(await support.gameText(frame), support.terminalOutput(given, 'es', `${intro}e\n`),
                                 'in the frame');
      };
      await playByKeys(await framed('allow-scripts', 'nubolandia-es.html'));
      await playByKeys(await framed('allow-scripts allow-same-origin', ''));
      const logged = errors.length;
      const blocked = await framed('allow-scripts', '');
      await blocked.waitForSelector('#notice:not([hidden])');
      assert.match(await blocked.textContent('#notice'), /allow-same-origin/);
      // The browser says it refused the module, which is why.
      errors.splice(logged);
    } finally {
      await host.close();
    }
  }]);

  // On a story-hosting site the game is a frame on another origin: until
  // its player acts, the host's page keeps its scroll and its focus, and
  // answers scroll the frame alone.
  checks.push(['in a frame on another origin, nothing moves the host page', async () => {
    const host = await support.serve(path.join(__dirname, 'frame'));
    try {
      const url = new URL(server.url);
      url.hostname = 'localhost';  // another origin for the same server
      await page.goto(`${host.url}host.html#${url}`);
      const frame = await (await page.waitForSelector('iframe')).contentFrame();
      await frame.waitForFunction(() => Number(document.body.dataset.asks) > 0);
      await page.evaluate(() => new Promise(requestAnimationFrame));
      assert.deepStrictEqual(await page.evaluate(() => [window.scrollY, document.activeElement.tagName]), [0, 'BODY']);
      await page.evaluate(() => window.scrollTo(0, document.querySelector('iframe').offsetTop - 100));
      const scrolled = await page.evaluate(() => window.scrollY);
      const framed = new support.Player(frame);
      framed.asks = await frame.evaluate(() => Number(document.body.dataset.asks));
      for (const _ of intro) await framed.press(() => frame.click('#log'));
      await framed.press(() => frame.click('#log button[data-answer="e"]'));
      assert.strictEqual(await page.evaluate(() => window.scrollY), scrolled, 'the host page scrolled');
    } finally {
      await host.close();
    }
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
    await page.waitForTimeout(support.settle);
    await page.mouse.click(600, 100);
    release();
    player.asks = 0;
    await player.waitForGame();
    await page.unroute(/\.wasm$/);
    support.expectSameGame(await player.text(), support.terminalOutput(given, 'es', '\n'), 'early answer');
  }]);
  return checks;
});
