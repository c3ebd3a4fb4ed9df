'use strict';
// What the site gives story databases, hosts, social sites and app
// launchers, read from the files alone: each edition's IFID, its own, in its
// pages and in its iFiction record, in its language, with a content note;
// each record well formed, naming its cover; the cover a square PNG of at
// least 1200 pixels, offered as each page's preview; each language's app
// icons as its manifest names them; the edition in one file, which needs no
// other file; and the licence that the banner and the page name.
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const support = require('./support');

const given = support.options();
if (!fs.existsSync(path.join(given.site, 'index.html')))
  support.skip(`no web build at ${given.site}: it needs Debian's emscripten (apt-get install emscripten)`);
const read = (name) => fs.readFileSync(path.join(given.site, name));
// A PNG's width and height, from its header.
const pngSize = (bytes) => {
  assert.strictEqual(bytes.subarray(1, 4).toString(), 'PNG');
  return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
};
const folders = given.languages.map((language, index) => (index === 0 ? '' : `${language}/`));

const checks = [
  ['each edition\'s own IFID, in its record, in its language, and in its pages', () => {
    const ifids = new Set();
    for (const [at, folder] of folders.entries()) {
      const record = read(`${folder}nubolandia.iFiction`).toString();
      const ifid = record.match(/<ifid>([0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12})<\/ifid>/)[1];
      ifids.add(ifid);
      assert.ok(record.includes(`<language>${given.languages[at]}</language>`), folder);
      for (const file of ['index.html', `nubolandia-${given.languages[at]}.html`])
        assert.ok(read(`${folder}${file}`).toString().includes(`property="ifiction:ifid" content="${ifid}"`), `${folder}${file}`);
    }
    assert.strictEqual(ifids.size, folders.length, 'two editions share an IFID');
  }],
  ['a content note, in each record and on each page', () => {
    const notes = {es: /Aviso de contenido: .*agresión sexual.*violencia/, en: /Content note: .*sexual.*assault.*violence/};
    for (const [at, folder] of folders.entries()) {
      const note = notes[given.languages[at]];
      if (!note) continue;
      assert.match(read(`${folder}nubolandia.iFiction`).toString(), note, folder);
      assert.match(read(`${folder}index.html`).toString(), note, folder);
    }
  }],
  ['each page offers its cover and its languages to social sites and search engines', () => {
    for (const folder of folders) {
      const page = read(`${folder}index.html`).toString();
      for (const tag of ['property="og:title"', 'property="og:description"', `property="og:image" content="${folder ? '../' : ''}cover.png"`,
                         'name="twitter:card" content="summary"', 'rel="apple-touch-icon" href="icon-192.png"',
                         'hreflang="x-default" href="./"'.replace('./', folder ? '../' : './')])
        assert.ok(page.includes(tag), `${folder}index.html: ${tag}`);
    }
  }],
  ['the edition in one file holds its module and its script, and names no other file', () => {
    for (const [at, folder] of folders.entries()) {
      const page = read(`${folder}nubolandia-${given.languages[at]}.html`).toString();
      assert.match(page, /<script id="module" type="application\/octet-stream">[A-Za-z0-9+/=]{10000,}<\/script>/);
      const named = [...page.matchAll(/\b(?:src|href)="([^"]*)"/g)].map((m) => m[1]);
      assert.deepStrictEqual(named.filter((url) => !/^(data:|#)/.test(url)), [], folder);
      assert.doesNotMatch(page, /'self'|unsafe-inline/);
    }
  }],
  ['the record is well formed, and names its cover as it is', () => {
    const record = read('nubolandia.iFiction').toString();
    assert.match(record, /^<\?xml version="1.0" encoding="UTF-8"\?>\n<ifindex version="1.0" xmlns="http:\/\/babel.ifarchive.org\/protocol\/iFiction\/">/);
    // Every element closed in order, and no text that XML would misread.
    const open = [];
    for (const [, closing, name] of record.replace(/^<\?xml[^>]*>/, '').matchAll(/<(\/?)([a-z]+)[^>]*>/g)) {
      if (!closing) open.push(name);
      else assert.strictEqual(open.pop(), name);
    }
    assert.deepStrictEqual(open, []);
    assert.doesNotMatch(record.replace(/<[^>]*>/g, ''), /[<>]|&(?!(amp|lt|gt|quot);)/);
    for (const field of ['title', 'author', 'language', 'headline', 'firstpublished', 'genre', 'description'])
      assert.match(record, new RegExp(`<${field}>[^<]+</${field}>`), field);
    const [width, height] = pngSize(read('cover.png'));
    assert.ok(width === height && width >= 1200, `the cover is ${width}x${height}`);
    assert.ok(record.includes(`<format>png</format>\n<height>${height}</height>\n<width>${width}</width>`));
  }],
  ['each language\'s manifest names its icons, as they are', () => {
    for (const folder of folders) {
      const manifest = JSON.parse(read(`${folder}manifest.webmanifest`));
      const sizes = manifest.icons.map(({src, sizes, type}) => {
        if (type === 'image/svg+xml') return [src, sizes, read(`${folder}${src}`).toString().startsWith('<svg')];
        const [width, height] = pngSize(read(`${folder}${src}`));
        return [src, sizes, `${width}x${height}` === sizes];
      });
      assert.deepStrictEqual(sizes, [['icon.svg', 'any', true], ['icon-192.png', '192x192', true],
                                     ['icon-512.png', '512x512', true]], folder);
    }
  }],
  ['the licence the page links to', () => {
    assert.strictEqual(read('LICENSE.txt').toString(),
                       fs.readFileSync(path.join(__dirname, '../../LICENSE'), 'utf8'));
    for (const folder of folders)
      assert.ok(read(`${folder}index.html`).toString().includes(`href="${folder ? '../' : ''}LICENSE.txt"`), folder);
  }],
];
support.runChecks(checks);
