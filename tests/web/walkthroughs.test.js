'use strict';
// Every ending's walkthrough, typed key by key into the page, one game after
// another by "play again": each shows exactly what nubo-utf8 writes for the
// same input, the banner's variant line apart, and so starts from a fresh
// story state.
const assert = require('assert');
const support = require('./support');

const given = support.options();
const walks = support.endingInputs(given['story-tool']);

support.withGame(given, {viewport: {width: 1280, height: 800}}, async ({player, server, errors}) => {
  await player.open(server.url);
  const checks = walks.map(({ending, input}, index) => [ending, async () => {
    if (index > 0) await player.playAgain();
    await player.typeAll(input);
    assert.strictEqual(await player.mode(), 'over', 'the game goes on after its ending');
    support.expectSameGame(await player.text(), support.terminalOutput(given.game, input), ending);
  }]);
  checks.push(['the variant line names this build', async () => {
    const variant = (await player.text()).split('\n')[support.variantLine];
    assert.match(variant, /^variante \[completa; WebAssembly 32-bit module, Emscripten [\d.]+, in a web browser; texto UTF-8; 80 columnas\]$/);
  }]);
  checks.push(['nothing went wrong in the page', () => assert.deepStrictEqual(errors, [])]);
  await support.runChecks(checks);
}).catch((error) => {
  console.log(error.stack);
  process.exitCode = 1;
});
