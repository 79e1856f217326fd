// The page's speed in headless Chromium: the main thread's work (script, style, layout
// and paint, as the browser counts its tasks) for a clock step and for a step back, with a
// thousand processes early and late in the run and with the classroom example; printed,
// never checked (docs/performance.md says how to read the figures).
//
//   node bench/page_bench.mjs [PAGE.html...] [MLFQ_BINARY]
//
// PAGE defaults to build/web/mlfq.html, MLFQ_BINARY to build/dev/mlfq (it writes the
// thousand-process workload: mlfq --gerar 1000 --semente 3). Several pages (an older
// build beside a newer one) are measured in turn in one run, so that their figures can be
// compared as ratios. Needs 'npm ci' in web/ and Chromium (CHROMIUM, else /usr/bin/chromium).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const source = path.resolve(path.dirname(new URL(import.meta.url).pathname), '..');
const args = process.argv.slice(2);
const pages = args.filter((a) => a.endsWith('.html')).map((a) => path.resolve(a));
if (!pages.length) pages.push(path.join(source, 'build/web/mlfq.html'));
const binary = path.resolve(args.find((a) => !a.endsWith('.html')) || path.join(source, 'build/dev/mlfq'));
const { default: puppeteer } = await import(pathToFileURL(path.join(source, 'web/node_modules/puppeteer-core/lib/esm/puppeteer/puppeteer-core.js')).href);

const settle = 400; // ms after an action: the spoken summary comes 150 ms after the last key
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking', '--accept-lang=pt-BR',
         '--window-size=1280,900', `--user-data-dir=${fs.mkdtempSync(path.join(os.tmpdir(), 'mlfq-bench-'))}`],
  defaultViewport: { width: 1280, height: 900 },
});
let page, cdp;
const metrics = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The main thread's work, in ms, for `act` (run in the page) and all it brings about.
async function work(act) {
  await pause(settle);
  const before = await metrics();
  await page.evaluate(act);
  await pause(settle);
  const after = await metrics();
  const ms = (name) => (after[name] - before[name]) * 1000;
  return { task: ms('TaskDuration'), script: ms('ScriptDuration'), layout: ms('LayoutDuration'), style: ms('RecalcStyleDuration') };
}
const step = () => document.getElementById('passos').click(); // one clock step, its pauses answered
const back = () => document.getElementById('voltar').click();
const percentile = (values, p) => { const s = [...values].sort((a, b) => a - b); return s[Math.min(s.length - 1, Math.ceil(p * s.length) - 1)]; };
function report(what, samples) {
  const of = (key) => samples.map((s) => s[key]);
  const f = (v) => v.toFixed(1).padStart(6);
  console.log(`${what.padEnd(38)} median ${f(percentile(of('task'), 0.5))} ms  p90 ${f(percentile(of('task'), 0.9))} ms  max ${f(Math.max(...of('task')))} ms` +
              `   (median script ${f(percentile(of('script'), 0.5))}, style ${f(percentile(of('style'), 0.5))}, layout ${f(percentile(of('layout'), 0.5))})`);
  return samples;
}
async function measure(what, act, times) {
  const samples = [];
  for (let i = 0; i < times; i++) samples.push(await work(act));
  return report(what, samples);
}

const thousand = execFileSync(binary, ['--gerar', '1000', '--semente', '3'], { encoding: 'latin1' });
const classroom = fs.readFileSync(path.join(source, 'examples/sala-de-aula/processo.txt'), 'latin1');
for (const pagePath of pages) {
  page = await browser.newPage();
  await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]); // no blinking cursor
  await page.goto(pathToFileURL(pagePath).href);
  await page.waitForFunction(() => window.mlfq && window.mlfq.pronto, { timeout: 20000 });
  cdp = await page.createCDPSession();
  await cdp.send('Performance.enable', { timeDomain: 'threadTicks' });
  await page.evaluate(() => { document.getElementById('quantos').value = '1'; });
  console.log(`page ${pagePath}`);
  await page.evaluate((w) => { mlfq.carregar(w, []); mlfq.avancar(9); }, thousand);
  await measure('1,000 processes, step at step 10', step, 10);
  await measure('1,000 processes, back at step 20', back, 10);
  await page.evaluate(() => mlfq.avancar(4980));
  await measure('1,000 processes, step at step 5,000', step, 10);
  await measure('1,000 processes, back at step 5,010', back, 10);
  const burst = await work(() => { for (let i = 0; i < 50; i++) mlfq.voltar(); });
  report('1,000 processes, 50 backs in one task', [burst]);
  await page.evaluate((w) => mlfq.carregar(w, []), classroom);
  await measure('classroom example, a step', step, 30);
  await page.close();
}
await browser.close();
