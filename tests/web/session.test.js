'use strict';
// The page's game session (web/session.js) in Node, on each language's module
// as the site serves it: going back to a choice gives the game as it was
// there, the same screen and the same parts as a fresh game given the same
// lines, however far back and however long the game; a game carried in an
// address resumes where it was, and an address that carries no game of this
// build gives a fresh game; the options the page builds from a menu's
// described lines each show their own key.
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const support = require('./support');
const {Session, fragment, fromFragment} = require('../../web/session');
const nubo = require('../../web/game');

const given = support.options();
const quit = {es: 'salir', en: 'quit'};
const folders = Object.fromEntries(given.languages.map((language, index) => [language, index === 0 ? '' : language]));
function moduleOf(language) {
  const folder = path.join(given.site, folders[language]);
  if (!fs.existsSync(folder)) support.skip(`no web build at ${given.site}: it needs Debian's emscripten (apt-get install emscripten)`);
  const name = fs.readdirSync(folder).find((file) => /^nubo\.[0-9a-f]{12}\.wasm$/.test(file));
  return {module: new WebAssembly.Module(fs.readFileSync(path.join(folder, name))), build: name.split('.')[1]};
}

const lines = (input) => input.split('\n').slice(0, -1);
// What a session shows of the game that waits: what a view is given, the
// latest parts as many as it shows.
const where = (session) => ({lines: session.lines, waiting: session.waiting, form: session.form,
                             written: session.written, parts: session.parts.slice(-session.keep)});
// A fresh game given `sent`, the oracle of every undo.
function played(module, sent, keep) {
  const session = new Session(module, keep);
  const screens = [session.start()];
  for (const line of sent) screens.push(session.send(line));
  return {session, screen: screens.at(-1)};
}
const screenOf = ({parts, form}) => ({parts, form});

const checks = [];
for (const language of given.languages) {
  const {module, build} = moduleOf(language);
  const walks = support.endingInputs(given, language);
  const longest = walks.map((walk) => lines(walk.input)).sort((a, b) => b.length - a.length)[0];

  checks.push([`${language}: undo at every menu of the longest walk gives the game as it was`, () => {
    const session = new Session(module);
    session.start();
    const atMenus = [];
    for (const line of longest) {
      if (session.waiting.part === 'menu') {
        const before = where(session);
        atMenus.push(before);
        const after = session.send(line);
        const back = session.undo();
        const oracle = played(module, before.lines);
        assert.deepStrictEqual(where(session), where(oracle.session), `undo of "${line}"`);
        assert.deepStrictEqual(screenOf(back), screenOf(oracle.screen), `the screen after undo of "${line}"`);
        assert.deepStrictEqual(session.send(line), after, `"${line}" again`);
      } else {
        session.send(line);
      }
    }
    // Then back all the way, from the ending, to the first menu.
    for (const before of atMenus.reverse()) {
      session.undo();
      assert.deepStrictEqual(where(session), before);
    }
    assert.strictEqual(session.choices.length, 0);
    assert.throws(() => session.undo(), /no choice/);
  }]);

  // A scene replayed by a wrong answer hundreds of times: more parts than
  // the session keeps, and more choices than it keeps states for.
  checks.push([`${language}: undo far back in a long game writes the kept parts afresh, and replays few lines`, () => {
    const keep = 20;
    const toMenu = lines(support.menuInput(given, language, 'walls'));
    const wrong = Array(400).fill('zz');
    const {session} = played(module, [...toMenu, ...wrong], keep);
    for (let undone = 1; undone <= wrong.length; ++undone) {
      const steps = session.steps;
      const back = session.undo();
      assert.ok(session.steps - steps <= 2 * 32 + keep, `undo ${undone} replayed ${session.steps - steps} lines`);
      // The parts held cover the first few undos: each puts back its
      // choice's state, and replays nothing.
      if (undone <= keep / 2) assert.strictEqual(session.steps - steps, 0, `undo ${undone} replayed lines`);
      if (undone % 37 !== 0 && undone !== wrong.length) continue;
      const oracle = played(module, [...toMenu, ...wrong.slice(undone)], keep);
      assert.deepStrictEqual(where(session), where(oracle.session), `after ${undone} undos`);
      assert.deepStrictEqual(back.kept, oracle.session.parts.slice(-keep));
    }
  }]);

  // A game far longer than any player's: the states kept stay few, and
  // going back far still gives the game as it was, replaying a stretch of
  // the game at most.
  checks.push([`${language}: a game of thousands of choices keeps few states, and undo far back still holds`, () => {
    const keep = 20;
    const toMenu = lines(support.menuInput(given, language, 'walls'));
    const wrong = Array(4400).fill('zz');
    const {session} = played(module, [...toMenu, ...wrong], keep);
    const held = () => session.choices.filter((choice) => choice.state !== null).length;
    assert.ok(held() <= 2 * 32 + 1, `${held()} states kept for ${session.choices.length} choices`);
    let undone = 0;
    for (const check of [1, 40, 250]) {
      for (; undone < check; ++undone) {
        const steps = session.steps;
        session.undo();
        assert.ok(session.steps - steps <= session.lines.length / 8 + keep, `undo ${undone + 1} replayed ${session.steps - steps} lines`);
      }
      const oracle = played(module, session.lines, keep);
      assert.deepStrictEqual(where(session), where(oracle.session), `after ${undone} undos`);
    }
  }]);

  checks.push([`${language}: every walk, carried in an address, resumes where it was`, () => {
    for (const {ending, input} of walks) {
      // At the ending, the last line not yet sent.
      const sent = lines(input).slice(0, -1);
      const carried = fromFragment(build, fragment(build, 'e', sent));
      assert.deepStrictEqual(carried, {forms: 'e', lines: sent}, ending);
      const session = new Session(module);
      assert.strictEqual(session.resume(carried.lines), true, ending);
      assert.deepStrictEqual(where(session), where(played(module, sent).session), ending);
    }
  }]);

  // Each address gives a fresh game, waiting at its first pause.
  const walk = lines(walks[0].input);
  const hostile = [
    ['another build\'s game', fragment('000000000000', '@', walk.slice(0, 3))],
    ['lines past the ending', fragment(build, '@', [...walk, '', 'e'])],
    ['a game that has ended', fragment(build, '@', [...lines(support.menuInput(given, language, 'room')), quit[language]])],
    ['an unknown form', fragment(build, 'x', [''])],
    ['a line the game would read as two', fragment(build, '@', ['', 'a\nb'])],
    ['a line longer than the box takes', fragment(build, '@', ['', 'x'.repeat(5000)])],
    ['more lines than any game sends', fragment(build, '@', Array(100001).fill(''))],
    ['text no address writes', `${build}.%40,%E0%A4%A`],
    ['a forged form', `${build}.@.a,,`],
    ['nothing', ''],
    ['markup', '<script>alert(1)</script>'],
  ];
  checks.push([`${language}: an address with no game of this build gives a fresh game`, () => {
    const fresh = played(module, []).session;
    for (const [what, text] of hostile) {
      const carried = fromFragment(build, text);
      const session = new Session(module);
      if (carried !== null) assert.strictEqual(session.resume(carried.lines), false, what);
      else session.start();
      assert.deepStrictEqual(where(session), where(fresh), what);
    }
  }]);

  checks.push([`${language}: each option at every menu of every walk shows its own key`, () => {
    for (const {ending, input} of walks) {
      const session = new Session(module);
      let screen = session.start();
      for (const line of lines(input)) {
        if (screen.form && screen.form.part === 'menu') {
          const markup = nubo.markup(screen.parts);
          const buttons = [...markup.matchAll(/data-answer="([^"]*)"[^>]*><span class="line">([^\n]*)/g)];
          assert.deepStrictEqual(buttons.map(([, key, text]) => text.startsWith(`${key}-&gt;`)),
                                 screen.form.lines.filter((each) => each.tag === 'option').map(() => true),
                                 `${ending}, scene ${screen.form.scene}`);
        }
        screen = session.send(line);
      }
    }
  }]);
}

support.runChecks(checks);
