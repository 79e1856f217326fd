// The documents of report mode checked by axe-core (WCAG 2.0/2.1 A and AA) in headless
// Chromium: the HTML report, the worksheet and the comparison of the classroom example.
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

// Each document, as the program writes it on standard output in the example's folder.
const documents = [
  ['the HTML report', ['--html', '-']],
  ['the HTML report stopped early, textbook rules', ['--html', '-', '--ate', '6', '--livro']],
  ['the worksheet', ['--exercicio', '-']],
  ['the worksheet, two queues', ['--exercicio', '-', '--filas', '2']],
  ['the comparison of three rule sets', ['--html', '-', '--comparar', '--filas 2', '--comparar', '--livro']],
];

for (const [what, options] of documents) {
  test(`axe finds no violation in ${what}`, async () => {
    const html = execFileSync(process.env.MLFQ_BINARY, options, { cwd: classroom, stdio: ['ignore', 'pipe', 'inherit'] });
    const file = path.join(work, `${options.join('_').replace(/[^a-z0-9_]/gi, '')}.html`);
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
    } finally {
      await page.close();
    }
  });
}
