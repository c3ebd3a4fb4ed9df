'use strict';
// Every ending's walkthrough in every language, typed key by key into the
// page, one game after another by "play again": each shows exactly what that
// language's terminal game writes for the same input, the banner's variant
// line apart, and so starts from a fresh story state. At each ending the page
// names it, with its number among the story's endings, a title from the
// story's tables, and counts the endings found so far in this visit.
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const support = require('./support');

// The endings' titles as the story's tables give them.
function tableTitles(given, language) {
  return new Set(support.storyView(given, language, 'titles').split('\n').filter(Boolean));
}

// The page's words as the web build wrote them, beside its site.
function pageWords(given) {
  return JSON.parse(fs.readFileSync(path.join(given.site, '..', 'words.json'), 'utf8'));
}

// A pattern of the page's words, each {name} in them a group.
function wordsPattern(words) {
  return new RegExp(`^${words.replace(/[.*+?^$()|[\]\\]/g, '\\$&').replace(/\{\w+\}/g, '(.+?)')}$`);
}

support.main({viewport: {width: 1280, height: 800}}, async ({player, page, server, given}) => {
  const checks = [];
  const words = pageWords(given);
  for (const language of given.languages) {
    const walks = support.endingInputs(given, language);
    const titles = tableTitles(given, language);
    const shown = new Set();
    const ending = wordsPattern(words[language].ending);
    const found = (count) => words[language].found.replace('{count}', count).replace('{endings}', walks.length);
    checks.push([`${language}: the page opens`, () => player.open(support.pageUrl(given, server, language))]);
    walks.forEach(({ending: scene, input}, index) => checks.push([`${language}: ${scene}`, async () => {
      if (index > 0) await player.playAgain();
      const lines = input.split('\n').slice(0, -1);
      await player.typeAll(`${lines.slice(0, -1).join('\n')}\n`);
      assert.strictEqual(await player.mode(), 'ending');
      const [name, count, list] = await page.evaluate(() => [
        document.getElementById('status').textContent,
        document.querySelector('#found p').textContent,
        document.querySelectorAll('#found li').length,
      ]);
      const named = name.match(ending);
      assert.ok(named, `the ending is not named: "${name}"`);
      assert.deepStrictEqual([Number(named[1]), Number(named[2])], [index + 1, walks.length]);
      assert.ok(titles.has(named[3]), `"${named[3]}" is no ending's title in the story's tables`);
      assert.ok(!shown.has(named[3]), `"${named[3]}" names two endings`);
      shown.add(named[3]);
      assert.strictEqual(count, found(index + 1));
      assert.strictEqual(list, index + 1);
      await player.type(lines[lines.length - 1]);
      assert.strictEqual(await player.mode(), 'over', 'the game goes on after its ending');
      support.expectSameGame(await player.text(), support.terminalOutput(given, language, input), scene);
    }]));
    checks.push([`${language}: the variant line names this build`, async () => {
      // The banner's fourth line, whose second part is the build's own words:
      // the terminal game's with the web build's in their place.
      const variant = (await player.text()).split('\n')[3];
      const terminal = support.terminalOutput(given, language, '').split('\n')[3].split('; ');
      assert.ok(variant.length <= 79, `the variant line is wider than 79: ${variant}`);
      assert.match(variant.split('; ')[1], /^WebAssembly, Emscripten [\d.]+$/);
      assert.strictEqual(variant.split('; ').filter((_, i) => i !== 1).join('; '),
                         terminal.filter((_, i) => i !== 1).join('; '));
    }]);
  }
  return checks;
});
