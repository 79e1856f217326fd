// The documents of report mode checked by axe-core (WCAG 2.0/2.1 A and AA) in headless
// Chromium: the HTML report, the worksheet and the comparisons of the classroom example
// (with the feedback queues and under the classic policies), a class's page of checked
// predictions, and an exercise set's worksheet and answer key.
// Environment: MLFQ_BINARY (the native program), MLFQ_EXAMPLES (the bundled examples),
// MLFQ_PUPPETEER (puppeteer-core's folder; axe-core beside it).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { axeViolations, describeViolations } from './axe.mjs';

const { default: puppeteer } = await import(pathToFileURL(path.join(process.env.MLFQ_PUPPETEER, 'lib/esm/puppeteer/puppeteer-core.js')).href);
const classroom = path.join(process.env.MLFQ_EXAMPLES, 'sala-de-aula');
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'mlfq-a11y-'));
let browser;

before(async () => {
  browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
           '--disable-component-update', '--no-first-run', `--user-data-dir=${path.join(work, 'profile')}`],
  });
});
after(async () => {
  await browser?.close();
  fs.rmSync(work, { recursive: true, force: true });
});

const run = (options, cwd = classroom) => execFileSync(process.env.MLFQ_BINARY, options, { cwd, stdio: ['ignore', 'pipe', 'inherit'] });

// A class's predictions of the classroom example: one right, one off by a unit from the
// fifth on, one a misconception's (the textbook's timing), one short.
function classPage() {
  const folder = path.join(work, 'turma');
  fs.mkdirSync(folder, { recursive: true });
  const answer = (options) => JSON.parse(run(['--json', ...options])).processos; // who holds the CPU in each unit
  const units = (processes) => {
    const cpu = [];
    for (const p of processes)
      for (const [from, to, state] of p.linha_do_tempo) if (state >= '1' && state <= '8') for (let t = from; t < to; t++) cpu[t] = p.nome;
    return Array.from(cpu, (name) => name ?? '-');
  };
  const right = units(answer([]));
  const shifted = [...right.slice(0, 5), ...right.slice(4)];
  const textbook = units(answer(['--tempo-livro']));
  const files = { ana: right, bia: shifted, caio: textbook, davi: right.slice(0, 6) };
  for (const [name, list] of Object.entries(files)) fs.writeFileSync(path.join(folder, `${name}.txt`), `${list.join('\n')}\n`);
  return run(['--corrigir', folder, '--html', '-', 'processo.txt']);
}

// An exercise set's first worksheet and answer key.
function fromSet(file) {
  const folder = path.join(work, 'lista');
  if (!fs.existsSync(folder)) run(['--exercicios', '2', '--pasta', folder, '--semente', '1', '--politica', 'rr']);
  return fs.readFileSync(path.join(folder, file));
}

// Each document, as the program writes it on standard output in the example's folder (or
// as a function writes it), and whether it is read on a phone too (the run's report, which
// the page also exports), not only printed or read at a desk.
const documents = [
  ['the HTML report', ['--html', '-'], true],
  ['the HTML report stopped early, textbook rules', ['--html', '-', '--ate', '6', '--livro'], true],
  ['the HTML report under a classic policy', ['--html', '-', '--politica', 'srtf'], true],
  ['the worksheet', ['--exercicio', '-']],
  ['the worksheet, two queues', ['--exercicio', '-', '--filas', '2']],
  ['the worksheet under a classic policy', ['--exercicio', '-', '--politica', 'prioridade']],
  ['the comparison of three rule sets', ['--html', '-', '--comparar', '--filas 2', '--comparar', '--livro']],
  ['the comparison of the classic policies', ['--html', '-', '--comparar', 'fcfs; sjf; srtf; rr --quantum 4; prioridade']],
  ['the class page of four predictions', classPage],
  ['an exercise set\'s worksheet', () => fromSet('01-folha.html')],
  ['an exercise set\'s answer key', () => fromSet('01-gabarito.html'), true],
];

for (const [what, options, onPhones = false] of documents) {
  test(`axe finds no violation in ${what}`, async () => {
    const html = typeof options === 'function' ? options() : run(options);
    const file = path.join(work, `${what.replace(/[^a-z0-9]/gi, '_')}.html`);
    fs.writeFileSync(file, html);
    const page = await browser.newPage();
    try {
      await page.goto(pathToFileURL(file).href);
      const violations = await axeViolations(page);
      assert.deepEqual(violations.map((v) => v.id), [], describeViolations(violations, what));
      // What no engine checks: a header cell for every column and row a table has, a
      // description for every chart, and text that grows with the reader's font size.
      const seen = await page.evaluate(() => {
        const wrong = [];
        for (const th of document.querySelectorAll('th')) if (!th.textContent.trim()) wrong.push(`an empty header cell in "${th.closest('table').previousElementSibling?.textContent}"`);
        for (const table of document.querySelectorAll('table')) {
          const named = [...table.rows].slice(1).filter((r) => r.cells.length > 1 && r.cells[0].tagName !== 'TH');
          if (named.length && table.rows[0].cells[0]?.tagName === 'TH' && /^\D/.test(named[0].cells[0].textContent)) wrong.push(`rows named by plain cells: "${named[0].cells[0].textContent}"`);
        }
        for (const svg of document.querySelectorAll('svg[role="img"]')) if (!svg.querySelector('desc')?.textContent.trim()) wrong.push('a chart without a description');
        const sizes = () => [...document.querySelectorAll('body *:not(svg *)')].filter((e) => [...e.childNodes].some((n) => n.nodeType === 3 && n.textContent.trim()))
          .map((e) => parseFloat(getComputedStyle(e).fontSize));
        const before = sizes();
        document.documentElement.style.fontSize = '32px';
        const after = sizes();
        const fixed = before.filter((size, i) => after[i] < size * 1.9).length;
        if (fixed) wrong.push(`${fixed} of ${before.length} texts keep their size at twice the font size`);
        return [...new Set(wrong)];
      });
      assert.deepEqual(seen, [], what);
      if (onPhones) { // 320 px wide, the document keeps its width: what is wider scrolls in a box of its own
        await page.evaluate(() => { document.documentElement.style.fontSize = ''; });
        await page.setViewport({ width: 320, height: 640 });
        const wide = await page.evaluate(() => document.documentElement.scrollWidth);
        assert.ok(wide <= 320, `${what} is ${wide} px wide at 320 px`);
      }
    } finally {
      await page.close();
    }
  });
}
