'use strict';
// Builds site/ afresh from the games' modules and the page's sources:
//   node assemble_site.js --game es=NUBO_ES.wasm --game en=NUBO_EN.wasm
//                         --words WORDS.json --source web/ --site DIR --version V
// WORDS.json holds the page's own words in each language, as the catalogue
// tool writes them from the Spanish source and each language's catalogue.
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
const nubo = require('./game');

const {values: given} = parseArgs({options: {
  game: {type: 'string', multiple: true},
  words: {type: 'string'},
  source: {type: 'string'},
  site: {type: 'string'},
  version: {type: 'string'},
}});
const source = (name) => path.join(given.source, name);
const read = (name) => fs.readFileSync(source(name), 'utf8');
const sha256 = (bytes, encoding) => crypto.createHash('sha256').update(bytes).digest(encoding);
const words = JSON.parse(fs.readFileSync(given.words, 'utf8'));
// The game's identity for story databases and hosts: its IFID is fixed for
// the game, whatever the build or the language.
const publication = JSON.parse(read('publication.json'));
// The words the page's script shows; the rest are in the page itself.
const scriptWords = ['goOn', 'send', 'close', 'playAgain', 'ending', 'found', 'loadFailed', 'fromDisk', 'thenOpen'];

// Stripped of comments and blanks, its local names cut to a letter or two and
// its code written shorter, by the terser that web/package-lock.json pins
// (npm ci in web/).
async function minified(text) {
  const {minify} = require(source('node_modules/terser'));
  const {code} = await minify(text, {compress: {passes: 2}, mangle: true, ecma: 2020});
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
  for (const icon of ['icon.svg', 'icon-192.png', 'icon-512.png']) fs.copyFileSync(source(icon), inFolder(icon));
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
    WORDS: JSON.stringify({
      ...Object.fromEntries(scriptWords.map((key) => [key, own[key]])), home: home || './', folder,
    }).replace(/</g, '\\u003c'),
    IFID: publication.ifid,
    HOME: home,
    GAME_LABEL: escaped(own.game),
    ANSWER_LABEL: escaped(own.answer),
    GO_ON: escaped(own.goOn),
    UNDO: escaped(own.undo),
    RESTART: escaped(own.restart),
    HELP: escaped(own.help),
    HELP_TEXT: escaped(own.helpText),
    CREDITS: escaped(own.credits),
    CREDITS_TEXT: escaped(own.creditsText.replace('{version}', given.version)),
    LICENCE: escaped(own.licence),
    CONFIRM: escaped(own.confirm),
    KEEP_PLAYING: escaped(own.keepPlaying),
    NOT_STORED: escaped(own.notStored),
    NO_SCRIPT: escaped(own.noScript),
    WAITING: first.form ? first.form.part : '',
    FIRST_SCREEN: nubo.markup(first.parts),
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

// What story databases and hosts read at the site's top: the iFiction
// record (the XML that IF databases take a game's bibliographic data from),
// its cover, and the licence that the banner and the page name.
function publish(languages) {
  const {ifid, title, author, firstPublished, genre, headline, description, cover} = publication;
  const image = fs.readFileSync(source('cover.png'));
  const [width, height] = [image.readUInt32BE(16), image.readUInt32BE(20)];  // the PNG's header
  fs.copyFileSync(source('cover.png'), path.join(given.site, 'cover.png'));
  fs.copyFileSync(path.join(given.source, '..', 'LICENSE'), path.join(given.site, 'LICENSE.txt'));
  fs.writeFileSync(path.join(given.site, 'nubolandia.iFiction'), `<?xml version="1.0" encoding="UTF-8"?>
<ifindex version="1.0" xmlns="http://babel.ifarchive.org/protocol/iFiction/">
<story>
<identification>
<ifid>${ifid}</ifid>
<format>html</format>
</identification>
<bibliographic>
<title>${escaped(title)}</title>
<author>${escaped(author)}</author>
<language>${languages[0].language}</language>
<headline>${escaped(headline)}</headline>
<firstpublished>${firstPublished}</firstpublished>
<genre>${escaped(genre)}</genre>
<description>${escaped(description)}</description>
</bibliographic>
<cover>
<format>png</format>
<height>${height}</height>
<width>${width}</width>
<description>${escaped(cover)}</description>
</cover>
</story>
</ifindex>
`);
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
  publish(languages);
}

assemble().catch((error) => {
  console.error(error.stack);
  process.exitCode = 1;
});
