'use strict';
// The page around the game (game.js): it shows what the game writes, part by
// part as the game announces them, and hands it each answer the player sends,
// echoed after its prompt as a terminal shows it. The game's rules all run in
// the compiled game; the page only knows which form waits (a pause, a menu,
// the ending) and, at a menu, its options, each a button that sends its key.
// Around the game: undo, a fresh game at any moment, and the endings found.
(() => {
  // The page's own words, in its language, and the way from this page to the
  // site's top (assemble_site.js writes them in).
  const words = JSON.parse(document.getElementById('words').textContent);
  const byId = (id) => document.getElementById(id);

  // Opened from a file, the page cannot fetch its game: it says so, and how
  // to serve it, rather than try.
  const fromDisk = location.protocol === 'file:';

  // ---- The game's module, and the offline copy (sw.js) ----
  // The script is deferred: it runs once the page is parsed, and the page,
  // with the game's first screen in it, may well be on screen by then. The
  // game's module has been on its way since the page's head named it.
  const wasmUrl = document.querySelector('link[rel=preload][as=fetch]').href;
  let compiled = null;
  const compile = (init) => WebAssembly.compileStreaming(fetch(wasmUrl, init)).catch(() =>
    // A host that serves .wasm under another type still serves its bytes.
    fetch(wasmUrl, init).then((response) => response.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes)));
  // Once a module has failed to compile, it is asked of the host itself: the
  // browser's cache may hold a half-written upload, fresh for a year as
  // immutable, or for hours by its Last-Modified, and a reload or the next
  // game would meet the same broken copy.
  let fromHost = false;
  // The module, compiled; a load that failed is tried afresh at once, and
  // again by the next game.
  function compiledGame() {
    if (compiled !== null) return compiled;
    const load = () => compile(fromHost ? {cache: 'reload'} : {});
    compiled = load().catch((error) => {
      if (fromHost) throw error;
      fromHost = true;
      return load();
    }).catch((error) => {
      compiled = null;
      throw error;
    });
    return compiled;
  }
  if (!fromDisk) compiledGame();

  // The worker keeps the last build installed whole and serves it, so that a
  // failed upload of a new one leaves a returning player the game as it was.
  // Its page asks for a new build after each load: the browser's own check
  // comes when it will, which a short visit may never see. A first visit
  // installs this folder's worker anyway (the page may have come through
  // the worker of a folder above). The installed worker first fetches the
  // host's past the browser's cache, which the check then compares byte for
  // byte with the installed one: a host that sends only Last-Modified
  // answers the check's own request "not modified" for a rollback to older
  // files, and a build is new when it is another build, whatever its files'
  // dates. (A worker of an older build does not answer.)
  if (!fromDisk && 'serviceWorker' in navigator) {
    window.addEventListener('load', () => {
      const worker = new URL('sw.js', window.location.href).href;
      const {controller} = navigator.serviceWorker;
      const returning = controller !== null && controller.scriptURL === worker;
      const hostsWorker = new Promise((resolve) => {
        if (!returning) return resolve();
        const reply = new MessageChannel();
        reply.port1.onmessage = resolve;
        controller.postMessage('fetch the host\'s worker', [reply.port2]);
        setTimeout(resolve, 2000);
      });
      Promise.all([navigator.serviceWorker.register(worker), hostsWorker])
          .then(([registration]) => (returning ? registration.update() : registration)).catch(() => {});
    });
  }
  // ---- end of the module and the offline copy ----

  const log = byId('log');
  const form = byId('answer-form');
  let field = byId('answer');
  const button = byId('send');
  const tools = byId('tools');
  const undoButton = byId('undo');
  const status = byId('status');
  const found = byId('found');
  const confirm = byId('confirm');
  const notice = byId('notice');

  // A terminal's scrollback is bounded too: a player who replays a scene
  // thousands of times keeps the page's memory flat and its answers quick.
  // The longest game, start to end, writes fewer than half as many parts.
  const scrollback = 150;
  // On a touch screen the keyboard opens only when the player asks for it.
  const typingFirst = window.matchMedia('(pointer: fine)');
  // A press that starts this soon after a form is shown answers the form
  // before it: nobody reads a new screen that fast, but the second tap of a
  // double tap comes that soon. Milliseconds.
  const settle = 300;
  const freshBoxEvery = 100;
  // The log's parts before the latest are laid out only near the screen
  // (page.css): marking each once, as it falls back, restyles that part
  // alone, where a rule counting from the log's end restyled every part at
  // every answer. The latest parts always laid out hold twice the lines a
  // screen shows (a line is some 20 pixels high, or more where it wraps),
  // lest a part only guessed at come on screen with each answer, to be laid
  // out in the frame that shows the answer; and no more, lest a paste that
  // writes many screens at once lay them all out.
  const lineHeight = 20;

  // What the player may do while a form waits: at a pause, go on; at the
  // ending, close the game; at a menu, answer. A re-ask leaves the form it
  // re-asks for.
  const modeFor = {pause: 'pause', ending: 'ending', menu: 'question'};
  const goesOn = (mode) => mode === 'pause' || mode === 'ending';

  // Everything the page knows of the game in play.
  const state = {
    mode: 'busy',             // 'pause', 'question', 'ending', 'over', or 'busy' while it writes
    screen: new nubo.Screen(),
    deliver: null,            // hands the next answer to the waiting game
    early: null,              // an answer sent at the first screen, before the game asked
    // The page comes with the game's first screen; the first game, once it
    // has written the same, goes on from there.
    firstScreen: log.textContent || null,
    waiting: 'busy',          // the mode of the form that waits, which a re-ask keeps
    asks: 0,                  // how many times the game has waited, for the tests that watch
    game: 0,                  // the game in play: another one started drops it where it waits
    // Every byte sent to this game, and where each answer at a menu starts
    // in them: the game is deterministic, so these are all that undo needs.
    sent: new Uint8Array(1024),
    size: 0,
    choices: [],
    replay: null,             // while a fresh game is fed the answers up to a choice, unseen
    shown: 0,                 // parts of this game put in the log
    menu: null,               // the options of the menu that waits, the only ones live
    shownAt: 0,               // when the form that waits was shown
    pressedAt: -Infinity,     // when the player last pressed a pointer
    engaged: false,           // the player has acted: until then, nothing takes the focus or scrolls
    endings: new Map(),       // the endings found in this visit, by number: their titles
    answers: 0,               // sent in this visit
  };

  const fill = (text, values) => text.replace(/\{(\w+)\}/g, (_, key) => values[key]);

  function showMode(next) {
    state.mode = next;
    document.body.dataset.mode = next;
    button.textContent = {pause: words.goOn, ending: words.close, over: words.playAgain}[next] || words.send;
    field.disabled = next === 'over';
    armSend();
    undoButton.disabled = state.choices.length === 0;
  }

  // At a menu the answer button does nothing until a key is typed: an empty
  // line would repeat the last word typed, a choice the player never made.
  function armSend() {
    button.setAttribute('aria-disabled', String(state.mode === 'question' && field.value === ''));
  }

  // The form's control that keeps the focus: the answer box where there is
  // a keyboard, else the button, so that no on-screen keyboard opens unasked.
  const focusTarget = () => (typingFirst.matches && state.mode !== 'over' ? field : button);
  function focusForm(target = focusTarget()) {
    if (state.engaged && document.activeElement !== target) target.focus({preventScroll: true});
  }

  // The latest text and the form at the foot of the screen, the page's notes
  // below it, by scrolling this page alone: in a frame, the host's page
  // stays where its reader left it.
  function keepInView() {
    const below = tools.getBoundingClientRect().bottom - document.documentElement.clientHeight;
    if (below !== 0) window.scrollBy(0, below);
  }

  function setMode(next) {
    showMode(next);
    state.shownAt = performance.now();
    if (!state.engaged) return;
    if (!confirm.open) focusForm();
    keepInView();
  }

  // The options of the menu answered press nothing any more (as game.js
  // makes every menu but the one that waits).
  function retire() {
    if (state.menu === null) return;
    for (const option of state.menu.querySelectorAll('button')) {
      option.setAttribute('aria-disabled', 'true');
      option.setAttribute('tabindex', '-1');
    }
    state.menu = null;
  }

  function clearEnding() {
    status.textContent = '';
    found.hidden = true;
  }

  // The ending reached, named and counted, and every one found in this visit.
  function showEnding({number, endings, title}) {
    state.endings.set(number, title);
    status.textContent = fill(words.ending, {number, endings, title});
    found.firstElementChild.textContent = fill(words.found, {count: state.endings.size, endings});
    found.querySelector('ol').innerHTML = [...state.endings].sort((a, b) => a[0] - b[0])
        .map(([n, name]) => `<li value="${n}">${nubo.escape(name)}</li>`).join('');
    found.hidden = false;
  }

  // The latest parts laid out, and the ones before them only near the screen.
  function markFar() {
    let part = log.lastElementChild;
    for (let lines = 2 * window.innerHeight / lineHeight; part !== null && lines > 0; part = part.previousElementSibling) {
      if (part.classList.contains('far')) part.classList.remove('far');
      lines -= part.getElementsByClassName('line').length;
    }
    for (; part !== null && !part.classList.contains('far'); part = part.previousElementSibling) part.classList.add('far');
  }

  // Puts a screen's parts into the log, after what is there.
  function insert(parts, waiting) {
    // A re-ask waits at the same menu, whose options stay live.
    if (!waiting || waiting.part !== 'redo') retire();
    log.insertAdjacentHTML('beforeend', nubo.markup(parts));
    while (log.childElementCount > scrollback) log.firstElementChild.remove();
    markFar();
    if (waiting && waiting.part === 'menu') state.menu = log.lastElementChild.querySelector('.choices');
    if (waiting && waiting.part === 'ending') showEnding(waiting);
  }

  // Shows what the game wrote since it last waited.
  function show(taken) {
    state.shown += taken.parts.length;
    const first = taken.text === state.firstScreen;
    state.firstScreen = null;
    if (!first) insert(taken.parts, taken.form);
    else if (taken.form && taken.form.part === 'menu') state.menu = log.lastElementChild.querySelector('.choices');
  }

  // While undo replays: keeps the parts that the log may need, and gives the
  // next line that was sent, or null once the game waits where the choice
  // undone was made.
  function replayed({parts}) {
    const replay = state.replay;
    replay.parts.push(...parts);
    if (replay.parts.length > 2 * scrollback) replay.parts.splice(0, replay.parts.length - scrollback);
    state.shown += parts.length;
    if (replay.at === replay.to) return null;
    const end = state.sent.indexOf(10, replay.at) + 1;
    const line = state.sent.slice(replay.at, end);
    replay.parts[replay.parts.length - 1].answer = new TextDecoder().decode(line.subarray(0, -1));
    replay.at = end;
    return line;
  }

  // The log as it was when the menu that waits again was shown: what came
  // after taken away and that menu's screen shown afresh, so that a screen
  // reader hears it once more; or all of it made again where the log has
  // since let go of older parts, or where the menu waits after a re-ask.
  function restore({parts, form: waiting}) {
    const {before, parts: kept} = state.replay;
    const oldest = before - log.childElementCount;  // the number of the log's first part
    const keep = state.shown - parts.length - oldest;
    clearEnding();
    if (oldest === Math.max(0, state.shown - scrollback) && keep >= 0 && waiting.part === 'menu') {
      while (log.childElementCount > keep) log.lastElementChild.remove();
      state.menu = null;
      insert(parts, waiting);
      return;
    }
    const last = kept.slice(-scrollback);
    const live = last.findLastIndex((part) => part.description && part.description.part === 'menu');
    log.innerHTML = nubo.markup(last, live);
    markFar();
    state.menu = live < 0 ? null : log.children[live].querySelector('.choices');
  }

  // The game waits here for the player's next line.
  function answer(game) {
    if (game !== state.game) return new Promise(() => {});
    const taken = state.screen.take();
    if (state.replay !== null) {
      const line = replayed(taken);
      if (line !== null) return Promise.resolve(line);
      restore(taken);
      state.replay = null;
    } else {
      show(taken);
    }
    if (taken.form && modeFor[taken.form.part]) state.waiting = modeFor[taken.form.part];
    state.asks += 1;
    document.body.dataset.asks = String(state.asks);
    if (state.early !== null) {
      const line = state.early;
      state.early = null;
      return Promise.resolve(line);
    }
    return new Promise((resolve) => {
      state.deliver = resolve;
      setMode(state.waiting);
    });
  }

  function remember(line) {
    if (state.size + line.length > state.sent.length) {
      const more = new Uint8Array(2 * (state.size + line.length));
      more.set(state.sent.subarray(0, state.size));
      state.sent = more;
    }
    state.sent.set(line, state.size);
    state.size += line.length;
  }

  function send(text) {
    if (!goesOn(state.mode) && state.mode !== 'question') return;
    // An empty answer at a menu would decide on the word typed before it.
    if (state.mode === 'question') {
      if (text === '') return;
      state.choices.push(state.size);
    }
    const closing = state.mode === 'ending';
    // The browser keeps the edits typed in a text box, for undo, up to a
    // thousand of them: an empty box of its own every hundred answers keeps
    // the page's memory flat however long the game. The answers between keep
    // the box, and with it the focus: focusing a new box lays out the page.
    state.answers += 1;
    if (state.answers % freshBoxEvery === 0) {
      const fresh = field.cloneNode();
      fresh.value = '';
      field.replaceWith(fresh);
      field = fresh;
    } else {
      field.value = '';
    }
    state.mode = 'busy';
    // The focus moves once an answer, if at all, and before the game's text
    // arrives, so that a screen reader reads that text whole; and before the
    // log changes, so that focusing lays out nothing of it.
    focusForm(closing ? button : focusTarget());
    // The answer follows the prompt of the form that waits, the last part.
    log.lastElementChild.querySelector('.prompt').insertAdjacentHTML('beforeend', nubo.echo(text));
    const line = new TextEncoder().encode(`${text}\n`);
    remember(line);
    if (state.deliver === null) {
      state.early = line;
    } else {
      state.deliver(line);
      state.deliver = null;
    }
  }

  // A fresh game, or, for undo, a fresh game fed every answer up to the
  // choice undone (`replay`), showing nothing until it waits there.
  async function play(replay = null) {
    const game = ++state.game;
    // The first game goes on from the first screen, which takes answers early.
    if (state.firstScreen === null) state.mode = 'busy';
    state.deliver = null;
    state.screen = new nubo.Screen();
    state.replay = replay;
    state.shown = 0;
    if (replay === null) {
      if (state.firstScreen === null) log.replaceChildren();
      state.size = 0;
      state.choices = [];
      state.menu = null;
      clearEnding();
      notice.hidden = true;
    }
    try {
      await nubo.play(await compiledGame(), {
        part: (description) => game === state.game && state.screen.part(description),
        write: (bytes) => game === state.game && state.screen.write(bytes),
        answer: () => answer(game),
      });
      show(state.screen.take());
    } catch {
      if (game !== state.game) return;
      // The next game, loading afresh, starts on a clean page.
      state.firstScreen = null;
      notice.textContent = words.loadFailed;
      notice.hidden = false;
    }
    setMode('over');
  }

  function undo() {
    const to = state.choices.pop();
    state.size = to;
    play({to, at: 0, parts: [], before: state.shown});
  }

  form.addEventListener('submit', (event) => {
    event.preventDefault();
    if (state.mode === 'over') play();
    else send(field.value);
  });
  form.addEventListener('input', armSend);

  // Before the player's first action nothing takes the focus or scrolls, so
  // that a page in a frame leaves its host's page alone.
  document.addEventListener('pointerdown', (event) => {
    state.engaged = true;
    state.pressedAt = event.timeStamp;
  }, true);
  document.addEventListener('keydown', (event) => {
    state.engaged = true;
    // A key held down is one gesture, one answer.
    if (event.key === 'Enter' && event.repeat) event.preventDefault();
  }, true);

  // One gesture, one answer: the second and third clicks of a double or
  // triple click, and a press made before the form that waits had been on
  // screen for a moment, land on a screen the player has not read, and
  // press nothing there. A click made by a key (detail 0) is a key pressed.
  document.addEventListener('click', (event) => {
    const late = event.detail > 1 || (event.detail === 1 && state.pressedAt < state.shownAt + settle);
    if (late && !event.target.closest('a, input, label, dialog')) {
      event.preventDefault();
      event.stopPropagation();
      focusForm();  // which the press took away
    }
  }, true);

  // A click anywhere on the game goes on at a pause, but on a control, a
  // link, the page's notes, or a text just selected; an old menu's options
  // are text.
  const control = 'a, button:not([aria-disabled=true]), input, label, dialog, footer, form, #tools, #found';
  document.addEventListener('click', (event) => {
    const option = event.target.closest('button[data-answer]');
    if (state.menu !== null && state.menu.contains(option)) {
      if (state.mode === 'question') send(option.dataset.answer);
    } else if (!event.target.closest(control) && document.getSelection().isCollapsed) {
      // Elsewhere the click only gives the form back its focus.
      if (goesOn(state.mode)) send(field.value);
      else if (state.mode === 'question') focusForm();
    }
  });
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && goesOn(state.mode) && !event.target.closest(control)) {
      event.preventDefault();
      send(field.value);
    }
  });

  undoButton.addEventListener('click', () => {
    if (state.mode !== 'busy' && state.choices.length > 0) undo();
  });
  // A fresh game at once, asked to confirm only when one is under way.
  byId('restart').addEventListener('click', () => {
    if (state.mode === 'busy') return;
    if (state.choices.length > 0 && state.mode !== 'ending' && state.mode !== 'over') {
      confirm.showModal();
      byId('confirm-no').focus({preventScroll: true});  // the answer that loses nothing
    } else {
      play();
    }
  });
  byId('confirm-yes').addEventListener('click', () => {
    confirm.close();
    play();
  });
  byId('confirm-no').addEventListener('click', () => confirm.close());

  // Search engines take a page's other languages from links with full
  // addresses, which only the page, once served, knows.
  for (const link of document.querySelectorAll('link[rel=alternate][hreflang]')) link.setAttribute('href', link.href);

  if (fromDisk) {
    const folder = decodeURIComponent(new URL(words.home, location.href).pathname);
    notice.replaceChildren(words.fromDisk, document.createElement('code'), fill(words.thenOpen, {url: `http://127.0.0.1:8000/${words.folder}`}));
    notice.children[0].textContent = `python3 -m http.server --bind 127.0.0.1 -d '${folder.replace(/'/g, "'\\''")}' 8000`;
    notice.hidden = false;
    return;
  }

  // The first screen waits as its last form does, until the game takes over;
  // its first wait gives the form the focus.
  if (state.firstScreen !== null) showMode(modeFor[log.dataset.waiting] || 'busy');
  play();
})();
