'use strict';
// Private and offline: every request the page makes goes to its own origin;
// it keeps no cookies and no storage of the player's; its Content-Security-
// Policy allows no inline script and no eval and is never broken; and once
// visited, with the host gone, the page reloads and plays a whole game.
const assert = require('assert');
const support = require('./support');

const given = support.options();
const walk = support.endingInputs(given, 'es')[0];

support.main({viewport: {width: 1280, height: 800}}, async ({player, page, server, browser}) => {
  const elsewhere = [];
  browser.context.on('request', (request) => {
    const url = new URL(request.url());
    if (url.origin !== new URL(server.url).origin) elsewhere.push(request.url());
  });
  await browser.context.addInitScript(() => {
    window.nuboViolations = [];
    document.addEventListener('securitypolicyviolation', (event) =>
      window.nuboViolations.push(`${event.violatedDirective} ${event.blockedURI}`));
  });

  const checks = [
    ['the first visit plays, and keeps the site for later', async () => {
      await player.open(server.url);
      await player.typeAll(walk.input);
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    }],
    ['a strict policy, never broken', async () => {
      const policy = await page.getAttribute('meta[http-equiv=Content-Security-Policy]', 'content');
      assert.match(policy, /default-src 'none'/);
      assert.match(policy, /script-src 'self' 'wasm-unsafe-eval';/);
      assert.doesNotMatch(policy, /unsafe-inline|'unsafe-eval'|\*/);
      assert.deepStrictEqual(await page.evaluate(() => window.nuboViolations), []);
    }],
    ['no cookies, no storage', async () => {
      assert.deepStrictEqual(await browser.context.cookies(), []);
      assert.deepStrictEqual(await page.evaluate(async () => [
        document.cookie, localStorage.length, sessionStorage.length, (await indexedDB.databases()).length,
      ]), ['', 0, 0, 0]);
    }],
    ['with the host gone, the page reloads and plays', async () => {
      await server.close();
      await player.open(server.url);
      await player.typeAll(walk.input);
      assert.strictEqual(await player.mode(), 'over');
      support.expectSameGame(await player.text(), support.terminalOutput(given, 'es', walk.input), 'offline');
    }],
    ['no request left the origin', () => assert.deepStrictEqual(elsewhere, [])],
  ];
  return checks;
});
