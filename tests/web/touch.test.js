'use strict';
// The page on a phone-sized touch screen. Three endings played by taps
// alone: a tap anywhere at a pause, a tap on an option at a menu; the game is
// the same as nubo-utf8's, the text box never takes the focus, so the
// on-screen keyboard stays shut. Every option of every menu on the way to an
// ending is tapped, and is a finger's height; a double or triple tap sends
// one answer. Each page's lines are joined into paragraphs that fit the
// screen: no line to scroll sideways, and no visual line of one word left by
// a line end of the terminal's layout.
const assert = require('assert');
const support = require('./support');

const given = support.options();
const walks = support.endingInputs(given, 'es');
const chosen = [walks[0], walks[Math.floor(walks.length / 2)], walks[walks.length - 1]];
const phone = {viewport: {width: 360, height: 740}, deviceScaleFactor: 2, isMobile: true, hasTouch: true};
const lines = (input) => input.split('\n').slice(0, -1);
const option = (key) => `#log button[data-answer="${key}"]:not([aria-disabled])`;

// What the phone shows wrong, if anything: a page wider than the screen, a
// page whose lines are not joined, a visual line of a joined page holding a
// single word, an option less than 44 px tall (support.js checks where the
// new text starts).
function layoutFaults() {
  const faults = [];
  if (document.documentElement.scrollWidth > window.innerWidth)
    faults.push(`the page is ${document.documentElement.scrollWidth} px wide on a ${window.innerWidth} px screen`);
  // The text shown: an "@" word once, as written.
  const shownNodes = (line) => {
    const nodes = [];
    const walker = document.createTreeWalker(line, NodeFilter.SHOW_TEXT);
    while (walker.nextNode()) if (!walker.currentNode.parentElement.closest('.forms > :not(.as-written)')) nodes.push(walker.currentNode);
    return nodes;
  };
  const wordsOf = (lines) => lines.flatMap(shownNodes).flatMap((node) => [...node.textContent.matchAll(/[^\s@]+@?/g)].map((m) => {
    const range = document.createRange();
    range.setStart(node, m.index);
    range.setEnd(node, m.index + m[0].length);
    return {word: m[0], top: Math.round(range.getClientRects()[0].top)};
  }));
  for (const part of document.querySelectorAll('#log .part.page')) {
    const paragraphs = [[]];
    for (const line of part.children) {
      if (line.classList.contains('blank')) paragraphs.push([]);
      else paragraphs[paragraphs.length - 1].push(line);
    }
    for (const paragraph of paragraphs) {
      if (paragraph.some((line) => getComputedStyle(line).display !== 'inline'))
        faults.push(`a page's lines are not joined: "${paragraph[0].textContent.trim()}"`);
      const words = wordsOf(paragraph);
      const rows = new Map();
      for (const {word, top} of words) rows.set(top, [...(rows.get(top) || []), word]);
      // The last line of a paragraph may be one word, where the browser's
      // `text-wrap: pretty` gives up (a few long paragraphs in each story):
      // that is a paragraph's end, not a terminal's line end.
      for (const row of [...rows.values()].slice(0, -1))
        if (row.length === 1) faults.push(`a line of one word inside a paragraph: "${row[0]}"`);
    }
  }
  for (const button of document.querySelectorAll('#log button[data-answer]:not([aria-disabled])')) {
    const height = button.getBoundingClientRect().height;
    if (height < 44) faults.push(`option "${button.dataset.answer}" is ${height} px tall`);
  }
  return faults;
}

support.main(phone, async ({player, page, server}) => {
  await player.open(server.url);
  const keyboardShut = async () =>
    assert.notStrictEqual(await page.evaluate(() => document.activeElement.id), 'answer',
                          'the text box took the focus');
  const layout = async (where) => {
    // Once the screen has been drawn: the parts only guessed at until then
    // take their true heights.
    await page.evaluate(() => new Promise((drawn) => requestAnimationFrame(() => requestAnimationFrame(drawn))));
    assert.deepStrictEqual([...await page.evaluate(layoutFaults), ...await page.evaluate(support.startFaults)], [], where);
  };

  // Taps every line of `input` but the ending's last, which the page leaves
  // to "Jugar otra vez".
  async function tapThrough(input) {
    for (const answer of lines(input)) {
      if ((await player.mode()) === 'ending') break;
      await keyboardShut();
      await layout(`before "${answer}"`);
      if (answer === '') await player.press(() => page.touchscreen.tap(180, 200), support.tapSettle);
      else await player.press(() => page.tap(option(answer)), support.tapSettle);
    }
  }

  const checks = chosen.map(({ending, input}, index) => [`${ending}, by taps`, async () => {
    if (index > 0) await player.press(() => page.tap('#send'), support.tapSettle);
    await tapThrough(input);
    assert.strictEqual(await player.mode(), 'ending');
    await keyboardShut();
    await layout('at the end');
    support.expectSameScreen(await player.text(), support.terminalOutput(given, 'es', input), ending);
  }]);

  // Two or three taps at one spot, as quick as fingers tap.
  checks.push(['a double or triple tap on every option of the first menu sends one answer', async () => {
    const intro = support.menuInput(given, 'es', 'room');
    await player.open(server.url);
    await tapThrough(intro);
    const menu = await page.evaluate(() => document.getElementById('log').innerHTML);
    const keys = await page.$$eval('#log button[data-answer]:not([aria-disabled])', (all) => all.map((b) => b.dataset.answer));
    for (const key of keys) {
      for (const taps of [2, 3]) {
        const box = await page.locator(option(key)).boundingBox();
        await player.press(async () => {
          for (let tap = 0; tap < taps; ++tap) {
            await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
            await page.waitForTimeout(100);
          }
        }, support.tapSettle);
        assert.deepStrictEqual((await player.echoes()).slice(intro.length), [`${key}\n`], `${taps} taps on "${key}"`);
        await player.undo();
        assert.strictEqual(await page.evaluate(() => document.getElementById('log').innerHTML), menu);
      }
    }
  }]);

  checks.push(['every option of every menu on the way to an ending is tapped', async () => {
    const menus = new Set();
    for (const {input} of walks) {
      let typed = '';
      for (const answer of lines(input)) {
        if (answer !== '') menus.add(typed);
        typed += `${answer}\n`;
      }
    }
    for (const menu of menus) {
      await player.open(server.url);
      await player.typeAll(menu);
      await layout(`at the menu after ${JSON.stringify(menu)}`);
      const keys = await page.$$eval('#log button[data-answer]:not([aria-disabled])', (all) => all.map((b) => b.dataset.answer));
      for (const key of keys) {
        await player.press(() => page.tap(option(key)), support.tapSettle);
        support.expectSameScreen(await player.text(), support.terminalOutput(given, 'es', `${menu}${key}\n`),
                                 `a tap on "${key}"`);
        await layout(`after a tap on "${key}"`);
        await player.undo();
      }
    }
  }]);
  return checks;
});
