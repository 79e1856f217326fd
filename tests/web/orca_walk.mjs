// The two halves of tests/web/orca_walk.sh. "keys": ten steps typed on the virtual display
// with the keys the program asks for ('c', then TAB while it asks for TAB), a pause after
// each, each step's events and the time of its keys kept in steps.json (Chromium is
// reached through its debugging port only to read the page's state). "check": Orca's
// speech read from its debug log, written to the transcript and checked against the steps.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const work = process.env.MLFQ_ORCA_WORK;
const stepsFile = path.join(work, 'steps.json');
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function keys() {
  const { default: puppeteer } = await import(pathToFileURL(path.join(process.env.MLFQ_PUPPETEER, 'lib/esm/puppeteer/puppeteer-core.js')).href);
  const browser = await puppeteer.connect({ browserURL: 'http://127.0.0.1:9333' });
  const [page] = (await browser.pages()).filter((p) => p.url().startsWith('file:'));
  await page.waitForFunction(() => window.mlfq && window.mlfq.pronto, { timeout: 30000 });
  const pause = Number(process.env.MLFQ_ORCA_PAUSE) || 3000;
  const window = execFileSync('xdotool', ['search', '--onlyvisible', '--class', 'chromium']).toString().trim().split('\n').pop();
  execFileSync('xdotool', ['windowactivate', '--sync', window]);
  await sleep(pause);
  const press = async (key) => { const at = Date.now(); execFileSync('xdotool', ['key', '--window', window, key]); await sleep(pause); return at; };
  const steps = [];
  while (steps.length < 10) {
    const at = await press('c');
    const state = await page.evaluate(() => mlfq.estado());
    steps.push({ at, tempo: state.tempo, eventos: state.eventos });
    while ((await page.evaluate(() => mlfq.estado().esperando)) === 'tab') await press('Tab');
  }
  steps.push({ at: Date.now() });
  fs.writeFileSync(stepsFile, JSON.stringify({ language: await page.evaluate(() => document.documentElement.lang), steps }));
  browser.disconnect();
}

// Orca's speech: each "SPEECH OUTPUT" line of its log, with its time (the log's clock is
// UTC, as the script sets it) and its text; the echo of a key typed is left out.
function speech() {
  const log = fs.readFileSync(path.join(work, 'orca.log'), 'latin1');
  const day = new Date().toISOString().slice(0, 10);
  const said = [];
  for (const m of log.matchAll(/^(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: '(.*)'/gm)) {
    const text = Buffer.from(m[2], 'latin1').toString('utf8').replace(/'\s*\{.*$/, '').replace(/'\s*$/, '');
    if (/^(c|tab|Tab) ?$/.test(text.trim())) continue;
    said.push({ at: Date.parse(`${day}T${m[1].slice(0, 12)}Z`), text });
  }
  return said;
}

// What the page says in another language than its own, where a student would hear it.
const foreign = { pt: /\b(because|Time \d|Process \w+ (entered|went))\b/, en: /\b(porque|Tempo \d|Processo)\b/, es: /\b(because|porque |Processo|Tempo \d)\b/ };

function check() {
  const { language, steps } = JSON.parse(fs.readFileSync(stepsFile, 'utf8'));
  const said = speech();
  fs.writeFileSync(process.env.MLFQ_ORCA_TRANSCRIPT, said.map((s) => `${new Date(s.at).toISOString().slice(11, 23)} ${s.text}`).join('\n') + '\n');
  const wrong = [];
  steps.slice(0, -1).forEach((step, i) => {
    const heard = said.filter((s) => s.at >= step.at && s.at < steps[i + 1].at).map((s) => s.text).join(' ');
    for (const e of step.eventos) {
      const times = heard.split(e.motivo).length - 1;
      if (times !== 1) wrong.push(`step ${i + 1} (time ${step.tempo}): "${e.motivo}" heard ${times} times`);
    }
    if (!heard.includes(String(step.tempo))) wrong.push(`step ${i + 1}: the clock ${step.tempo} not heard`);
  });
  const all = said.map((s) => s.text).join(' ');
  if (foreign[language]?.test(all)) wrong.push(`heard in another language: "${all.match(foreign[language])[0]}"`);
  if (language.startsWith('pt') && !all.includes('execução')) wrong.push('"execução" never heard');
  console.log(`orca_walk: ${said.length} utterances in ${language}, transcript in ${process.env.MLFQ_ORCA_TRANSCRIPT}`);
  for (const w of wrong) console.log(`orca_walk: ${w}`);
  process.exitCode = wrong.length ? 1 : 0;
}

if (process.argv[2] === 'keys') await keys();
else check();
