// axe-core in a puppeteer page: inject it, run the WCAG 2.0/2.1 A and AA rules, and say
// what failed in words a person can act on.
//   import { axeViolations, describeViolations } from './axe.mjs';
//   const violations = await axeViolations(page);
//   assert.deepEqual(violations, [], describeViolations(violations));
// The script is read from MLFQ_AXE when set, else from axe-core beside MLFQ_PUPPETEER.
import fs from 'node:fs';
import path from 'node:path';

export const wcagTags = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'];

export function axeFile() {
  if (process.env.MLFQ_AXE) return process.env.MLFQ_AXE;
  if (!process.env.MLFQ_PUPPETEER) throw new Error('MLFQ_AXE or MLFQ_PUPPETEER must name where axe-core is');
  return path.join(path.dirname(process.env.MLFQ_PUPPETEER), 'axe-core', 'axe.min.js');
}

let source;

// The violations on the page as it is now (or within `context`, a selector), each as axe
// reports it: id, impact, help, helpUrl, nodes [{target, html, failureSummary}].
export async function axeViolations(page, { context = null, tags = wcagTags } = {}) {
  source ??= fs.readFileSync(axeFile(), 'utf8');
  if (!(await page.evaluate(() => typeof window.axe === 'object'))) await page.evaluate(source);
  return page.evaluate(async (where, only) => {
    const result = await window.axe.run(where ? document.querySelector(where) : document,
                                        { runOnly: { type: 'tag', values: only }, resultTypes: ['violations'] });
    return result.violations.map((v) => ({
      id: v.id, impact: v.impact, help: v.help, helpUrl: v.helpUrl,
      nodes: v.nodes.map((n) => ({ target: n.target.join(' '), html: n.html, failureSummary: n.failureSummary })),
    }));
  }, context, tags);
}

// One paragraph a violation: the rule, its impact and help, then each element with what
// is wrong with it.
export function describeViolations(violations, what = 'the page') {
  if (violations.length === 0) return `${what}: no violation`;
  const lines = [`${what}: ${violations.length} rule(s) violated`];
  for (const v of violations) {
    lines.push(`- ${v.id} (${v.impact}): ${v.help} [${v.helpUrl}]`);
    for (const n of v.nodes) {
      lines.push(`    at ${n.target}: ${n.html.length > 160 ? n.html.slice(0, 157) + '...' : n.html}`);
      for (const s of (n.failureSummary || '').split('\n')) if (s.trim()) lines.push(`      ${s.trim()}`);
    }
  }
  return lines.join('\n');
}
