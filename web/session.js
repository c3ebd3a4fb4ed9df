'use strict';
// One player's game, apart from any page: the game's module running in an
// instance of its own, every line sent to it, and the choices made at its
// menus, to any of which it goes back. It knows nothing of a document, so
// Node plays it as a browser does (the build, for the page's first screen,
// and the tests).
//
// The game waits for a line by unwinding its stack into its wait record
// (Binaryen's Asyncify, applied to `page.read` alone); a line sent rewinds it
// to the same `page.read`, which this time has bytes to give, and the game
// runs on until it waits again, all within `send`. Each step is synchronous:
// the game runs only when it is given a line.
//
// The game is deterministic, so the lines sent are all it takes to bring a
// fresh game to where this one is. Going back to a choice would then cost
// the whole game replayed; instead, the memory the game has at each choice,
// as it waits, is kept (only its blocks that differ from a fresh game's, a
// few kilobytes), for the latest choices and for a few spread among those
// before them: going back is then the game's memory put back and the few
// lines since that choice replayed. However long the game, the states kept
// stay few, and the memory flat.
const nuboSession = (() => {
  // Asyncify's states (see asyncify_get_state).
  const unwinding = 1;
  const rewinding = 2;
  // The blocks of memory a kept state is made of, in bytes.
  const block = 1024;
  // States kept for every one of the latest choices, and, before them, for
  // one in `spacing` (at first this many), and for at most `older` of them:
  // past that, every other one goes and the spacing doubles, so that going
  // far back replays at most a stretch of a thirty-second of the game.
  const latest = 32;
  const every = 32;
  const older = 32;

  // The forms that wait for the player: their text ends in the prompt.
  const forms = new Set(['pause', 'menu', 'ending', 'redo']);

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
    // The parts with text, the text as the game wrote it, and the form that
    // waits (the last form's description, or null when the game has ended).
    take() {
      this.end();
      const parts = this.parts.filter((part) => part.text !== '');
      const form = this.parts.map((part) => part.description).filter((d) => d && forms.has(d.part)).pop() || null;
      this.parts = [];
      return {parts, text: parts.map((part) => part.text).join(''), form};
    }
  }

  const encoder = new TextEncoder();

  class Session {
    // `keep`: how many of the latest parts the game wrote a view shows
    // (each with the answer that followed it), and so needs once it has gone
    // back to a choice. Twice as many are held, so that going back a few
    // choices finds them all still held, and writes none afresh.
    constructor(module, keep = Infinity) {
      this.keep = keep;
      this.hold = 2 * keep;
      this.screen = new Screen();
      this.unread = new Uint8Array(0);
      // The game describes the same menu in the same words each time it
      // shows it: one description for them all, which every choice made
      // there keeps. They are read, never changed.
      const descriptions = new Map();
      this.described = (json) => {
        if (!descriptions.has(json)) descriptions.set(json, JSON.parse(json));
        return descriptions.get(json);
      };
      const bytesAt = (at, size) => new Uint8Array(this.game.memory.buffer, at, size);
      this.game = new WebAssembly.Instance(module, {
        page: {
          read: (at, size) => {
            if (this.game.asyncify_get_state() === rewinding) {
              this.game.asyncify_stop_rewind();
            } else if (this.unread.length === 0) {
              this.game.asyncify_start_unwind(this.record);
              return 0;
            }
            const taken = this.unread.subarray(0, size);
            bytesAt(at, taken.length).set(taken);
            this.unread = this.unread.subarray(taken.length);
            return taken.length;
          },
          write: (at, size) => this.screen.write(bytesAt(at, size)),
          part: (at, size) => this.screen.part(this.described(new TextDecoder().decode(bytesAt(at, size)))),
        },
      }).exports;
      this.game._initialize();
      this.record = this.game.wait_record();
      this.memory = new Uint8Array(this.game.memory.buffer);
      this.image = this.memory.slice();
      // The same, a word at a time, for finding the blocks that differ.
      this.words = new Uint32Array(this.game.memory.buffer);
      this.imageWords = new Uint32Array(this.image.buffer);
      this.steps = 0;  // lines given to the game, all told: what going back costs
      // Where a fresh game starts: nothing sent, nothing written.
      this.fresh = {line: 0, written: 0, state: {blocks: [], stack: this.game.stackSave()}};
      this.clear();
    }

    clear() {
      this.lines = [];      // every line sent, as text, without its line end
      this.choices = [];    // each answer at a menu: where the game waited for it
      this.spacing = every; // of the states kept before the latest choices
      this.parts = [];      // the latest parts written, oldest first
      this.written = 0;     // how many parts this game has written
      this.before = 0;      // how many it had written before the screen that waits
      this.waiting = null;  // the form the game asks for (a re-ask asks for it again), or null once ended
      this.form = null;     // the form that waits, re-ask or not
    }

    // A fresh game: what it writes until it first waits.
    start() {
      this.clear();
      this.restore(this.fresh.state);
      return this.run(() => this.game.main(0, 0), true);
    }

    // Sends one line (text, without its line end) to the game that waits,
    // and gives what the game wrote until it waited again, or ended. An
    // answer at a menu is a choice, which `undo` takes back.
    send(text) {
      if (this.waiting === null) throw new Error('the game has ended');
      if (this.waiting.part === 'menu') {
        this.choices.push({line: this.lines.length, written: this.written, before: this.before,
                           waiting: this.waiting, form: this.form, state: this.save()});
        // The choice that falls back from the latest keeps its state only on
        // the spacing; too many kept before the latest, and every other one
        // goes.
        const back = this.choices.length - 1 - latest;
        if (back >= 0 && back % this.spacing !== 0) this.choices[back].state = null;
        if (back >= 0 && back / this.spacing >= older) {
          this.spacing *= 2;
          for (let at = this.spacing / 2; at <= back; at += this.spacing) this.choices[at].state = null;
        }
      }
      return this.step(text, true);
    }

    // Takes back the last choice: the game waits again at that menu, as it
    // did. Gives that menu's screen, and `parts`, the latest parts up to it.
    undo() {
      const choice = this.choices.pop();
      if (choice === undefined) throw new Error('no choice to take back');
      const held = [this.fresh, ...this.choices, choice].filter((at) => at.state !== null);
      const first = this.written - this.parts.length;
      const need = Math.max(0, choice.written - this.keep);
      // The parts kept are the parts a view needs, unless going back leaves
      // too few of them: then they are written afresh from an older state.
      const keeping = first <= need;
      const from = held.findLast((at) => at.written <= (keeping ? choice.written : need));
      const lines = this.lines.slice(from.line, choice.line);
      if (keeping) {
        this.parts.length = choice.written - first;
      } else {
        this.parts = [];
      }
      this.lines.length = from.line;
      this.written = from.written;
      this.restore(from.state);
      if (from === this.fresh) this.run(() => this.game.main(0, 0), !keeping);
      for (const line of lines) this.step(line, !keeping);
      this.written = choice.written;
      this.before = choice.before;
      this.waiting = choice.waiting;
      this.form = choice.form;
      const kept = this.written - this.parts.length;
      if (this.parts.length > 0) delete this.parts[this.parts.length - 1].answer;
      return {parts: this.parts.slice(Math.max(0, choice.before - kept)), form: choice.form,
              kept: this.parts.slice(Math.max(0, need - kept))};
    }

    // The game, fresh, given `lines`, as a page's address may carry them: true
    // if it took them all and waits, as a game the page sent them to would;
    // else the game is fresh, and false.
    resume(lines) {
      this.start();
      for (const line of lines) {
        if (this.waiting === null) break;
        this.send(line);
      }
      if (this.waiting !== null && this.lines.length === lines.length) return true;
      this.start();
      return false;
    }

    // The line to the waiting game, whose parts are kept if `shown`.
    step(text, shown) {
      this.steps += 1;
      if (shown && this.parts.length > 0) this.parts[this.parts.length - 1].answer = text;
      this.lines.push(text);
      this.unread = encoder.encode(`${text}\n`);
      return this.run(() => {
        this.game.asyncify_start_rewind(this.record);
        this.game.main(0, 0);
      }, shown);
    }

    // Runs the game until it waits or ends, and gives what it wrote.
    run(go, shown) {
      go();
      const waits = this.game.asyncify_get_state() === unwinding;
      if (waits) this.game.asyncify_stop_unwind();
      const screen = this.screen.take();
      this.form = waits ? screen.form : null;
      if (!waits) this.waiting = null;
      else if (screen.form.part !== 'redo') this.waiting = screen.form;
      this.before = this.written;
      this.written += screen.parts.length;
      if (shown) {
        this.parts.push(...screen.parts);
        if (this.parts.length > this.hold) this.parts.splice(0, this.parts.length - this.hold);
      }
      return screen;
    }

    // The game's memory as it waits, as the blocks that differ from a fresh
    // game's, and its stack pointer.
    save() {
      const blocks = [];
      const {words, imageWords} = this;
      const wordsInBlock = block / 4;
      for (let at = 0; at < words.length; at += wordsInBlock) {
        const end = at + wordsInBlock;
        for (let i = at; i < end; ++i) {
          if (words[i] !== imageWords[i]) {
            blocks.push([at * 4, this.memory.slice(at * 4, end * 4)]);
            break;
          }
        }
      }
      return {blocks, stack: this.game.stackSave()};
    }

    restore({blocks, stack}) {
      this.memory.set(this.image);
      for (const [at, bytes] of blocks) this.memory.set(bytes, at);
      this.game.stackRestore(stack);
      this.unread = new Uint8Array(0);
      this.screen = new Screen();
    }
  }

  // A game in a page's address: the build that played it, the gender forms
  // the player asked for, and every line sent, each after a comma, as the
  // address writes text. Only a game of this build is taken from an
  // address, and only as many lines as a long game sends, each as the page's
  // answer box takes it: anything else is no game, and gives a fresh one.
  const formNames = new Set(['@', 'a', 'o', 'e']);
  const longestLine = 4096;
  const mostLines = 100000;
  const fragment = (build, forms, lines) =>
    `${build}.${encodeURIComponent(forms)}${lines.map((line) => `,${encodeURIComponent(line)}`).join('')}`;
  function fromFragment(build, text) {
    const [head, ...rest] = text.split(',');
    const [from, forms, more] = head.split('.');
    if (from !== build || more !== undefined || rest.length > mostLines) return null;
    try {
      const lines = rest.map(decodeURIComponent);
      const named = decodeURIComponent(forms || '');
      if (!formNames.has(named) || lines.some((line) => line.length > longestLine || /[\n\r]/.test(line))) return null;
      return {forms: named, lines};
    } catch {
      return null;  // not text as an address writes it
    }
  }

  return {Session, Screen, fragment, fromFragment};
})();

if (typeof module === 'object') module.exports = nuboSession;
