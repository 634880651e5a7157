// SPDX-License-Identifier: MIT
// Starts blocklang --dap under DebugClient, the protocol client of
// @vscode/debugadapter-testsupport, and runs script mode for the facts a
// session's stops are checked against.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { DebugClient } from '@vscode/debugadapter-testsupport';

export const blocklang = process.env.BLOCKLANG;
if (!blocklang) throw new Error('BLOCKLANG names the executable under test');

const clients = [];
const work = mkdtempSync(path.join(tmpdir(), 'blocklang-dap-'));

/** Writes text as a program file and gives its path. */
export function programFile(name, text) {
  const file = path.join(work, name);
  writeFileSync(file, text);
  return file;
}

/** A started client; every one is stopped after the tests. */
export async function startClient() {
  const client = new DebugClient(blocklang, '--dap', 'blocklang');
  client.defaultTimeout = 20000;
  // Every output event, in order, by category.
  client.written = { stdout: '', stderr: '', console: '' };
  client.on('output', (event) => { client.written[event.body.category] += event.body.output; });
  await client.start();
  clients.push(client);
  return client;
}

export async function stopClients() {
  for (const client of clients.splice(0)) await client.stop();
}

/** Launches program and waits until the run is configured and stopped (or, with breakpoints, where they say). */
export async function launchStopped(client, program, { breakpoints = [], stopOnEntry = true, reason = 'entry' } = {}) {
  const stopped = client.waitForEvent('stopped');
  await Promise.all([
    client.waitForEvent('initialized').then(async () => {
      if (breakpoints.length) {
        await client.setBreakpointsRequest({ source: { path: program }, breakpoints });
      }
      await client.configurationDoneRequest();
    }),
    client.launch({ program, stopOnEntry }),
  ]);
  const event = await stopped;
  if (reason) {
    if (event.body.reason !== reason) throw new Error(`stopped for ${event.body.reason}, not ${reason}`);
  }
  return event;
}

/** Sends a request that runs or steps, and gives the stopped event that follows. */
export async function stopAfter(client, request) {
  const stopped = client.waitForEvent('stopped');
  await request;
  return stopped;
}

/** The line of the top frame, and every frame as [name, line]. */
export async function frames(client) {
  const trace = await client.stackTraceRequest({ threadId: 1 });
  return trace.body.stackFrames.map((frame) => [frame.name, frame.line]);
}

export async function topLine(client) {
  return (await frames(client))[0][1];
}

/** Script mode's run of program: stdout, stderr and status. */
export function scriptRun(program) {
  const run = spawnSync(blocklang, [program], { encoding: 'latin1' });
  return { stdout: run.stdout, stderr: run.stderr, status: run.status };
}

/** The first count lines of a program's text, as a file of their own. */
export function cutProgram(text, count, extra = '') {
  const lines = text.split('\n').slice(0, count);
  return programFile(`cut-${count}-${Math.random().toString(36).slice(2)}.bl`,
    lines.join('\n') + (lines.length ? '\n' : '') + extra);
}

/** What script mode's interactive mode shows for a command after the first count lines. */
export function interactiveAfter(text, count, command) {
  const lines = text.split('\n').slice(0, count).join('\n');
  const run = (input) => spawnSync(blocklang, ['-i'], { input, encoding: 'latin1' }).stdout;
  const before = run(`${lines}\n`);
  return run(`${lines}\n${command}\n`).slice(before.length);
}

/** The value script mode prints for each name after the first count lines. */
export function scriptValues(text, count, names) {
  const file = cutProgram(text, count, names.map((name) => `PRINT ${name}\n`).join(''));
  const printed = scriptRun(file).stdout.split('\n');
  return printed.slice(printed.length - 1 - names.length, printed.length - 1);
}
