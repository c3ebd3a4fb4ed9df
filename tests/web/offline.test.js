'use strict';
// Private and offline, in each language: every request the page makes goes
// to its own origin, and a first visit fetches its own language's module and
// no other; it keeps no cookies and no storage of the player's; its Content-
// Security-Policy allows no inline script and no eval and is never broken;
// and once visited, with the host gone, the page reloads and plays a whole
// game.
const assert = require('assert');
const support = require('./support');

const given = support.options();

support.main({viewport: {width: 1280, height: 800}}, async ({browser, errors}) => {
  const checks = [];
  for (const language of given.languages) {
    const walk = support.endingInputs(given, language)[0];
    let server, context, page, player;
    const elsewhere = [];
    checks.push([`${language}: the first visit plays, keeps the site for later, and fetches its own module alone`, async () => {
      server = await support.serve(given.site);
      // A browser profile of its own, as a new player's.
      context = await browser.context.browser().newContext({viewport: {width: 1280, height: 800}});
      context.on('request', (request) => {
        if (new URL(request.url()).origin !== new URL(server.url).origin) elsewhere.push(request.url());
      });
      await context.addInitScript(() => {
        window.nuboViolations = [];
        document.addEventListener('securitypolicyviolation', (event) =>
          window.nuboViolations.push(`${event.violatedDirective} ${event.blockedURI}`));
      });
      page = await context.newPage();
      page.on('pageerror', (error) => errors.push(error.message));
      page.on('console', (message) => {
        if (message.type() === 'error') errors.push(message.text());
      });
      player = new support.Player(page);
      const url = support.pageUrl(given, server, language);
      await player.open(url);
      await player.typeAll(walk.input);
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
      const folder = new URL(url).pathname;
      const modules = server.asked.filter((asked) => asked.endsWith('.wasm'));
      assert.strictEqual(modules.length, 1, `modules fetched: ${modules.join(', ')}`);
      assert.match(modules[0], new RegExp(`^${folder}nubo\\.[0-9a-f]{12}\\.wasm$`));
    }]);
    checks.push([`${language}: a strict policy, never broken`, async () => {
      const policy = await page.getAttribute('meta[http-equiv=Content-Security-Policy]', 'content');
      assert.match(policy, /default-src 'none'/);
      assert.match(policy, /script-src 'self' 'wasm-unsafe-eval';/);
      assert.doesNotMatch(policy, /unsafe-inline|'unsafe-eval'|\*/);
      assert.deepStrictEqual(await page.evaluate(() => window.nuboViolations), []);
    }]);
    checks.push([`${language}: no cookies, no storage`, async () => {
      assert.deepStrictEqual(await context.cookies(), []);
      assert.deepStrictEqual(await page.evaluate(async () => [
        document.cookie, localStorage.length, sessionStorage.length, (await indexedDB.databases()).length,
      ]), ['', 0, 0, 0]);
    }]);
    checks.push([`${language}: with the host gone, the page reloads and plays`, async () => {
      const url = support.pageUrl(given, server, language);
      await server.close();
      await player.open(url);
      await player.typeAll(walk.input);
      assert.strictEqual(await player.mode(), 'ending');
      support.expectSameScreen(await player.text(), support.terminalOutput(given, language, walk.input), 'offline');
      await context.close();
    }]);
    checks.push([`${language}: no request left the origin`, () => assert.deepStrictEqual(elsewhere, [])]);
  }
  return checks;
});
