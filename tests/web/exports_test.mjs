// The page's calls into the simulator: every function web_exports.cpp exports is called by
// the bridge and every call the bridge makes is exported; no other script calls in; each
// script is small and assembled into the page. Environment: MLFQ_SOURCE (the source tree).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';

const source = process.env.MLFQ_SOURCE || path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const scriptsDir = path.join(source, 'web', 'script');
const read = (file) => fs.readFileSync(file, 'utf8');
const scripts = fs.readdirSync(scriptsDir).filter((f) => f.endsWith('.js')).sort();
const matches = (text, pattern) => new Set(Array.from(text.matchAll(pattern), (m) => m[1]));

test('the bridge calls every export and only exports', () => {
  const exported = matches(read(path.join(source, 'web', 'web_exports.cpp')), /^EMSCRIPTEN_KEEPALIVE [^(]*\b(mlfq_\w+)\(/gm);
  const called = matches(read(path.join(scriptsDir, 'bridge.js')), /\bM\._(mlfq_\w+)\b/g);
  assert.ok(exported.size > 10, `exports found: ${[...exported]}`);
  for (const [what, from, to] of [['exported but never called', exported, called], ['called but not exported', called, exported]])
    assert.deepEqual([...from].filter((name) => !to.has(name)), [], what);
});

test('each script has one job: small, only the bridge calls in, all assembled', () => {
  const order = read(path.join(source, 'web', 'build_page.js')).match(/const scripts = \[([^\]]*)\]/);
  assert.ok(order, 'build_page.js lists its scripts');
  const assembled = matches(order[1], /'(\w+\.js)'/g);
  for (const file of scripts) {
    const text = read(path.join(scriptsDir, file));
    assert.ok(text.split('\n').length <= 251, `${file} has more than 250 lines`);
    if (file !== 'bridge.js') assert.doesNotMatch(text, /_mlfq_|\bHEAPU8\b/, `${file} calls the simulator`);
    assert.ok(assembled.has(file), `${file} is not in the page`);
  }
  assert.deepEqual([...assembled].filter((f) => !scripts.includes(f)), [], 'the page names scripts that do not exist');
});
