// SPDX-License-Identifier: MIT
// The VS Code extension's typing rules, as VS Code applies them with its
// default auto-indent ("full"): Enter after a line that an on-Enter rule or
// the increase pattern matches indents the new line by one tab of the
// language's default settings (configurationDefaults), and a line that comes
// to match the decrease pattern as it is typed goes back one. Typing the
// lines of a program in the formatter's layout, each without its indent,
// must give that program again; words that only begin like a keyword, and
// keywords past the first word, indent nothing.
//
//   node vscode_typing.mjs PACKAGE_JSON LANGUAGE_CONFIGURATION PROGRAM
import { readFileSync } from 'node:fs';
import assert from 'node:assert/strict';

const [manifestFile, configurationFile, programFile] = process.argv.slice(2);
const manifest = JSON.parse(readFileSync(manifestFile, 'utf8'));
const configuration = JSON.parse(readFileSync(configurationFile, 'utf8'));
const settings = manifest.contributes.configurationDefaults['[blocklang]'];
assert.equal(settings['editor.detectIndentation'], false, 'a file keeps the default indent');
const tab = settings['editor.insertSpaces'] ? ' '.repeat(settings['editor.tabSize']) : '\t';

const increase = new RegExp(configuration.indentationRules.increaseIndentPattern);
const decrease = new RegExp(configuration.indentationRules.decreaseIndentPattern);
const onEnter = configuration.onEnterRules.map((rule) => ({ ...rule, before: new RegExp(rule.beforeText) }));

for (const [line, opens, closes] of [
  ['START', true, false], ['    START', true, false], ['START COM why', true, false],
  ['STARTED = 1', false, false], ['COM START', false, false], ['PRINT START', false, false],
  ['FINISH', false, true], ['  FINISH', false, true], ['FINISHED = 2', false, false],
]) {
  assert.equal(increase.test(line), opens, `increase pattern on "${line}"`);
  assert.equal(onEnter.some((rule) => rule.before.test(line) && rule.action.indent === 'indent'),
               opens, `on-Enter rule on "${line}"`);
  assert.equal(decrease.test(line), closes, `decrease pattern on "${line}"`);
}

const expected = readFileSync(programFile, 'utf8').split('\n').slice(0, -1);
const typed = [];
let indent = '';
for (const words of expected.map((line) => line.trimStart())) {
  let line = indent + words;
  if (decrease.test(line) && indent.startsWith(tab)) {
    indent = indent.slice(tab.length);
    line = indent + words;
  }
  typed.push(line);
  if (increase.test(line) || onEnter.some((rule) => rule.before.test(line))) {
    indent += tab;
  }
}
assert.deepEqual(typed, expected, 'typing gives the layout of blocklang --format');
console.log(`typed ${typed.length} lines in the layout of blocklang --format`);
