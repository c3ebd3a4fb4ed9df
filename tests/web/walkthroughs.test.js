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
function tableTitles(language) {
  const folder = path.join(__dirname, '../../src/story', language);
  return new Set(fs.readdirSync(folder).flatMap((name) =>
    [...fs.readFileSync(path.join(folder, name), 'utf8').matchAll(/\.ending = "([^"]*)"/g)].map((m) => m[1])));
}

const endingWords = {es: ['Final', 'de', 'Finales encontrados en esta visita:'],
                     en: ['Ending', 'of', 'Endings found this visit:']};

support.main({viewport: {width: 1280, height: 800}}, async ({player, page, server, given}) => {
  const checks = [];
  for (const language of given.languages) {
    const walks = support.endingInputs(given, language);
    const titles = tableTitles(language);
    const shown = new Set();
    const [ending, of, found] = endingWords[language];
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
      const named = name.match(new RegExp(`^${ending} (\\d+) ${of} (\\d+): (.+)$`));
      assert.ok(named, `the ending is not named: "${name}"`);
      assert.deepStrictEqual([Number(named[1]), Number(named[2])], [index + 1, walks.length]);
      assert.ok(titles.has(named[3]), `"${named[3]}" is no ending's title in the story's tables`);
      assert.ok(!shown.has(named[3]), `"${named[3]}" names two endings`);
      shown.add(named[3]);
      assert.strictEqual(count, `${found} ${index + 1} ${of} ${walks.length}.`);
      assert.strictEqual(list, index + 1);
      await player.type(lines[lines.length - 1]);
      assert.strictEqual(await player.mode(), 'over', 'the game goes on after its ending');
      support.expectSameGame(await player.text(), support.terminalOutput(given, language, input), scene);
    }]));
    checks.push([`${language}: the variant line names this build`, async () => {
      const variant = (await player.text()).split('\n').find((line) => /^varian[a-z]* \[/.test(line));
      assert.match(variant, /^(variante \[completa; programa WebAssembly de 32 bits para navegador web, Emscripten [\d.]+; texto UTF-8; 80 columnas\]|variant \[complete; WebAssembly 32-bit module, Emscripten [\d.]+, in a web browser; US-ASCII text; 80 columns\])$/);
    }]);
  }
  return checks;
});
