// The page in the pseudo-language (the page built with MLFQ_PSEUDO_LANGUAGE shows English
// with every text of the catalogue between the marks ⟦ and ⟧): in every state a student
// and a teacher meet, what the page shows, what the accessibility tree names and describes,
// what its live regions say and what it exports hold no human-language text outside the
// marks, i.e. no text that does not go through the catalogue. A run of two or more
// letters outside the marks is such a text once markup, names, numbers, options and a
// short list of words that are no language are stripped (as tests/pseudo_language.py).
// Environment as page_test.mjs, MLFQ_PAGE the page built with the pseudo-language.
import { test } from 'node:test';
import { chromiumForTests } from './chromium.mjs';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const pageUrl = pathToFileURL(process.env.MLFQ_PAGE).href;
const examples = process.env.MLFQ_EXAMPLES;
const settle = 250; // ms after an action: longer than the page's pause before it speaks
const chromium = chromiumForTests('pseudo');

const OPEN = '\u27e6', CLOSE = '\u27e7';

// Words that are no language: the program's and the formats' names, the keys' names, the
// languages as each names itself (the language menu).
const allowed = new Set(['mlfq', 'CPU', 'TAB', 'ESC', 'SVG', 'PNG', 'JSON', 'HTML', 'fcfs', 'sjf', 'srtf',
  'Português', 'English', 'Español', 'pt', 'en', 'es', 'rr', 'xmlns', 'http', 'www', 'org', 'svg', 'utf', 'html', 'txt']);
// Markup, code and notation around the texts, removed before the search.
const stripped = [
  /<style[\s\S]*?<\/style>/g, /<script[\s\S]*?<\/script>/g, /<[^<>]*>/g, /&[#a-zA-Z0-9]+;/g,
  /#[\w=&%.,~+-]*/g, /(?:[\w.~-]*\/)+[\w.~-]*/g, /[\w-]+\.(?:txt|html|svg|csv|xml|json|md|png)\b/g,
  /"(?:evento|politica|ordem)"\s*:\s*"[a-z_-]+"/g, /"[A-Za-z_][A-Za-z0-9_-]*"\s*:/g, /\b(?:true|false|null)\b/g,
  /(?<![\w-])--(?:politica|ordem|idioma|language)[ =][a-z-]+/g, /(?<![\w-])--[a-z][a-z0-9-]*/g,
  /(?<!\p{L})i+(?!\p{L})/gu, // timelines: I/O as i
];

// The text outside the marks, each marked span (nested marks count as one) a space.
function unmarked(text) {
  let out = '', depth = 0;
  for (const c of text) {
    if (c === OPEN) { if (depth === 0) out += ' '; depth++; } else if (c === CLOSE && depth > 0) depth--;
    else if (depth === 0) out += c;
  }
  return out;
}
// The words of `text` outside the marks that are human language.
function leaks(text, names) {
  let rest = unmarked(text);
  for (const pattern of stripped) rest = rest.replace(pattern, ' ');
  return (rest.match(/\p{L}{2,}/gu) || []).filter((w) => !allowed.has(w) && !names.has(w));
}

// The process names of the bundled examples and of the workloads below, and the examples'
// own names (the menu of examples shows them).
const names = new Set();
for (const example of fs.readdirSync(examples)) {
  for (const w of example.match(/\p{L}{2,}/gu) || []) names.add(w);
  for (const file of fs.readdirSync(path.join(examples, example)).filter((f) => f.startsWith('processo'))) {
    for (const w of fs.readFileSync(path.join(examples, example, file), 'latin1').match(/\p{L}{2,}/gu) || []) names.add(w);
  }
}

// Every text live regions say, recorded in the page as it changes.
function listen() {
  window.spoken = [];
  const live = (e) => e.closest('[aria-live]:not([aria-live="off"]), [role="status"], [role="alert"], [role="log"]');
  new MutationObserver((changes) => {
    for (const c of changes) {
      const node = c.target.nodeType === 1 ? c.target : c.target.parentElement;
      const region = node && live(node);
      if (region) window.spoken.push(region.textContent);
    }
  }).observe(document.body, { subtree: true, childList: true, characterData: true });
}

// What the page shows and names in its state now, each text with where it was found.
async function texts(page) {
  const tree = await page.accessibility.snapshot({ interestingOnly: false });
  const found = [];
  const guide = await page.evaluate(() => document.getElementById('notas-texto').textContent.replace(/\s+/g, ' '));
  (function all(n) {
    // Text nodes are read whole below (the tree splits a text at its markup, away from its
    // marks); the values of fields are what the user typed, or the browser's own words.
    if (n.role !== 'StaticText' && n.role !== 'InlineTextBox') {
      for (const key of ['name', 'description', 'roledescription', 'valuetext']) {
        if (n[key] && !guide.includes(n[key].replace(/\s+/g, ' '))) found.push([`${n.role} ${key}`, n[key]]);
      }
    }
    for (const c of n.children || []) all(c);
  })(tree);
  const dom = await page.evaluate(() => {
    // The example's guide is a document of its own, written in each language (not texts of
    // the catalogue): its notes are left out, their heading is not.
    const guide = document.getElementById('notas-texto').innerText;
    const out = [['title', document.title], ['shown', document.body.innerText.replace(guide, ' ')]];
    for (const e of document.querySelectorAll('*')) {
      for (const a of ['aria-label', 'title', 'alt', 'placeholder', 'aria-description', 'aria-roledescription', 'aria-valuetext', 'data-tooltip']) {
        if (e.hasAttribute(a)) out.push([`${e.tagName.toLowerCase()}#${e.id} ${a}`, e.getAttribute(a)]);
      }
    }
    // What is there but hidden until opened or asked (closed details, hidden notes).
    const words = (e) => { const w = document.createTreeWalker(e, NodeFilter.SHOW_TEXT); const all = []; while (w.nextNode()) all.push(w.currentNode.data); return all.join(' '); };
    for (const e of document.querySelectorAll('[hidden]:not(#notas), details:not([open])')) out.push([`hidden ${e.tagName.toLowerCase()}#${e.id}`, words(e)]);
    out.push(['said', window.spoken.splice(0).join('\n')]);
    return out;
  });
  return [...found, ...dom];
}

const wait = (ms = settle) => new Promise((r) => setTimeout(r, ms));
const click = (page, selector) => page.evaluate((s) => document.querySelector(s).click(), selector);
const classroom = fs.readFileSync(path.join(examples, 'sala-de-aula', 'processo.txt'), 'latin1');
const misconceived = '3\nA 0 0 1\n4\nB 1 0 1\n2\n';

// Each state the walk reaches, in order: [what a user did, how].
const states = [
  ['the page opened in English', async () => {}],
  ['an example with its notes chosen', async (p) => { await p.select('#exemplos', 'processo-longo-e-boost'); }],
  ['the classroom example stepped: events, queues, figures, the chart', async (p) => {
    await p.evaluate((t) => { mlfq.carregar(t, []); mlfq.teclas('c\t\t\tc\t\t\tc\t\t\tc\t\t\tc\t\t\t'); }, classroom);
  }],
  ['the chart\'s table opened', async (p) => { await p.evaluate(() => { document.getElementById('grafico-detalhes').open = true; }); }],
  ['a listing on the terminal', async (p) => { await p.evaluate(() => mlfq.teclas('3')); }],
  ['a step back', async (p) => { await p.evaluate(() => mlfq.teclas('x')); await click(p, '#voltar'); }],
  ['five steps by the button', async (p) => { await click(p, '#passos'); }],
  ['the run to its end', async (p) => { await click(p, '#fim'); }],
  ['restarted', async (p) => { await click(p, '#reiniciar'); }],
  ['a question asked before a step', async (p) => { await click(p, '#perguntar'); await p.focus('#terminal textarea'); await p.keyboard.press('c'); }],
  ['the question answered', async (p) => { await click(p, '#pergunta-opcoes button'); }],
  ['the next question, answered wrong', async (p) => {
    await p.focus('#terminal textarea');
    while ((await p.evaluate(() => mlfq.estado().esperando)) === 'tab') await p.keyboard.press('Tab');
    await p.keyboard.press('c');
    await wait();
    await p.evaluate(() => { const b = [...document.querySelectorAll('#pergunta-opcoes button')]; b[b.length - 1].click(); });
  }],
  ['the grid filled in part and checked', async (p) => {
    await click(p, '#perguntar');
    await p.evaluate((t) => { mlfq.carregar(t, []); document.getElementById('grade').scrollIntoView(); }, classroom);
    await p.waitForFunction(() => document.querySelector('#grade td[tabindex="0"]'));
    await p.focus('#grade td[tabindex="0"]');
    for (const k of ['c', 'ArrowRight', 'c', 'ArrowRight', 'e', 'ArrowRight', '-']) await p.keyboard.press(k);
    await click(p, '#verificar');
  }],
  ['a misconception diagnosed, the events of the first wrong unit open', async (p) => {
    await p.evaluate((t) => { mlfq.carregar(t, ['--tempo-livro']); document.getElementById('revelar').click(); }, misconceived);
    const cells = await p.$$eval('#grade td', (tds) => tds.map((td) => td.querySelector('[aria-hidden]')?.textContent ?? td.textContent));
    await p.evaluate((t) => { mlfq.carregar(t, []); document.getElementById('limpar').click(); }, misconceived);
    await p.waitForFunction(() => document.querySelector('#grade td[tabindex="0"]'));
    await p.focus('#grade td[tabindex="0"]');
    for (const c of cells) { await p.keyboard.press(c === '–' || c === '·' ? '-' : c[0].toLowerCase()); await p.keyboard.press('ArrowRight'); }
    await click(p, '#verificar');
    await p.evaluate(() => document.querySelectorAll('details').forEach((d) => { d.open = true; }));
  }],
  ['the answer revealed', async (p) => { await click(p, '#revelar'); }],
  ['exercise mode', async (p) => { await click(p, '#modo-exercicio'); }],
  ['the simulator shown again', async (p) => { await click(p, '#modo-exercicio'); }],
  ['a malformed workload loaded', async (p) => {
    await p.evaluate(() => { document.getElementById('texto').value = '3\nA 0 0 2\n4 2\n'; document.getElementById('carregar').click(); });
  }],
  ['a key in the empty terminal', async (p) => { await p.evaluate(() => mlfq.teclas('c')); }],
  ['rules refused', async (p) => { await p.evaluate((t) => mlfq.carregar(t, ['--filas', '99']), classroom); }],
  ['the textbook\'s rules, a rule\'s help focused', async (p) => {
    await p.evaluate((t) => mlfq.carregar(t, []), classroom);
    await click(p, '#livro');
    await p.focus('#regras input');
  }],
  ['a policy without queues', async (p) => { await p.evaluate((t) => { mlfq.carregar(t, ['--politica', 'srtf']); mlfq.teclas('c\t\t\tc\t\t\t'); }, classroom); }],
  ['the language changed, and changed back mid-run', async (p) => {
    await p.select('#idioma', 'es');
    await wait();
    await p.evaluate(() => window.spoken.splice(0));
    await p.select('#idioma', 'en');
  }],
  ['a link with a malformed workload', async (p) => { await p.evaluate(() => { location.hash = '#carga=3%0AA%200%200%202%0A4%202%0A&idioma=en'; }); }],
  ['a link naming an exercise', async (p) => {
    await p.evaluate(() => { location.hash = '#carga=3%0AA%200%200%201%0A4%0AB%201%200%201%0A2%0A&regras=--preempcao&modo=exercicio&idioma=en'; });
  }],
  ['the link copied', async (p) => { await click(p, '#copiar'); }],
  ['the chart exported', async (p) => { await click(p, 'button[data-exportar="svg"]'); }],
  ['the report exported', async (p) => { await click(p, 'button[data-exportar="html"]'); }],
];

test('the search finds text outside the marks and lets names, markup and notation stay', () => {
  const cases = [
    ['\u27e6Time\u27e7 0 Tempo', ['Tempo']], ['\u27e6a \u27e6b\u27e7\u27e7 porque em', ['porque', 'em']],
    ['<td class="n">Compilador</td> \u27e6Queue\u27e7 --politica prioridade TAB', []], ['Editor |  ..111iiii.1', []],
  ];
  for (const [text, expected] of cases) assert.deepEqual(leaks(text, names), expected, text);
});

test('every state of the page in the pseudo-language: no text outside the catalogue', async () => {
  const page = await chromium.browser.newPage();
  await page.setViewport({ width: 1280, height: 900 });
  await page.evaluateOnNewDocument(() => Object.defineProperty(navigator, 'languages', { get: () => ['en-US'] }));
  await page.evaluateOnNewDocument(`document.addEventListener('DOMContentLoaded', ${listen.toString()})`);
  const client = await page.target().createCDPSession();
  await client.send('Browser.setDownloadBehavior', { behavior: 'deny' }).catch(() => {});
  await page.goto(pageUrl);
  await page.waitForFunction(() => window.mlfq && window.mlfq.pronto, { timeout: 10000 });
  await wait();
  const marked = await page.evaluate(() => document.getElementById('carregar').textContent);
  assert.ok(marked.includes(OPEN), `the page was built without the pseudo-language: "${marked}"`);
  const found = [];
  for (const [state, act] of states) {
    await act(page);
    await wait();
    for (const [where, text] of await texts(page)) {
      const words = leaks(text, names);
      if (words.length) found.push(`${state}: ${where}: ${[...new Set(words)].join(' ')}`);
    }
  }
  // What the page exports: the same run's documents.
  for (const [what, text] of Object.entries(await page.evaluate(() => ({ svg: mlfq.svg(), html: mlfq.html(), json: mlfq.relatorio(), terminal: mlfq.saida() })))) {
    const words = leaks(what === 'terminal' ? Buffer.from(text, 'latin1').toString('utf8') : text, names);
    if (words.length) found.push(`exported ${what}: ${[...new Set(words)].join(' ')}`);
  }
  await page.close();
  const unique = [...new Set(found)];
  if (unique.length) console.log(unique.join('\n'));
  assert.deepEqual(unique, []);
});
