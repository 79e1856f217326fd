// A blind or keyboard-only student's session on the page, in Portuguese, English and
// Spanish: keys only, and after each key the focused element as Chromium's accessibility
// tree has it and every text written to a live region (recorded in the page by a
// MutationObserver). The walk: the page opened, an example browsed and loaded, ten steps
// with the keys the program asks for, a listing, a step back, the key buttons, three
// questions asked before a step, exercise mode with cells filled and checked (and a
// diagnosis), a load error, the link copied and an export. Each row below is one thing a
// student would meet, checked on what the walk recorded.
// The same walk, shorter, under a classic policy chosen in the page's rules (its box reached
// with Tab and chosen with the arrows): the load, ten steps and the grid.
// Environment as page_test.mjs. Screenshots (320 px, 1280 px, forced colours) are left in
// the temporary folder as mlfq-walk-*.png.
import { test } from 'node:test';
import { chromiumForTests } from './chromium.mjs';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { axeViolations, describeViolations } from './axe.mjs';

const pageUrl = pathToFileURL(process.env.MLFQ_PAGE).href;
const settle = 220; // ms after a key: longer than the page's pause before it speaks
const chromium = chromiumForTests('walk');

// Every live region's new text, as a screen reader is told it: regions inside something
// hidden, or marked off or hidden from assistive technology, say nothing; a region filled
// while hidden and then shown said nothing either (the changes of a batch are replayed
// backwards to know what was hidden when the text changed).
function listen() {
  window.spoken = [];
  const live = (e) => e.closest('[aria-live]:not([aria-live="off"]), [role="status"], [role="alert"], [role="log"]');
  const silent = (e) => e.closest('[aria-hidden="true"]') || e.closest('[aria-live="off"]') && !e.closest('[role="status"],[role="alert"]');
  const last = new Map();
  new MutationObserver((changes) => {
    const hidden = new Map(); // element -> hidden at the point reached going backwards
    const isHidden = (e) => { for (let a = e; a; a = a.parentElement) if (hidden.has(a) ? hidden.get(a) : a.hidden) return true; return false; };
    const heard = [];
    for (const c of [...changes].reverse()) {
      if (c.type === 'attributes') { hidden.set(c.target, c.oldValue !== null); continue; }
      const node = c.target.nodeType === 1 ? c.target : c.target.parentElement;
      const region = node && live(node);
      if (region && !silent(region)) heard.push([region, isHidden(region)]);
    }
    for (const [region, wasHidden] of heard.reverse()) {
      const text = region.textContent.replace(/\s+/g, ' ').trim();
      if (text && !wasHidden && last.get(region) !== text) window.spoken.push({ region: region.id || region.className, text });
      last.set(region, wasHidden ? null : text);
    }
  }).observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true, attributeFilter: ['hidden'], attributeOldValue: true });
}

// What each language's page says where the test needs to know.
const words = {
  pt: { policy: 'Política:', back: 'De volta ao tempo', question: 'quem terá a CPU', copied: /Link copiado|Copie o endereço/, nothing: 'Nada a fazer', line: 'Linha', portuguese: null },
  en: { policy: 'Policy:', back: 'Back to time', question: 'who will have the CPU', copied: /Link copied|Copy the address/, nothing: 'Nothing to do', line: 'Line',
        portuguese: /\b(listagem|porque|Tempo|Teclas|Avançar|Carregar|Limpar|Revelar|não|Terminal do simulador)\b/ },
  es: { policy: 'Política:', back: 'De vuelta al tiempo', question: 'quién tendrá la CPU', copied: /Enlace copiado|Copie la dirección/, nothing: 'Nada que hacer', line: 'Línea',
        portuguese: /\b(listagem|Tempo|Avançar|Carregar|Limpar|não|Terminal do simulador)\b/ },
};

// A fresh page in `language`, and the means to record a student's keys on it: each key with
// what had the focus after it and what was said, and axe's findings by state.
async function openPage(language) {
  const page = await chromium.browser.newPage();
  await page.setViewport({ width: 1280, height: 900 });
  await page.evaluateOnNewDocument((l) => Object.defineProperty(navigator, 'languages', { get: () => [l] }), language);
  await page.evaluateOnNewDocument(`document.addEventListener('DOMContentLoaded', ${listen.toString()})`);
  await page.goto(pageUrl);
  await page.waitForFunction(() => window.mlfq && window.mlfq.pronto, { timeout: 10000 });
  await new Promise((r) => setTimeout(r, settle));
  const steps = [];
  const heard = () => page.evaluate(() => window.spoken.splice(0));
  // The focused node as the accessibility tree has it, with its group's name.
  async function focus() {
    const tree = await page.accessibility.snapshot({ interestingOnly: false });
    let found = null;
    (function walkTree(n, parents) {
      if (n.focused) found = { role: n.role, name: n.name, description: n.description, pressed: n.pressed, value: n.value, groups: parents.filter((p) => p.role === 'group' || p.role === 'radiogroup').map((p) => p.name) };
      for (const c of n.children || []) walkTree(c, [...parents, n]);
    })(tree, []);
    const dom = await page.evaluate(() => {
      const e = document.activeElement;
      const heard = e.cloneNode(true); // its content as a screen reader reads it
      for (const h of heard.querySelectorAll('[aria-hidden="true"]')) h.remove();
      return { id: e.id, tag: e.tagName, terminal: !!e.closest('#terminal'), text: heard.textContent.replace(/\s+/g, ' ').trim(),
               usable: e !== document.body && e.getClientRects().length > 0 && !e.disabled && !e.closest('[hidden]') };
    });
    return { ...dom, ...(found || {}) };
  }
  async function press(key, what = key) {
    const [modifier, pressed] = key.includes('+') ? key.split('+') : [null, key];
    if (modifier) await page.keyboard.down(modifier);
    await page.keyboard.press(pressed);
    if (modifier) await page.keyboard.up(modifier);
    await new Promise((r) => setTimeout(r, settle));
    const step = { key: what, focus: await focus(), said: await heard(), state: await page.evaluate(() => mlfq.estado()) };
    steps.push(step);
    return step;
  }
  const axe = {}; // axe's findings by state
  const audit = async (state) => { const v = await axeViolations(page); if (v.length) axe[state] = describeViolations(v, state); };
  return { page, steps, heard, focus, press, axe, audit };
}

// Ten steps with the keys the program asks for; each step: 'c', then its TABs.
async function tenSteps(press) {
  const clockSteps = [];
  while (clockSteps.length < 10) {
    const keys = [await press('c')];
    while (keys[keys.length - 1].state.esperando === 'tab') keys.push(await press('Tab'));
    clockSteps.push(keys);
  }
  return clockSteps;
}

// The exercise grid by keys: entered, five cells typed (the processes' initials in turn),
// each followed by a move right, then checked, then one key back from "Verificar".
async function fiveCells(page, focus, press) {
  await page.evaluate(() => document.getElementById('grade').scrollIntoView());
  await page.waitForFunction(() => document.querySelector('#grade td'));
  await page.focus('#grade td[tabindex="0"]');
  const names = await page.evaluate(() => JSON.parse(mlfq.relatorio()).processos.map((p) => p.nome));
  const grid = { entered: await focus(), typed: [], moved: [] };
  for (let i = 0; i < 5; i++) {
    grid.typed.push(await press(names[i % names.length][0].toLowerCase()));
    grid.moved.push(await press('ArrowRight'));
  }
  await page.focus('#verificar');
  grid.checked = await press('Enter');
  grid.back = await press('Shift+Tab');
  return grid;
}

// The session of one student, recorded.
async function walk(language) {
  const { page, heard, focus, press, axe, audit } = await openPage(language);
  const opened = { focus: await focus(), said: await heard() };
  await audit('fresh');

  // An example: browsed with the arrows (nothing starts), then Enter.
  await page.focus('#exemplos');
  const link = await page.evaluate(() => mlfq.link());
  const browsed = [await press('ArrowDown'), await press('ArrowDown')];
  const stillLink = await page.evaluate(() => mlfq.link());
  await page.evaluate(() => { document.getElementById('exemplos').value = 'sala-de-aula'; });
  const loaded = await press('Enter');
  const example = { browsed, unchanged: stillLink === link, loaded };

  const clockSteps = await tenSteps(press);
  await audit('mid-run');
  const listing = [await press('3'), await press('x')];
  const input = await page.evaluate(() => document.querySelector('#terminal textarea').value.length);

  // Back one step, and a key button, by their buttons.
  await page.focus('#voltar');
  const back = await press('Enter');
  await page.focus('button[data-tecla="c"]');
  const button = [await press('Enter')];
  while (button[button.length - 1].state.esperando === 'tab') button.push(await press('Tab'));

  // Three questions before a step.
  await page.focus('#perguntar');
  await press('Space');
  await page.focus('#terminal textarea');
  const questions = [];
  for (let i = 0; i < 3; i++) {
    const asked = await press('c');
    const answered = await press('Enter');
    const tabs = [];
    while ((tabs[tabs.length - 1] || answered).state.esperando === 'tab') tabs.push(await press('Tab'));
    questions.push({ asked, answered, tabs });
  }
  await page.focus('#perguntar');
  await press('Space');

  // Exercise mode: five cells filled and checked, then a prediction a misconception explains.
  await page.focus('#modo-exercicio');
  const mode = await press('Enter');
  await audit('in exercise mode');
  mode.notice = await page.$eval('#modo-aviso', (e) => e.textContent);
  const grid = await fiveCells(page, focus, press);
  // A workload whose textbook-timing answer is a known misconception.
  await page.evaluate(() => { mlfq.carregar('3\nA 0 0 1\n4\nB 1 0 1\n2\n', ['--tempo-livro']); document.getElementById('revelar').click(); });
  const misconceived = await page.$$eval('#grade td', (tds) => tds.map((td) => td.querySelector('[aria-hidden]')?.textContent ?? td.textContent));
  await page.evaluate(() => { mlfq.carregar('3\nA 0 0 1\n4\nB 1 0 1\n2\n', []); document.getElementById('limpar').click(); });
  await heard();
  await page.focus('#grade td[tabindex="0"]');
  for (const cell of misconceived) { await page.keyboard.press(cell === '–' || cell === '·' ? '-' : cell[0].toLowerCase()); await page.keyboard.press('ArrowRight'); }
  await page.focus('#verificar');
  grid.diagnosed = await press('Enter');
  await page.focus('#modo-exercicio');
  const unmode = await press('Enter');

  // A malformed workload loaded with the button, then a key in the empty terminal.
  await page.focus('#texto');
  await page.keyboard.down('Control'); await page.keyboard.press('a'); await page.keyboard.up('Control');
  await page.keyboard.type('3\nA 0 0 2\n4 2\n');
  await page.focus('#carregar');
  const failed = await press('Enter');
  await audit('after a load error');
  const selected = await page.evaluate(() => { const e = document.getElementById('texto'); return e.value.slice(e.selectionStart, e.selectionEnd); });
  await page.focus('#terminal textarea');
  const idle = await press('c');

  // Shared and exported.
  assert.equal(await page.evaluate(() => mlfq.carregar('3\nA 0 0 1\n4\nB 1 0 1\n2\n', [])), null);
  await page.focus('#copiar');
  const copied = await press('Enter');
  await page.focus('button[data-exportar="svg"]');
  const exported = await press('Enter');

  // The language changed mid-run with the keys: browsed past, then chosen, then back.
  const lang = () => page.evaluate(() => document.documentElement.lang);
  const [away, home] = language === 'es' ? ['ArrowUp', 'ArrowDown'] : ['ArrowDown', 'ArrowUp'];
  const switching = { before: await lang() };
  await page.focus('#idioma');
  switching.browsed = await press(away);
  switching.browsedLang = await lang();
  switching.chosen = await press('Enter');
  switching.chosenLang = await lang();
  await press(home);
  await press('Enter');
  switching.back = await lang();

  // The page's names, with a run and an open question on show.
  const tree = await page.accessibility.snapshot({ interestingOnly: false });
  const nodes = [];
  (function all(n) { nodes.push(n); for (const c of n.children || []) all(c); })(tree);
  const visible = await page.evaluate(() => ({ corner: document.querySelector('#grade th')?.textContent,
    reasons: Array.from(document.querySelectorAll('#eventos .motivo'), (e) => e.textContent) }));
  // Rule boxes: described, and the help seen while focused.
  await page.focus('#regras input');
  const rule = { focus: await focus(), shown: await page.evaluate(() => [...document.querySelectorAll('.regra-ajuda')].filter((e) => !e.hidden).map((e) => e.textContent).join('')) };
  await page.close();
  return { language, axe, switching, opened, example, clockSteps, listing, input, back, button, questions, mode, unmode, grid, failed, selected, idle, copied, exported, nodes, visible, rule };
}

const spokenTexts = (steps) => steps.flatMap((s) => s.said.map((x) => x.text));
const fromTerminal = (steps) => steps.flatMap((s) => s.said).filter((x) => /live-region|xterm/.test(x.region));
const focusUsable = (step) => step.focus.usable ? [] : [`after ${step.key} the focus is on ${step.focus.tag}#${step.focus.id}, where there is nothing to do`];

// Each step's events said once, with their reasons, before the key the program asks for.
function stepsSaidOnce(clockSteps) {
  return clockSteps.flatMap((keys, i) => {
    const wrong = [];
    const first = keys[0].said.map((x) => x.text).join(' ');
    for (const e of keys[0].state.eventos) {
      const all = spokenTexts(keys).join(' ');
      const times = all.split(e.motivo).length - 1;
      if (times !== 1) wrong.push(`step ${i + 1}: the reason "${e.motivo}" said ${times} times`);
      else if (!first.includes(e.motivo)) wrong.push(`step ${i + 1}: "${e.motivo}" said only after a TAB`);
    }
    if (!first.includes(String(keys[0].state.tempo))) wrong.push(`step ${i + 1}: the clock not said`);
    return wrong;
  });
}

// Portuguese speech reads "execucao" and "nao" wrongly: the page says its Portuguese with
// its accents, the reasons among them.
function accentsKept(w) {
  if (w.language !== 'pt') return [];
  const said = spokenTexts(w.clockSteps.flat()).join(' ');
  const plain = said.match(/\b(execucao|nao|ja|tambem|ninguem|ultimo|inicio|numero|simulacao)\b/);
  return [...(said.includes('execução') ? [] : ['"execução" never said']), ...(plain ? [`said without its accents: "${plain[0]}"`] : [])];
}

// The grid by ear: each cell's time, content and state on entering, moving and typing; the
// first error one key away after the check.
function gridByEar(grid) {
  const wrong = [];
  const cell = (step) => step.focus.text;
  if (!/0/.test(grid.entered.text) || grid.entered.text.includes('·')) wrong.push(`entering the grid reads "${grid.entered.text}"`);
  grid.moved.forEach((s, i) => { if (!cell(s).includes(String(i + 1)) || cell(s).includes('·')) wrong.push(`moving to ${i + 1} reads "${cell(s)}"`); });
  grid.typed.forEach((s, i) => { if (!spokenTexts([s]).some((x) => x.includes(String(i)))) wrong.push(`typing in cell ${i} says nothing of it`); });
  if (!spokenTexts([grid.checked]).length) wrong.push('the verdict not said');
  const firstWrong = grid.checked.said.length && /\d/.test(grid.back.focus.text);
  if (!firstWrong || grid.back.focus.tag !== 'TD' || !/erro|error|mistake/.test(grid.back.focus.text)) wrong.push(`one key after the check the focus reads "${grid.back.focus.text}"`);
  return wrong;
}

// Each row: what a student meets, and what in the walk shows it wrong (empty: right).
const rows = [
  ['axe finds nothing fresh, mid-run, in exercise mode and after a load error', (w) => Object.values(w.axe)],
  ['the first status is said once when the page opens, with the keys in the terminal', (w) => [
    ...(w.opened.focus.terminal ? [] : ['the page opens with the focus outside the terminal']),
    ...(w.opened.said.filter((x) => /\b0\b/.test(x.text)).length === 1 ? [] : [`said at open: ${JSON.stringify(w.opened.said)}`])]],
  ['arrowing through the examples loads none; Enter loads the chosen one into the terminal', (w) => [
    ...(w.example.unchanged ? [] : ['an example was loaded by an arrow key']),
    ...w.example.browsed.filter((s) => s.focus.id !== 'exemplos').map((s) => `after ${s.key} the focus left the list for ${s.focus.tag}#${s.focus.id}`),
    ...(w.example.loaded.focus.terminal ? [] : ['after Enter on the list the focus is not in the terminal'])]],
  ['each step\'s events are said once, with their reasons, before the key the program asks for', (w) => stepsSaidOnce(w.clockSteps)],
  ['in Portuguese a step\'s words keep their accents', (w) => accentsKept(w)],
  ['no text is said twice, and the terminal does not speak over the page', (w) => {
    const wrong = [];
    for (const keys of [...w.clockSteps, w.listing, w.button]) {
      const texts = spokenTexts(keys).map((x) => x.replace(/\u00a0/g, '').trim());
      const twice = texts.filter((x, i) => texts.indexOf(x) !== i);
      if (twice.length) wrong.push(`said twice: ${twice[0].slice(0, 80)}`);
    }
    const terminal = fromTerminal(w.clockSteps.flat());
    if (terminal.length) wrong.push(`the terminal's own region spoke ${terminal.length} times, e.g. "${terminal[0].text.slice(0, 60)}"`);
    if (spokenTexts(w.clockSteps.flat()).some((x) => /Too much output/.test(x))) wrong.push('"Too much output to announce" spoken');
    return wrong;
  }],
  ['a listing is said; the terminal\'s input keeps no typed text', (w) => [
    ...(w.listing[0].said.length ? [] : ['the listing said nothing']),
    ...(w.input < 4 ? [] : [`the terminal's input holds ${w.input} characters`])]],
  ['back one step is said as going back, once, the focus kept', (w) => {
    const said = spokenTexts([w.back]);
    return [...(said.filter((x) => x.startsWith(words[w.language].back)).length === 1 ? [] : [`said on back: ${JSON.stringify(said)}`]),
      ...(w.back.focus.id === 'voltar' ? [] : [`the focus went to ${w.back.focus.tag}#${w.back.focus.id}`])];
  }],
  ['a key button keeps the focus', (w) => w.button.filter((s) => s.key === 'Enter' && s.focus.tag !== 'BUTTON').map((s) => `after the c button the focus is on ${s.focus.tag}`)],
  ['each question before a step is heard, its answers a group named by it; the answer said, the focus back', (w) => w.questions.flatMap((q, i) => {
    const wrong = [];
    const named = (q.asked.focus.groups || []).some((g) => g.includes(words[w.language].question));
    const said = spokenTexts([q.asked]).some((x) => x.includes(words[w.language].question));
    if (q.asked.focus.role !== 'button' || !(named || said)) wrong.push(`question ${i + 1}: focus on ${q.asked.focus.role} "${q.asked.focus.name}", the question not heard`);
    if (!q.answered.focus.terminal) wrong.push(`question ${i + 1}: after the answer the focus is on ${q.answered.focus.tag}#${q.answered.focus.id}`);
    if (!spokenTexts([q.answered]).some((x) => x.includes(q.answered.state.eventos[0]?.motivo ?? String(q.answered.state.tempo)))) wrong.push(`question ${i + 1}: the step after the answer not said`);
    return wrong;
  })],
  ['exercise mode is said, and its button does not rename itself while pressed', (w) => [
    ...(spokenTexts([w.mode]).some((x) => x.includes(w.mode.notice)) ? [] : ['nothing said when the controls were put out of reach']),
    ...(w.mode.focus.pressed !== undefined && w.mode.focus.name !== w.unmode.focus.name ? ['the toggle renames itself and is pressed'] : []),
    ...focusUsable(w.mode)]],
  ['the grid by ear: each cell\'s time, content and state on entering, moving and typing; the first error one key away', (w) => gridByEar(w.grid)],
  ['the diagnosis is said when it appears', (w) => (w.grid.diagnosed.said.some((x) => x.region === 'equivoco') ? [] : [`said at the check: ${JSON.stringify(w.grid.diagnosed.said.map((x) => x.region))}`])],
  ['a load error puts the focus on its line; a key in the empty terminal is answered aloud', (w) => [
    ...(w.failed.focus.id === 'texto' && w.selected.trim() !== '' ? [] : [`after the error the focus is on ${w.failed.focus.tag}#${w.failed.focus.id}, "${w.selected}" selected`]),
    ...(spokenTexts([w.failed]).some((x) => x.startsWith(words[w.language].line)) ? [] : ['the error not said']),
    ...(spokenTexts([w.idle]).some((x) => x.includes(words[w.language].nothing)) ? [] : ['the key in the empty terminal answered silently'])]],
  ['copying the link is said; exporting keeps the focus', (w) => [
    ...(spokenTexts([w.copied]).some((x) => words[w.language].copied.test(x)) ? [] : ['copying the link said nothing']),
    ...focusUsable(w.copied), ...focusUsable(w.exported)]],
  ['the language list changes nothing while browsed; Enter changes the language, keeps the run and says so once, the focus kept', (w) => [
    ...(w.switching.chosen.state.passos === w.switching.browsed.state.passos ? [] : ['the run started again in the new language']),
    ...(spokenTexts([w.switching.chosen]).filter((x) => x.includes(String(w.switching.browsed.state.tempo))).length === 1 ? []
      : [`said on the change: ${JSON.stringify(spokenTexts([w.switching.chosen]))}`]),
    ...(w.switching.browsedLang === w.switching.before ? [] : [`an arrow key changed the page to ${w.switching.browsedLang}`]),
    ...(w.switching.chosenLang !== w.switching.before && w.switching.back === w.switching.before ? [] : ['Enter on the list did not change the language']),
    ...(w.switching.chosen.focus.id === 'idioma' ? [] : [`after the change the focus is on ${w.switching.chosen.focus.tag}#${w.switching.chosen.focus.id}`])]],
  ['every control has a name in the page\'s language; the rule boxes say what they do', (w) => {
    const wrong = [];
    const controls = w.nodes.filter((n) => ['button', 'checkbox', 'textbox', 'spinbutton', 'combobox', 'gridcell'].includes(n.role));
    for (const n of controls) if (!n.name) wrong.push(`a ${n.role} without a name`);
    const other = words[w.language].portuguese;
    if (other) {
      const named = w.nodes.filter((n) => !['StaticText', 'InlineTextBox', 'paragraph', 'cell', 'listitem', 'LineBreak', 'code'].includes(n.role));
      for (const n of named) if (n.name && other.test(n.name) && !/^--/.test(n.name)) wrong.push(`${n.role} named in Portuguese: "${n.name.slice(0, 60)}"`);
      if (other.test(w.visible.corner || '')) wrong.push(`the grid's corner: ${w.visible.corner}`);
      if (w.visible.reasons.some((r) => /^porque /.test(r)) && w.language === 'en') wrong.push('"porque" before the reasons');
    }
    if (!w.rule.focus.description) wrong.push(`the rule box "${w.rule.focus.name}" has no description`);
    if (!w.rule.shown || !w.rule.shown.includes(w.rule.focus.description || '\u0000')) wrong.push('the rule\'s help is not shown on focus');
    return [...new Set(wrong)];
  }],
];

for (const language of ['pt', 'en', 'es']) {
  test(`a keyboard and screen reader walk in ${language}`, async () => {
    const w = await walk(language);
    const failed = rows.map(([what, check]) => [what, check(w)]).filter(([, wrong]) => wrong.length);
    assert.deepEqual(failed.map(([what]) => what), [], failed.map(([what, wrong]) => `${what}:\n  ${wrong.slice(0, 6).join('\n  ')}`).join('\n'));
    const total = spokenTexts(w.clockSteps.flat()).join(' ').length;
    console.log(`${language}: ten steps said in ${total} characters`);
  });
}

// The same student under a classic policy chosen in the page: the policy's box reached with
// Tab from the example list, a policy chosen with the arrows (nothing loads while it is
// browsed), the run loaded with "Carregar e começar", ten steps, the exercise grid.
async function policyWalk(language) {
  const { page, heard, focus, press, axe, audit } = await openPage(language);
  const link = await page.evaluate(() => mlfq.link());
  await page.focus('#exemplos');
  const reached = [];
  while (reached.length < 40 && !(reached.at(-1)?.focus.name ?? '').startsWith('--politica')) reached.push(await press('Tab'));
  const browsed = [];
  const value = () => page.evaluate(() => document.activeElement.value);
  while (browsed.length < 8 && (await value()) !== 'sjf') browsed.push(await press('ArrowDown'));
  const chosen = await value();
  const options = await page.evaluate(() => Array.from(document.activeElement.options ?? [], (o) => o.text));
  const unchanged = (await page.evaluate(() => mlfq.link())) === link;
  await page.focus('#carregar');
  const loaded = await press('Enter');
  await audit('under a policy, fresh');
  const clockSteps = await tenSteps(press);
  await audit('under a policy, mid-run');
  await page.focus('#modo-exercicio');
  await press('Enter');
  await heard();
  const grid = await fiveCells(page, focus, press);
  await audit('under a policy, the grid checked');
  await page.close();
  return { language, axe, reached, browsed, chosen, options, unchanged, loaded, clockSteps, grid };
}

const policyRows = [
  ['axe finds nothing under a policy: loaded, mid-run, the grid checked', (w) => Object.values(w.axe)],
  ['the policy\'s box is reached with Tab, named and described, its words in the page\'s language', (w) => {
    const box = w.reached.at(-1)?.focus ?? {};
    return [...((box.name ?? '').startsWith('--politica') ? [] : [`40 Tabs from the examples never reached the policy (last: ${box.role} "${box.name}")`]),
      ...(box.description ? [] : ['the policy\'s box has no description']),
      ...(w.language !== 'pt' && w.options.some((o) => /prioridade/.test(o)) ? [`its words in Portuguese: ${w.options.join(', ')}`] : [])];
  }],
  ['a policy browsed with the arrows loads nothing; "Carregar e começar" loads it, says it once, the keys in the terminal', (w) => {
    const said = spokenTexts([w.loaded]).filter((x) => x.includes(words[w.language].policy));
    return [...(w.chosen === 'sjf' ? [] : ['the arrows did not choose a policy']),
      ...(w.unchanged ? [] : ['browsing the policies loaded a run']),
      ...(said.length === 1 ? [] : [`said on load: ${JSON.stringify(spokenTexts([w.loaded]))}`]),
      ...(w.loaded.focus.terminal ? [] : [`after the load the focus is on ${w.loaded.focus.tag}#${w.loaded.focus.id}`])];
  }],
  ['under the policy each step\'s events are said once, with their reasons, before the key asked for', (w) => stepsSaidOnce(w.clockSteps)],
  ['under the policy a step\'s words keep their accents in Portuguese', (w) => accentsKept(w)],
  ['under the policy the grid is usable by ear', (w) => gridByEar(w.grid)],
];

for (const language of ['pt', 'en', 'es']) {
  test(`the walk under a policy chosen in the page, in ${language}`, async () => {
    const w = await policyWalk(language);
    const failed = policyRows.map(([what, check]) => [what, check(w)]).filter(([, wrong]) => wrong.length);
    assert.deepEqual(failed.map(([what]) => what), [], failed.map(([what, wrong]) => `${what}:\n  ${wrong.slice(0, 6).join('\n  ')}`).join('\n'));
  });
}

let seen;
async function seenPage() {
  if (seen) return seen;
  seen = await chromium.browser.newPage();
  await seen.setViewport({ width: 1280, height: 900 });
  await seen.goto(pageUrl);
  await seen.waitForFunction(() => window.mlfq && window.mlfq.pronto, { timeout: 10000 });
  await seen.evaluate(() => { mlfq.teclas('c\t\t\t\tc\t\t\t\t'); document.querySelector('#terminal textarea').focus(); });
  return seen;
}

test('seen: the terminal shows its focus', async () => {
  const page = await seenPage();
  assert.notEqual(await page.$eval('#terminal-caixa', (e) => getComputedStyle(e).outlineStyle), 'none', 'the terminal shows its focus');
  await page.screenshot({ path: path.join(os.tmpdir(), 'mlfq-walk-1280.png') });
});

test('seen: forced colours keep the rows for screen readers unseen, and right and idle cells told apart', async () => {
  const page = await seenPage();
  await page.evaluate(() => { document.getElementById('revelar').click(); document.getElementById('verificar').click(); });
  const cdp = await page.createCDPSession(); // puppeteer's own call does not know forced colours
  await cdp.send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: 'active' }] });
  const forced = await page.evaluate(() => {
    const row = document.querySelector('#terminal .xterm-accessibility-tree div');
    const [right, idle] = ['#grade td.certo:not(.ociosa)', '#grade td.certo.ociosa'].map((s) => document.querySelector(s));
    const unfilled = document.querySelector('#grade td.vazia') || document.createElement('td');
    const look = (e) => { const c = getComputedStyle(e); return `${c.outlineStyle} ${c.borderTopStyle} ${c.textDecorationLine}`; };
    return { row: row ? getComputedStyle(row).color : 'rgba(0, 0, 0, 0)', right: right && look(right), idle: idle && look(idle), plain: look(unfilled) };
  });
  await page.screenshot({ path: path.join(os.tmpdir(), 'mlfq-walk-forced.png') });
  assert.equal(forced.row, 'rgba(0, 0, 0, 0)', 'the rows for screen readers stay unseen');
  assert.ok(forced.right && forced.right !== forced.plain, `a right cell looks like any other: ${JSON.stringify(forced)}`);
  if (forced.idle) assert.notEqual(forced.idle, forced.plain);
  await cdp.send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: 'none' }] });
});

test('seen: a larger default font size reaches the whole page', async () => {
  const page = await seenPage();
  // Twice the default font size: the share of visible characters (outside the terminal's
  // screen, sized by its own emulator) whose size grows with it.
  const share = await page.evaluate(() => {
    const sizes = () => {
      const out = [];
      const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
      for (let n = walker.nextNode(); n; n = walker.nextNode()) {
        const e = n.parentElement;
        if (!n.textContent.trim() || e.closest('#terminal, script, style, svg') || e.getClientRects().length === 0) continue;
        out.push([n.textContent.trim().length, parseFloat(getComputedStyle(e).fontSize)]);
      }
      return out;
    };
    const before = sizes();
    document.documentElement.style.fontSize = '32px';
    const after = sizes();
    document.documentElement.style.fontSize = '';
    let grown = 0, all = 0;
    before.forEach(([n, size], i) => { all += n; if (after[i][1] >= size * 1.9) grown += n; });
    return grown / all;
  });
  assert.ok(share > 0.95, `only ${Math.round(share * 100)}% of the text grows with the font size`);
  await page.setViewport({ width: 320, height: 900 });
  await page.screenshot({ path: path.join(os.tmpdir(), 'mlfq-walk-320.png'), fullPage: true });
  await page.setViewport({ width: 1280, height: 900 });
});

test('a link\'s workload names no example', async () => {
  const page = await chromium.browser.newPage();
  await page.goto(`${pageUrl}#carga=${encodeURIComponent('2\nZ 0 0 1\n3\n')}&regras=`);
  await page.waitForFunction(() => window.mlfq && window.mlfq.pronto, { timeout: 10000 });
  const opened = await page.evaluate(() => ({ link: mlfq.link(), example: document.getElementById('exemplos').value, text: document.getElementById('texto').value }));
  await page.close();
  assert.ok(opened.text.startsWith('2\nZ'), opened.text);
  assert.equal(opened.example, '', 'the list still names an example');
});
