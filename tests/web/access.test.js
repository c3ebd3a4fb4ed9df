'use strict';
// The page for every player: axe-core finds no violation at the banner, a
// pause, a menu and the ending, in light and dark; the game's text is a live
// log in a Spanish page; nothing moves for a player who asks for stillness;
// and at 200 % zoom the game still fits and plays.
const assert = require('assert');
const fs = require('fs');
const support = require('./support');

const given = support.options();
let axeSource;
try {
  axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
} catch {
  support.skip('axe-core is not installed: run npm ci in tests/web');
}
const walk = support.endingInputs(given, 'es')[0].input.split('\n').slice(0, -1);

async function violations(page) {
  // Evaluated by the browser's debugger, which the page's CSP does not govern.
  await page.evaluate(axeSource);
  const result = await page.evaluate(() => window.axe.run(document));
  assert.ok(result.passes.length > 0, 'axe checked nothing');
  return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
}

async function auditAWalk(player, page, scheme) {
  const found = {};
  const audit = async (where) => {
    found[where] = await violations(page);
  };
  await page.emulateMedia({colorScheme: scheme, reducedMotion: 'reduce'});
  await player.open(given.url);
  await audit('banner');
  let sawMenu = false;
  for (const [index, answer] of walk.entries()) {
    const mode = await player.mode();
    if (mode === 'question' && !sawMenu) {
      await audit('menu');
      sawMenu = true;
    }
    if (mode === 'pause' && index > 3 && !found.pause) await audit('pause');
    await player.type(answer);
  }
  await audit('ending');
  assert.deepStrictEqual(found, {banner: [], menu: [], pause: [], ending: []});
  assert.deepStrictEqual(await page.evaluate(() => document.getAnimations().length), 0);
}

support.main({viewport: {width: 1280, height: 800}}, async ({player, page, server}) => {
  given.url = server.url;
  const checks = [
    ['no axe violation, light', () => auditAWalk(player, page, 'light')],
    ['no axe violation, dark', () => auditAWalk(player, page, 'dark')],
    ['a Spanish page, its game a live log, its answer a labelled box', async () => {
      assert.deepStrictEqual(await page.evaluate(() => [
        document.documentElement.lang,
        document.getElementById('log').getAttribute('role'),
        document.querySelector('label[for=answer]').textContent,
      ]), ['es', 'log', 'Tu respuesta']);
    }],
    ['at 200 % zoom the game fits and plays', async () => {
      await page.setViewportSize({width: 640, height: 400});
      await player.open(server.url);
      await player.typeAll(support.menuInput(given, 'es', 'room'));
      const width = await page.evaluate(() => [document.documentElement.scrollWidth, window.innerWidth]);
      assert.ok(width[0] <= width[1], `the page is ${width[0]} px wide in ${width[1]} px`);
      assert.ok(await page.isVisible('#answer'));
      assert.strictEqual(await player.mode(), 'question');
    }],
  ];
  return checks;
});
