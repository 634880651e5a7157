// SPDX-License-Identifier: MIT
// A client that breaks the rules or goes away: the adapter must answer
// what it can name, report the rest on the console, never hang, and write
// nothing on standard output but framed messages.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { blocklang, programFile } from './adapter.mjs';

const frame = (body) => {
  const bytes = Buffer.from(typeof body === 'string' ? body : JSON.stringify(body));
  return Buffer.concat([Buffer.from(`Content-Length: ${bytes.length}\r\n\r\n`), bytes]);
};
const request = (seq, command, args = {}) => ({ seq, type: 'request', command, arguments: args });

// The adapter on raw pipes. Its standard output is cut into framed
// messages strictly: any byte outside a frame fails the test.
function rawAdapter() {
  const child = spawn(blocklang, ['--dap']);
  child.stdin.on('error', () => {});
  const messages = [];
  const waiters = [];
  let pending = Buffer.alloc(0);
  child.stdout.on('data', (chunk) => {
    pending = Buffer.concat([pending, chunk]);
    for (;;) {
      const end = pending.indexOf('\r\n\r\n');
      if (end < 0) break;
      const header = pending.subarray(0, end).toString('latin1');
      assert.match(header, /^Content-Length: \d+$/, 'a header and nothing else');
      const length = Number(header.slice('Content-Length: '.length));
      if (pending.length < end + 4 + length) break;
      messages.push(JSON.parse(pending.subarray(end + 4, end + 4 + length).toString()));
      pending = pending.subarray(end + 4 + length);
    }
    for (const wait of waiters.splice(0)) wait();
  });
  const exited = new Promise((resolve) => child.on('exit', (code, signal) => resolve({ code, signal, rest: pending })));
  const when = (found) => new Promise((resolve) => {
    const check = () => { const message = messages.find(found); if (message) resolve(message); else waiters.push(check); };
    check();
  });
  return {
    child, messages, exited,
    send: (bytes) => child.stdin.write(bytes),
    reply: (seq) => when((message) => message.type === 'response' && message.request_seq === seq),
    event: (name) => when((message) => message.type === 'event' && message.event === name),
  };
}

test('bad headers, invalid JSON and unknown commands are reported and the session goes on', async () => {
  const adapter = rawAdapter();
  adapter.send(frame(request(1, 'initialize', { adapterID: 'blocklang' })));
  assert.equal((await adapter.reply(1)).success, true);
  adapter.send('Content-Length: nine\r\n\r\n{}');
  adapter.send(frame('{"seq": 2, "type": "request", "command":'));
  adapter.send(frame({ seq: 3, type: 'event', event: 'nothing' }));
  adapter.send(frame(request(4, 'frobnicate')));
  const unknown = await adapter.reply(4);
  assert.equal(unknown.success, false);
  assert.match(unknown.message, /unrecognized request 'frobnicate'/);
  adapter.send(frame(request(5, 'stackTrace', { threadId: 1 })));
  assert.match((await adapter.reply(5)).message, /no program is launched/);
  adapter.send(frame(request(6, 'launch', { program: '/no/such/file.bl' })));
  const missing = await adapter.reply(6);
  assert.equal(missing.success, false);
  assert.match(missing.message, /cannot open '\/no\/such\/file.bl': No such file or directory/);
  adapter.send(frame({ seq: 9, type: 'request', command: 'setBreakpoints', arguments: 5 }));
  assert.equal((await adapter.reply(9)).success, false, 'arguments that are no object fail the request');
  adapter.send(frame({ seq: 'ten', type: 'request', command: 'threads' }));
  adapter.send(frame(request(7, 'threads')));
  assert.equal((await adapter.reply(7)).success, true);
  const notes = adapter.messages.filter((message) => message.event === 'output').map((message) => message.body);
  assert.ok(notes.every((note) => note.category === 'console'), 'reports go to the console, never to stdout');
  const reported = notes.map((note) => note.output).join('');
  for (const problem of [/Content-Length/, /not JSON/, /not a request/]) assert.match(reported, problem);
  adapter.send(frame(request(8, 'disconnect')));
  await adapter.reply(8);
  const end = await adapter.exited;
  assert.deepEqual([end.code, end.signal, end.rest.length], [0, null, 0]);
});

test('a client that goes away in the middle of a long run ends the adapter', async () => {
  const program = programFile('endless.bl', 'VAR n = 0\n' + 'n ++\n'.repeat(4000000));
  const adapter = rawAdapter();
  adapter.send(frame(request(1, 'initialize', { adapterID: 'blocklang' })));
  adapter.send(frame(request(2, 'launch', { program })));
  adapter.send(frame(request(3, 'configurationDone')));
  await adapter.reply(3);
  adapter.child.stdin.end();
  const end = await adapter.exited;
  assert.equal(end.signal, null);
  assert.equal(end.code, 0);
});

test('a client that stops reading while output flows does not hang the adapter', async () => {
  const program = programFile('chatty.bl', 'VAR n = 0\n' + 'PRINT n\n'.repeat(2000000));
  const adapter = rawAdapter();
  adapter.send(frame(request(1, 'initialize', { adapterID: 'blocklang' })));
  adapter.send(frame(request(2, 'launch', { program })));
  adapter.send(frame(request(3, 'configurationDone')));
  await adapter.reply(3);
  adapter.child.stdout.destroy();
  adapter.child.stdin.end();
  const end = await adapter.exited;
  assert.notEqual(end.code, null, 'it ended by itself');
});
