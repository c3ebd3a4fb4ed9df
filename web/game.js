'use strict';
// The compiled game, and its text as the page shows it. The page's script
// starts with this file; the build runs it too (assemble_site.js), to write
// the game's first screen into the page, so that it shows with the page
// itself while the game loads.
const nubo = (() => {
  // Asyncify's states (see asyncify_get_state).
  const unwinding = 1;
  const rewinding = 2;

  // Plays one game in a fresh instance of `module`, so that nothing is
  // remembered from the last one: `show` gets each piece of text the game
  // writes, and `answer` is called whenever the game waits for the player,
  // for a promise of the line, as bytes. Resolves when the game ends.
  //
  // To wait, `page.read` unwinds the game's stack into its wait record and
  // returns to the loop below; once the line has come, the loop calls main
  // again, which rewinds the stack to the same `page.read`, and this time it
  // has bytes to give.
  async function play(module, show, answer) {
    let game = null;
    let unread = new Uint8Array(0);
    let line = null;  // the answer the unwound game waits for
    let record = 0;
    const imports = {
      page: {
        read(bytes, size) {
          if (game.asyncify_get_state() === rewinding) {
            game.asyncify_stop_rewind();
          } else if (unread.length === 0) {
            line = answer();
            record = game.wait_record();
            game.asyncify_start_unwind(record);
            return 0;
          }
          const taken = unread.subarray(0, size);
          new Uint8Array(game.memory.buffer).set(taken, bytes);
          unread = unread.subarray(taken.length);
          return taken.length;
        },
        write(bytes, size) {
          show(new Uint8Array(game.memory.buffer, bytes, size));
        },
      },
    };
    game = (await WebAssembly.instantiate(module, imports)).exports;
    game._initialize();
    for (;;) {
      game.main(0, 0);
      if (game.asyncify_get_state() !== unwinding) return;
      game.asyncify_stop_unwind();
      unread = await line;
      game.asyncify_start_rewind(record);
    }
  }

  // The game's text goes into the page as markup made here, each character
  // that markup gives a meaning to written as an entity: the browser then
  // keeps the thousands of lines of a long game as its own nodes, with no
  // script object behind each. The page's policy runs no inline script in
  // any case.
  const entities = {'&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;'};
  const escape = (text) => text.replace(/[&<>"]/g, (c) => entities[c]);

  // A menu option line: its key and "->", then the first line of its label.
  // It is also a way to send the key.
  const optionLine = /^(\S+)(->)(.*)$/;
  // An indented line: its blanks, then its text.
  const indentedLine = /^( +)(.*)$/;

  // A line that wraps on a narrow screen goes on under its own text: under
  // an option's label, after its "->", or under an indented line's first word.
  function lineMarkup(text) {
    const option = optionLine.exec(text);
    if (option) {
      const [, key, arrow, label] = option.map(escape);
      return `<a class="line hang option" href="#" role="button" data-answer="${key}">` +
             `<span>${key}${arrow}</span><span>${label}\n</span></a>`;
    }
    const indented = indentedLine.exec(text);
    if (indented) return `<div class="line hang"><span>${indented[1]}</span><span>${escape(indented[2])}\n</span></div>`;
    return `<div class="line">${escape(text)}\n</div>`;
  }

  // What the game wrote between two waits, as the page's lines: every line
  // it ended, then the prompt it left open, empty at a pause, ">" at a menu.
  function screen(text) {
    const lines = text.split('\n');
    const prompt = lines.pop();
    return {markup: lines.map(lineMarkup).join('') + `<div class="line">${escape(prompt)}</div>`, prompt};
  }

  return {play, escape, screen};
})();

if (typeof module === 'object') module.exports = nubo;
