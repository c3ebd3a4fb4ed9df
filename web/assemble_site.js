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
const {Session} = require('./session');

const {values: given} = parseArgs({options: {
  game: {type: 'string', multiple: true},
  words: {type: 'string'},
  source: {type: 'string'},
  site: {type: 'string'},
  version: {type: 'string'},
  // Where the site will be served from, if known: social cards and search
  // engines take only full addresses from a page they do not run.
  url: {type: 'string', default: ''},
}});
const source = (name) => path.join(given.source, name);
const read = (name) => fs.readFileSync(source(name), 'utf8');
const sha256 = (bytes, encoding) => crypto.createHash('sha256').update(bytes).digest(encoding);
const words = JSON.parse(fs.readFileSync(given.words, 'utf8'));
// The game's identity for story databases and hosts: each language's
// edition has its IFID, fixed whatever the build, and its record.
const publication = JSON.parse(read('publication.json'));
// The words the page's script shows; the rest are in the page itself.
const scriptWords = ['goOn', 'send', 'playAgain', 'ending', 'found', 'progress', 'loadFailed', 'fromDisk', 'noOrigin'];
// The cover's width and height, from its PNG header.
const cover = fs.readFileSync(source('cover.png'));
const coverSize = [cover.readUInt32BE(16), cover.readUInt32BE(20)];
// The page's policy: nothing but its own script, style and module, and in
// the edition in one file, nothing from anywhere at all.
const policy = ({script, style}) => [
  "default-src 'none'", `script-src ${script} 'wasm-unsafe-eval'`, `style-src '${style}'`,
  ...(script === "'self'" ? ["img-src 'self' data:", "connect-src 'self'", "manifest-src 'self'", "worker-src 'self'"]
                          : ['img-src data:']),
  "base-uri 'none'", "form-action 'none'",
].join('; ');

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
  const session = new Session(module);
  const screen = session.start();
  if (session.waiting === null) throw new Error('the game ended without waiting for the player');
  return screen;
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
  const hashIn = (name) => name.split('.').at(-2);
  for (const icon of ['icon.svg', 'icon-192.png', 'icon-512.png']) fs.copyFileSync(source(icon), inFolder(icon));
  const own = words[language];
  fs.writeFileSync(inFolder('manifest.webmanifest'), fill('manifest.webmanifest.in', {
    LANG: language, SUMMARY: own.summary,
  }));

  // Every other language, a link away, for people and for search engines;
  // the site's first language for anyone whose own is none of them.
  const away = (other) => (other.folder === folder ? './' : `${home}${other.folder}`);
  const full = (relative) => (given.url ? new URL(relative, new URL(folder, given.url)).href : relative);
  const others = languages.filter((other) => other.language !== language);
  const first = firstScreen(module);
  // A language the publisher has not given an edition of its own (an IFID and
  // a record) is published without one.
  const edition = publication.editions[language] || null;
  const oneFile = `nubolandia-${language}.html`;
  // The choice of gender forms, where the story writes words with "@" for
  // their ending (the story's text is in the module's memory image).
  const addressed = /(?<![\p{L}\d])\p{L}{2,}@(?=[\s,.:;)!?»"])/u.test(new TextDecoder().decode(dataImage(module)));
  const formNames = {'@': own.formsAsWritten, a: own.formsA, o: own.formsO, e: own.formsE};
  const forms = addressed ? `<label for="forms" class="visually-hidden">${escaped(own.formsLabel)}</label>` +
      `<select id="forms" title="${escaped(own.formsLabel)}">${Object.entries(formNames).map(([value, shown]) =>
        `<option value="${escaped(value)}">${escaped(shown)}</option>`).join('')}</select>` : '';
  const values = {
    LANG: language,
    VERSION: given.version,
    DESCRIPTION: escaped(own.description),
    STYLE: style,
    ICON: `data:image/png;base64,${fs.readFileSync(source('icon.png')).toString('base64')}`,
    LANGUAGES: others.map((other) =>
      `<a href="${away(other)}" hreflang="${other.language}" lang="${other.language}">${escaped(words[other.language].language)}</a>`).join(' '),
    IFID: edition ? `<meta prefix="ifiction: http://babel.ifarchive.org/protocol/iFiction/" property="ifiction:ifid" content="${edition.ifid}">\n` : '',
    AUTHOR: escaped(publication.author),
    GAME_LABEL: escaped(own.game),
    ANSWER_LABEL: escaped(own.answer),
    GO_ON: escaped(own.goOn),
    UNDO: escaped(own.undo),
    RESTART: escaped(own.restart),
    FORMS: forms,
    HELP: escaped(own.help),
    HELP_TEXT: escaped(own.helpText),
    CONTENT_NOTE: escaped(own.contentNote),
    CREDITS: escaped(own.credits),
    CREDITS_TEXT: escaped(own.creditsText.replace('{version}', given.version)),
    LICENCE_LINK: ` <a href="${home}LICENSE.txt">${escaped(own.licence)}</a>`,
    CONFIRM: escaped(own.confirm),
    KEEP_PLAYING: escaped(own.keepPlaying),
    NOT_STORED: escaped(own.notStored),
    NO_SCRIPT: escaped(own.noScript),
    WAITING: first.form ? first.form.part : '',
    FIRST_SCREEN: nubo.markup(first.parts),
  };
  const scriptWordsFor = (extra) => JSON.stringify({
    ...Object.fromEntries(scriptWords.map((key) => [key, own[key]])), build: hashIn(game), ...extra,
  }).replace(/</g, '\\u003c');
  const styleHash = `sha256-${sha256(style, 'base64')}`;
  // The served page: its script and module beside it, fetched at once, kept
  // by the worker; the cards that social sites and search engines read.
  const page = fill('index.html.in', {
    ...values,
    POLICY: policy({script: "'self'", style: styleHash}),
    PUBLISHED: [
      // (A canonical address must be a full one.)
      ...(given.url ? [`<link rel="canonical" href="${full('./')}">`] : []),
      ...languages.map((other) => `<link rel="alternate" hreflang="${other.language}" href="${full(away(other))}">`),
      `<link rel="alternate" hreflang="x-default" href="${full(away(languages[0]))}">`,
      `<meta property="og:type" content="website">`,
      `<meta property="og:title" content="${escaped(publication.title)}">`,
      `<meta property="og:description" content="${escaped(own.description)}">`,
      `<meta property="og:locale" content="${own.locale}">`,
      `<meta property="og:image" content="${full(`${home}cover.png`)}">`,
      `<meta property="og:image:width" content="${coverSize[0]}">`,
      `<meta property="og:image:height" content="${coverSize[1]}">`,
      ...(edition ? [`<meta property="og:image:alt" content="${escaped(edition.cover)}">`] : []),
      `<meta name="twitter:card" content="summary">`,
      `<link rel="apple-touch-icon" href="icon-192.png">`,
    ].join('\n'),
    SERVED: [
      '<link rel="manifest" href="manifest.webmanifest">',
      `<link rel="preload" href="${game}" as="fetch" type="application/wasm" crossorigin>`,
      `<script src="${scriptName}" defer></script>`,
    ].join('\n'),
    WORDS: scriptWordsFor({home: home || './', folder, oneFile}),
    INLINE: '',
  });
  fs.writeFileSync(inFolder('index.html'), page);
  // The edition in one file: the module and the script inside the page, so
  // that it plays opened from disk, and in a frame that lets it fetch
  // nothing, not even from where it came. It stands alone: no worker, no
  // links to other files.
  const inline = `<script id="module" type="application/octet-stream">${wasm.toString('base64')}</script>\n` +
                 `<script>${script.toString().replace(/<\/script/gi, '<\\/script')}</script>`;
  const inlineScript = inline.slice(inline.lastIndexOf('<script>') + 8, -'</script>'.length);
  fs.writeFileSync(inFolder(oneFile), fill('index.html.in', {
    ...values,
    LANGUAGES: '',
    LICENCE_LINK: '',
    POLICY: policy({script: `'sha256-${sha256(inlineScript, 'base64')}'`, style: styleHash}),
    PUBLISHED: '',
    SERVED: '',
    WORDS: scriptWordsFor({home: './', folder: '', oneFile}),
    INLINE: inline,
  }));

  // The worker checks every file it keeps against the start of its SHA-256,
  // which the hashed names carry; the page's names the build, since the page
  // names everything else, and so the worker's cache.
  fs.writeFileSync(inFolder('sw.js'), await minified(fill('sw.js.in', {
    BUILD: sha256(page, 'hex').slice(0, 12),
    GAME: game,
    GAME_HASH: hashIn(game),
    SCRIPT: scriptName,
    SCRIPT_HASH: hashIn(scriptName),
  })));
}

// What story databases and hosts read: each language's iFiction record (the
// XML that IF databases take a game's bibliographic data from), in its own
// language, in its folder, and at the site's top the cover, and the licence
// that the banner and the page name.
function publish(languages) {
  const {title, author, firstPublished} = publication;
  const [width, height] = coverSize;
  fs.writeFileSync(path.join(given.site, 'cover.png'), cover);
  fs.copyFileSync(path.join(given.source, '..', 'LICENSE'), path.join(given.site, 'LICENSE.txt'));
  for (const {language, folder} of languages.filter(({language}) => language in publication.editions)) {
    const {ifid, headline, genre, description, cover: coverText} = publication.editions[language];
    fs.writeFileSync(path.join(given.site, folder, 'nubolandia.iFiction'), `<?xml version="1.0" encoding="UTF-8"?>
<ifindex version="1.0" xmlns="http://babel.ifarchive.org/protocol/iFiction/">
<story>
<identification>
<ifid>${ifid}</ifid>
<format>html</format>
</identification>
<bibliographic>
<title>${escaped(title)}</title>
<author>${escaped(author)}</author>
<language>${language}</language>
<headline>${escaped(headline)}</headline>
<firstpublished>${firstPublished}</firstpublished>
<genre>${escaped(genre)}</genre>
<description>${escaped(description)}</description>
</bibliographic>
<cover>
<format>png</format>
<height>${height}</height>
<width>${width}</width>
<description>${escaped(coverText)}</description>
</cover>
</story>
</ifindex>
`);
  }
}

async function assemble() {
  fs.rmSync(given.site, {recursive: true, force: true});
  const languages = given.game.map((named, index) => {
    const [language, game] = named.split(/=(.*)/s);
    return {language, game, folder: index === 0 ? '' : `${language}/`, home: index === 0 ? '' : '../'};
  });
  const script = await minified(read('game.js') + read('session.js') + read('page.js'));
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
