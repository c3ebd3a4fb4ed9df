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
  // remembered from the last one. The game tells `player` what it writes
  // next (`part`, with the part's description: see web/stream.cpp), then
  // writes it (`write`, bytes that may end inside a character), and asks
  // `answer` for a promise of the next line, as bytes, whenever it waits.
  // Resolves when the game ends.
  //
  // To wait, `page.read` unwinds the game's stack into its wait record and
  // returns to the loop below; once the line has come, the loop calls main
  // again, which rewinds the stack to the same `page.read`, and this time it
  // has bytes to give.
  async function play(module, player) {
    let game = null;
    let unread = new Uint8Array(0);
    let line = null;  // the answer the unwound game waits for
    let record = 0;
    const bytesAt = (at, size) => new Uint8Array(game.memory.buffer, at, size);
    const imports = {
      page: {
        read(at, size) {
          if (game.asyncify_get_state() === rewinding) {
            game.asyncify_stop_rewind();
          } else if (unread.length === 0) {
            line = player.answer();
            record = game.wait_record();
            game.asyncify_start_unwind(record);
            return 0;
          }
          const taken = unread.subarray(0, size);
          bytesAt(at, taken.length).set(taken);
          unread = unread.subarray(taken.length);
          return taken.length;
        },
        write(at, size) {
          player.write(bytesAt(at, size));
        },
        part(at, size) {
          player.part(JSON.parse(new TextDecoder().decode(bytesAt(at, size))));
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
  const line = (text, kind = 'line') => `<div class="${kind}">${escape(text)}\n</div>`;

  // The forms that wait for the player: their text ends in the prompt.
  const forms = new Set(['pause', 'menu', 'ending', 'redo']);

  // A menu's text, line by line as the game wrote it: an empty line, the
  // header, each option's label lines, the information lines, an empty line.
  // Each option is one choice, which sends its key; the rest is text.
  function menuMarkup(menu, lines) {
    let at = 0;
    const take = (count) => lines.slice(at, (at += count));
    let markup = take(2).map((text) => line(text)).join('');
    for (const option of menu.options) {
      markup += `<a class="option" href="#" role="button" data-answer="${escape(option.key)}">` +
                take(option.label.length).map((text) => line(text)).join('') + '</a>';
    }
    return markup + take(menu.info.length + 1).map((text) => line(text)).join('');
  }

  // Markup for the text of one part, told by `description` (null for what the
  // game writes outside any part: its banner, the line after its last answer).
  // What follows the last line end is a form's prompt, the one line the game
  // leaves open.
  function partMarkup(description, text) {
    const lines = text.split('\n');
    const open = lines.pop();
    const kind = description ? description.part : 'text';
    const body = kind === 'menu' ? menuMarkup(description, lines)
                                 : lines.map((text) => line(text)).join('');
    const prompt = forms.has(kind) || open !== '' ? `<div class="prompt">${escape(open)}</div>` : '';
    return `<div class="part ${kind}">${body}${prompt}</div>`;
  }

  // Gathers what the game writes between two waits, part by part: the text
  // of each and what it is.
  class Screen {
    constructor() {
      this.parts = [];
      this.decoder = new TextDecoder();
    }
    part(description) {
      this.end();
      this.parts.push({description, text: ''});
    }
    write(bytes) {
      if (this.parts.length === 0) this.parts.push({description: null, text: ''});
      this.parts[this.parts.length - 1].text += this.decoder.decode(bytes, {stream: true});
    }
    end() {
      if (this.parts.length > 0) this.parts[this.parts.length - 1].text += this.decoder.decode();
    }
    // The text as the game wrote it, the markup for it, and the form that
    // waits (the last part's description, or null when the game has ended).
    take() {
      this.end();
      const taken = {
        text: this.parts.map((part) => part.text).join(''),
        markup: this.parts.filter((part) => part.text !== '')
                    .map((part) => partMarkup(part.description, part.text)).join(''),
        form: this.parts.map((part) => part.description).filter((d) => d && forms.has(d.part)).pop() || null,
      };
      this.parts = [];
      return taken;
    }
  }

  return {play, escape, Screen};
})();

if (typeof module === 'object') module.exports = nubo;
