'use strict';
// The peer the page is measured against: the same story, played the same
// way, on a well-known runtime for branching stories on the web, made as its
// authors publish one: the runtime, the story compiled to JSON and a small
// script, each a file of its own. The bench writes the story's ink script
// from the tables (story_tool ink) and compiles it with the runtime's own
// compiler. The page knows the choices' texts story_tool gives them, and
// speaks to the bench as the game's page does: its answer box and button,
// and, on the body, data-mode (the form that waits) and data-asks.
//   makeInkSite(given, into): a site in `into`, each language where the
//   game's site has it
const fs = require('fs');
const path = require('path');
const support = require('./support');

const runtime = require.resolve('inkjs');
const {Compiler} = require('inkjs/compiler/Compiler');

const words = {
  es: {title: 'Nubolandia', send: 'Enviar', goOn: 'Seguir', close: 'Cerrar', playAgain: 'Jugar otra vez',
       answer: 'Tu respuesta'},
  en: {title: 'Nubolandia', send: 'Send', goOn: 'Go on', close: 'Close', playAgain: 'Play again',
       answer: 'Your answer'},
};

const page = (language) => `<!doctype html>
<html lang="${language}">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>${words[language].title}</title>
<style>
body { font: 1rem/1.4 monospace; max-width: 82ch; margin: 0 auto; padding: 1rem; }
#log div { white-space: pre-wrap; min-height: 1.4em; }
#log button { font: inherit; margin: 0 0.5ch 0.5em 0; }
</style>
</head>
<body>
<main>
<div id="log" aria-live="polite"></div>
<form id="answer-form">
<input id="answer" autocomplete="off" aria-label="${words[language].answer}">
<button id="send">${words[language].send}</button>
</form>
</main>
<script src="ink.js"></script>
<script src="play.js"></script>
</body>
</html>
`;

// The page's script, as an author writes one: each line the story continues
// with is a line of the log, each choice of a menu a button, and an answer
// typed or clicked picks the choice of its word.
const script = (language) => `'use strict';
(() => {
  const text = ${JSON.stringify(words[language])};
  const log = document.getElementById('log');
  const form = document.getElementById('answer-form');
  const field = document.getElementById('answer');
  const button = document.getElementById('send');
  let story = null;
  let asks = 0;
  let mode = 'busy';

  function continueStory() {
    const lines = document.createDocumentFragment();
    while (story.canContinue) {
      const line = document.createElement('div');
      line.textContent = story.Continue().replace(/\\n$/, '');
      lines.appendChild(line);
    }
    const choices = story.currentChoices;
    const first = choices.length > 0 ? choices[0].text : '';
    mode = choices.length === 0 ? 'over' : first === '(enter)' ? 'pause' : first === '(close)' ? 'ending' : 'question';
    if (mode === 'question') {
      const options = document.createElement('div');
      options.className = 'choices';
      for (const choice of choices) {
        if (choice.text.startsWith('(')) continue;
        const option = document.createElement('button');
        option.type = 'button';
        option.textContent = choice.text;
        option.addEventListener('click', () => answer(choice.text));
        options.appendChild(option);
      }
      lines.appendChild(options);
    }
    log.appendChild(lines);
    button.textContent = {pause: text.goOn, ending: text.close, over: text.playAgain}[mode] || text.send;
    document.body.dataset.mode = mode;
    document.body.dataset.asks = String(++asks);
    log.lastElementChild.scrollIntoView({block: 'end'});
  }

  function answer(typed) {
    const word = typed.trim().split(/\\s+/)[0];
    const choices = story.currentChoices;
    if (mode === 'question' && word === '') return;
    let picked = mode === 'question' ? choices.findIndex((choice) => choice.text === word) : 0;
    if (picked < 0) picked = choices.findIndex((choice) => choice.text === '(other)');
    for (const options of log.querySelectorAll('.choices')) options.remove();
    log.lastElementChild.textContent += typed;
    field.value = '';
    mode = 'busy';
    document.body.dataset.mode = mode;
    story.ChooseChoiceIndex(picked);
    continueStory();
  }

  function submit() {
    if (story === null || mode === 'busy') return;
    if (mode === 'over') {
      log.replaceChildren();
      story.ResetState();
      continueStory();
    } else {
      answer(field.value);
    }
    field.focus();
  }
  form.addEventListener('submit', (event) => {
    event.preventDefault();
    submit();
  });
  // Enter goes on from anywhere on the page, as a click on the story does.
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && !form.contains(event.target)) {
      event.preventDefault();
      submit();
    }
  });

  fetch('story.json').then((response) => response.text()).then((json) => {
    story = new inkjs.Story(json);
    continueStory();
  });
})();
`;

function makeInkSite(given, into) {
  for (const [index, language] of given.languages.entries()) {
    const folder = index === 0 ? into : path.join(into, language);
    fs.mkdirSync(folder, {recursive: true});
    const compiler = new Compiler(support.storyView(given, language, 'ink'));
    const story = compiler.Compile();
    if (compiler.errors.length > 0) throw new Error(`the ink script does not compile: ${compiler.errors.join('; ')}`);
    fs.writeFileSync(path.join(folder, 'story.json'), story.ToJson());
    fs.copyFileSync(runtime, path.join(folder, 'ink.js'));
    fs.writeFileSync(path.join(folder, 'index.html'), page(language));
    fs.writeFileSync(path.join(folder, 'play.js'), script(language));
  }
}

module.exports = {makeInkSite};
