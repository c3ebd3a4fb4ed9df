'use strict';
// The page for every player, in each language, on a desktop screen and on a
// phone, in light and dark: axe-core, with WCAG 2.2's target-size rule, finds
// no violation at the first screen, a menu, a pause, the question before a
// fresh game, the ending and after it; on every one of those screens the
// page speaks its own language, in its own words, and links to the other
// language; nothing moves for a player who asks for stillness; and at 200 %
// zoom the game still fits and plays.
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const support = require('./support');

const given = support.options();
let axeSource;
try {
  axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
} catch {
  support.skip('axe-core is not installed: run npm ci in tests/web');
}
// The page's words as the web build wrote them, beside its site.
const words = JSON.parse(fs.readFileSync(path.join(given.site, '..', 'words.json'), 'utf8'));
// Each language's quit word, as its menus name it.
const quit = {es: 'salir', en: 'quit'};
const phone = {viewport: {width: 360, height: 740}, deviceScaleFactor: 2, isMobile: true, hasTouch: true};

async function violations(page) {
  // Evaluated by the browser's debugger, which the page's CSP does not govern.
  await page.evaluate(axeSource);
  const result = await page.evaluate(() => window.axe.run(document, {rules: {'target-size': {enabled: true}}}));
  assert.ok(result.passes.some((rule) => rule.id === 'target-size'), 'axe did not check the targets\' size');
  return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
}

// The page's own words on the screen, in `language`, and its link to each
// other language's page.
async function ownWords(page, language, server) {
  const own = words[language];
  const shown = await page.evaluate(() => ({
    lang: document.documentElement.lang,
    game: document.getElementById('log').getAttribute('aria-label'),
    label: document.querySelector('label[for=answer]').textContent,
    send: document.getElementById('send').textContent,
    undo: document.getElementById('undo').textContent,
    restart: document.getElementById('restart').textContent,
    help: document.querySelector('#tools a[href="#help"]').textContent,
    others: [...document.querySelectorAll('#tools a[hreflang]')].map((a) => [a.hreflang, a.textContent, a.href]),
    mode: document.body.dataset.mode,
  }));
  const button = {pause: own.goOn, question: own.send, ending: own.playAgain, over: own.playAgain}[shown.mode];
  assert.deepStrictEqual(
      {...shown, mode: undefined},
      {lang: language, game: own.game, label: own.answer, send: button, undo: own.undo, restart: own.restart,
       help: own.help, mode: undefined,
       others: given.languages.filter((other) => other !== language)
           .map((other) => [other, words[other].language, support.pageUrl(given, server, other)])},
      `the page's words at a ${shown.mode}`);
}

async function auditAWalk(player, page, server, language, scheme) {
  const walk = support.endingInputs(given, language)[0].input.split('\n').slice(0, -1);
  const found = {};
  const audit = async (where) => {
    await ownWords(page, language, server);
    found[where] = await violations(page);
  };
  await page.emulateMedia({colorScheme: scheme, reducedMotion: 'reduce'});
  await player.open(support.pageUrl(given, server, language));
  await audit('first screen');
  let menus = 0;
  for (const [index, answer] of walk.slice(0, -1).entries()) {
    const mode = await player.mode();
    if (mode === 'question' && ++menus === 1) await audit('menu');
    if (mode === 'question' && menus === 2) {
      await page.focus('#restart');
      await page.keyboard.press('Enter');
      assert.ok(await page.evaluate(() => document.getElementById('confirm').open), 'no question before a fresh game');
      found['question before a fresh game'] = await violations(page);
      await page.keyboard.press('Enter');  // on "keep playing", which has the focus
    }
    if (mode === 'pause' && index > 3 && !found.pause) await audit('pause');
    await player.type(answer);
    if ((await player.mode()) === 'ending') await audit('ending');
  }
  // Then a fresh game, at once, and the game left by its quit word.
  await player.playAgain();
  await audit('fresh game');
  await player.typeAll(`${support.menuInput(given, language, 'room')}${quit[language]}\n`);
  await audit('over');
  assert.deepStrictEqual(found, {'first screen': [], menu: [], 'question before a fresh game': [], pause: [],
                                 ending: [], 'fresh game': [], over: []});
  assert.deepStrictEqual(await page.evaluate(() => document.getAnimations().length), 0);
}

support.main({viewport: {width: 1280, height: 800}}, async ({player, page, server, browser}) => {
  const onPhone = await browser.context.browser().newContext(phone);
  const phonePage = await onPhone.newPage();
  const phonePlayer = new support.Player(phonePage);
  const phoneErrors = [];
  phonePage.on('pageerror', (error) => phoneErrors.push(error.message));
  phonePage.on('console', (message) => {
    if (message.type() === 'error') phoneErrors.push(message.text());
  });
  const checks = [];
  for (const language of given.languages) {
    for (const scheme of ['light', 'dark']) {
      checks.push([`${language}: no axe violation, desktop, ${scheme}`,
                   () => auditAWalk(player, page, server, language, scheme)]);
      checks.push([`${language}: no axe violation, phone, ${scheme}`,
                   () => auditAWalk(phonePlayer, phonePage, server, language, scheme)]);
    }
  }
  checks.push(['the game is a live log, its answer a labelled box', async () => {
    assert.deepStrictEqual(await page.evaluate(() => [
      document.getElementById('log').getAttribute('role'),
      document.getElementById('log').getAttribute('aria-live'),
      document.getElementById('answer').labels.length,
    ]), ['log', 'polite', 1]);
  }]);
  // A 1280 x 800 screen at 200 % and at 400 % zoom: the form one row, the
  // new text's start on screen.
  for (const [zoom, width, height] of [[200, 640, 400], [400, 320, 200]]) {
    checks.push([`at ${zoom} % zoom the game fits and plays`, async () => {
      await page.setViewportSize({width, height});
      await player.open(server.url);
      await player.typeAll(support.menuInput(given, 'es', 'room'));
      const wide = await page.evaluate(() => [document.documentElement.scrollWidth, window.innerWidth]);
      assert.ok(wide[0] <= wide[1], `the page is ${wide[0]} px wide in ${wide[1]} px`);
      assert.ok(await page.isVisible('#answer'));
      const [box, send] = [await page.locator('#answer').boundingBox(), await page.locator('#send').boundingBox()];
      assert.ok(Math.abs(box.y - send.y) < box.height, 'the box and its button are not side by side');
      assert.deepStrictEqual(await page.evaluate(support.startFaults), []);
      assert.strictEqual(await player.mode(), 'question');
    }]);
  }
  checks.push(['nothing went wrong in the phone\'s page', async () => {
    await onPhone.close();
    assert.deepStrictEqual(phoneErrors, []);
  }]);
  return checks;
});
