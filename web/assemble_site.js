'use strict';
// Builds site/ afresh from the games' modules and the page's sources:
//   node assemble_site.js --game es=NUBO_ES.wasm --game en=NUBO_EN.wasm
//                         --source web/ --site DIR --version V
// The first game's language is the site's own, at its top; every other one is
// a folder of its own named by its language (en/). Each is a complete unit,
// its page, script, module and service worker, so that a language plays
// offline on its own and a first visit fetches only its own module.
//
// Each page comes with its game's first screen in it, the text the game writes
// before it first waits, so that a player reads it as soon as the page shows;
// the game, once loaded, writes the same and goes on from there. The build
// plays the game that far, with the page's own game.js.
//
// What a first visit fetches is as small as it can be made, for players on
// slow networks: the page's style and tab icon are inside index.html, the
// script (game.js, then page.js) is minified, the game's module has its data
// in one piece (join_data.js), and everything is fetched at once. Every other
// file a page load fetches carries a hash of its content in its name, so a
// host can let browsers keep it for ever; index.html and the service worker
// name them, and only they must stay fresh.
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const {parseArgs} = require('util');
const {joinData} = require('./join_data');

const {values: given} = parseArgs({options: {
  game: {type: 'string', multiple: true},
  source: {type: 'string'},
  site: {type: 'string'},
  version: {type: 'string'},
}});
const source = (name) => path.join(given.source, name);
const read = (name) => fs.readFileSync(source(name), 'utf8');
const sha256 = (bytes, encoding) => crypto.createHash('sha256').update(bytes).digest(encoding);
const words = JSON.parse(read('words.json'));

// Stripped of comments and blanks, its local names cut to a letter or two, by
// the terser that web/package-lock.json pins (npm ci in web/).
async function minified(text) {
  const {minify} = require(source('node_modules/terser'));
  const {code} = await minify(text, {compress: false, mangle: true, ecma: 2020});
  return code;
}

function fill(template, values) {
  return read(template).replace(/@(\w+)@/g, (_, key) => {
    if (!(key in values)) throw new Error(`${template}: nothing to put for @${key}@`);
    return values[key];
  });
}

// Text for an attribute's value, or anywhere in the page.
const escaped = (text) => text.replace(/[&<>"]/g, (c) => ({'&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;'})[c]);

// The module may import the page's streams and nothing else: a symbol the
// link left undefined becomes an import too, which no page gives.
const pageImports = ['page.read', 'page.write', 'page.part'];
function checkImports(module) {
  const imports = WebAssembly.Module.imports(module).map(({module, name}) => `${module}.${name}`);
  if (imports.join() !== pageImports.join())
    throw new Error(`the game's module imports ${imports.join(', ')}: only ${pageImports.join(', ')} are given`);
}

// What the module holds in its memory before it runs, which joining its data
// must leave as it was.
function dataImage(module) {
  const nothing = () => 0;
  const {exports} = new WebAssembly.Instance(module, {page: {read: nothing, write: nothing, part: nothing}});
  return Buffer.from(exports.memory.buffer);
}

// Everything the game writes before it first waits, as the page shows it,
// and the form that waits then.
function firstScreen(module) {
  const nubo = require(source('game.js'));
  const screen = new nubo.Screen();
  return new Promise((resolve, reject) => {
    const answer = () => {
      resolve(screen.take());
      return new Promise(() => {});  // and the game waits for ever
    };
    nubo.play(module, {part: (d) => screen.part(d), write: (bytes) => screen.write(bytes), answer})
        .then(() => reject(new Error('the game ended without waiting for the player')), reject);
  });
}

// One language's unit, in `folder` of the site; `home` is the way from it to
// the site's top.
async function assembleLanguage({language, game: gamePath, folder, home}, languages, script, style) {
  const inFolder = (name) => path.join(given.site, folder, name);
  const writeHashed = (stem, extension, bytes) => {
    const name = `${stem}.${sha256(bytes, 'hex').slice(0, 12)}.${extension}`;
    fs.writeFileSync(inFolder(name), bytes);
    return name;
  };
  fs.mkdirSync(inFolder(''), {recursive: true});

  const linkedBytes = fs.readFileSync(gamePath);
  const linked = new WebAssembly.Module(linkedBytes);
  checkImports(linked);
  const wasm = joinData(linkedBytes);
  const module = new WebAssembly.Module(wasm);
  if (!dataImage(module).equals(dataImage(linked))) throw new Error('joining the module\'s data changed it');
  const game = writeHashed('nubo', 'wasm', wasm);
  const scriptName = writeHashed('page', 'js', script);
  fs.copyFileSync(source('icon.svg'), inFolder('icon.svg'));
  const own = words[language];
  fs.writeFileSync(inFolder('manifest.webmanifest'), fill('manifest.webmanifest.in', {
    LANG: language, SUMMARY: own.summary,
  }));

  // Every other language, a link away, for people and for search engines.
  const away = (other) => (other.folder === folder ? './' : `${home}${other.folder}`);
  const others = languages.filter((other) => other.language !== language);
  const first = await firstScreen(module);
  const page = fill('index.html.in', {
    LANG: language,
    VERSION: given.version,
    DESCRIPTION: escaped(own.description),
    GAME: game,
    SCRIPT: scriptName,
    STYLE: style,
    // The policy lets in this one stylesheet, by its hash.
    STYLE_HASH: `sha256-${sha256(style, 'base64')}`,
    ICON: `data:image/png;base64,${fs.readFileSync(source('icon.png')).toString('base64')}`,
    ALTERNATES: languages.map((other) =>
      `<link rel="alternate" hreflang="${other.language}" href="${away(other)}">`).join('\n'),
    LANGUAGES: others.map((other) =>
      `<a href="${away(other)}" hreflang="${other.language}" lang="${other.language}">${escaped(words[other.language].language)}</a>`).join(' '),
    WORDS: JSON.stringify(own).replace(/</g, '\\u003c'),
    GAME_LABEL: escaped(own.game),
    ANSWER_LABEL: escaped(own.answer),
    GO_ON: escaped(own.goOn),
    NO_SCRIPT: escaped(own.noScript),
    WAITING: first.form ? first.form.part : '',
    FIRST_SCREEN: first.markup,
  });
  fs.writeFileSync(inFolder('index.html'), page);

  // The worker checks every file it keeps against the start of its SHA-256,
  // which the hashed names carry; the page's names the build, since the page
  // names everything else, and so the worker's cache.
  const hashIn = (name) => name.split('.').at(-2);
  fs.writeFileSync(inFolder('sw.js'), await minified(fill('sw.js.in', {
    BUILD: sha256(page, 'hex').slice(0, 12),
    GAME: game,
    GAME_HASH: hashIn(game),
    SCRIPT: scriptName,
    SCRIPT_HASH: hashIn(scriptName),
  })));
}

async function assemble() {
  fs.rmSync(given.site, {recursive: true, force: true});
  const languages = given.game.map((named, index) => {
    const [language, game] = named.split(/=(.*)/s);
    return {language, game, folder: index === 0 ? '' : `${language}/`, home: index === 0 ? '' : '../'};
  });
  const script = await minified(read('game.js') + read('page.js'));
  // The stylesheet has no strings with comment marks or runs of blanks in
  // them, and no blank before a colon that a selector needs.
  const style = read('page.css').replace(/\/\*[\s\S]*?\*\//g, '').replace(/\s+/g, ' ')
      .replace(/ ?([{};,>]) ?/g, '$1').replace(/: /g, ':').trim();
  for (const language of languages) await assembleLanguage(language, languages, script, style);
}

assemble().catch((error) => {
  console.error(error.stack);
  process.exitCode = 1;
});
