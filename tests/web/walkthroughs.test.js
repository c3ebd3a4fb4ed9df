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
function tableTitles(language) {
  const folder = path.join(__dirname, '../../src/story', language);
  return new Set(fs.readdirSync(folder).flatMap((name) =>
    [...fs.readFileSync(path.join(folder, name), 'utf8').matchAll(/\.ending = "([^"]*)"/g)].map((m) => m[1])));
}

const endingWords = {es: ['Final nº', 'de', 'encontrados', 'Finales encontrados en esta visita:', 'Finales:'],
                     en: ['Ending no.', 'of', 'found', 'Endings found this visit:', 'Endings:']};

support.main({viewport: {width: 1280, height: 800}}, async ({player, page, server, given}) => {
  const checks = [];
  for (const language of given.languages) {
    const walks = support.endingInputs(given, language);
    const titles = tableTitles(language);
    const seen = new Set();
    const [ending, of, found, foundThisVisit, progress] = endingWords[language];
    checks.push([`${language}: the page opens`, () => player.open(support.pageUrl(given, server, language))]);
    checks.push([`${language}: the variant line names this build`, async () => {
      const variant = (await player.text()).split('\n').find((line) => /^varian[a-z]* \[/.test(line));
      assert.match(variant, /^(variante \[completa; programa WebAssembly de 32 bits para navegador web, Emscripten [\d.]+; texto UTF-8; 80 columnas\]|variant \[complete; WebAssembly 32-bit module, Emscripten [\d.]+, in a web browser; US-ASCII text; 80 columns\])$/);
    }]);
    walks.forEach(({ending: scene, input}, index) => checks.push([`${language}: ${scene}`, async () => {
      if (index > 0) await player.playAgain();
      const lines = input.split('\n').slice(0, -1);
      if (index > 0) assert.doesNotMatch(await player.text(), /^varian[a-z]* \[/m, 'the banner again');
      await player.typeAll(`${lines.slice(0, -1).join('\n')}\n`);
      assert.strictEqual(await player.mode(), 'ending');
      const [name, count, list, shown] = await page.evaluate(() => [
        (() => {  // each "@" word as written
          const copy = document.getElementById('status').cloneNode(true);
          for (const other of copy.querySelectorAll('.forms > :not(.as-written)')) other.remove();
          return copy.textContent;
        })(),
        document.querySelector('#found p').textContent,
        document.querySelectorAll('#found li').length,
        document.getElementById('progress').textContent,
      ]);
      const named = name.match(new RegExp(`^${ending} (\\d+) · (\\d+) ${of} (\\d+) ${found}: (.+)$`));
      assert.ok(named, `the ending is not named: "${name}"`);
      assert.deepStrictEqual(named.slice(1, 4).map(Number), [index + 1, index + 1, walks.length]);
      assert.ok(titles.has(named[4]), `"${named[4]}" is no ending's title in the story's tables`);
      assert.ok(!seen.has(named[4]), `"${named[4]}" names two endings`);
      seen.add(named[4]);
      assert.strictEqual(count, `${foundThisVisit} ${index + 1} ${of} ${walks.length}.`);
      assert.strictEqual(shown, `${progress} ${index + 1} ${of} ${walks.length}`);
      assert.strictEqual(list, index + 1);
      support.expectSameScreen(await player.text(), support.terminalOutput(given, language, input), scene);
    }]));
  }
  return checks;
});
