'use strict';
// Every ending's walkthrough in every language, typed key by key into the
// page, one game after another by "play again": each shows exactly what that
// language's terminal game writes for the same input, the banner's variant
// line apart, and so starts from a fresh story state; a game after the
// first starts at its first page, without the banner. At each ending the
// page names it, with its number among the story's endings and a title from
// the story's tables, and counts the endings found so far in this visit,
// where the player reads it during play too.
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

// What the page's words say, each {name} in them read from `text`: null if
// the text is not those words.
function readWords(words, text) {
  const names = [...words.matchAll(/\{(\w+)\}/g)].map((m) => m[1]);
  const pattern = new RegExp(`^${words.replace(/[.*+?^$()|[\]\\]/g, '\\$&').replace(/\{\w+\}/g, '(.+?)')}$`);
  const read = text.match(pattern);
  return read && Object.fromEntries(names.map((name, i) => [name, read[i + 1]]));
}

support.main({viewport: {width: 1280, height: 800}}, async ({player, page, server, given}) => {
  const checks = [];
  const words = pageWords(given);
  for (const language of given.languages) {
    const walks = support.endingInputs(given, language);
    const titles = tableTitles(given, language);
    const seen = new Set();
    const own = words[language];
    checks.push([`${language}: the page opens`, () => player.open(support.pageUrl(given, server, language))]);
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
    walks.forEach(({ending: scene, input}, index) => checks.push([`${language}: ${scene}`, async () => {
      if (index > 0) await player.playAgain();
      const lines = input.split('\n').slice(0, -1);
      if (index > 0) assert.notStrictEqual((await player.text()).split('\n')[1], 'NUBO', 'the banner again');
      await player.typeAll(`${lines.slice(0, -1).join('\n')}\n`);
      assert.strictEqual(await player.mode(), 'ending');
      const [name, count, list, progress] = await page.evaluate(() => {
        // Each "@" word as written.
        const text = (id) => {
          const copy = document.getElementById(id).cloneNode(true);
          for (const other of copy.querySelectorAll('.forms > :not(.as-written)')) other.remove();
          return copy.textContent;
        };
        return [text('status'), document.querySelector('#found p').textContent,
                document.querySelectorAll('#found li').length, text('progress')];
      });
      const named = readWords(own.ending, name);
      assert.ok(named, `the ending is not named: "${name}"`);
      assert.deepStrictEqual([named.number, named.count, named.endings].map(Number), [index + 1, index + 1, walks.length]);
      assert.ok(titles.has(named.title), `"${named.title}" is no ending's title in the story's tables`);
      assert.ok(!seen.has(named.title), `"${named.title}" names two endings`);
      seen.add(named.title);
      const counted = (words) => words.replace('{count}', index + 1).replace('{endings}', walks.length);
      assert.strictEqual(count, counted(own.found));
      assert.strictEqual(progress, counted(own.progress));
      assert.strictEqual(list, index + 1);
      support.expectSameScreen(await player.text(), support.terminalOutput(given, language, input), scene);
    }]));
  }
  return checks;
});
