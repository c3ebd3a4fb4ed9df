'use strict';
// Three endings played by taps alone on a phone-sized screen: a tap anywhere
// at a pause, a tap on an option's line at a menu. The game is the same as
// nubo-utf8's, no line needs scrolling sideways, and the text box never takes
// the focus, so the on-screen keyboard stays shut.
const assert = require('assert');
const support = require('./support');

const given = support.options();
const walks = support.endingInputs(given, 'es');
const chosen = [walks[0], walks[Math.floor(walks.length / 2)], walks[walks.length - 1]];
const phone = {viewport: {width: 360, height: 740}, deviceScaleFactor: 2, isMobile: true, hasTouch: true};

support.main(phone, async ({player, page, server}) => {
  await player.open(server.url);
  const keyboardShut = async () =>
    assert.notStrictEqual(await page.evaluate(() => document.activeElement.id), 'answer',
                          'the text box took the focus');

  async function tapThrough(input) {
    const lines = input.split('\n');
    lines.pop();
    for (const answer of lines) {
      await keyboardShut();
      if (answer === '') await page.touchscreen.tap(180, 200);
      else await page.tap(`a.option[href][data-answer="${answer}"]`);
      await player.waitForGame();
    }
  }

  const checks = chosen.map(({ending, input}, index) => [`${ending}, by taps`, async () => {
    if (index > 0) {
      await page.tap('#send');
      await player.waitForGame();
    }
    await tapThrough(input);
    assert.strictEqual(await player.mode(), 'over');
    await keyboardShut();
    support.expectSameGame(await player.text(), support.terminalOutput(given, 'es', input), ending);
    const width = await page.evaluate(() => [document.documentElement.scrollWidth, window.innerWidth]);
    assert.ok(width[0] <= width[1], `the page is ${width[0]} px wide on a ${width[1]} px screen`);
  }]);
  return checks;
});
