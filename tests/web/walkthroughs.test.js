'use strict';
// Every ending's walkthrough in every language, typed key by key into the
// page, one game after another by "play again": each shows exactly what that
// language's terminal game writes for the same input, the banner's variant
// line apart, and so starts from a fresh story state.
const assert = require('assert');
const support = require('./support');

support.main({viewport: {width: 1280, height: 800}}, async ({player, server, given}) => {
  const checks = [];
  for (const language of given.languages) {
    const walks = support.endingInputs(given, language);
    checks.push([`${language}: the page opens`, () => player.open(support.pageUrl(given, server, language))]);
    walks.forEach(({ending, input}, index) => checks.push([`${language}: ${ending}`, async () => {
      if (index > 0) await player.playAgain();
      await player.typeAll(input);
      assert.strictEqual(await player.mode(), 'over', 'the game goes on after its ending');
      support.expectSameGame(await player.text(), support.terminalOutput(given, language, input), ending);
    }]));
    checks.push([`${language}: the variant line names this build`, async () => {
      const variant = (await player.text()).split('\n').find((line) => /^varian[a-z]* \[/.test(line));
      assert.match(variant, /^(variante \[completa; programa WebAssembly de 32 bits para navegador web, Emscripten [\d.]+; texto UTF-8; 80 columnas\]|variant \[complete; WebAssembly 32-bit module, Emscripten [\d.]+, in a web browser; US-ASCII text; 80 columns\])$/);
    }]);
  }
  return checks;
});
