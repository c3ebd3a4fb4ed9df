'use strict';
// The benchmarks play the page with the web tests' own support, so they need
// the npm packages of tests/web as well as their own: each folder's
// package.json says which, and each needs npm ci. A benchmark is no test: a
// missing package fails it, saying where to run npm ci, rather than skip.
// Run alone (bench/web/run does, before it builds), it only checks.
const fs = require('fs');
const path = require('path');

const root = path.join(__dirname, '..', '..');
for (const folder of ['tests/web', 'bench/web']) {
  const {dependencies} = require(path.join(root, folder, 'package.json'));
  const missing = Object.keys(dependencies).filter((name) => !fs.existsSync(path.join(root, folder, 'node_modules', name)));
  if (missing.length > 0) {
    console.error(`error: the web benchmarks need ${missing.join(' and ')} from ${folder}: run npm ci in ${folder}`);
    process.exit(1);
  }
}

module.exports = require('../../tests/web/support');
