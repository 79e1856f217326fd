// The bundled examples as the page offers them: each workload file of examples/*/ under
// each rule set its folder's `regras` file names (one `mlfq OPTIONS` line each; none: the
// classic rules), with the notes of its guides (LEIAME.md, README.en.md, LEEME.es.md: the
// Portuguese, English and Spanish) after "O que observar:" (and its translations), as
// blocks the page draws: { p: text } | { lista: [text] } | { tabela: [[cell]] }, by
// language.
'use strict';
const fs = require('fs');
const path = require('path');

function ruleSets(dir) {
  const file = path.join(dir, 'regras');
  if (!fs.existsSync(file)) return [[]];
  return fs.readFileSync(file, 'utf8').split('\n').map((l) => l.trim()).filter(Boolean).map((line) => {
    const words = line.split(/\s+/);
    if (words[0] !== 'mlfq') throw new Error(`${file}: a line starts with "mlfq": ${line}`);
    return words.slice(1);
  });
}

// Each example's guide in each language of the page: its file, and the line after which
// come the notes the page shows.
const guides = [
  { idioma: 'pt', file: 'LEIAME.md', heading: 'O que observar:' },
  { idioma: 'en', file: 'README.en.md', heading: 'What to watch:' },
  { idioma: 'es', file: 'LEEME.es.md', heading: 'Qué observar:' },
];

// A guide's text after its heading, up to the next heading, as blocks; none without the
// guide.
function notesOf(file, heading) {
  if (!fs.existsSync(file)) return [];
  const lines = fs.readFileSync(file, 'utf8').split('\n');
  const from = lines.findIndex((l) => l.trim() === heading);
  if (from < 0) return [];
  const blocks = [];
  let block = null;
  for (const raw of lines.slice(from + 1)) {
    const line = raw.trim();
    if (line.startsWith('#')) break;
    if (line === '') { block = null; continue; }
    if (line.startsWith('|')) {
      const cells = line.replace(/^\||\|$/g, '').split('|').map((c) => c.trim());
      if (cells.every((c) => /^:?-+:?$/.test(c))) continue; // the header's rule
      if (!block || !block.tabela) blocks.push((block = { tabela: [] }));
      block.tabela.push(cells);
    } else if (line.startsWith('- ')) {
      if (!block || !block.lista) blocks.push((block = { lista: [] }));
      block.lista.push(line.slice(2));
    } else if (block && block.lista) block.lista[block.lista.length - 1] += ` ${line}`;
    else if (block && block.p !== undefined) block.p += ` ${line}`;
    else blocks.push((block = { p: line }));
  }
  return blocks;
}

// The notes of every language's guide in a folder: { pt: blocks, en: blocks, es: blocks }.
function notes(dir) {
  const byLanguage = {};
  for (const guide of guides) byLanguage[guide.idioma] = notesOf(path.join(dir, guide.file), guide.heading);
  return byLanguage;
}

// Every example, by its folder and file name (and its options when the folder names
// several rule sets), as bytes in Latin-1 code units so that a file saved by a Windows
// editor comes through unchanged.
function bundleExamples(examplesFolder) {
  const examples = [];
  for (const folder of fs.readdirSync(examplesFolder).sort()) {
    const dir = path.join(examplesFolder, folder);
    if (!fs.statSync(dir).isDirectory()) continue;
    const sets = ruleSets(dir);
    const notas = notes(dir);
    for (const file of fs.readdirSync(dir).sort()) {
      if (!file.endsWith('.txt')) continue;
      const base = file === 'processo.txt' ? folder : `${folder}/${file}`;
      const texto = fs.readFileSync(path.join(dir, file)).toString('latin1');
      for (const regras of sets)
        examples.push({ nome: sets.length > 1 && regras.length ? `${base} ${regras.join(' ')}` : base, texto, regras, notas });
    }
  }
  return examples;
}

module.exports = { bundleExamples };
