'use strict';
// The page around the game (game.js): it shows what the game writes, part by
// part as the game announces them, and hands it each answer the player sends,
// echoed after its prompt as a terminal shows it. The game's rules all run in
// the compiled game; the page only knows which form waits (a pause, a menu,
// the ending) and, at a menu, its options, each a way to send its key.
(() => {
  // The page's own words, in its language (assemble_site.js writes them in).
  const words = JSON.parse(document.getElementById('words').textContent);

  // ---- The game's module, and the offline copy (sw.js) ----
  // The script is deferred: it runs once the page is parsed, and the page,
  // with the game's first screen in it, may well be on screen by then. The
  // game's module has been on its way since the page's head named it.
  const wasmUrl = document.querySelector('link[rel=preload][as=fetch]').href;
  let compiled = null;
  // The module, compiled; a load that failed is tried afresh by the next game.
  function compiledGame() {
    if (compiled !== null) return compiled;
    compiled = WebAssembly.compileStreaming(fetch(wasmUrl)).catch(() =>
      // A host that serves .wasm under another type still serves its bytes.
      fetch(wasmUrl).then((response) => response.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes)))
        .catch((error) => {
          compiled = null;
          throw error;
        });
    return compiled;
  }
  compiledGame();

  // The worker keeps the last build installed whole and serves it, so that a
  // failed upload of a new one leaves a returning player the game as it was.
  // Its page asks for a new build after each load: the browser's own check
  // comes when it will, which a short visit may never see. A first visit
  // installs this folder's worker anyway (the page may have come through
  // the worker of a folder above).
  if ('serviceWorker' in navigator) {
    window.addEventListener('load', () => {
      const worker = new URL('sw.js', window.location.href).href;
      const {controller} = navigator.serviceWorker;
      const returning = controller !== null && controller.scriptURL === worker;
      navigator.serviceWorker.register(worker)
          .then((registration) => (returning ? registration.update() : registration)).catch(() => {});
    });
  }
  // ---- end of the module and the offline copy ----

  const log = document.getElementById('log');
  const form = document.getElementById('answer-form');
  let field = document.getElementById('answer');
  const button = document.getElementById('send');

  // A terminal's scrollback is bounded too: a player who replays a scene
  // thousands of times keeps the page's memory flat and its answers quick.
  // The longest game, start to end, writes fewer than half as many parts.
  const scrollback = 150;
  // On a touch screen the keyboard opens only when the player asks for it.
  const typingFirst = window.matchMedia('(pointer: fine)');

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
  };

  function showMode(next) {
    state.mode = next;
    document.body.dataset.mode = next;
    button.textContent = {pause: words.goOn, ending: words.close, over: words.playAgain}[next] ||
                         words.send;
    field.disabled = next === 'over';
  }

  // The form, in view, has the focus whenever the player may answer.
  function setMode(next) {
    showMode(next);
    if (next === 'question' && typingFirst.matches) field.focus();
    else if (next !== 'busy') button.focus();
    form.scrollIntoView({block: 'end'});
  }

  // Shows what the game wrote since it last waited; returns the form that
  // waits now, if a new one does.
  function showWritten() {
    const {text, markup, form: waiting} = state.screen.take();
    if (text !== state.firstScreen) {
      log.insertAdjacentHTML('beforeend', markup);
      while (log.childElementCount > scrollback) log.firstElementChild.remove();
    }
    state.firstScreen = null;
    return waiting;
  }

  // The game waits here for the player's next line.
  function answer() {
    const waiting = showWritten();
    if (waiting && modeFor[waiting.part]) state.waiting = modeFor[waiting.part];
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

  function send(text) {
    if (!goesOn(state.mode) && state.mode !== 'question') return;
    // The options of a menu answered are text again.
    for (const option of log.querySelectorAll('a[href]')) {
      option.removeAttribute('href');
      option.removeAttribute('role');
    }
    // The answer follows the prompt of the form that waits, the last part.
    log.lastElementChild.querySelector('.prompt').insertAdjacentHTML('beforeend', `<span class="echo">${nubo.escape(text)}\n</span>`);
    // Focus stays on the form while the game writes its next page.
    button.focus({preventScroll: true});
    // The browser keeps the edits typed in a text box, for undo, up to a
    // thousand of them: an empty box of its own for each answer keeps the
    // page's memory flat however long the game.
    const fresh = field.cloneNode();
    fresh.value = '';
    field.replaceWith(fresh);
    field = fresh;
    state.mode = 'busy';
    const line = new TextEncoder().encode(`${text}\n`);
    if (state.deliver === null) {
      state.early = line;
    } else {
      state.deliver(line);
      state.deliver = null;
    }
  }

  async function play() {
    if (state.firstScreen === null) {
      setMode('busy');
      log.replaceChildren();
    }
    state.screen = new nubo.Screen();
    try {
      await nubo.play(await compiledGame(), {
        part: (description) => state.screen.part(description),
        write: (bytes) => state.screen.write(bytes),
        answer,
      });
      showWritten();
    } catch {
      // The next game, loading afresh, starts on a clean page.
      state.firstScreen = null;
      log.insertAdjacentHTML('beforeend', `<div class="line">${nubo.escape(words.loadFailed)}</div>`);
    }
    setMode('over');
  }

  form.addEventListener('submit', (event) => {
    event.preventDefault();
    if (state.mode === 'over') play();
    else send(field.value);
  });

  // One listener decides what a click means, so that the game, going on at
  // once, never sees the same click twice.
  document.addEventListener('click', (event) => {
    const option = event.target.closest('a.option');
    if (option !== null) event.preventDefault();
    if (state.mode === 'question' && option !== null && option.hasAttribute('href')) send(option.dataset.answer);
    // At a pause, Enter, a click or a tap anywhere goes on.
    else if (goesOn(state.mode) && !form.contains(event.target)) send(field.value);
  });
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && goesOn(state.mode) && !form.contains(event.target)) {
      event.preventDefault();
      send(field.value);
    }
  });

  // The first screen waits as its last form does, until the game takes over;
  // its first wait gives the form the focus.
  if (state.firstScreen !== null) showMode(modeFor[log.dataset.waiting] || 'busy');
  play();
})();
