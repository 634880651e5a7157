// SPDX-License-Identifier: MIT
// What Neovim 0.7's client cannot ask: semantic tokens, inlay hints and
// the position encodings, and the exact shape of published diagnostics.
import { after, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  SemanticTokensRequest, InlayHintRequest, DefinitionRequest, HoverRequest,
} from 'vscode-languageserver-protocol/node.js';
import { killAll, startServer } from './server.mjs';

after(killAll);

// The tokens as "line:character length type modifiers".
function decode(data, legend) {
  const tokens = [];
  let line = 0;
  let character = 0;
  for (let at = 0; at < data.length; at += 5) {
    const [deltaLine, deltaStart, length, type, modifiers] = data.slice(at, at + 5);
    line += deltaLine;
    character = deltaLine === 0 ? character + deltaStart : deltaStart;
    const names = legend.tokenModifiers.filter((_, bit) => modifiers & (1 << bit));
    tokens.push(`${line}:${character} ${length} ${legend.tokenTypes[type]}${names.map((n) => ` ${n}`).join('')}`);
  }
  return tokens;
}

test('semantic tokens tell keywords, names, numbers, operators and comments apart', async () => {
  const server = await startServer();
  const { uri } = await server.open('VAR x = 2*3\nx = x + 1\nCOM a note\nPRINT x\n');
  const { data } = await server.connection.sendRequest(SemanticTokensRequest.type, { textDocument: { uri } });
  const legend = server.initialized.capabilities.semanticTokensProvider.legend;
  assert.deepEqual(decode(data, legend), [
    '0:0 3 keyword', '0:4 1 variable declaration', '0:6 1 operator', '0:8 3 number partial',
    '1:0 1 variable modification', '1:2 1 operator', '1:4 1 variable', '1:6 1 operator', '1:8 1 number',
    '2:0 10 comment',
    '3:0 5 keyword', '3:6 1 variable',
  ]);
  assert.equal((await server.stop()).code, 0);
});

test('inlay hints give the value of each line that ran, and none after a failed VAR', async () => {
  const server = await startServer();
  const { uri } = await server.open('VAR x = 5\nx ++\nPRINT x * 2\nVAR x = 1\nPRINT x\n');
  const hints = await server.connection.sendRequest(InlayHintRequest.type, {
    textDocument: { uri }, range: { start: { line: 0, character: 0 }, end: { line: 5, character: 0 } },
  });
  assert.deepEqual(hints.map((hint) => [hint.position.line, hint.position.character, hint.label]), [
    [0, 9, '= 5'], [1, 4, '= 6'], [2, 11, '→ 12'],
  ]);
  assert.equal((await server.stop()).code, 0);
});

test('diagnostics carry their kind, the related declaration, the note of the run\'s end and the lines that never run', async () => {
  const server = await startServer();
  const { uri } = await server.open('VAR x = 1\nPRINT y\nVAR x = 2\nPRINT x\nPRINT x\n');
  server.connection.sendNotification('textDocument/didChange', {
    textDocument: { uri, version: 2 },
    contentChanges: [{ range: { start: { line: 1, character: 6 }, end: { line: 1, character: 7 } }, text: 'z' }],
  });
  const { version, diagnostics } = await server.nextDiagnostics(uri);
  assert.equal(version, 2);
  assert.deepEqual(diagnostics, [
    { range: { start: { line: 1, character: 6 }, end: { line: 1, character: 7 } }, severity: 1,
      code: 'undefinedName', source: 'blocklang', message: "'z' is undefined" },
    { range: { start: { line: 2, character: 4 }, end: { line: 2, character: 5 } }, severity: 1,
      code: 'alreadyDeclared', source: 'blocklang', message: "'x' is already declared at line 1",
      relatedInformation: [
        { location: { uri, range: { start: { line: 0, character: 4 }, end: { line: 0, character: 5 } } },
          message: 'declared here' },
        { location: { uri, range: { start: { line: 2, character: 0 }, end: { line: 2, character: 3 } } },
          message: "the run ends here: lines after a failed 'VAR' do not run" }] },
    { range: { start: { line: 3, character: 0 }, end: { line: 4, character: 7 } }, severity: 4,
      code: 'neverRuns', source: 'blocklang', message: 'never runs: the run ended at line 3', tags: [1] },
  ]);
  assert.equal((await server.stop()).code, 0);
});

const wideProgram = 'VAR é😀 = 1\nPRINT é😀 + 1\n';

for (const [offered, chosen, end] of [[undefined, 'utf-16', 9], [['utf-16'], 'utf-16', 9], [['utf-8', 'utf-16'], 'utf-8', 12]]) {
  test(`positions are counted in ${chosen} when the client offers ${offered ?? 'nothing'}`, async () => {
    const server = await startServer({ encodings: offered });
    assert.equal(server.initialized.capabilities.positionEncoding, chosen);
    const { uri } = await server.open(wideProgram);
    const definition = await server.connection.sendRequest(DefinitionRequest.type, {
      textDocument: { uri }, position: { line: 1, character: end - 1 },
    });
    assert.deepEqual(definition.range, { start: { line: 0, character: 4 }, end: { line: 0, character: end - 2 } });
    const hover = await server.connection.sendRequest(HoverRequest.type, {
      textDocument: { uri }, position: { line: 1, character: 6 },
    });
    assert.deepEqual(hover.range, { start: { line: 1, character: 6 }, end: { line: 1, character: end } });
    assert.equal((await server.stop()).code, 0);
  });
}

test('a lone CR breaks the client\'s line but not the run\'s', async () => {
  const server = await startServer();
  const { published: { diagnostics } } = await server.open('VAR a = 1\rPRINT a\n');
  assert.deepEqual(diagnostics[0].range, { start: { line: 1, character: 0 }, end: { line: 1, character: 5 } });
  assert.equal(diagnostics[0].message, "'PRINT' is undefined");
  assert.equal((await server.stop()).code, 0);
});
