'use strict';
// The page around the game (game.js): it shows what the game writes and hands
// it each answer the player sends, echoed after its prompt as a terminal
// shows it. The game's rules all run in the compiled game; the page only tells
// a pause (nothing shown after the last line end) from a question (a prompt
// such as ">"), and makes each menu option line a way to send its key.
(() => {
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
  // The longest game, start to end, writes fewer than half as many lines.
  const scrollback = 500;
  // On a touch screen the keyboard opens only when the player asks for it.
  const typingFirst = window.matchMedia('(pointer: fine)');

  let mode = 'busy';  // 'pause', 'question', 'over' or 'busy'
  let written = '';   // the text since the game last waited
  let decoder = null;
  let deliver = null; // hands the next answer to the waiting game
  let early = null;   // an answer sent at the first screen before the game asked
  let asks = 0;       // how many times the game has waited, for whoever watches
  // The page comes with the game's first screen; the first game, once it
  // has written the same, goes on from there.
  let firstScreen = log.textContent || null;

  const modeAt = (prompt) => (prompt === '' ? 'pause' : 'question');

  function showMode(next) {
    mode = next;
    document.body.dataset.mode = next;
    button.textContent = {pause: 'Continuar', over: 'Jugar otra vez'}[next] || 'Enviar';
    field.disabled = next === 'over';
  }

  // The form, in view, has the focus whenever the player may answer.
  function setMode(next) {
    showMode(next);
    if (next === 'question' && typingFirst.matches) field.focus();
    else if (next !== 'busy') button.focus();
    form.scrollIntoView({block: 'end'});
  }

  function showWritten() {
    const {markup, prompt} = nubo.screen(written);
    if (written !== firstScreen) {
      log.insertAdjacentHTML('beforeend', markup);
      while (log.childElementCount > scrollback) log.firstElementChild.remove();
    }
    firstScreen = null;
    written = '';
    return prompt;
  }

  // The game waits here for the player's next line.
  function answer() {
    const prompt = showWritten();
    asks += 1;
    document.body.dataset.asks = String(asks);
    if (early !== null) {
      const line = early;
      early = null;
      return Promise.resolve(line);
    }
    return new Promise((resolve) => {
      deliver = resolve;
      setMode(modeAt(prompt));
    });
  }

  function send(text) {
    if (mode !== 'pause' && mode !== 'question') return;
    // The options of a menu answered are text again.
    for (const link of log.querySelectorAll('a[href]')) {
      link.removeAttribute('href');
      link.removeAttribute('role');
    }
    log.lastElementChild.insertAdjacentHTML('beforeend', `<span class="echo">${nubo.escape(text)}\n</span>`);
    // Focus stays on the form while the game writes its next page.
    button.focus({preventScroll: true});
    // The browser keeps the edits typed in a text box, for undo, up to a
    // thousand of them: an empty box of its own for each answer keeps the
    // page's memory flat however long the game.
    const fresh = field.cloneNode();
    fresh.value = '';
    field.replaceWith(fresh);
    field = fresh;
    mode = 'busy';
    const line = new TextEncoder().encode(`${text}\n`);
    if (deliver === null) {
      early = line;
    } else {
      deliver(line);
      deliver = null;
    }
  }

  async function play() {
    if (firstScreen === null) {
      setMode('busy');
      log.replaceChildren();
    }
    written = '';
    decoder = new TextDecoder();
    try {
      await nubo.play(await compiledGame(), (bytes) => {
        written += decoder.decode(bytes, {stream: true});
      }, answer);
      written += decoder.decode();
      if (written !== '') showWritten();
    } catch {
      // The next game, loading afresh, starts on a clean page.
      firstScreen = null;
      log.insertAdjacentHTML('beforeend',
          '<div class="line">No se ha podido cargar el juego. Recarga la página para intentarlo de nuevo.</div>');
    }
    setMode('over');
  }

  form.addEventListener('submit', (event) => {
    event.preventDefault();
    if (mode === 'over') play();
    else send(field.value);
  });

  // One listener decides what a click means, so that the game, going on at
  // once, never sees the same click twice.
  document.addEventListener('click', (event) => {
    const link = event.target.closest('a.option');
    if (link !== null) event.preventDefault();
    if (mode === 'question' && link !== null && link.hasAttribute('href')) send(link.dataset.answer);
    // At a pause, Enter, a click or a tap anywhere goes on.
    else if (mode === 'pause' && !form.contains(event.target)) send(field.value);
  });
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && mode === 'pause' && !form.contains(event.target)) {
      event.preventDefault();
      send(field.value);
    }
  });

  // The first screen is a pause or a question, as it ends, until the game
  // takes over; its first wait gives the form the focus.
  if (firstScreen !== null) showMode(modeAt(nubo.screen(firstScreen).prompt));
  play();
})();
