'use strict';
// Lighthouse's four scores for each language's page, served compressed on
// the loopback, in Debian's Chromium:
//   node lighthouse.js --site DIR --game LANGUAGE=GAME ... [--runs N]
const {execFile} = require('child_process');
const {promisify} = require('util');
const fs = require('fs');
const os = require('os');
const path = require('path');
const support = require('./support');

const given = support.options({runs: {type: 'string'}});
const runs = Number(given.runs || 3);
const cli = path.join(__dirname, 'node_modules/lighthouse/cli/index.js');
const categories = ['performance', 'accessibility', 'best-practices', 'seo'];

async function scoresOf(server, language) {
  const scores = Object.fromEntries(categories.map((c) => [c, []]));
  const url = support.pageUrl(given, server, language);
  for (let run = 0; run < runs; ++run) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'nubo-lighthouse-'));
    const report = path.join(profile, 'report.json');
    // Asynchronously, so that the server in this process goes on serving.
    await promisify(execFile)(process.execPath, [cli, url, '--quiet', '--output=json', `--output-path=${report}`,
      `--only-categories=${categories.join(',')}`,
      `--chrome-flags=${[...support.chromiumFlags(), `--user-data-dir=${profile}/chromium`].join(' ')}`],
      {env: {...process.env, CHROME_PATH: '/usr/bin/chromium'}, maxBuffer: 1 << 26});
    const result = JSON.parse(fs.readFileSync(report, 'utf8'));
    for (const c of categories) scores[c].push(Math.round(result.categories[c].score * 100));
    if (run === 0) {
      for (const audit of Object.values(result.audits))
        if (audit.score !== null && audit.score < 1 && audit.scoreDisplayMode !== 'informative')
          console.log(`  ${language}: below full marks: ${audit.id} (${audit.score}) ${audit.displayValue || ''}`);
    }
    fs.rmSync(profile, {recursive: true, force: true});
  }
  for (const c of categories)
    console.log(`${language}: Lighthouse ${c}: ${Math.min(...scores[c])} to ${Math.max(...scores[c])} (${scores[c].join(', ')})`);
}

(async () => {
  const server = await support.serve(given.site, 'br');
  for (const language of given.languages) await scoresOf(server, language);
  await server.close();
})().catch((error) => {
  console.log(error.stack);
  process.exitCode = 1;
});
