'use strict';
// The page around the game (session.js, shown as game.js writes it): it
// shows what the game writes, part by part as the game announces them, and
// hands it each answer the player sends, echoed after its prompt as a
// terminal shows it. The game's rules all run in the compiled game; the page
// only knows which form waits (a pause, a menu, the ending) and, at a menu,
// its options, each a button that sends its key. Around the game: undo, a
// fresh game at any moment, the endings found, and the answers so far in the
// page's address, so that a reload or a shared link goes on from there.
(() => {
  // The page's own words, in its language, and the way from this page to the
  // site's top (assemble_site.js writes them in).
  const words = JSON.parse(document.getElementById('words').textContent);
  const byId = (id) => document.getElementById(id);

  // Opened from a file, the page cannot fetch its game: it says so, and how
  // to serve it, rather than try.
  // The edition in one file carries its module inside it, and plays
  // anywhere.
  const inline = document.getElementById('module');
  const fromDisk = location.protocol === 'file:' && inline === null;
  // A frame sandboxed without `allow-same-origin` has no origin of its own,
  // and a static host gives it no module.
  const noOrigin = window.origin === 'null' && inline === null;

  // ---- The game's module, and the offline copy (sw.js) ----
  // The script is deferred: it runs once the page is parsed, and the page,
  // with the game's first screen in it, may well be on screen by then. The
  // game's module has been on its way since the page's head named it.
  const wasmUrl = inline === null ? document.querySelector('link[rel=preload][as=fetch]').href : null;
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
    if (inline !== null) {
      compiled = WebAssembly.compile(Uint8Array.from(atob(inline.textContent), (c) => c.charCodeAt(0)));
      return compiled;
    }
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
  if (!fromDisk && !noOrigin) compiledGame();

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
  // dates. (A worker of an older build does not answer.) A sandboxed frame
  // may refuse the worker, even the question.
  const workers = (() => {
    try {
      return inline === null && !fromDisk ? navigator.serviceWorker : undefined;
    } catch {
      return undefined;
    }
  })();
  if (workers) {
    window.addEventListener('load', () => {
      const worker = new URL('sw.js', window.location.href).href;
      const {controller} = workers;
      const returning = controller !== null && controller.scriptURL === worker;
      const hostsWorker = new Promise((resolve) => {
        if (!returning) return resolve();
        const reply = new MessageChannel();
        reply.port1.onmessage = resolve;
        controller.postMessage('fetch the host\'s worker', [reply.port2]);
        setTimeout(resolve, 2000);
      });
      Promise.all([workers.register(worker), hostsWorker])
          .then(([registration]) => (returning ? registration.update() : registration)).catch(() => {});
    });
  }
  // ---- end of the module and the offline copy ----

  const log = byId('log');
  let field = byId('answer');
  const button = byId('send');
  const tools = byId('tools');
  const undoButton = byId('undo');
  const status = byId('status');
  const found = byId('found');
  const progress = byId('progress');
  const confirm = byId('confirm');
  const notice = byId('notice');
  const formsChoice = byId('forms');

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

  // What the player may do while a form waits: at a pause, go on; at a menu,
  // answer; at the ending, and once the game is over, play again.
  const modeFor = {pause: 'pause', ending: 'ending', menu: 'question'};
  const goesOn = (mode) => mode === 'pause';
  const closing = (mode) => mode === 'ending' || mode === 'over';

  // Everything the page knows of the game in play, but the game itself
  // (`session`).
  const state = {
    // `data-mode` and `data-asks` on the body say these two, for the tests
    // that watch the page.
    mode: 'busy',             // 'pause', 'question', 'ending', 'over', 'busy' until the game has loaded,
                              // or 'early' once an answer waits for it
    asks: 0,                  // how many times the game has waited
    session: null,
    early: [],                // answers sent at the first screen, before the game had loaded
    // The page comes with the game's first screen; the first game, once it
    // has written the same, goes on from there.
    firstScreen: null,
    banner: true,             // whether this game shows its banner: only a page's first does
    shown: 0,                 // parts of this game put in the log
    menu: null,               // the options of the menu that waits, the only ones live
    shownAt: 0,               // when the form that waits was shown
    pressedAt: -Infinity,     // when the player last pressed a pointer
    engaged: false,           // the player has acted: until then, nothing takes the focus or scrolls
    endings: new Map(),       // the endings found in this visit, by number: their titles
    forms: '@',               // how the game's "@" words are shown
    answers: 0,               // sent in this visit
  };

  const fill = (text, values) => text.replace(/\{(\w+)\}/g, (_, key) => values[key]);

  // The text a player reads in an element: each "@" word once, as written.
  function shownText(element) {
    const copy = element.cloneNode(true);
    for (const other of copy.querySelectorAll('.forms > :not(.as-written)')) other.remove();
    return copy.textContent;
  }
  state.firstScreen = shownText(log) || null;

  // Each control is changed only where it changes: a text or an attribute
  // set again, even to what it was, has the browser restyle or lay out its
  // part of the page in the frame that shows the answer.
  function showMode(next) {
    state.mode = next;
    document.body.dataset.mode = next;
    const label = {pause: words.goOn, question: words.send}[next] || words.playAgain;
    if (button.textContent !== label) button.textContent = label;
    // Only a menu takes a typed answer: elsewhere there is nothing to type.
    const box = field.parentElement;
    if (box.hidden !== (next !== 'question')) box.hidden = next !== 'question';
    armSend();
    const noUndo = state.session === null || state.session.choices.length === 0;
    if (undoButton.disabled !== noUndo) undoButton.disabled = noUndo;
  }

  // At a menu the answer button does nothing until a key is typed: an empty
  // line would repeat the last word typed, a choice the player never made.
  function armSend() {
    const empty = String(state.mode === 'question' && field.value === '');
    if (button.getAttribute('aria-disabled') !== empty) button.setAttribute('aria-disabled', empty);
  }

  // The form's control that keeps the focus: the answer box where there is
  // a keyboard and a menu to answer, else the button, so that no on-screen
  // keyboard opens unasked.
  const focusTarget = () => (typingFirst.matches && state.mode === 'question' ? field : button);
  function focusForm(target = focusTarget()) {
    if (state.engaged && document.activeElement !== target) target.focus({preventScroll: true});
  }

  // After an answer, the form at the foot of the screen, the page's notes
  // below it, unless that would put the start of the new text above the
  // top of the screen: then that start at the top. By scrolling this page
  // alone: in a frame, the host's page stays where its reader left it.
  function keepInView(start) {
    const below = tools.getBoundingClientRect().bottom - document.documentElement.clientHeight;
    const top = start ? start.getBoundingClientRect().top : Infinity;
    const by = Math.min(below, top);
    if (by !== 0) window.scrollBy(0, by);
  }

  function setMode(next, start = null) {
    showMode(next);
    state.shownAt = performance.now();
    if (!state.engaged) return;
    if (!confirm.open) focusForm();
    keepInView(start);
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

  // The ending reached, named and counted, and every one found in this visit;
  // the count beside the tools, from then on.
  function showEnding({number, endings, title}) {
    state.endings.set(number, title);
    const count = state.endings.size;
    status.innerHTML = nubo.escapeForms(fill(words.ending, {number, endings, count, title}));
    progress.textContent = fill(words.progress, {count, endings});
    progress.hidden = false;
    found.firstElementChild.textContent = fill(words.found, {count, endings});
    found.querySelector('ol').innerHTML = [...state.endings].sort((a, b) => a[0] - b[0])
        .map(([n, name]) => `<li value="${n}">${nubo.escapeForms(name)}</li>`).join('');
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

  // Puts parts into the log, after what is there, and gives the first.
  function insert(parts, waiting) {
    // A re-ask waits at the same menu, whose options stay live.
    if (!waiting || waiting.part !== 'redo') retire();
    const count = log.childElementCount;
    log.insertAdjacentHTML('beforeend', nubo.markup(parts, parts.length - 1, state.forms));
    const first = log.children[count] || null;
    while (log.childElementCount > scrollback) log.firstElementChild.remove();
    markFar();
    if (waiting && waiting.part === 'menu') state.menu = log.lastElementChild.querySelector('.choices');
    if (waiting && waiting.part === 'ending') showEnding(waiting);
    return first;
  }

  // A game's parts but its banner, for a game that does not show it.
  const shownParts = (parts, from) => (state.banner || from > 0 || parts.length === 0 ||
                                       parts[0].description !== null ? parts : parts.slice(1));

  // Shows what the game wrote since it last waited, and gives the first
  // part of it in the log.
  function show({parts, text, form}) {
    const from = state.shown;
    state.shown += parts.length;
    const first = text === state.firstScreen;
    state.firstScreen = null;
    if (!first) return insert(shownParts(parts, from), form);
    if (form && form.part === 'menu') state.menu = log.lastElementChild.querySelector('.choices');
    return null;
  }

  // The log as it was when the menu that waits again was shown: what came
  // after taken away and that menu's screen shown afresh, so that a screen
  // reader hears it once more, and the parts the log had let go of since
  // put back at its top; or all of it made again where the session no
  // longer holds those parts, or where the log shows the game afresh.
  function restore({parts, form, kept, keptFrom}, before) {
    const oldest = before - log.childElementCount;  // the number of the log's first part
    const keep = state.shown - parts.length - oldest;
    const lowest = Math.max(0, state.shown - scrollback);  // the number the log starts at now
    clearEnding();
    if (keep >= 0 && keptFrom <= lowest && (form.part === 'menu' || form.part === 'redo') &&
        (state.banner || oldest > 0 || keep > 0)) {
      while (log.childElementCount > keep) log.lastElementChild.remove();
      const missing = shownParts(kept.slice(lowest - keptFrom, oldest - keptFrom), lowest);
      // Far back, as they were when they fell back (insert marks the latest
      // laid out again).
      log.insertAdjacentHTML('afterbegin', nubo.markup(missing, -1, state.forms));
      for (let at = 0; at < missing.length; ++at) log.children[at].classList.add('far');
      state.menu = null;
      insert(parts, form);
      // A re-ask waits at the menu before it, whose options press again.
      if (form.part === 'redo') revive();
      return;
    }
    const last = shownParts(kept, keptFrom).slice(-scrollback);
    const atMenu = state.session.waiting !== null && state.session.waiting.part === 'menu';
    const live = atMenu ? last.findLastIndex((part) => part.description && part.description.part === 'menu') : -1;
    log.innerHTML = nubo.markup(last, live, state.forms);
    markFar();
    state.menu = live < 0 ? null : log.children[live].querySelector('.choices');
  }

  // The options of the log's last menu press again, as game.js makes the
  // menu that waits.
  function revive() {
    const menus = log.getElementsByClassName('choices');
    state.menu = menus.length > 0 ? menus[menus.length - 1] : null;
    if (state.menu === null) return;
    for (const option of state.menu.querySelectorAll('button')) {
      option.removeAttribute('aria-disabled');
      option.removeAttribute('tabindex');
    }
  }

  // The form the game waits with: 'over' once it has ended.
  const waitingMode = () => (state.session.waiting === null ? 'over' : modeFor[state.session.waiting.part]);

  // The game waits: the form it waits with, for the player.
  function waits(start = null) {
    state.asks += 1;
    document.body.dataset.asks = String(state.asks);
    state.shownAt = performance.now();
    setMode(waitingMode(), start);
    remember();
  }

  // The answers so far, in the page's address, and nothing stored anywhere:
  // a reload, a tab the browser let go of, or the address shared, resumes
  // this game at this place. A fresh game, or one whose address would say
  // nothing, has a bare address. Writing the address costs the browser in
  // proportion to its length, which grows with every answer, and slows the
  // input it passes to the page: it is written once the answers pause for a
  // moment, out of the way of the frame that shows the last, and at least
  // every second while they come faster than any player reads (a paste, a
  // script), so that a long game's answers keep their pace. A page about to
  // be left or hidden writes what is due at once.
  const addressAfter = 100;
  const addressAtMost = 1000;
  let addressDue = null;
  let addressSince = null;  // when the oldest answer not yet in the address came
  function remember() {
    const now = performance.now();
    if (addressSince === null) addressSince = now;
    clearTimeout(addressDue);
    addressDue = setTimeout(writeAddress, Math.min(addressAfter, addressSince + addressAtMost - now));
  }
  function writeAddress() {
    clearTimeout(addressDue);
    addressDue = null;
    addressSince = null;
    const lines = state.session.lines;
    const fragment = lines.length === 0 && state.forms === '@' ? '' : nuboSession.fragment(words.build, state.forms, lines);
    if (location.hash === (fragment === '' ? '' : `#${fragment}`)) return;  // already says it
    try {
      history.replaceState(null, '', fragment === '' ? location.pathname + location.search : `#${fragment}`);
    } catch {
      // A sandboxed frame may keep its address to itself.
    }
  }
  const writeDue = () => {
    if (addressDue !== null) writeAddress();
  };
  window.addEventListener('pagehide', writeDue);
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') writeDue();
  });

  function send(text) {
    if (state.mode === 'busy' && state.session === null && state.firstScreen !== null) {
      // An answer at the first screen, before the game has loaded: it waits
      // for the game, as a terminal keeps a line typed ahead.
      state.early.push(text);
      log.lastElementChild.querySelector('.prompt').insertAdjacentHTML('beforeend', nubo.echo(text));
      state.mode = 'early';
      return;
    }
    if (!goesOn(state.mode) && state.mode !== 'question') return;
    // An empty answer at a menu would decide on the word typed before it.
    if (state.mode === 'question' && text === '') return;
    // The game answers at once; the page shows it after the focus has moved.
    const taken = state.session.send(text);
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
    // The form takes the shape of the one that waits next, and the focus
    // moves to it, once an answer if at all, before the game's text arrives,
    // so that a screen reader reads that text whole; and before the log
    // changes, so that focusing lays out nothing of it. (A menu's box,
    // hidden at a pause, takes the focus only once shown.)
    showMode(waitingMode());
    focusForm();
    // The answer follows the prompt of the form that waited, the last part.
    const prompt = log.lastElementChild.querySelector('.prompt');
    prompt.insertAdjacentHTML('beforeend', nubo.echo(text));
    show(taken);
    waits(prompt);
  }

  // A fresh game, at its first page: the page's first game shows the banner
  // too, which says what the game is, and goes on from the first screen.
  async function play(lines = null) {
    state.mode = 'busy';
    document.body.dataset.mode = 'busy';
    notice.hidden = true;
    let session;
    try {
      session = state.session || new nuboSession.Session(await compiledGame(), scrollback);
    } catch {
      // The next game, loading afresh, starts on a clean page.
      state.firstScreen = null;
      notice.textContent = noOrigin ? words.noOrigin : words.loadFailed;
      notice.hidden = false;
      state.mode = 'over';
      showMode('over');
      return;
    }
    state.session = session;
    clearEnding();
    state.menu = null;
    state.shown = 0;
    if (lines !== null && lines.length > 0 && session.resume(lines)) {
      // Resumed unseen, as undo does: the log shows the game's latest parts.
      state.firstScreen = null;
      state.shown = session.written;
      restore({parts: [], form: {part: 'resume'}, kept: session.parts, keptFrom: session.written - session.parts.length}, 0);
      if (session.waiting.part === 'ending') showEnding(session.waiting);
      waits();
      // Where the game was: its latest text, on screen (this page alone
      // scrolls, never a host's page around a frame).
      keepInView(log.lastElementChild);
      return;
    }
    if (state.firstScreen === null) log.replaceChildren();
    const first = show(session.start());
    for (const line of state.early.splice(0)) {
      if (session.waiting === null) break;
      state.mode = modeFor[session.waiting.part];
      const prompt = log.lastElementChild.querySelector('.prompt');
      if (prompt.querySelector('.echo') === null) prompt.insertAdjacentHTML('beforeend', nubo.echo(line));
      show(session.send(line));
    }
    waits(first);
  }

  function again() {
    state.banner = false;
    state.firstScreen = null;
    if (state.session !== null) state.session.clear();
    play();
  }

  function undo() {
    const before = state.shown;
    const back = state.session.undo();
    state.shown = state.session.written;
    restore({...back, keptFrom: state.session.written - back.kept.length}, before);
    waits();
  }

  // The answer box answers its own Enter, and the button its own click:
  // the page has no form to submit, which a sandboxed frame may forbid.
  function pressed() {
    if (closing(state.mode)) again();
    else send(state.mode === 'question' ? field.value : '');
  }
  button.addEventListener('click', pressed);
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && event.target === field && !event.repeat) {
      event.preventDefault();
      pressed();
    }
  });
  document.addEventListener('input', (event) => {
    if (event.target === field) armSend();
  });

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
    if (late && !event.target.closest('a, input, label, select, dialog')) {
      event.preventDefault();
      event.stopImmediatePropagation();
      focusForm();  // which the press took away
    }
  }, true);

  // A click anywhere on the game goes on at a pause, but on a control, a
  // link, the page's notes, or a text just selected; an old menu's options
  // are text.
  const control = 'a, button:not([aria-disabled=true]), input, label, select, dialog, footer, #answer-form, #tools, #found';
  document.addEventListener('click', (event) => {
    const option = event.target.closest('button[data-answer]');
    if (state.menu !== null && state.menu.contains(option)) {
      if (state.mode === 'question') send(option.dataset.answer);
    } else if (!event.target.closest(control) && document.getSelection().isCollapsed) {
      // Elsewhere the click only gives the form back its focus.
      if (goesOn(state.mode) || (state.mode === 'busy' && state.firstScreen !== null)) send('');
      else if (state.mode === 'question') focusForm();
    }
  });
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && !event.repeat && goesOn(state.mode) && !event.target.closest(control)) {
      event.preventDefault();
      send('');
    }
  });

  undoButton.addEventListener('click', () => {
    if (state.mode !== 'busy' && state.session !== null && state.session.choices.length > 0) undo();
  });
  // A fresh game at once, asked to confirm only when one is under way.
  byId('restart').addEventListener('click', () => {
    if (state.mode === 'busy') return;
    if (state.session.choices.length > 0 && !closing(state.mode)) {
      confirm.showModal();
      byId('confirm-no').focus({preventScroll: true});  // the answer that loses nothing
    } else {
      again();
    }
  });
  byId('confirm-yes').addEventListener('click', () => {
    confirm.close();
    again();
  });
  byId('confirm-no').addEventListener('click', () => confirm.close());

  // How the game's "@" words are shown: on the body, for the log's every
  // word at once, and in the options' names.
  function showForms(forms) {
    state.forms = forms;
    document.body.dataset.forms = forms;
    for (const option of log.querySelectorAll('button[data-name]')) {
      const name = nubo.optionName(option.dataset.name, forms);
      if (name === null) option.removeAttribute('aria-label');
      else option.setAttribute('aria-label', name);
    }
  }
  if (formsChoice !== null) {
    formsChoice.addEventListener('change', () => {
      showForms(formsChoice.value);
      if (state.session !== null && state.mode !== 'busy') remember();
    });
  }

  // Search engines take a page's other languages from links with full
  // addresses, which only the page, once served, knows.
  for (const link of document.querySelectorAll('link[rel=alternate][hreflang]')) link.setAttribute('href', link.href);

  if (fromDisk) {
    notice.replaceChildren(words.fromDisk, document.createElement('a'));
    notice.lastChild.href = words.oneFile;
    notice.lastChild.textContent = words.oneFile;
    notice.hidden = false;
    return;
  }

  // A game the address carries, in the forms it names.
  const resumed = nuboSession.fromFragment(words.build, location.hash.slice(1));
  if (resumed !== null) {
    showForms(resumed.forms);
    if (formsChoice !== null) formsChoice.value = resumed.forms;
  } else {
    showForms(formsChoice !== null ? formsChoice.value : '@');
  }
  // The first screen waits as its last form does, until the game takes over.
  if (state.firstScreen !== null) {
    showMode(modeFor[log.dataset.waiting] || 'busy');
    state.mode = 'busy';
  }
  play(resumed && resumed.lines);
})();
