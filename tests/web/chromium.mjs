// One headless Chromium for a test file: opened before its tests, closed with its profile
// folder after them. `chromiumForTests('walk').browser` is the browser while the tests run.
import { before, after } from 'node:test';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const { default: puppeteer } = await import(pathToFileURL(path.join(process.env.MLFQ_PUPPETEER, 'lib/esm/puppeteer/puppeteer-core.js')).href);

export function chromiumForTests(name) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), `mlfq-${name}-chromium-`));
  const held = { browser: null };
  before(async () => {
    held.browser = await puppeteer.launch({
      executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
      args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update',
             `--user-data-dir=${profile}`],
    });
  });
  after(async () => { await held.browser?.close(); fs.rmSync(profile, { recursive: true, force: true }); });
  return held;
}
