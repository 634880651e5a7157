// SPDX-License-Identifier: MIT
// Applies the VS Code extension's problem matcher to diagnostics read from
// standard input and writes each match as "LINE:COLUMN TYPE TEXT", as Vim's
// quickfix test does, so that both editors are held to one expected list.
//
//   node problem_matcher.mjs PACKAGE_JSON < diagnostics
import { readFileSync } from 'node:fs';

const manifest = JSON.parse(readFileSync(process.argv[2], 'utf8'));
const matcher = manifest.contributes.problemMatchers.find((m) => m.name === 'blocklang');
const pattern = matcher.pattern;
const regexp = new RegExp(pattern.regexp);
const lines = readFileSync(0, 'utf8').split('\n');
const entries = [];
for (const line of lines) {
  const match = regexp.exec(line);
  if (match) {
    const type = match[pattern.severity] === 'error' ? 'e' : 'w';
    entries.push(`${match[pattern.line]}:${match[pattern.column]} ${type} ${match[pattern.message]}`);
  }
}
process.stdout.write(entries.map((entry) => entry + '\n').join(''));
