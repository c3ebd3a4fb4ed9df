'use strict';
// On phones, portrait and landscape: after every answer of every ending's
// walkthrough, in each language, the start of the new text (the answer's
// echo) is on the screen, and the form's tools are at the foot of the
// screen wherever the new text fits above them; the form is one row.
const assert = require('assert');
const support = require('./support');

const given = support.options();
const screens = [[360, 740], [390, 844], [740, 360]];

support.main({viewport: {width: 1280, height: 800}}, async ({browser}) => {
  const checks = [];
  for (const [width, height] of screens) {
    checks.push([`${width}x${height}: the new text starts on screen after every answer`, async () => {
      const phone = await browser.context.browser().newContext({
        viewport: {width, height}, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
      const server = await support.serve(given.site);
      try {
        const page = await phone.newPage();
        const player = new support.Player(page);
        const faults = [];
        for (const language of given.languages) {
          await player.open(support.pageUrl(given, server, language));
          for (const [index, {ending, input}] of support.endingInputs(given, language).entries()) {
            if (index > 0) await player.playAgain();
            const lines = input.split('\n').slice(0, -2);  // the ending's last Enter is "play again"
            for (const [at, line] of lines.entries()) {
              await player.type(line);
              for (const fault of await page.evaluate(support.startFaults))
                faults.push(`${language} ${ending}, answer ${at + 1} ("${line}"): ${fault}`);
            }
          }
          const [box, send] = [await page.locator('#send').boundingBox(), await page.locator('#undo').boundingBox()];
          assert.ok(box.y < send.y, 'the tools are not below the form');
        }
        assert.deepStrictEqual(faults, []);
      } finally {
        await phone.close();
        await server.close();
      }
    }]);
  }
  return checks;
});
