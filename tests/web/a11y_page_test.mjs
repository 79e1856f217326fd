// The page by keyboard, screen reader and any width, in headless Chromium: axe-core's
// WCAG 2.0/2.1 A and AA rules in each state of the page, a run done with the keyboard
// alone, what the live region says, the names in Chromium's accessibility tree, nothing
// cut off from 320 px wide up, and the examples with their rules and notes.
// Environment: MLFQ_PAGE (the page), MLFQ_PUPPETEER (puppeteer-core's folder; axe-core
// beside it). Screenshots are left in the temporary folder as mlfq-a11y-WIDTH.png.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { axeViolations, describeViolations } from './axe.mjs';

const { default: puppeteer } = await import(pathToFileURL(path.join(process.env.MLFQ_PUPPETEER, 'lib/esm/puppeteer/puppeteer-core.js')).href);
let browser, page;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'mlfq-a11y-chromium-'));

before(async () => {
  browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--accept-lang=pt-BR', '--disable-background-networking', '--disable-component-update',
           `--user-data-dir=${profile}`],
  });
  page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 800 });
  await page.goto(pathToFileURL(process.env.MLFQ_PAGE).href);
  await page.waitForFunction(() => window.mlfq && window.mlfq.pronto, { timeout: 10000 });
});
after(async () => { await browser?.close(); fs.rmSync(profile, { recursive: true, force: true }); });

const chooseExample = (name) => page.evaluate((n) => {
  const select = document.getElementById('exemplos');
  select.value = n; select.dispatchEvent(new Event('change'));
}, name);
const focused = () => page.evaluate(() => {
  const e = document.activeElement;
  return { id: e.id, tag: e.tagName, inTerminal: !!e.closest('#terminal'), outline: getComputedStyle(e).outlineStyle };
});

test('axe finds no violation fresh, mid-run, after a load error and in exercise mode', async () => {
  const states = [
    ['fresh', () => {}],
    ['mid-run', () => { mlfq.teclas('c\t\t\tc\t\t\t'); document.getElementById('grafico-detalhes').open = true; }],
    ['after a load error', () => mlfq.carregar('3\nA 0 0 2\n4 2\n', [])],
    ['in exercise mode', () => { mlfq.carregar('3\nA 0 0 2\n', []); document.getElementById('modo-exercicio').click(); }],
  ];
  for (const [what, act] of states) {
    await page.evaluate(act);
    await new Promise((r) => setTimeout(r, 300));
    const violations = await axeViolations(page);
    assert.deepEqual(violations.map((v) => v.id), [], describeViolations(violations, `the page ${what}`));
  }
  await page.evaluate(() => document.body.classList.remove('so-exercicio'));
});

test('a run by keyboard alone: into the terminal, c and TAB to the end, out with Shift+Tab, every control reached', async () => {
  await chooseExample('sala-de-aula');
  assert.ok((await focused()).inTerminal, 'choosing an example puts the keys in the terminal');
  for (let i = 0; i < 400 && (await page.evaluate(() => mlfq.estado().esperando)) !== 'fim' &&
       !(await page.evaluate(() => mlfq.estado().completa)); i++) {
    await page.keyboard.press((await page.evaluate(() => mlfq.estado().esperando)) === 'tab' ? 'Tab' : 'c');
  }
  assert.ok(await page.evaluate(() => mlfq.estado().completa), 'the run completes by keys');
  assert.ok((await focused()).inTerminal, 'Tab stays the program\'s key');
  await page.keyboard.down('Shift'); await page.keyboard.press('Tab'); await page.keyboard.up('Shift');
  const out = await focused();
  assert.ok(!out.inTerminal, 'Shift+Tab leaves the terminal');
  // From the top, Tab visits every control once, each with a visible outline, and comes
  // back round: no trap. Tab inside the terminal is the program's, so step past it.
  const controls = await page.evaluate(() => [...document.querySelectorAll('button,input,select,textarea,summary,[tabindex="0"]')]
    .filter((e) => e.getClientRects().length > 0 && !e.closest('#terminal')).map((e) => e.id || e.textContent.trim().slice(0, 30)));
  await page.mouse.click(5, 5); // the header: Tab starts from the top
  const reached = new Set();
  for (let i = 0; i < controls.length + 10; i++) {
    await page.keyboard.press('Tab');
    const at = await page.evaluate(() => { const e = document.activeElement; return { name: e.id || e.textContent.trim().slice(0, 30), outline: getComputedStyle(e).outlineStyle, tag: e.tagName, terminal: !!e.closest('#terminal') }; });
    if (at.terminal) { // its Tab is the program's: back out, and past it by the skip button
      reached.add(at.name);
      for (let k = 0; k < 2; k++) { await page.keyboard.down('Shift'); await page.keyboard.press('Tab'); await page.keyboard.up('Shift'); }
      assert.equal((await focused()).id, 'pular-terminal');
      await page.keyboard.press('Enter');
      reached.add(await page.evaluate(() => document.activeElement.textContent.trim()));
      continue;
    }
    if (at.tag === 'BODY') continue; // round the page once
    assert.notEqual(at.outline, 'none', `${at.name} shows its focus`);
    reached.add(at.name);
  }
  assert.deepEqual(controls.filter((c) => !reached.has(c)), [], 'controls never reached by Tab');
});

test('the live region says the step\'s events with their reasons and the status\'s values', async () => {
  await page.evaluate(() => { mlfq.carregar('3\nA 0 0 1\n4\nB 0 0 1\n2\n', []); mlfq.teclas('c\t\t\t\t'); });
  await page.waitForFunction(() => document.getElementById('anuncio').textContent.includes('Tempo 1'));
  const said = await page.$eval('#anuncio', (e) => e.textContent);
  const state = await page.evaluate(() => mlfq.estado());
  for (const e of state.eventos) assert.ok(said.includes(`${e.texto.trim()}, porque ${e.motivo}.`), said);
  assert.match(said, /Tempo 1; quantum 3; fatia restante 2; na CPU A, da fila 1; 1 processo pronto; tempo médio de espera 0\./);
  assert.equal(await page.$eval('#anuncio', (e) => e.getAttribute('aria-live')), 'polite');
});

test('the accessibility tree names the chart, its table and the controls', async () => {
  await chooseExample('processo-longo-e-boost --boost 10');
  await page.keyboard.press('c');
  await page.evaluate(() => { document.getElementById('grafico-detalhes').open = true; });
  await page.waitForFunction(() => document.querySelector('#grafico-tabela tbody tr'));
  const tree = await page.accessibility.snapshot({ interestingOnly: false });
  const nodes = [];
  (function walk(n) { nodes.push(n); for (const c of n.children || []) walk(c); })(tree);
  const chart = nodes.find((n) => n.role === 'image' && n.name.startsWith('Gráfico de Gantt'));
  assert.ok(chart, 'the chart is an image with a name');
  assert.equal(chart.name, 'Gráfico de Gantt até agora: processo-longo-e-boost --boost 10', 'its title is the example\'s name');
  assert.match(chart.description, /regras: mlfq --boost 10 processo\.txt/);
  for (const [role, name] of [['table', 'Quem teve a CPU em cada trecho de tempo'], ['button', 'Avançar esses passos'], ['spinbutton', 'Passos:'],
    ['textbox', 'Terminal do simulador'], ['combobox', 'Exemplo:'], ['button', 'Carregar e começar'], ['region', 'Terminal do simulador, 80 colunas (role com as setas)']])
    assert.ok(nodes.some((n) => n.role === role && n.name === name), `${role} "${name}" in the tree`);
  const unnamed = nodes.filter((n) => ['button', 'checkbox', 'textbox', 'spinbutton', 'combobox'].includes(n.role) && !n.name);
  assert.deepEqual(unnamed, [], 'every control has a name');
  const rows = await page.$$eval('#grafico-tabela tbody tr', (trs) => trs.map((tr) => tr.textContent));
  assert.ok(rows.some((r) => r.startsWith('Longo0–1 (fila 1)')), rows.join(' | '));
});

test('the examples load with the rules they are meant for and show their notes', async () => {
  const examples = await page.$$eval('#exemplos option', (os) => os.map((o) => o.value));
  for (const name of examples) {
    await chooseExample(name);
    const shown = await page.evaluate(() => ({ error: document.getElementById('erro').textContent, command: document.getElementById('comando').textContent,
      notes: document.getElementById('notas').hidden ? '' : document.getElementById('notas-texto').textContent }));
    assert.equal(shown.error, '', name);
    assert.ok(shown.notes.length > 50, `${name} shows its guide's notes`);
    const options = name.split(' ').slice(1).join(' ');
    if (options) assert.equal(shown.command, `mlfq ${options} processo.txt`);
  }
  assert.ok(examples.includes('tres-filas-livro'));
  await chooseExample('tres-filas-livro');
  assert.equal(await page.$eval('#comando', (e) => e.textContent), 'mlfq --filas 3 --quantum-fila 8,16,0 --preempcao processo.txt');
});

test('nothing is cut off from 1280 px down to 320 px; the terminal, chart and queues show together at 1280', async () => {
  await chooseExample('sala-de-aula');
  await page.evaluate(() => mlfq.teclas('c\t\t\t\tc\t\t\t\tc\t\t\t\t'));
  await page.waitForFunction(() => document.getElementById('anuncio').textContent.includes('Tempo 3'));
  for (const width of [1280, 1024, 768, 390, 320]) {
    await page.setViewport({ width, height: 800 });
    const cut = await page.evaluate(() => {
      const wrong = [];
      if (document.documentElement.scrollWidth > innerWidth) wrong.push(`the page is ${document.documentElement.scrollWidth} px wide`);
      for (const e of document.querySelectorAll('main *, header *')) {
        if (e.closest('#terminal') || e.closest('.so-leitor') || e.closest('[hidden]') || e.getClientRects().length === 0) continue;
        const box = e.getBoundingClientRect();
        // Within its scrolling box's content (wherever that box is scrolled) if it has one,
        // else within the page's width.
        const scroller = e.parentElement.closest('.rolagem');
        const start = scroller ? scroller.getBoundingClientRect().left - scroller.scrollLeft : 0;
        const limit = start + (scroller ? scroller.scrollWidth : innerWidth) + 1;
        if (box.right > limit || box.left < start - 1) wrong.push(`${e.tagName}#${e.id}.${e.className} ${Math.round(box.left)}..${Math.round(box.right)}`);
      }
      for (const box of document.querySelectorAll('.rolagem'))
        if (box.scrollWidth > box.clientWidth && (box.tabIndex !== 0 || !box.getAttribute('aria-label') && !box.getAttribute('aria-labelledby')))
          wrong.push(`${box.id} scrolls but the keyboard cannot reach it`);
      return wrong;
    });
    assert.deepEqual(cut, [], `at ${width} px`);
    await page.screenshot({ path: path.join(os.tmpdir(), `mlfq-a11y-${width}.png`) });
    if (width >= 1280) {
      const seen = await page.evaluate(() => ['terminal', 'grafico', 'filas'].map((id) => document.getElementById(id).getBoundingClientRect().bottom <= innerHeight));
      assert.deepEqual(seen, [true, true, true], 'terminal, chart and queues without scrolling');
      assert.ok(await page.$eval('.tabela-caixa', (e) => e.scrollWidth <= e.clientWidth), 'the processes table without a horizontal scroll');
    }
    if (width === 390) assert.ok(await page.$eval('#eventos', (e) => e.scrollWidth <= e.clientWidth), 'the events without scrolling sideways');
  }
  await page.setViewport({ width: 1280, height: 800 });
});

// Geometry read from the page in each language: the page never scrolls sideways, the live
// tables' headings and the guide's tables break between words only and stay inside their
// cells, and at a desktop width the processes' figures fit beside the terminal without a
// scroll of their own.
test('in each language, at 1280, 390 and 320 px: no sideways page, words whole in the tables, the processes table fitting at 1280', async () => {
  await chooseExample('sala-de-aula');
  const text = await page.$eval('#texto', (e) => e.value);
  const layout = () => page.evaluate(() => {
    const wrong = [];
    if (document.documentElement.scrollWidth > innerWidth) wrong.push(`the page is ${document.documentElement.scrollWidth} px wide`);
    for (const cell of document.querySelectorAll('table.viva th, .notas th, .notas td')) {
      const edge = cell.getBoundingClientRect().right + 0.5;
      const texts = document.createTreeWalker(cell, NodeFilter.SHOW_TEXT);
      for (let node = texts.nextNode(); node; node = texts.nextNode()) {
        for (const word of node.data.matchAll(/\S+/g)) {
          const range = document.createRange();
          range.setStart(node, word.index);
          range.setEnd(node, word.index + word[0].length);
          const boxes = [...range.getClientRects()];
          if (boxes.length !== 1) wrong.push(`"${word[0]}" of "${cell.textContent}" broken over ${boxes.length} lines`);
          else if (boxes[0].right > edge) wrong.push(`"${word[0]}" of "${cell.textContent}" past its cell`);
        }
      }
    }
    const box = document.getElementById('processos').parentElement;
    return { wrong, sideways: box.scrollWidth > box.clientWidth };
  });
  for (const language of ['en', 'es', 'pt']) {
    await page.evaluate((t, l) => { mlfq.carregar(t, ['--idioma', l]); mlfq.avancar(10); }, text, language);
    for (const width of [1280, 390, 320]) {
      await page.setViewport({ width, height: 800 });
      const seen = await layout();
      assert.deepEqual(seen.wrong, [], `${language} at ${width} px`);
      if (width === 1280) assert.equal(seen.sideways, false, `${language}: the processes table scrolls sideways at 1280 px`);
    }
    await page.setViewport({ width: 1280, height: 800 });
  }
});

// A long run's chart keeps three quarters of its drawn size or more and scrolls in its own
// box, which shows the newest column after each step unless the reader has scrolled away
// from it; the page itself never scrolls sideways.
test('a long run\'s chart at 1280, 390 and 320 px: readable, scrolled to its newest column unless moved by hand', async () => {
  await chooseExample('sala-de-aula');
  await page.evaluate(() => { for (let i = 0; i < 70; i++) mlfq.teclas('c\t'); });
  const seen = () => page.evaluate(() => new Promise((done) => requestAnimationFrame(() => setTimeout(() => {
    const svg = document.querySelector('#grafico svg'), box = document.getElementById('grafico-caixa');
    done({ scale: svg.getBoundingClientRect().width / svg.getAttribute('width'), left: box.scrollLeft,
           atEnd: box.scrollWidth - box.clientWidth - box.scrollLeft <= 1, sideways: document.documentElement.scrollWidth > innerWidth });
  }))));
  // Each process's name (the rows' labels) inside the box's visible part, no stretch or
  // mark of the plot drawn over it.
  const namesInSight = () => page.evaluate(() => {
    const box = document.getElementById('grafico-caixa');
    box.scrollIntoView({ block: 'center' });
    const left = box.getBoundingClientRect().left + box.clientLeft, right = left + box.clientWidth;
    const names = [...document.querySelectorAll('#grafico svg text[text-anchor="end"]')];
    const wrong = names.length === document.querySelectorAll('#processos tbody tr').length ? [] : [`${names.length} names`];
    for (const name of names) {
      const r = name.getBoundingClientRect();
      if (r.left < left - 0.5 || r.right > right + 0.5) wrong.push(`${name.textContent} out of the box`);
      for (const x of [r.left + 1, (r.left + r.right) / 2, r.right - 1]) {
        const on = document.elementsFromPoint(x, (r.top + r.bottom) / 2).find((e) => e !== name);
        if (on?.closest('[data-unidades]')) wrong.push(`${name.textContent} under a ${on.tagName} of the plot`);
      }
    }
    return wrong;
  });
  const step = () => page.evaluate(() => mlfq.teclas('c\t'));
  const scrollTo = (left) => page.evaluate((x) => { document.getElementById('grafico-caixa').scrollLeft = x; }, left);
  for (const width of [1280, 390, 320]) {
    await page.setViewport({ width, height: 800 });
    await step();
    const after = await seen();
    assert.ok(after.scale >= 0.74, `at ${width} px the chart is drawn at ${after.scale.toFixed(2)} of its size`);
    assert.deepEqual([after.atEnd, after.sideways], [true, false], `at ${width} px after a step: box at its end, page not sideways`);
    await scrollTo(40);
    await seen();
    await step();
    assert.equal((await seen()).left, 40, `at ${width} px a step moved the reader's place`);
    await scrollTo(1e6);
    await seen();
    await step();
    assert.ok((await seen()).atEnd, `at ${width} px the box stopped following once scrolled back to its end`);
    assert.deepEqual(await namesInSight(), [], `at ${width} px, scrolled to the end`);
  }
  await page.setViewport({ width: 1280, height: 800 });
});

// An id names one element: a second one is out of reach of getElementById and of the
// labels and descriptions that point at it.
test('every id in the page is unique', async () => {
  const twice = await page.evaluate(() => {
    const ids = Array.from(document.querySelectorAll('[id]'), (e) => e.id);
    return [...new Set(ids.filter((id, i) => ids.indexOf(id) !== i))];
  });
  assert.deepEqual(twice, []);
});

// The cells' words for screen readers (placed out of sight) stay inside the grid's own
// scrolling box: a checked grid does not make the page scroll sideways.
test('a filled and checked grid scrolls in its box, not the page, at 390 and 320 px', async () => {
  await page.evaluate(() => { document.getElementById('revelar').click(); document.getElementById('verificar').click(); });
  for (const width of [390, 320]) {
    await page.setViewport({ width, height: 800 });
    const wide = await page.evaluate(() => document.documentElement.scrollWidth);
    assert.ok(wide <= width, `at ${width} px the page is ${wide} px wide`);
  }
  await page.evaluate(() => document.getElementById('limpar').click());
  await page.setViewport({ width: 1280, height: 800 });
});

test('the PNG for slides is at least twice the chart\'s size', async () => {
  const size = await page.evaluate(async () => {
    const image = await createImageBitmap(new Blob([await mlfq.png()], { type: 'image/png' }));
    const svg = new DOMParser().parseFromString(mlfq.svg(), 'image/svg+xml').documentElement;
    return { png: [image.width, image.height], svg: [+svg.getAttribute('width'), +svg.getAttribute('height')] };
  });
  assert.ok(size.png[0] >= 2 * size.svg[0] && size.png[1] >= 2 * size.svg[1], JSON.stringify(size));
});
