// Writes mlfq.html: the page's template with the terminal emulator, the compiled
// simulator (WebAssembly embedded), the page's own scripts (script/, in the order below,
// as one script) and style, the bundled example workloads and the licences inlined, so
// that the one file needs nothing else.
// Usage: node build_page.js MODULE.js EXAMPLES_FOLDER OUT.html
'use strict';
const fs = require('fs');
const path = require('path');
const crypto = require('crypto');
const { bundleExamples } = require('./examples_bundle');

const [moduleFile, examplesFolder, outFile] = process.argv.slice(2);
const here = __dirname;
const read = (file) => fs.readFileSync(file, 'utf8');
const xterm = path.join(here, 'node_modules', '@xterm', 'xterm');

// Each defines what the next ones use; main.js starts the page.
const scripts = ['bridge.js', 'choice.js', 'language.js', 'terminal.js', 'views.js', 'rules_form.js', 'workload.js', 'sharing.js',
                 'exercise_grid.js', 'exercise.js', 'access.js', 'api.js', 'main.js'];
const pageScript = "'use strict';\n(function () {\n" +
  scripts.map((file) => `// --- ${file}\n${read(path.join(here, 'script', file))}`).join('\n') + '})();\n';

// A script's text cannot hold "</script" inside an HTML page.
const inlineScript = (text) => text.replace(/<\/(script)/gi, '<\\/$1');

const examples = bundleExamples(examplesFolder);

const parts = {
  XTERM_CSS: read(path.join(xterm, 'css', 'xterm.css')),
  PAGE_CSS: read(path.join(here, 'page.css')),
  XTERM_JS: inlineScript(read(path.join(xterm, 'lib', 'xterm.js'))),
  MODULE_JS: inlineScript(read(moduleFile)),
  PAGE_JS: inlineScript(pageScript),
  EXAMPLES_JSON: inlineScript(JSON.stringify(examples)),
  XTERM_LICENSE: read(path.join(xterm, 'LICENSE')).replace(/--/g, '- -'),
};
// What the page is made of, so that a stale copy can be told from a fresh one.
const hash = crypto.createHash('sha256');
for (const key of Object.keys(parts).sort()) hash.update(key).update(parts[key]);
hash.update(read(path.join(here, 'page.html')));
hash.update(read(path.join(here, 'examples_bundle.js')));
parts.SOURCE_HASH = hash.digest('hex');

let page = read(path.join(here, 'page.html'));
for (const [key, value] of Object.entries(parts)) {
  const marker = `@${key}@`;
  if (!page.includes(marker)) throw new Error(`page.html lacks ${marker}`);
  page = page.split(marker).join(value);
}
fs.writeFileSync(outFile, page);
