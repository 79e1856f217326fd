// The page in headless Chromium: the same bytes as the native program for the same keys,
// the loader's errors, the address fragment, back one step, the live chart drawn, the
// exports. Environment: MLFQ_PAGE (the page), MLFQ_BINARY (the native program),
// MLFQ_EXAMPLES (the bundled examples), MLFQ_PUPPETEER (puppeteer-core's folder).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const { default: puppeteer } = await import(pathToFileURL(path.join(process.env.MLFQ_PUPPETEER, 'lib/esm/puppeteer/puppeteer-core.js')).href);
const pageFile = process.env.MLFQ_PAGE;
const binary = process.env.MLFQ_BINARY;
const examples = process.env.MLFQ_EXAMPLES;
const here = path.dirname(new URL(import.meta.url).pathname);

let browser, page;
const latin1 = (s) => Buffer.from(s, 'latin1');

before(async () => {
  browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--accept-lang=pt-BR', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', `--user-data-dir=${fs.mkdtempSync(path.join(os.tmpdir(), 'mlfq-chromium-'))}`],
  });
  page = await browser.newPage();
  await page.setViewport({ width: 1366, height: 768 }); // a Chromebook's screen
  const requests = [];
  page.on('request', (r) => { if (!r.url().startsWith('file:') && !r.url().startsWith('data:') && !r.url().startsWith('blob:')) requests.push(r.url()); });
  const start = Date.now();
  await page.goto(pathToFileURL(pageFile).href);
  await page.waitForFunction(() => window.mlfq && window.mlfq.pronto, { timeout: 10000 });
  console.log(`first screen after ${Date.now() - start} ms`);
  assert.deepEqual(requests, [], 'nothing is fetched from the network');
});
after(async () => { await browser?.close(); });

// The native program on a pseudo-terminal in a folder holding the workload.
function native(workload, options, keys) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'mlfq-native-'));
  fs.writeFileSync(path.join(dir, 'processo.txt'), latin1(workload));
  const hex = execFileSync('python3', [path.join(here, 'native_session.py'), binary, dir, Buffer.from(keys, 'latin1').toString('hex'), ...options], { encoding: 'utf8' });
  return { output: Buffer.from(hex, 'hex').toString('latin1'), dir };
}

const workloads = [
  ['the classroom example', fs.readFileSync(path.join(examples, 'sala-de-aula', 'processo.txt'), 'latin1')],
  ['I/O ending together', '9\nX 0 0 2\n1 3\n1\nY 0 0 2\n1 1\n1\n'],
  ['a Windows-1252 name', '2\nS\xe9rgio 0 0 2\n3 1\n2\nZ\x93 1 0 1\n4\n'],
];
const ruleSets = [[], ['--tempo-livro'], ['--filas', '3', '--quantum-fila', '2,4,0', '--preempcao', '--boost', '7'],
                  ['--tempo-livro', '--preempcao', '--io-mantem-fila', '--cota']];
const scripts = ['c\t\t\tc\t\t\t\t1x3x5xc\t\t\t\t\t\t', 'cccccc' + '\t'.repeat(40) + '24x', '\x1b[Ac\t\x1b[B\t\t\t2x'];

test('the page writes the native program\'s bytes for the same keys', async () => {
  for (const [title, workload] of workloads) {
    for (const rules of ruleSets) {
      for (const keys of scripts) {
        const expected = native(workload, rules, keys).output;
        const got = await page.evaluate((w, r, k) => {
          // The editor holds text: the page reads a file's bytes as UTF-8, else Windows-1252.
          const bytes = Uint8Array.from(w, (c) => c.charCodeAt(0));
          let text; try { text = new TextDecoder('utf-8', { fatal: true }).decode(bytes); } catch (e) { text = new TextDecoder('windows-1252').decode(bytes); }
          if (mlfq.carregar(text, r) !== null) return 'not loaded';
          mlfq.teclas(k); mlfq.teclas('\x1b');
          return { out: mlfq.saida(), end: mlfq.fim() };
        }, workload, rules, keys);
        assert.equal(got.out, expected, `${title} ${rules.join(' ')} ${JSON.stringify(keys)}`);
      }
    }
  }
});

test('the whole run\'s JSON is the native --json', async () => {
  for (const [title, workload] of workloads.slice(0, 2)) {
    for (const rules of ruleSets) {
      const { dir } = native(workload, rules, '');
      const expected = execFileSync(binary, ['--json', ...rules], { cwd: dir, encoding: 'utf8' });
      const got = await page.evaluate((w, r) => { mlfq.carregar(w, r); mlfq.teclas('ccc\t\t\t\t\t\t'); return mlfq.relatorio(); }, workload, rules);
      assert.equal(got, expected, `${title} ${rules.join(' ')}`);
    }
  }
});

test('a malformed workload gives the loader\'s message and line', async () => {
  const cases = [['3\nA 0 0 2\n4 2\n', 3, 'esperava o tempo de CPU'], ['x\n', 1, 'esperava o quantum']];
  for (const [text, line, message] of cases) {
    const error = await page.evaluate((t) => mlfq.carregar(t, []), text);
    assert.equal(error.linha, line);
    assert.ok(error.mensagem.includes(message), error.mensagem);
    const shown = await page.$eval('#erro', (e) => e.textContent);
    assert.ok(shown.startsWith(`Linha ${line}: `), shown);
  }
  const options = await page.evaluate(() => mlfq.carregar('3\nA 0 0 1\n1\n', ['--filas', '9']));
  assert.equal(options.linha, 0);
  assert.ok(options.mensagem.includes('valor invalido para --filas'), options.mensagem);
});

test('a link from mlfq --link opens the same workload and rules', async () => {
  const dir = path.join(examples, 'sala-de-aula');
  const fragment = execFileSync(binary, ['--link', '--filas', '3', '--preempcao', 'processo.txt'], { cwd: dir, encoding: 'utf8' }).trim();
  const other = await browser.newPage();
  await other.goto(pathToFileURL(pageFile).href + fragment);
  await other.waitForFunction(() => window.mlfq && window.mlfq.pronto);
  const shown = await other.evaluate(() => ({ text: document.getElementById('texto').value, command: document.getElementById('comando').textContent, link: mlfq.link() }));
  assert.equal(shown.text, fs.readFileSync(path.join(dir, 'processo.txt'), 'utf8'));
  assert.equal(shown.command, 'mlfq --filas 3 --preempcao processo.txt');
  assert.equal(shown.link, fragment, 'the page makes the same link');
  await other.close();
});

test('back one step is a replay to the step before', async () => {
  const [, workload] = workloads[0];
  const step = 'c' + '\t'.repeat(10); // a step and its TAB pauses (more TABs redraw the menu)
  const replay = await page.evaluate((w, s) => { mlfq.carregar(w, ['--preempcao']); mlfq.teclas(s + s); return mlfq.saida(); }, workload, step);
  const back = await page.evaluate((w, s) => {
    mlfq.carregar(w, ['--preempcao']); mlfq.teclas(s + s + s); mlfq.voltar();
    return { out: mlfq.saida(), clock: mlfq.estado().tempo };
  }, workload, step);
  assert.equal(back.out, replay);
  assert.equal(back.clock, 2);
});

test('the live chart is drawn, and the PNG export decodes', async () => {
  const timings = await page.evaluate((w) => {
    mlfq.carregar(w, ['--filas', '2']);
    const times = [];
    for (let i = 0; i < 30; i++) { const t = performance.now(); mlfq.teclas('c' + '\t'.repeat(8)); times.push(performance.now() - t); }
    return times;
  }, workloads[0][1]);
  console.log(`a step with its events and the chart: ${Math.max(...timings).toFixed(1)} ms at most`);
  const chart = await page.$('#grafico svg');
  const shot = await chart.screenshot({ encoding: 'base64' });
  const counts = await page.evaluate(async (data) => {
    const image = await createImageBitmap(await (await fetch(`data:image/png;base64,${data}`)).blob());
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d'); context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    let queue1 = 0, queue2 = 0;
    const rowsEnd = Math.floor(image.height * 0.55) * image.width * 4; // above the axis and the legend
    for (let i = 0; i < rowsEnd; i += 4) {
      const [r, g, b] = [pixels[i], pixels[i + 1], pixels[i + 2]];
      if (Math.abs(r - 0x00) < 12 && Math.abs(g - 0x72) < 12 && Math.abs(b - 0xB2) < 12) queue1++;
      // Queue 2's orange, darkened from Okabe-Ito's #E69F00 to reach 3:1 against white.
      if (Math.abs(r - 0xC0) < 12 && Math.abs(g - 0x7F) < 12 && Math.abs(b - 0x00) < 12) queue2++;
    }
    return { queue1, queue2 };
  }, shot);
  assert.ok(counts.queue1 > 200 && counts.queue2 > 100, JSON.stringify(counts));
  const png = await page.evaluate(async () => {
    const bytes = await mlfq.png();
    const image = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    return { signature: Array.from(bytes.slice(0, 8)), width: image.width, height: image.height };
  });
  assert.deepEqual(png.signature, [137, 80, 78, 71, 13, 10, 26, 10]);
  assert.ok(png.width >= 640 && png.height > 100, JSON.stringify(png));
  assert.ok(fs.statSync(pageFile).size < 1.5 * 1024 * 1024, 'the page is under 1.5 MB');
  await page.screenshot({ path: path.join(os.tmpdir(), 'mlfq-page.png'), fullPage: true });
});

// The native program's check of a prediction: `mlfq --corrigir ARQ --json RULES FILE`.
function corrigir(prediction, rules, file) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'mlfq-previsao-'));
  fs.writeFileSync(path.join(dir, 'previsao.txt'), prediction.join(' ') + '\n');
  return JSON.parse(execFileSync(binary, ['--corrigir', path.join(dir, 'previsao.txt'), '--json', ...rules, file], { encoding: 'utf8' }));
}
// The answer the page's "Revelar a resposta" shows on the grid, as prediction tokens.
async function revealed(text, rules) {
  const cells = await page.evaluate((t, r) => {
    mlfq.carregar(t, r);
    document.getElementById('revelar').click();
    return Array.from(document.querySelectorAll('#grade td'), (td) => td.querySelector('[aria-hidden]').textContent); // the sign seen
  }, text, rules);
  const end = cells.indexOf('·');
  return cells.slice(0, end < 0 ? cells.length : end).map((c) => (c === '–' ? '-' : c));
}

test('verificar answers what mlfq --corrigir --json answers', async () => {
  const file = path.join(examples, 'sala-de-aula', 'processo.txt');
  const text = fs.readFileSync(file, 'utf8');
  // Each rule set beside one a student might believe in force instead.
  const pairs = [[[], ['--tempo-livro']], [['--tempo-livro'], []],
                 [['--livro', '--filas', '2'], ['--preempcao', '--io-mantem-fila', '--cota', '--filas', '2']]];
  for (const [rules, believed] of pairs) {
    const right = await revealed(text, rules);
    assert.equal(corrigir(right, rules, file).certo, true, `the page's answer under ${rules.join(' ')}`);
    const misconceived = await revealed(text, believed);
    while (misconceived.length < right.length) misconceived.push('-');
    const predictions = [['right', right], ['short', right.slice(0, 2)], ['empty', []], ['misconceived', misconceived],
                         ['past the end', [...right, 'Editor']]];
    for (const at of [0, Math.floor(right.length / 2), right.length - 1]) {
      const wrong = right.slice();
      wrong[at] = wrong[at] === 'Editor' ? 'Backup' : 'Editor';
      predictions.push([`wrong at ${at}`, wrong]);
    }
    for (const [what, prediction] of predictions) {
      const got = await page.evaluate((t, r, p) => { mlfq.carregar(t, r); return mlfq.verificar(p); }, text, rules, prediction);
      assert.deepEqual(got, corrigir(prediction, rules, file), `${what} under ${rules.join(' ')}`);
      if (what === 'short') assert.equal(got.equivoco, null, 'right as far as it goes, it follows no misconception');
    }
  }
});

test('the grid: one tab stop, arrows, type-ahead, idle and unfilled told apart, and the diagnosis under the first wrong unit', async () => {
  await page.evaluate(() => mlfq.carregar('2\nCurto1 0 0 1\n1\nCurto2 0 0 1\n1\nCurto12 0 0 1\n1\nLongo 0 0 1\n3\n', []));
  await page.click('#limpar');
  const labels = () => page.$$eval('#grade td', (tds) => tds.map((td) => td.getAttribute('aria-label')));
  assert.deepEqual(await page.$$eval('#grade td', (tds) => tds.filter((td) => td.tabIndex === 0).length), 1, 'one tab stop');
  assert.equal(await page.$eval('#grade table', (t) => t.getAttribute('role')), 'grid');
  await page.focus('#grade td');
  const typed = async (keys) => { for (const k of keys) await page.keyboard.press(k); };
  const cases = [ // keys typed in cell 0 after a pause, what it then holds
    [['c'], 'Curto1'], [['c'], 'Curto2'], [['c', 'c'], 'Curto1'], [['c', 'u', 'r', 't', 'o', '1', '2'], 'Curto12'],
    [['l'], 'Longo'], [['-'], 'CPU ociosa'], [['Delete'], 'não preenchida'], [[' '], 'CPU ociosa'], [['Backspace'], 'não preenchida'],
  ];
  for (const [keys, holds] of cases) {
    await new Promise((r) => setTimeout(r, 1100)); // the letters before no longer narrow
    await typed(keys);
    assert.equal((await labels())[0], `Tempo 0: ${holds}`, keys.join(''));
  }
  await typed(['End']);
  assert.equal(await page.evaluate(() => document.activeElement.dataset.t), String((await labels()).length - 1));
  await typed(['Home', 'ArrowRight', '-']);
  const shown = await page.$$eval('#grade td', (tds) => tds.slice(0, 2).map((td) => [td.querySelector('[aria-hidden]').textContent, td.className]));
  assert.notEqual(shown[0][0], shown[1][0], 'an unfilled cell and an idle one look different');
  assert.notEqual(shown[0][1], shown[1][1]);
  // A prediction that follows the textbook's timing is told so, under its first wrong unit.
  const misconceived = await page.evaluate(() => { mlfq.carregar('3\nA 0 0 1\n4\nB 1 0 1\n2\n', ['--tempo-livro']); document.getElementById('revelar').click();
                                                   return Array.from(document.querySelectorAll('#grade td'), (td) => td.querySelector('[aria-hidden]').textContent); });
  await page.evaluate(() => mlfq.carregar('3\nA 0 0 1\n4\nB 1 0 1\n2\n', []));
  await page.click('#limpar');
  await page.focus('#grade td');
  // Idle past the end of the run the student expects, as a worksheet is filled.
  for (const cell of misconceived) { await typed([cell === '–' || cell === '·' ? '-' : cell[0].toLowerCase()]); await typed(['ArrowRight']); }
  const expected = await page.evaluate((p) => mlfq.verificar(p), misconceived.map((c) => (c === '·' || c === '–' ? '-' : c)));
  await page.click('#verificar');
  const verdict = await page.evaluate(() => ({ verdict: document.getElementById('veredito').textContent, misconception: document.getElementById('equivoco').textContent,
                                               wrong: Array.from(document.querySelectorAll('#grade td.errado'), (td) => td.dataset.t) }));
  assert.deepEqual(verdict.wrong, [String(expected.primeiro_erro)]);
  assert.ok(verdict.verdict.includes(`Primeiro erro no tempo ${expected.primeiro_erro}`), verdict.verdict);
  assert.ok(expected.equivoco, JSON.stringify(expected));
  assert.equal(verdict.misconception, `Equívoco provável: ${expected.equivoco.frase}. Explica as unidades erradas: ${expected.equivoco.explica} de ${expected.equivoco.erradas}. As regras em que acredita: mlfq ${expected.equivoco.opcoes}`);
  // The events of that unit, in words, behind a disclosure.
  const events = await page.evaluate(() => ({ hidden: document.getElementById('eventos-erro').hidden,
                                              items: Array.from(document.querySelectorAll('#eventos-lista li'), (li) => li.textContent) }));
  assert.deepEqual(events.items, expected.eventos);
  assert.equal(events.hidden, expected.eventos.length === 0);
  // "Reiniciar" leaves nothing of that check on show.
  await page.click('#reiniciar');
  assert.deepEqual(await page.evaluate(() => [document.getElementById('veredito').textContent, document.getElementById('equivoco').textContent,
                                              document.querySelectorAll('#grade td.errado, #grade td.certo').length]), ['', '', 0]);
});

test('a link from an exercise set opens that exercise alone, with what would show the answer turned off', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'mlfq-set-'));
  execFileSync(binary, ['--exercicios', '2', '--pasta', path.join(dir, 'set'), '--semente', '1']);
  const [, second] = fs.readFileSync(path.join(dir, 'set', 'indice.csv'), 'utf8').trim().split('\n').slice(1).map((l) => l.split(','));
  const link = second[2];
  const { other, errors } = await openAt(link);
  try {
    const shown = await other.evaluate(() => ({
      alone: document.body.classList.contains('so-exercicio'), text: document.getElementById('texto').value, link: mlfq.link(),
      disabled: ['voltar', 'fim', 'passos'].map((id) => document.getElementById(id).disabled),
      keys: Array.from(document.querySelectorAll('[data-tecla]'), (b) => b.disabled), said: !document.getElementById('modo-aviso').hidden,
      terminal: getComputedStyle(document.getElementById('terminal-caixa')).display, views: getComputedStyle(document.getElementById('ao-vivo')).display,
    }));
    assert.deepEqual(errors, []);
    assert.equal(shown.alone, true);
    assert.equal(shown.link, link, 'the same workload and rules, in exercise mode');
    assert.deepEqual(shown.disabled, [true, true, true]);
    assert.ok(shown.keys.length > 0 && shown.keys.every(Boolean));
    assert.equal(shown.said, true);
    assert.deepEqual([shown.terminal, shown.views], ['none', 'none']);
    await other.click('#modo-exercicio');
    assert.equal(await other.$eval('#voltar', (b) => b.disabled), false, 'the simulator back');
  } finally { await other.close(); await page.bringToFront(); }
});

test('asked before a step, the student is told at once', async () => {
  await page.evaluate(() => { mlfq.carregar('3\nA 0 0 1\n4\nB 1 0 1\n2\n', []); document.getElementById('perguntar').checked = true; });
  for (const [answer, told] of [['A', 'Certo! '], ['B', 'Não: era A. ']]) {
    await page.click('button[data-tecla="c"]');
    assert.equal(await page.$eval('#pergunta', (e) => e.hidden), false);
    const before = await page.evaluate(() => mlfq.estado().passos);
    const options = await page.$$eval('#pergunta-opcoes button', (bs) => bs.map((b) => b.textContent));
    const buttons = await page.$$('#pergunta-opcoes button');
    await buttons[options.indexOf(answer)].click();
    const reply = await page.$eval('#resposta', (e) => e.textContent);
    assert.ok(reply.startsWith(told), reply);
    assert.equal(await page.evaluate(() => mlfq.estado().passos), before + 1, 'the step ran');
    await page.evaluate(() => mlfq.teclas('\t\t\t\t'));
  }
  await page.evaluate(() => { document.getElementById('perguntar').checked = false; });
});

test('beside the terminal, each event of the last step with its reason', async () => {
  const shown = await page.evaluate(() => {
    mlfq.carregar('3\nA 0 0 1\n4\nB 1 0 1\n2\n', []);
    mlfq.teclas('c\t\tc\t');
    const list = document.getElementById('eventos');
    return list.getClientRects().length === 0 ? ['the list is not shown'] : Array.from(list.querySelectorAll('li'), (li) => li.textContent.trim());
  });
  assert.deepEqual(shown, ['Processo B entrou na fila de prontos no tempo: 1porque chegou no tempo 1: todo processo que chega entra no fim da fila 1']);
});

test('a step with no event says so in a sentence beside the terminal, not as a list of one', async () => {
  const cases = [['en', 'No events in this step.'], ['es', 'Ningún evento en este paso.'], ['pt', 'Nenhum evento neste passo.']];
  for (const [language, sentence] of cases) {
    const shown = await page.evaluate((l) => {
      mlfq.carregar('3\nA 0 0 1\n9\n', ['--idioma', l]);
      const seen = (id) => { const e = document.getElementById(id); return e.getClientRects().length > 0 ? e.textContent : null; };
      const first = seen('eventos-nenhum'); // nothing said before the first step
      mlfq.teclas('c\t\tc');
      return { first, sentence: seen('eventos-nenhum'), inList: !!document.getElementById('eventos-nenhum').closest('ol, ul, li'),
               items: document.querySelectorAll('#eventos li').length, list: seen('eventos') };
    }, language);
    assert.deepEqual(shown, { first: null, sentence, inList: false, items: 0, list: null }, language);
  }
  // A step with events again: the list, and not the sentence.
  const after = await page.evaluate(() => { mlfq.carregar('3\nA 0 0 1\n4\nB 1 0 1\n2\n', []); mlfq.teclas('c\t\tc\t');
    return [document.getElementById('eventos').getClientRects().length > 0, document.getElementById('eventos-nenhum').hidden]; });
  assert.deepEqual(after, [true, true]);
});

// A fresh page at the address with `fragment`, ready, with every script error kept.
async function openAt(fragment) {
  const other = await browser.newPage();
  const errors = [];
  other.on('pageerror', (e) => errors.push(String(e)));
  await other.goto(pathToFileURL(pageFile).href + fragment);
  await other.waitForFunction(() => window.mlfq && window.mlfq.pronto, { timeout: 60000 });
  return { other, errors };
}
const shownOf = (p) => p.evaluate(() => ({
  error: document.getElementById('erro').textContent, command: document.getElementById('comando').textContent,
  link: mlfq.link(), loaded: mlfq.estado().esperando !== 'nada',
}));

test('rule words in a link mean what they mean on the command line', async () => {
  const dir = path.join(examples, 'sala-de-aula');
  const workload = execFileSync(binary, ['--link', 'processo.txt'], { cwd: dir, encoding: 'utf8' }).trim().split('&')[0];
  const livro = '--preempcao --io-mantem-fila --cota --tempo-livro'; // as the program writes them again
  const cases = [ // rule words in the link, the message shown, the command line shown, the rules run
    ['--a%22b', 'opcao desconhecida ou que nao e uma regra: --a"b', '--a"b', null],
    ['--livro%20--x\'%5D', 'opcao desconhecida ou que nao e uma regra: --x\']', '--livro --x\']', null],
    ['--livro', '', livro, ['--livro']],
    ['--filas%3D3', '', '--filas 3', ['--filas', '3']],
    ['--filas', 'falta o valor da opcao --filas', '--filas', null],
  ];
  for (const [words, error, command, rules] of cases) {
    const { other, errors } = await openAt(`${workload}&regras=${words}`);
    try {
      const shown = await shownOf(other);
      assert.deepEqual(errors, [], words);
      assert.equal(shown.error, error, words);
      assert.equal(shown.command, `mlfq ${command} processo.txt`, words);
      assert.equal(shown.loaded, rules !== null, words);
      if (rules) {
        const expected = execFileSync(binary, ['--json', ...rules], { cwd: dir, encoding: 'utf8' });
        await other.click('#reiniciar');
        assert.equal(await other.evaluate(() => mlfq.relatorio()), expected, `${words}, restarted`);
        assert.equal(shown.link, `${workload}&regras=${encodeURIComponent(command)}`, words);
      }
    } finally { await other.close(); await page.bringToFront(); }
  }
  const loaded = await page.evaluate((t) => { mlfq.carregar(t, ['--livro']); return { link: mlfq.link(), command: document.getElementById('comando').textContent }; },
                                     fs.readFileSync(path.join(dir, 'processo.txt'), 'latin1'));
  assert.ok(loaded.link.endsWith(`&regras=${livro.replace(/ /g, '%20')}`), loaded.link);
  assert.equal(loaded.command, `mlfq ${livro} processo.txt`);
});

test('a file is decoded name by name, as the program loads it', async () => {
  // A 13-letter Windows-1252 name (26 bytes once UTF-8) beside a UTF-8 one.
  const bytes = Buffer.concat([Buffer.from('2\n', 'latin1'), Buffer.from('\xc1\xe9\xed\xf3\xfa\xe3\xf5\xe2\xea\xf4\xe7\xe0\xfc 0 0 1\n3\n', 'latin1'),
                               Buffer.from('José 1 0 1\n2\n', 'utf8')]);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'mlfq-file-'));
  fs.writeFileSync(path.join(dir, 'processo.txt'), bytes);
  const expected = execFileSync(binary, ['--json'], { cwd: dir, encoding: 'utf8' });
  await page.evaluate(() => mlfq.carregar('1\nA 0 0 1\n1\n', [])); // the form's rules: the classic ones
  const input = await page.$('#arquivo');
  await input.uploadFile(path.join(dir, 'processo.txt'));
  await page.waitForFunction(() => document.getElementById('texto').value.includes('José'), { timeout: 5000 });
  const shown = await page.evaluate(() => ({ text: document.getElementById('texto').value, error: document.getElementById('erro').textContent, run: mlfq.relatorio() }));
  assert.equal(shown.text, '2\nÁéíóúãõâêôçàü 0 0 1\n3\nJosé 1 0 1\n2\n');
  assert.equal(shown.error, '');
  assert.equal(shown.run, expected);
});

test('a long run stays usable: the exercise grid is bounded', async () => {
  const workload = execFileSync(binary, ['--gerar', '2000', '--semente', '7'], { encoding: 'latin1' });
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'mlfq-long-'));
  fs.writeFileSync(path.join(dir, 'processo.txt'), latin1(workload));
  const fragment = execFileSync(binary, ['--link', 'processo.txt'], { cwd: dir, encoding: 'utf8' }).trim();
  const start = Date.now();
  const { other } = await openAt(fragment + '&modo=exercicio');
  await other.waitForSelector('#grade td', { timeout: 60000 });
  const opened = Date.now() - start;
  const timing = await other.evaluate(() => { const t = performance.now(); mlfq.teclas('c\t\t\t\t'); return performance.now() - t; });
  console.log(`a 2,000-process link usable after ${opened} ms; a key then ${timing.toFixed(0)} ms`);
  const cells = await other.$$eval('#grade td', (tds) => tds.length);
  const rows = await other.$$eval('#processos tbody tr, #filas tbody tr', (trs) => trs.length);
  await other.close(); await page.bringToFront();
  assert.ok(cells > 0 && cells <= 300, `${cells} cells`);
  assert.ok(rows > 2000 && rows <= 2 * 2000, `${rows} rows in the live tables`); // every process, the terminated out of the queues
  // The README's never-ending run: to its end (100,000 steps of screens) and a key after.
  const endless = await openAt('#carga=1%0AA%200%200%201%0A5%0AB%200%200%202%0A3%202%0A1%0A&regras=--filas%208%20--boost%20100000');
  const ended = await endless.other.evaluate(() => { mlfq.avancar(); const t = performance.now(); mlfq.teclas('c'); return { clock: mlfq.estado().tempo, key: performance.now() - t }; });
  await endless.other.close(); await page.bringToFront();
  console.log(`at the end of the never-ending example a key takes ${ended.key.toFixed(0)} ms`);
  assert.deepEqual(endless.errors, []);
  assert.ok(ended.clock > 100000, `clock ${ended.clock}`);
});

test('a thousand processes: every row shown, each step redraws what changed, the chart a window that moves', async () => {
  const workload = execFileSync(binary, ['--gerar', '1000', '--semente', '3'], { encoding: 'latin1' });
  const seen = await page.evaluate((w) => {
    const time = (act) => { const t = performance.now(); act(); return performance.now() - t; };
    const step = () => time(() => mlfq.teclas('c' + '\t'.repeat(12)));
    const load = time(() => mlfq.carregar(w, []));
    const early = (mlfq.avancar(9), step());
    const marked = document.querySelector('#processos tbody tr'); // drawn once, then updated in place
    const late = (mlfq.avancar(4989), step());
    const rows = (id) => document.querySelectorAll(`#${id} tbody tr`).length;
    const full = mlfq.estado();
    const queues = [...document.querySelectorAll('#filas tbody tr')].map((tr) => tr.cells[0].textContent);
    const title = () => document.querySelector('#grafico svg text:nth-of-type(2)').textContent;
    const following = title();
    const buttons = [...document.querySelectorAll('.janela-grafico button')];
    buttons[0].click();
    const earlier = title();
    buttons[2].click();
    return { load, early, late, clock: full.tempo, processes: rows('processos'), queues, expected: full.onde.map((p) => p.nome),
             kept: document.querySelector('#processos tbody tr') === marked, following, earlier, back: title() };
  }, workload);
  console.log(`1,000 processes: loaded in ${seen.load.toFixed(0)} ms; a step at step 10 ${seen.early.toFixed(1)} ms, at step 5,000 ${seen.late.toFixed(1)} ms`);
  assert.equal(seen.processes, 1000);
  assert.deepEqual(seen.queues, seen.expected);
  assert.ok(seen.kept, 'the rows are updated, not rebuilt');
  const span = (from) => `(tempos ${from} a ${from + 60} de ${seen.clock})`;
  assert.ok(seen.following.endsWith(span(seen.clock - 60)), seen.following);
  assert.ok(seen.earlier.endsWith(span(seen.clock - 120)), seen.earlier);
  assert.equal(seen.back, seen.following);
});

test('after a malformed workload nothing of the previous run stays, and the buttons say why', async () => {
  await page.evaluate(() => { mlfq.carregar('3\nA 0 0 1\n4\nB 1 0 1\n2\n', []); mlfq.teclas('c\t\tc\t'); });
  await page.click('#revelar');
  await page.evaluate(() => mlfq.carregar('3\nA 0 0 2\n4 2\n', []));
  const views = await page.evaluate(() => ({
    chart: document.getElementById('grafico').childElementCount, events: document.querySelectorAll('#eventos li').length,
    queues: document.querySelectorAll('#filas tbody tr').length, processes: document.querySelectorAll('#processos tbody tr').length,
    grid: document.querySelectorAll('#grade td').length, verdict: document.getElementById('veredito').textContent,
    noEvent: !document.getElementById('eventos-nenhum').hidden,
  }));
  assert.deepEqual(views, { chart: 0, events: 0, queues: 0, processes: 0, grid: 0, verdict: '', noEvent: false });
  for (const [button, where] of [['#fim', '#estado'], ['button[data-tecla="c"]', '#estado'], ['#voltar', '#estado'], ['#reiniciar', '#estado'],
                                 ['#verificar', '#veredito'], ['button[data-exportar="json"]', '#aviso']]) {
    await page.evaluate((w) => { document.querySelector(w).textContent = ''; }, where);
    await page.click(button);
    const said = await page.$eval(where, (e) => e.textContent);
    assert.ok(said.startsWith('Nada a fazer: '), `${button}: ${said}`);
  }
});
