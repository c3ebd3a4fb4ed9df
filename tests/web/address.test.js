'use strict';
// What the page's address carries, and how the game addresses its player.
// The answers so far live in the address's fragment: a reload, or the
// address opened in another browser, resumes the same game at the same
// place, and an address that carries no game of this build gives a fresh
// one, with no error. The Spanish game's "@" words are shown as the player
// asks, as written or in feminine, masculine or neutral forms, the choice
// carried in the address too; a screen reader never meets the sign.
const assert = require('assert');
const support = require('./support');
const {fragment} = require('../../web/session');

const given = support.options();
const walks = new Map(support.endingInputs(given, 'es').map((walk) => [walk.ending, walk.input]));
const toWalls = support.menuInput(given, 'es', 'walls');

// What a player sees of the game, and what the page would have a screen
// reader say of it.
const seen = async (player, page) => ({
  text: await player.text(),
  mode: await player.mode(),
  undo: await page.isDisabled('#undo'),
  shown: await page.evaluate(() => document.getElementById('log').innerText),
});

const lines = (input) => input.split('\n').slice(0, -1);

support.main({viewport: {width: 1280, height: 800}}, async ({player, page, server, browser, errors}) => {
  const checks = [];
  // The page's address once it carries `sent` in `forms`, as the page
  // writes it a moment after the answer.
  const carried = async (forms, sent) => {
    const build = await page.evaluate(() => JSON.parse(document.getElementById('words').textContent).build);
    const url = new URL(page.url());
    url.hash = sent.length === 0 && forms === '@' ? '' : fragment(build, forms, sent);
    await page.waitForURL(url.href, {timeout: 5000});
    return page.url();
  };
  const reopen = async (url) => {
    player.acted = false;
    await player.open(url);
  };

  checks.push(['a reload, and the address in another browser, resume the game where it was', async () => {
    await player.open(server.url);
    await player.typeAll(`${toWalls}e\n`);
    const before = await seen(player, page);
    const address = await carried('@', lines(`${toWalls}e\n`));
    assert.match(address, /#[0-9a-f]{12}\./);
    await page.reload();
    player.asks = 0;
    await reopen(address);
    assert.deepStrictEqual(await seen(player, page), before, 'after a reload');
    const elsewhere = await browser.context.browser().newContext({viewport: {width: 1280, height: 800}});
    const other = new support.Player(await elsewhere.newPage());
    await other.open(address);
    assert.deepStrictEqual(await seen(other, other.page), before, 'in another browser');
    await elsewhere.close();
    // The resumed game plays on, and undoes, as the one it came from.
    await player.undo();
    await player.typeAll('e\n');
    assert.deepStrictEqual((await seen(player, page)).text, before.text);
  }]);

  checks.push(['at the ending, a reload gives the ending, with undo', async () => {
    const input = walks.get('kiss');
    await reopen(server.url);
    await player.typeAll(input);
    // At the ending the page sends no line: the input's last is left.
    const address = await carried('@', lines(input).slice(0, -1));
    await reopen(address);
    assert.strictEqual(await player.mode(), 'ending');
    assert.ok(!(await page.isDisabled('#undo')));
    support.expectSameScreen(await player.text(), support.terminalOutput(given, 'es', input), 'the ending');
    // A fresh game leaves the address bare again.
    await player.playAgain();
    await carried('@', []);
  }]);

  const fresh = support.terminalOutput(given, 'es', '');
  for (const [what, fragment] of [
    ['another build\'s game', '#000000000000.%40,,,,e'],
    ['a game gone past its end', '#BUILD.%40,,,,salir,,'],
    ['garbage', '#%E0%A4%A<b>x</b>'],
    ['an unknown form', '#BUILD.z,,'],
  ]) {
    checks.push([`an address with ${what} gives a fresh game`, async () => {
      const build = await page.evaluate(() => JSON.parse(document.getElementById('words').textContent).build);
      await reopen(`${server.url}${fragment.replace('BUILD', build)}`);
      assert.strictEqual(await player.mode(), 'pause');
      support.expectSameGame(await player.text(), fresh, what);
    }]);
  }

  // The room's page has "sentad@".
  const forms = {'@': 'sentad@', a: 'sentada', o: 'sentado', e: 'sentade'};
  checks.push(['the "@" words as the player asks, and never the sign for a screen reader', async () => {
    await reopen(server.url);
    await player.typeAll(`${support.menuInput(given, 'es', 'room')}`);
    for (const [value, word] of Object.entries(forms)) {
      await page.selectOption('#forms', value);
      const [shown, read] = [await page.evaluate(() => document.getElementById('log').innerText),
                             await page.locator('#log').ariaSnapshot()];
      assert.ok(shown.includes(`estás ${word}`), `${value}: not shown as "${word}"`);
      // (As written, the forms a screen reader hears are in the text, if
      // not on screen.)
      if (value !== '@') for (const other of Object.values(forms).filter((w) => w !== word)) assert.ok(!shown.includes(other), `${value}: ${other}`);
      assert.deepStrictEqual(read.match(/.{0,30}@.{0,30}/), null, `${value}: a screen reader reads "@"`);
      if (value === '@') assert.ok(read.includes('sentada o sentado'), 'as written, a screen reader hears both forms');
      else assert.ok(read.includes(word));
      // The game, in the page's memory, is unchanged.
      support.expectSameScreen(await player.text(), support.terminalOutput(given, 'es', support.menuInput(given, 'es', 'room')), value);
    }
    // The choice is carried in the address, and a reload keeps it.
    await reopen(await carried('e', lines(support.menuInput(given, 'es', 'room'))));
    assert.strictEqual(await page.inputValue('#forms'), 'e');
    assert.ok((await page.evaluate(() => document.getElementById('log').innerText)).includes('sentade'));
    await page.selectOption('#forms', '@');
  }]);

  checks.push(['the English page has no "@" words and offers no forms', async () => {
    await reopen(support.pageUrl(given, server, 'en'));
    assert.strictEqual(await page.$('#forms'), null);
  }]);

  checks.push(['nothing is stored for any of it', async () => {
    assert.deepStrictEqual(await page.evaluate(async () => [
      document.cookie, localStorage.length, sessionStorage.length, (await indexedDB.databases()).length,
    ]), ['', 0, 0, 0]);
    assert.deepStrictEqual(errors, []);
  }]);
  return checks;
});
