// The page in English and Spanish in headless Chromium: chosen by the link, by the browser's
// language and by the selector; the terminal writes the native program's bytes in that
// language, the page's own texts and the exports follow it, and the link keeps it.
// Environment as page_test.mjs.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const { default: puppeteer } = await import(pathToFileURL(path.join(process.env.MLFQ_PUPPETEER, 'lib/esm/puppeteer/puppeteer-core.js')).href);
const pageUrl = pathToFileURL(process.env.MLFQ_PAGE).href;
const binary = process.env.MLFQ_BINARY;
const classroom = path.join(process.env.MLFQ_EXAMPLES, 'sala-de-aula');
const here = path.dirname(new URL(import.meta.url).pathname);

let browser;
before(async () => {
  browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking', '--accept-lang=pt-BR',
           `--user-data-dir=${fs.mkdtempSync(path.join(os.tmpdir(), 'mlfq-chromium-'))}`],
  });
});
after(async () => { await browser?.close(); });

// A page whose browser prefers `languages`, opened at `fragment`.
async function open(fragment, languages = ['pt-BR']) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument((l) => Object.defineProperty(navigator, 'languages', { get: () => l }), languages);
  await page.goto(pageUrl + fragment);
  await page.waitForFunction(() => window.mlfq && window.mlfq.pronto, { timeout: 10000 });
  return page;
}
const texts = (page) => page.evaluate(() => ({
  lang: document.documentElement.lang,
  heading: document.getElementById('simulador-titulo').textContent,
  load: document.getElementById('carregar').textContent,
  terminalLabel: document.getElementById('terminal-caixa').getAttribute('aria-label'),
  selected: document.getElementById('idioma').value,
  link: mlfq.link(),
}));
// The native program's bytes for `keys` on the classroom example, in `language`.
function native(keys, language) {
  const hex = execFileSync('python3', [path.join(here, 'native_session.py'), binary, classroom, Buffer.from(keys, 'latin1').toString('hex'), '--idioma', language], { encoding: 'utf8' });
  return Buffer.from(hex, 'hex').toString('latin1');
}
const keys = 'c\t\t\tc\t\t\t1x';
const session = (page) => page.evaluate((k) => { mlfq.teclas(k); mlfq.teclas('\x1b'); return mlfq.saida(); }, keys);

test('a link in English: the terminal, the page, the exports and the link are English', async () => {
  const fragment = execFileSync(binary, ['--idioma', 'en', '--link', 'processo.txt'], { cwd: classroom, encoding: 'utf8' }).trim();
  assert.ok(fragment.endsWith('&idioma=en'), fragment);
  const page = await open(fragment);
  assert.deepEqual(await texts(page), {
    lang: 'en', heading: 'Simulator', load: 'Load and start', selected: 'en', link: fragment,
    terminalLabel: 'The simulator\'s terminal, 80 columns (scroll with the arrows)',
  });
  assert.match(await page.evaluate(() => mlfq.saida()), /TOTAL time/);
  assert.equal(await session(page), native(keys, 'en'));
  const json = execFileSync(binary, ['--idioma', 'en', '--json', 'processo.txt'], { cwd: classroom, encoding: 'utf8' });
  assert.equal(await page.evaluate(() => mlfq.relatorio()), json);
  assert.match(await page.evaluate(() => mlfq.html()), /<html lang="en"/);
  await page.close();
});

test('a browser in Spanish opens the page in Spanish; the selector changes it, and the link, the command line and the guide follow', async () => {
  const page = await open('', ['fr-FR', 'es-MX', 'en']);
  // The first example's guide and the equivalent command line, in the page's language.
  const guide = () => page.evaluate(() => ({ command: document.getElementById('comando').textContent,
                                             notes: document.getElementById('notas-texto').textContent }));
  const spanishGuide = await guide();
  assert.equal(spanishGuide.command, 'mlfq --idioma es processo.txt');
  assert.match(spanishGuide.notes, /Con un quantum de 3, cada quantum avanza la ráfaga/);
  const spanish = await texts(page);
  assert.equal(spanish.lang, 'es');
  assert.equal(spanish.load, 'Cargar y empezar');
  assert.ok(spanish.link.endsWith('&idioma=es'), spanish.link);
  assert.equal(await session(page), native(keys, 'es'));
  await page.select('#idioma', 'pt');
  const portuguese = await texts(page);
  assert.equal(portuguese.lang, 'pt-BR');
  assert.equal(portuguese.load, 'Carregar e começar');
  assert.ok(!portuguese.link.includes('idioma'), portuguese.link);
  assert.equal(await page.evaluate(() => location.hash), portuguese.link);
  assert.equal(await session(page), native(keys, 'pt'));
  const portugueseGuide = await guide();
  assert.equal(portugueseGuide.command, 'mlfq processo.txt');
  assert.match(portugueseGuide.notes, /Com 3 de quantum, cada fatia avança/);
  await page.select('#idioma', 'en');
  const englishGuide = await guide();
  assert.equal(englishGuide.command, 'mlfq --idioma en processo.txt');
  assert.match(englishGuide.notes, /With a quantum of 3, each time slice advances the burst/);
  await page.close();
});

test('carregar takes the language among its options', async () => {
  const page = await open('', ['en-US']);
  assert.equal((await texts(page)).heading, 'Simulator');
  const text = fs.readFileSync(path.join(classroom, 'processo.txt'), 'utf8');
  // The chart's title names the workload in the language loaded, not in the one before.
  const cases = [[['--idioma', 'es'], 'es', 'Simulador', 'Diagrama de Gantt hasta ahora: carga editada'],
                 [['--language=pt', '--filas', '3'], 'pt-BR', 'Simulador', 'Gráfico de Gantt até agora: carga editada'],
                 [['--language', 'en'], 'en', 'Simulator', 'Gantt chart so far: edited workload']];
  for (const [options, lang, heading, chart] of cases) {
    assert.equal(await page.evaluate((t, o) => mlfq.carregar(t, o), text, options), null, options.join(' '));
    const shown = await texts(page);
    assert.equal(shown.lang, lang, options.join(' '));
    assert.equal(shown.heading, heading, options.join(' '));
    assert.equal(await page.$eval('#grafico-titulo', (e) => e.textContent), chart, options.join(' '));
  }
  const refused = await page.evaluate((t) => mlfq.carregar(t, ['--idioma', 'fr']), text);
  assert.equal(refused.linha, 0);
  assert.match(refused.mensagem, /--idioma/);
  await page.close();
});

test('changing the language mid-run keeps the run: the step, the screen, the grid and the way back; said in the new language', async () => {
  const page = await open('', ['pt-BR']);
  const text = fs.readFileSync(path.join(classroom, 'processo.txt'), 'utf8');
  await page.evaluate((t, k) => { mlfq.carregar(t, []); mlfq.teclas(k); }, text, keys);
  await page.click('#limpar');
  await page.focus('#grade td');
  for (const k of ['c', 'ArrowRight', '-', 'ArrowRight', 'e']) await page.keyboard.press(k);
  const signs = () => page.$$eval('#grade td', (tds) => tds.slice(0, 4).map((td) => td.querySelector('[aria-hidden]').textContent));
  const before = { state: await page.evaluate(() => mlfq.estado()), grid: await signs() };
  assert.notDeepEqual(before.grid, ['·', '·', '·', '·'], 'the grid was filled');
  const changes = [['en', 'Language: English. The same run goes on at time'], ['es', 'Idioma: español. La misma ejecución continúa en el tiempo']];
  for (const [word, said] of changes) {
    await page.select('#idioma', word);
    const after = await page.evaluate(() => ({ state: mlfq.estado(), lang: document.documentElement.lang, said: document.getElementById('anuncio').textContent,
                                               link: mlfq.link(), hash: location.hash }));
    assert.equal(after.lang, word);
    for (const key of ['tempo', 'passos', 'esperando', 'onde']) assert.deepEqual(after.state[key], before.state[key], key);
    assert.deepEqual(await signs(), before.grid, 'the grid keeps what was filled in');
    assert.equal(after.said, `${said} ${before.state.tempo}.`);
    assert.equal(after.hash, after.link);
    assert.ok(after.link.endsWith(`&idioma=${word}`), after.link);
  }
  // Arrowing through the selector (es, en, pt, en) restarts nothing; Enter chooses.
  await page.focus('#idioma');
  for (const k of ['ArrowUp', 'ArrowUp', 'ArrowDown', 'Enter']) await page.keyboard.press(k);
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
  assert.equal((await page.evaluate(() => mlfq.estado())).passos, before.state.passos);
  // The session is the one the native program writes for the same keys in English, and
  // its way back is still there.
  assert.equal(await page.evaluate(() => { mlfq.teclas('\x1b'); return mlfq.saida(); }), native(keys, 'en'));
  assert.equal(await page.evaluate(() => { mlfq.voltar(); return mlfq.estado().passos; }), before.state.passos - 1);
  await page.close();
});

test('a link holding only the language opens the page in it, and on a running page changes only the language', async () => {
  for (const fragment of ['#idioma=es', '#&idioma=es']) {
    const page = await open(fragment, ['pt-BR']);
    const shown = await texts(page);
    assert.equal(shown.lang, 'es', fragment);
    assert.equal(shown.load, 'Cargar y empezar', fragment);
    const steps = await page.evaluate(async () => {
      mlfq.avancar(3);
      const before = mlfq.estado().passos;
      location.hash = '#idioma=en';
      await new Promise((resolve) => window.addEventListener('hashchange', resolve, { once: true }));
      return [before, mlfq.estado().passos, document.documentElement.lang];
    });
    assert.deepEqual(steps, [3, 3, 'en'], fragment);
    await page.close();
  }
});

test('the link of an exercise set made in Spanish opens the exercise alone, in Spanish', async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'mlfq-set-'));
  execFileSync(binary, ['--idioma', 'es', '--exercicios', '1', '--pasta', 'conjunto', '--semente', '3'], { cwd: folder });
  const [header, row] = fs.readFileSync(path.join(folder, 'conjunto', 'indice.csv'), 'utf8').split('\n');
  assert.equal(header.split(',')[2], 'enlace');
  const fragment = row.split(',')[2];
  assert.ok(fragment.endsWith('&modo=exercicio&idioma=es'), fragment);
  const page = await open(fragment, ['pt-BR']);
  const shown = await page.evaluate(() => ({ lang: document.documentElement.lang, alone: document.body.classList.contains('so-exercicio'), link: mlfq.link() }));
  assert.deepEqual(shown, { lang: 'es', alone: true, link: fragment });
  await page.close();
  fs.rmSync(folder, { recursive: true, force: true });
});
