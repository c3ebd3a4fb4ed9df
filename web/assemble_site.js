'use strict';
// Builds site/ afresh from the game's module and the page's sources:
//   node assemble_site.js --game NUBO.wasm --source web/ --site DIR --version V --terser JS
//
// The page comes with the game's first screen in it, the text the game writes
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
const {joinData} = require('./join_data');

const given = {};
for (let i = 2; i + 1 < process.argv.length; i += 2) given[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
const source = (name) => path.join(given.source, name);
const read = (name) => fs.readFileSync(source(name), 'utf8');
const inSite = (name) => path.join(given.site, name);
const sha256 = (bytes, encoding) => crypto.createHash('sha256').update(bytes).digest(encoding);

// Stripped of comments and blanks, its local names cut to a letter or two, by
// the copy of terser that Emscripten prints its own JavaScript with, read by
// the acorn parser that Emscripten reads it with.
function minified(text) {
  const terser = require(given.terser);
  const acorn = require('acorn');
  const tree = terser.AST_Node.from_mozilla_ast(acorn.parse(text, {ecmaVersion: 2020}));
  tree.figure_out_scope();
  tree.compute_char_frequency();
  tree.mangle_names();
  return tree.print_to_string();
}

function writeHashed(stem, extension, bytes) {
  const name = `${stem}.${sha256(bytes, 'hex').slice(0, 12)}.${extension}`;
  fs.writeFileSync(inSite(name), bytes);
  return name;
}

function fill(template, values) {
  return read(template).replace(/@(\w+)@/g, (_, key) => {
    if (!(key in values)) throw new Error(`${template}: nothing to put for @${key}@`);
    return values[key];
  });
}

// The module may import the page's two streams and nothing else: a symbol
// the link left undefined becomes an import too, which no page gives.
function checkImports(module) {
  const imports = WebAssembly.Module.imports(module).map(({module, name}) => `${module}.${name}`);
  if (imports.join() !== 'page.read,page.write')
    throw new Error(`the game's module imports ${imports.join(', ')}: only page.read and page.write are given`);
}

// What the module holds in its memory before it runs, which joining its data
// must leave as it was.
function dataImage(module) {
  const nothing = () => 0;
  const {exports} = new WebAssembly.Instance(module, {page: {read: nothing, write: nothing}});
  return Buffer.from(exports.memory.buffer);
}

// Everything the game writes before it first waits, as the page shows it.
function firstScreen(module) {
  const nubo = require(source('game.js'));
  const decoder = new TextDecoder();
  let written = '';
  return new Promise((resolve, reject) => {
    const show = (bytes) => {
      written += decoder.decode(bytes, {stream: true});
    };
    const answer = () => {
      resolve(nubo.screen(written).markup);
      return new Promise(() => {});  // and the game waits for ever
    };
    nubo.play(module, show, answer)
        .then(() => reject(new Error('the game ended without waiting for the player')), reject);
  });
}

async function assemble() {
  fs.rmSync(given.site, {recursive: true, force: true});
  fs.mkdirSync(given.site, {recursive: true});

  const linkedBytes = fs.readFileSync(given.game);
  const linked = new WebAssembly.Module(linkedBytes);
  checkImports(linked);
  const wasm = joinData(linkedBytes);
  const module = new WebAssembly.Module(wasm);
  if (!dataImage(module).equals(dataImage(linked))) throw new Error('joining the module\'s data changed it');
  const game = writeHashed('nubo', 'wasm', wasm);
  const script = writeHashed('page', 'js', minified(read('game.js') + read('page.js')));
  for (const name of ['manifest.webmanifest', 'icon.svg']) fs.copyFileSync(source(name), inSite(name));

  // The stylesheet has no strings with comment marks or runs of blanks in
  // them, and no blank before a colon that a selector needs.
  const style = read('page.css').replace(/\/\*[\s\S]*?\*\//g, '').replace(/\s+/g, ' ')
      .replace(/ ?([{};,>]) ?/g, '$1').replace(/: /g, ':').trim();
  const page = fill('index.html.in', {
    VERSION: given.version,
    GAME: game,
    SCRIPT: script,
    STYLE: style,
    // The policy lets in this one stylesheet, by its hash.
    STYLE_HASH: `sha256-${sha256(style, 'base64')}`,
    ICON: `data:image/png;base64,${fs.readFileSync(source('icon.png')).toString('base64')}`,
    FIRST_SCREEN: await firstScreen(module),
  });
  fs.writeFileSync(inSite('index.html'), page);

  // The worker checks every file it keeps against the start of its SHA-256,
  // which the hashed names carry; the page's names the build, since the page
  // names everything else, and so the worker's cache.
  const hashIn = (name) => name.split('.').at(-2);
  fs.writeFileSync(inSite('sw.js'), minified(fill('sw.js.in', {
    BUILD: sha256(page, 'hex').slice(0, 12),
    GAME: game,
    GAME_HASH: hashIn(game),
    SCRIPT: script,
    SCRIPT_HASH: hashIn(script),
  })));
}

assemble().catch((error) => {
  console.error(error.stack);
  process.exitCode = 1;
});
