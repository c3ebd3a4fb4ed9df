'use strict';
// The page around the game: it shows what the game writes, line by line, and
// hands the game each answer the player sends, echoed after its prompt as a
// terminal shows it. The game's rules all run in the compiled game; the page
// only tells a pause (nothing shown after the last line end) from a question
// (a prompt such as ">"), and makes each menu option line a way to send its key.
(() => {
  // The script runs as soon as it arrives, before the page below it is
  // parsed, so that the game compiles while the rest of the page loads.
  const wasmUrl = document.querySelector('link[rel=preload][as=fetch]').href;

  function compileGame() {
    const response = fetch(wasmUrl);
    return WebAssembly.compileStreaming(response).catch(() =>
      // A host that serves .wasm under another type still serves its bytes.
      fetch(wasmUrl).then((again) => again.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes)));
  }
  const compiled = compileGame();
  // The game's loader, deferred, may run after this script.
  const loaded = new Promise((resolve) => {
    if (typeof createNubo === 'function') resolve();
    const loader = document.getElementById('game-loader');
    loader.addEventListener('load', resolve);
    loader.addEventListener('error', resolve);
  });

  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', showPage);
  else showPage();

  function showPage() {
    const log = document.getElementById('log');
    const form = document.getElementById('answer-form');
    const field = document.getElementById('answer');
    const button = document.getElementById('send');

    // A terminal's scrollback is bounded too: a player who replays a scene
    // thousands of times keeps the page's memory flat and its answers quick.
    // The longest game, start to end, writes fewer than half as many lines.
    const scrollback = 500;
    // A menu option line: its key, "->", the first line of its label.
    const optionLine = /^(\S+)->/;
    // On a touch screen the keyboard opens only when the player asks for it.
    const typingFirst = window.matchMedia('(pointer: fine)');

    let mode = 'busy';     // 'pause', 'question', 'over' or 'busy'
    let openLine = null;   // the line being written, still without its line end
    let newLines = [];     // lines written since the game last waited
    let decoder = null;
    let deliver = null;    // hands the next answer to the waiting game
    let runs = 0;
    let asks = 0;         // how many times the game has waited, for whoever watches

    function startLine() {
      openLine = document.createElement('div');
      openLine.className = 'line';
      log.append(openLine);
      while (log.childElementCount > scrollback) log.firstElementChild.remove();
    }

    // Lines that wrap on a narrow screen keep their indentation: an option's
    // label lines up after its "->", an indented line after its blanks.
    function closeLine() {
      if (openLine === null) startLine();
      const text = openLine.textContent;
      const option = optionLine.exec(text);
      const hang = option ? option[0].length : text.length - text.trimStart().length;
      if (hang > 0) {
        openLine.classList.add('hang');
        openLine.style.setProperty('--hang', `${hang}ch`);
      }
      openLine.append('\n');
      newLines.push(openLine);
      openLine = null;
    }

    function showText(text) {
      text.split('\n').forEach((piece, index) => {
        if (index > 0) closeLine();
        if (piece === '') return;
        if (openLine === null) startLine();
        openLine.append(piece);
      });
    }

    function showOutput(bytes) {
      showText(decoder.decode(bytes, {stream: true}));
    }

    function offerOptions() {
      for (const line of newLines) {
        const option = optionLine.exec(line.textContent);
        if (!option) continue;
        const link = document.createElement('a');
        link.href = '#';
        link.className = 'option';
        link.dataset.answer = option[1];
        link.setAttribute('role', 'button');
        link.append(...line.childNodes);
        // The line end stays outside, as a terminal's would.
        link.lastChild.remove();
        line.append(link, '\n');
      }
    }

    function withdrawOptions() {
      for (const link of log.querySelectorAll('a.option')) {
        link.removeAttribute('href');
        link.removeAttribute('role');
      }
    }

    function setMode(next) {
      mode = next;
      document.body.dataset.mode = next;
      button.textContent = {pause: 'Continuar', question: 'Enviar', over: 'Jugar otra vez'}[next] || 'Enviar';
      field.disabled = next === 'over';
      if (next === 'question' && typingFirst.matches) field.focus();
      else if (next !== 'busy') button.focus();
      form.scrollIntoView({block: 'end'});
    }

    // The game waits here for the player's next line.
    function nextAnswer() {
      const prompt = openLine !== null;
      if (prompt) offerOptions();
      newLines = [];
      return new Promise((resolve) => {
        deliver = resolve;
        asks += 1;
        document.body.dataset.asks = String(asks);
        setMode(prompt ? 'question' : 'pause');
      });
    }

    function send(answer) {
      if (deliver === null) return;
      const resolve = deliver;
      deliver = null;
      withdrawOptions();
      if (openLine === null) startLine();
      const echo = document.createElement('span');
      echo.className = 'echo';
      echo.textContent = `${answer}\n`;
      openLine.append(echo);
      openLine = null;
      field.value = '';
      // Focus stays on the form while the game writes its next page.
      button.focus({preventScroll: true});
      mode = 'busy';
      resolve(new TextEncoder().encode(`${answer}\n`));
    }

    async function play() {
      setMode('busy');
      log.replaceChildren();
      openLine = null;
      newLines = [];
      decoder = new TextDecoder();
      runs += 1;
      document.body.dataset.runs = String(runs);
      try {
        const module = await compiled;
      await loaded;
        // Every run is a new instance with fresh memory: the story starts again
        // with nothing remembered from the last one.
        const game = await createNubo({
          instantiateWasm(imports, receive) {
            WebAssembly.instantiate(module, imports).then((instance) => receive(instance));
            return {};
          },
          showOutput,
          nextAnswer,
        });
        await game.ccall('main', 'number', [], [], {async: true});
        showText(decoder.decode());
        setMode('over');
      } catch (error) {
        showText('\nNo se ha podido cargar el juego. Recarga la página para intentarlo de nuevo.\n');
        setMode('over');
      }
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

    if ('serviceWorker' in navigator) {
      window.addEventListener('load', () => navigator.serviceWorker.register('sw.js').catch(() => {}));
    }

    play();
  }
})();
