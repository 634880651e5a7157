// SPDX-License-Identifier: MIT
// The same requests from a client that announces nothing, from one that
// can only apply edits the server sends, and from one of every feature:
// each answer comes in the form that client announced, and nothing comes
// that it did not ask for.
import { after, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  CodeActionRequest, DocumentSymbolRequest, ExecuteCommandRequest, HoverRequest, InlayHintRequest,
  SemanticTokensRequest,
} from 'vscode-languageserver-protocol/node.js';
import { fullCapabilities, killAll, startServer } from './server.mjs';

after(killAll);

// A misspelt name inside a block, a failed VAR and a line that never runs.
const program = 'VAR count = 1\nSTART\n  VAR inner = 2\n  PRINT cuont\nFINISH\nVAR count = 2\nPRINT count\n';
const whole = { start: { line: 0, character: 0 }, end: { line: 7, character: 0 } };
const word = (line, character, length) => ({
  start: { line, character }, end: { line, character: character + length },
});
const methodNotFound = -32601;

// The result of a request, or the code of the error it was answered with.
async function answerOrCode(promise) {
  try {
    return await promise;
  } catch (error) {
    return error.code;
  }
}

async function ask(server, uri) {
  const textDocument = { uri };
  const { connection } = server;
  return {
    hover: await connection.sendRequest(HoverRequest.type, { textDocument, position: { line: 0, character: 5 } }),
    symbols: await connection.sendRequest(DocumentSymbolRequest.type, { textDocument }),
    actions: await answerOrCode(connection.sendRequest(CodeActionRequest.type, {
      textDocument, range: whole, context: { diagnostics: [] },
    })),
    tokens: await answerOrCode(connection.sendRequest(SemanticTokensRequest.type, { textDocument })),
    hints: await answerOrCode(connection.sendRequest(InlayHintRequest.type, { textDocument, range: whole })),
  };
}

const providers = (initialized) => ['semanticTokensProvider', 'inlayHintProvider', 'codeActionProvider',
  'executeCommandProvider'].filter((name) => name in initialized.capabilities);

test('a client that announces nothing gets plain forms and nothing it did not ask for', async () => {
  const server = await startServer({ capabilities: {} });
  assert.deepEqual(providers(server.initialized), []);
  const { uri, published: { diagnostics } } = await server.open(program);
  assert.deepEqual(diagnostics.map(({ range, message, relatedInformation, tags }) => [range, message, relatedInformation, tags]), [
    [word(3, 8, 5), "'cuont' is undefined\ndid you mean 'count'?", undefined, undefined],
    [word(5, 4, 5), "'count' is already declared at line 1\nthe run ends here: lines after a failed 'VAR' do not run",
      undefined, undefined],
    [{ start: { line: 6, character: 0 }, end: { line: 6, character: 11 } }, 'never runs: the run ended at line 6',
      undefined, undefined],
  ]);
  const answers = await ask(server, uri);
  assert.equal(answers.hover.contents.kind, 'plaintext');
  assert.match(answers.hover.contents.value, /^count: declared at line 1, in the outermost block\./);
  assert.doesNotMatch(answers.hover.contents.value, /`/);
  assert.deepEqual(answers.symbols, [
    { name: 'count', kind: 13, location: { uri, range: { start: { line: 0, character: 0 }, end: { line: 0, character: 13 } } } },
    { name: 'block at line 2', kind: 3, location: { uri, range: { start: { line: 1, character: 0 }, end: { line: 4, character: 6 } } } },
    { name: 'inner', kind: 13, location: { uri, range: { start: { line: 2, character: 0 }, end: { line: 2, character: 15 } } },
      containerName: 'block at line 2' },
  ]);
  assert.deepEqual([answers.actions, answers.tokens, answers.hints], [methodNotFound, methodNotFound, methodNotFound]);
  assert.equal((await server.stop()).code, 0);
});

test('a client that takes no code action literals gets commands, which the server carries out', async () => {
  const server = await startServer({ capabilities: { workspace: { applyEdit: true } } });
  assert.deepEqual(providers(server.initialized), ['codeActionProvider', 'executeCommandProvider']);
  assert.deepEqual(server.initialized.capabilities.executeCommandProvider.commands, ['blocklang.applyFix']);
  const edits = [];
  server.connection.onRequest('workspace/applyEdit', (params) => {
    edits.push(params.edit);
    return { applied: true };
  });
  const { uri } = await server.open(program);
  const actions = await server.connection.sendRequest(CodeActionRequest.type, {
    textDocument: { uri }, range: word(3, 8, 5), context: { diagnostics: [] },
  });
  const fix = { range: word(3, 8, 5), newText: 'count' };
  assert.deepEqual(actions, [{ title: "Change to 'count'", command: 'blocklang.applyFix', arguments: [uri, 1, [fix]] }]);
  const { command, arguments: args } = actions[0];
  assert.equal(await server.connection.sendRequest(ExecuteCommandRequest.type, { command, arguments: args }), null);
  assert.deepEqual(edits, [{ changes: { [uri]: [fix] } }]);
  // Once the text has changed, the command's edits would land elsewhere.
  server.connection.sendNotification('textDocument/didChange', {
    textDocument: { uri, version: 2 }, contentChanges: [{ text: `COM moved\n${program}` }],
  });
  await server.nextDiagnostics(uri);
  assert.equal(await answerOrCode(server.connection.sendRequest(ExecuteCommandRequest.type, { command, arguments: args })),
    -32801);
  assert.equal(edits.length, 1);
  assert.equal((await server.stop()).code, 0);
});

test('a client of every feature gets literals, trees, markdown, tags and related information', async () => {
  const server = await startServer({ capabilities: fullCapabilities });
  assert.deepEqual(providers(server.initialized), ['semanticTokensProvider', 'inlayHintProvider', 'codeActionProvider']);
  const { uri, published: { diagnostics } } = await server.open(program);
  const at = (range) => ({ uri, range });
  assert.deepEqual(diagnostics.map(({ range, message, relatedInformation, tags }) => [range, message, relatedInformation, tags]), [
    [word(3, 8, 5), "'cuont' is undefined", [{ location: at(word(3, 8, 5)), message: "did you mean 'count'?" }], undefined],
    [word(5, 4, 5), "'count' is already declared at line 1", [
      { location: at(word(0, 4, 5)), message: 'declared here' },
      { location: at(word(5, 0, 3)), message: "the run ends here: lines after a failed 'VAR' do not run" }], undefined],
    [{ start: { line: 6, character: 0 }, end: { line: 6, character: 11 } }, 'never runs: the run ended at line 6',
      undefined, [1]],
  ]);
  const answers = await ask(server, uri);
  assert.equal(answers.hover.contents.kind, 'markdown');
  assert.match(answers.hover.contents.value, /^`count`: declared at line 1/);
  assert.deepEqual(answers.symbols.map(({ name, children }) => [name, (children ?? []).map((child) => child.name)]),
    [['count', []], ['block at line 2', ['inner']]]);
  assert.deepEqual(answers.actions, [{
    title: "Change to 'count'", kind: 'quickfix', isPreferred: true, diagnostics: [diagnostics[0]],
    edit: { changes: { [uri]: [{ range: word(3, 8, 5), newText: 'count' }] } },
  }]);
  assert.ok(Array.isArray(answers.tokens.data) && answers.tokens.data.length > 0);
  assert.deepEqual(answers.hints.map((hint) => hint.label), ['= 1', '= 2']);
  assert.equal((await server.stop()).code, 0);
});

test('tags come only in the values the client lists', async () => {
  const capabilities = { textDocument: { publishDiagnostics: { tagSupport: { valueSet: [2] } } } };
  const server = await startServer({ capabilities });
  const { published: { diagnostics } } = await server.open(program);
  assert.deepEqual(diagnostics.map((diagnostic) => diagnostic.tags), [undefined, undefined, undefined]);
  assert.equal((await server.stop()).code, 0);
});
