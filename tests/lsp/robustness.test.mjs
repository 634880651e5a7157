// SPDX-License-Identifier: MIT
// A client that breaks the rules, floods the server or goes away: the
// server must not crash or hang, and must answer every request it can read.
import { after, test } from 'node:test';
import assert from 'node:assert/strict';
import { HoverRequest } from 'vscode-languageserver-protocol/node.js';
import { killAll, spawnServer, startServer } from './server.mjs';

after(killAll);

const frame = (body) => {
  const bytes = Buffer.from(typeof body === 'string' ? body : JSON.stringify(body));
  return Buffer.concat([Buffer.from(`Content-Length: ${bytes.length}\r\n\r\n`), bytes]);
};
const request = (id, method, params = {}) => ({ jsonrpc: '2.0', id, method, params });

// The server on raw pipes: what it answers, read as framed messages.
function rawServer() {
  const child = spawnServer();
  // Writes to a server that has gone are expected to fail.
  child.stdin.on('error', () => {});
  const messages = [];
  let pending = Buffer.alloc(0);
  const waiters = [];
  child.stdout.on('data', (chunk) => {
    pending = Buffer.concat([pending, chunk]);
    for (;;) {
      const end = pending.indexOf('\r\n\r\n');
      if (end < 0) break;
      const length = Number(/Content-Length: (\d+)/.exec(pending.subarray(0, end).toString())[1]);
      if (pending.length < end + 4 + length) break;
      messages.push(JSON.parse(pending.subarray(end + 4, end + 4 + length).toString()));
      pending = pending.subarray(end + 4 + length);
    }
    for (const wait of waiters.splice(0)) wait();
  });
  const exited = new Promise((resolve) => child.on('exit', (code, signal) => resolve({ code, signal })));
  return {
    child, messages, exited,
    send: (bytes) => child.stdin.write(bytes),
    /** Resolves with the reply to id once it came. */
    reply(id) {
      return new Promise((resolve) => {
        const check = () => {
          const found = messages.find((message) => message.id === id && !message.method);
          if (found) resolve(found); else waiters.push(check);
        };
        check();
      });
    },
  };
}

test('bad headers, wrong lengths and bad JSON are answered and the session goes on', async () => {
  const server = rawServer();
  server.send(frame(request(1, 'textDocument/hover')));
  assert.equal((await server.reply(1)).error.code, -32002, 'a request before initialize');
  server.send(frame(request(2, 'initialize', { capabilities: {} })));
  assert.ok((await server.reply(2)).result.capabilities);
  server.send('Content-Length: nine\r\n\r\n{}');
  server.send('Content-Type: application/vscode-jsonrpc\r\n\r\n');
  server.send(frame('{"jsonrpc": "2.0", "id": 3, "method":'));
  server.send(frame(request(4, 'workspace/unknown')));
  assert.equal((await server.reply(4)).error.code, -32601);
  const short = frame(request(5, 'shutdown'));
  server.send(Buffer.concat([Buffer.from('Content-Length: 20\r\n\r\n'), short.subarray(short.indexOf('{'))]));
  const long = JSON.stringify(request(6, 'workspace/unknown'));
  server.send(`Content-Length: ${long.length + 30}\r\n\r\n${long}`);
  server.send(frame(request(7, 'workspace/unknown')));
  assert.equal((await server.reply(7)).error.code, -32601, 'the message after a too long length');
  assert.equal((await server.reply(6)).error.code, -32601, 'the message with a too long length');
  server.send(frame(request(8, 'shutdown')));
  assert.equal((await server.reply(8)).result, null);
  server.send(frame({ jsonrpc: '2.0', method: 'exit' }));
  assert.deepEqual(await server.exited, { code: 0, signal: null });
  const errors = server.messages.filter((message) => message.id === null).map((message) => message.error.code);
  assert.ok(errors.includes(-32700), 'a ParseError for the bad JSON');
  assert.ok(errors.includes(-32600), 'an InvalidRequest for the bad header');
});

test('each framing fault is answered, to its id where it is known, and the next message is read', async () => {
  const server = rawServer();
  server.send(frame(request(1, 'initialize', { capabilities: {} })));
  await server.reply(1);
  const noBlankLine = JSON.stringify(request(2, 'shutdown'));
  server.send(`Content-Length: ${noBlankLine.length}\r\n${noBlankLine}`);
  server.send(frame(request(3, 'workspace/unknown')));
  assert.equal((await server.reply(2)).error.code, -32600, 'a header without its blank line');
  assert.equal((await server.reply(3)).error.code, -32601, 'the message after it');
  server.send(frame({ jsonrpc: '2.0', id: 4 }));
  assert.equal((await server.reply(4)).error.code, -32600, 'a message without a method');
  server.send('Content-Length: 999999999999\r\n\r\n');
  server.send(frame(request(5, 'workspace/unknown')));
  assert.equal((await server.reply(5)).error.code, -32601, 'the message after a length too large');
  const twice = JSON.stringify(request(6, 'shutdown'));
  server.send(`Content-Length: ${twice.length}\r\nContent-Length: ${twice.length}\r\n\r\n${twice}`);
  server.send(frame(request(7, 'workspace/unknown')));
  assert.equal((await server.reply(6)).error.code, -32600, 'two Content-Length fields');
  assert.equal((await server.reply(7)).error.code, -32601, 'the message after them');
  server.send(Buffer.concat([frame(request(8, 'textDocument/hover')),
    frame({ jsonrpc: '2.0', method: '$/cancelRequest', params: { id: 8 } })]));
  assert.ok(await server.reply(8), 'a cancelled request is answered');
  server.send(frame(request(9, 'shutdown')));
  assert.equal((await server.reply(9)).result, null);
  server.send(frame({ jsonrpc: '2.0', method: 'exit' }));
  assert.deepEqual(await server.exited, { code: 0, signal: null });
});

test('a 10 MiB document is analysed and answered', async () => {
  const server = await startServer();
  const lines = ['VAR total = 0'];
  while (lines.length * 16 < 10 * 1024 * 1024) lines.push('total = total + 1');
  lines.push('PRINT total');
  const { uri, published } = await server.open(lines.join('\n') + '\n');
  assert.deepEqual(published.diagnostics, []);
  const hover = await server.connection.sendRequest(HoverRequest.type, {
    textDocument: { uri }, position: { line: lines.length - 1, character: 7 },
  });
  assert.match(hover.contents.value, new RegExp(`Value after line ${lines.length}: \`${lines.length - 2}\``));
  assert.equal((await server.stop()).code, 0);
});

test('blocks nested 200,000 deep are outlined without overflowing the stack', async () => {
  const server = await startServer();
  const depth = 200000;
  const { uri } = await server.open('START\n'.repeat(depth) + 'VAR x = 1\n' + 'FINISH\n'.repeat(depth));
  let symbols = await server.connection.sendRequest('textDocument/documentSymbol', { textDocument: { uri } });
  let levels = 0;
  while (symbols.length === 1 && symbols[0].children) { symbols = symbols[0].children; ++levels; }
  assert.equal(levels, 32, 'the outline stops nesting at 32 levels');
  assert.deepEqual(symbols.map((symbol) => symbol.name), ['x']);
  assert.equal((await server.stop()).code, 0);
});

test('1,000 changes in a burst leave the text right and every request answered', async () => {
  const server = await startServer();
  const { uri } = await server.open('VAR n = 0\n');
  const hovers = [];
  for (let change = 0; change < 1000; ++change) {
    server.connection.sendNotification('textDocument/didChange', {
      textDocument: { uri, version: change + 2 },
      contentChanges: [{ range: { start: { line: change + 1, character: 0 }, end: { line: change + 1, character: 0 } }, text: 'n ++\n' }],
    });
    if (change % 100 === 99) {
      hovers.push(server.connection.sendRequest(HoverRequest.type, {
        textDocument: { uri }, position: { line: change + 1, character: 0 },
      }));
    }
  }
  const answers = await Promise.all(hovers);
  answers.forEach((hover, index) => assert.match(hover.contents.value, new RegExp(`: \`${(index + 1) * 100}\``)));
  // Diagnostics may come for versions on the way; the last is of the last change.
  let last = await server.nextDiagnostics(uri);
  while (last.version !== 1001) last = await server.nextDiagnostics(uri);
  assert.deepEqual(last.diagnostics, []);
  assert.equal((await server.stop()).code, 0);
});

test('a client that vanishes ends the session without a crash', async () => {
  const cut = rawServer();
  cut.send(frame(request(1, 'initialize', { capabilities: {} })));
  await cut.reply(1);
  cut.send('Content-Length: 100\r\n\r\n{"jsonrpc"');
  cut.child.stdin.end();
  assert.deepEqual(await cut.exited, { code: 1, signal: null }, 'input closed mid-message');

  const deaf = rawServer();
  deaf.send(frame(request(1, 'initialize', { capabilities: {} })));
  await deaf.reply(1);
  deaf.child.stdout.destroy();
  for (let id = 2; id < 50; ++id) deaf.send(frame(request(id, 'workspace/unknown')));
  deaf.child.stdin.end();
  assert.deepEqual(await deaf.exited, { code: 1, signal: null }, 'output closed');
});
