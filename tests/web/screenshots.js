'use strict';
// Writes the README's pictures of the page, on a desktop screen and on a
// phone, a few answers into a game: node screenshots.js --site DIR --out DIR
// (the target web_screenshots runs it).
const path = require('path');
const support = require('./support');

const given = support.options({out: {type: 'string'}});
const screens = [
  {file: 'web-1280x800.png', options: {viewport: {width: 1280, height: 800}}},
  {file: 'web-360x740.png',
   options: {viewport: {width: 360, height: 740}, deviceScaleFactor: 1, isMobile: true, hasTouch: true}},
];

(async () => {
  for (const {file, options} of screens) {
    await support.withGame(given, options, async ({player, page, server}) => {
      await player.open(server.url);
      await player.typeAll(support.menuInput(given, 'es', 'walls'));
      await page.screenshot({path: path.join(given.out, file)});
      console.log(`wrote ${file}`);
    });
  }
})().catch((error) => {
  console.log(error.stack);
  process.exitCode = 1;
});
