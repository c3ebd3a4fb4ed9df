'use strict';
// Writes the README's pictures of the page, on a desktop screen and on a
// phone, light and dark: at the second menu, a few answers into a game, and
// at an ending, named and counted: node screenshots.js --site DIR --out DIR
// (the target web_screenshots runs it).
const path = require('path');
const support = require('./support');

const given = support.options({out: {type: 'string'}});
const screens = [
  {size: '1280x800', options: {viewport: {width: 1280, height: 800}}},
  {size: '360x740', options: {viewport: {width: 360, height: 740}, deviceScaleFactor: 1, isMobile: true, hasTouch: true}},
];
const ending = support.endingInputs(given, 'es').find((walk) => walk.ending === 'kiss').input;

(async () => {
  for (const {size, options} of screens) {
    for (const scheme of ['light', 'dark']) {
      await support.withGame(given, {...options, colorScheme: scheme}, async ({player, page, server}) => {
        const shot = async (what) => {
          const file = `web-${size}${scheme === 'dark' ? '-dark' : ''}${what}.png`;
          await page.screenshot({path: path.join(given.out, file)});
          console.log(`wrote ${file}`);
        };
        await player.open(server.url);
        await player.typeAll(support.menuInput(given, 'es', 'walls'));
        await shot('');
        if (scheme === 'dark') return;
        await player.open(server.url);
        await player.typeAll(ending.slice(0, -1));
        await shot('-ending');
      });
    }
  }
})().catch((error) => {
  console.log(error.stack);
  process.exitCode = 1;
});
