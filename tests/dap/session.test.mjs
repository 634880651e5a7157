// SPDX-License-Identifier: MIT
// Whole debug sessions through DebugClient, a protocol client that is not
// ours. At each stop the state is checked against script mode's run of the
// same program cut before the line shown, and the output events against
// script mode's output.
import { after, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import {
  frames, interactiveAfter, launchStopped, programFile, scriptRun, scriptValues, startClient,
  stopAfter, stopClients, topLine,
} from './adapter.mjs';

after(stopClients);

const walkText = readFileSync(fileURLToPath(new URL('programs/walk.bl', import.meta.url)), 'latin1');
const walk = () => programFile('walk.bl', walkText);

// The names each scope of the top frame shows, with their values.
async function scopeValues(client) {
  const trace = await client.stackTraceRequest({ threadId: 1 });
  const scopes = await client.scopesRequest({ frameId: trace.body.stackFrames[0].id });
  const names = await client.variablesRequest({ variablesReference: scopes.body.scopes[0].variablesReference });
  return names.body.variables;
}

// The values at the stop are what script mode prints for the same names
// after the lines before the one shown.
async function assertValuesAsScriptMode(client) {
  const line = await topLine(client);
  const variables = await scopeValues(client);
  const names = variables.map((variable) => variable.name);
  assert.deepEqual(variables.map((variable) => variable.value), scriptValues(walkText, line - 1, names),
    `values at line ${line}`);
  for (const variable of variables) assert.equal(variable.evaluateName, variable.name);
}

test('the adapter announces exactly what it does', async () => {
  const client = await startClient();
  const response = await client.initializeRequest({ adapterID: 'blocklang', linesStartAt1: true });
  assert.deepEqual(response.body, {
    supportsConfigurationDoneRequest: true,
    supportsConditionalBreakpoints: true,
    supportsLogPoints: true,
    supportsStepBack: true,
    supportsDataBreakpoints: true,
    supportsSetVariable: true,
    supportsRestartRequest: true,
    supportsTerminateRequest: true,
    supportsExceptionInfoRequest: true,
    supportsEvaluateForHovers: true,
    exceptionBreakpointFilters: [
      { filter: 'error', label: 'Errors', description: 'Stop at a line that reports an error', default: false },
      { filter: 'warning', label: 'Warnings', description: 'Stop at a line that reports a warning', default: false },
    ],
  });
});

test('a run to its end writes script mode\'s output, then exits with its status', async () => {
  const program = walk();
  const client = await startClient();
  const exited = client.waitForEvent('exited');
  const terminated = client.waitForEvent('terminated');
  await Promise.all([client.configurationSequence(), client.launch({ program })]);
  const script = scriptRun(program);
  assert.equal((await exited).body.exitCode, script.status);
  await terminated;
  assert.equal(client.written.stdout, script.stdout);
  assert.equal(client.written.stderr, script.stderr);
});

test('breakpoints move to the next statement line, or stay unverified past the last', async () => {
  const program = walk();
  const client = await startClient();
  await launchStopped(client, program);
  const response = await client.setBreakpointsRequest({
    source: { path: program },
    breakpoints: [{ line: 1 }, { line: 14 }, { line: 9 }, { line: 40 }],
  });
  assert.deepEqual(response.body.breakpoints.map((breakpoint) => [breakpoint.verified, breakpoint.line]),
    [[true, 2], [true, 15], [true, 9], [false, 40]]);
  const atNine = await stopAfter(client, client.continueRequest({ threadId: 1 }));
  assert.equal(atNine.body.reason, 'breakpoint');
  assert.deepEqual(atNine.body.hitBreakpointIds, [response.body.breakpoints[2].id]);
  // A frame per open block, innermost first; the outer ones at their START.
  assert.deepEqual(await frames(client), [['block 2', 9], ['block 1', 8], ['top level', 4]]);
  await assertValuesAsScriptMode(client);
  assert.equal(client.written.stdout, '20\n');
  const atFifteen = await stopAfter(client, client.continueRequest({ threadId: 1 }));
  assert.equal(atFifteen.body.reason, 'breakpoint');
  assert.equal(await topLine(client), 15);
});

test('a client that counts lines and columns from 0 gets its own numbers', async () => {
  const program = walk();
  const client = await startClient();
  await client.initializeRequest({ adapterID: 'blocklang', linesStartAt1: false, columnsStartAt1: false });
  const stopped = client.waitForEvent('stopped');
  await Promise.all([
    client.waitForEvent('initialized').then(() => client.configurationDoneRequest()),
    client.launchRequest({ program, stopOnEntry: true }),
  ]);
  await stopped;
  const response = await client.setBreakpointsRequest({
    source: { path: program },
    breakpoints: [{ line: 0 }, { line: 8 }, { line: 39 }],
  });
  assert.deepEqual(response.body.breakpoints.map((breakpoint) => [breakpoint.verified, breakpoint.line]),
    [[true, 1], [true, 8], [false, 39]]);
  await stopAfter(client, client.continueRequest({ threadId: 1 }));
  const trace = await client.stackTraceRequest({ threadId: 1 });
  assert.deepEqual(trace.body.stackFrames.map((frame) => [frame.line, frame.column]), [[8, 0], [7, 0], [3, 0]]);
});

test('next steps over a block, stepIn enters it, stepOut leaves it, stepBack and reverseContinue go back', async () => {
  const program = walk();
  const client = await startClient();
  await launchStopped(client, program);
  assert.equal(await topLine(client), 2);
  const lines = [];
  const step = async (request, reason = 'step') => {
    const event = await stopAfter(client, request({ threadId: 1 }));
    assert.equal(event.body.reason, reason);
    const line = await topLine(client);
    lines.push(line);
    await assertValuesAsScriptMode(client);
    return line;
  };
  await step(client.nextRequest.bind(client));
  await step(client.nextRequest.bind(client));
  await step(client.nextRequest.bind(client));
  await step(client.stepBackRequest.bind(client));
  await step(client.stepInRequest.bind(client));
  await step(client.stepInRequest.bind(client));
  await step(client.stepOutRequest.bind(client));
  await step(client.stepBackRequest.bind(client));
  await step(client.stepBackRequest.bind(client));
  await step(client.stepInRequest.bind(client));
  assert.deepEqual(lines, [3, 4, 15, 4, 5, 6, 15, 4, 3, 4]);
  // Lines run again write nothing again: the output is script mode's so far.
  assert.equal(client.written.stdout, '20\n21\n');
  await client.setBreakpointsRequest({ source: { path: program }, breakpoints: [{ line: 10 }, { line: 12 }] });
  await step(client.continueRequest.bind(client), 'breakpoint');
  await step(client.continueRequest.bind(client), 'breakpoint');
  await step(client.reverseContinueRequest.bind(client), 'breakpoint');
  await step(client.reverseContinueRequest.bind(client), 'entry');
  assert.deepEqual(lines.slice(-4), [10, 12, 10, 2]);
  await client.setBreakpointsRequest({ source: { path: program }, breakpoints: [] });
  const exited = client.waitForEvent('exited');
  await client.continueRequest({ threadId: 1 });
  assert.equal((await exited).body.exitCode, 1);
  assert.equal(client.written.stdout, scriptRun(program).stdout);
  assert.equal(client.written.stderr, scriptRun(program).stderr);
});

test('a condition stops only where it holds, a log point logs with {name} and does not stop', async () => {
  const program = walk();
  const client = await startClient();
  await launchStopped(client, program);
  await client.setBreakpointsRequest({
    source: { path: program },
    breakpoints: [
      { line: 6, condition: 'inner - 20' },
      { line: 7, logMessage: 'total is {total}, step {step}, {nothing} here' },
      { line: 10, condition: 'deep - 20' },
      { line: 12, condition: 'total = 5' },
    ],
  });
  const stop = await stopAfter(client, client.continueRequest({ threadId: 1 }));
  assert.equal(stop.body.reason, 'breakpoint');
  assert.equal(await topLine(client), 10);
  assert.equal(client.written.console, "total is 20, step 2, 'nothing' is undefined here\n");
  // A condition cannot change the state: "total = 5" is no expression, and
  // the values stay what script mode has.
  await stopAfter(client, client.continueRequest({ threadId: 1 }));
  assert.equal(await topLine(client), 12);
  await assertValuesAsScriptMode(client);
});

test('exception filters stop at errors and warnings, and exceptionInfo gives the diagnostic', async () => {
  const program = walk();
  const client = await startClient();
  await launchStopped(client, program);
  await client.setExceptionBreakpointsRequest({ filters: ['error', 'warning'] });
  const [errorLine, warningLine] = scriptRun(program).stderr.trimEnd().split('\n');
  const error = await stopAfter(client, client.continueRequest({ threadId: 1 }));
  assert.equal(error.body.reason, 'exception');
  assert.equal(await topLine(client), 16);
  const info = await client.exceptionInfoRequest({ threadId: 1 });
  assert.equal(info.body.exceptionId, 'error');
  assert.equal(info.body.description, errorLine);
  const warning = await stopAfter(client, client.continueRequest({ threadId: 1 }));
  assert.equal(warning.body.reason, 'exception');
  assert.equal(await topLine(client), 17);
  assert.equal((await client.exceptionInfoRequest({ threadId: 1 })).body.description, warningLine);
  // Back from the warning to the error, exactly.
  await stopAfter(client, client.reverseContinueRequest({ threadId: 1 }));
  assert.equal(await topLine(client), 16);
  assert.equal((await client.exceptionInfoRequest({ threadId: 1 })).body.exceptionId, 'error');
});

test('a data breakpoint stops right after each line that changes the value', async () => {
  const program = walk();
  const client = await startClient();
  await launchStopped(client, program);
  await stopAfter(client, client.nextRequest({ threadId: 1 }));
  const variables = await scopeValues(client);
  assert.deepEqual(variables.map((variable) => variable.name), ['total']);
  const info = await client.dataBreakpointInfoRequest({ variablesReference: 1, name: 'total' });
  assert.equal(info.body.dataId, 'total');
  assert.deepEqual(info.body.accessTypes, ['write']);
  const set = await client.setDataBreakpointsRequest({ breakpoints: [{ dataId: info.body.dataId }] });
  assert.equal(set.body.breakpoints[0].verified, true);
  const changes = [];
  for (let stop = 0; stop < 2; ++stop) {
    const event = await stopAfter(client, client.continueRequest({ threadId: 1 }));
    assert.equal(event.body.reason, 'data breakpoint');
    changes.push([await topLine(client), event.body.description]);
  }
  assert.deepEqual(changes, [[7, 'total: 0 -> 20'], [13, 'total: 20 -> 21']]);
  await stopAfter(client, client.stepBackRequest({ threadId: 1 }));
  assert.equal(await topLine(client), 12, 'a step back lands before the line that changed it');
});

test('the Table scope shows the buckets as .table does, with byte sums; values are set and evaluated', async () => {
  const program = walk();
  const client = await startClient();
  await launchStopped(client, program, { breakpoints: [{ line: 10 }], stopOnEntry: false, reason: 'breakpoint' });
  const trace = await client.stackTraceRequest({ threadId: 1 });
  const scopes = (await client.scopesRequest({ frameId: trace.body.stackFrames[0].id })).body.scopes;
  assert.deepEqual(scopes.map((scope) => scope.name), ['Names of block 2', 'Table']);
  const buckets = (await client.variablesRequest({ variablesReference: scopes[1].variablesReference })).body.variables;
  assert.equal(buckets.length, 10);
  const shown = [];
  for (const bucket of buckets) {
    let line = `${bucket.name}:`;
    if (bucket.variablesReference !== 0) {
      const names = (await client.variablesRequest({ variablesReference: bucket.variablesReference })).body.variables;
      line += names.map((name) => ` ${name.name} = ${name.value} (hash ${/byte sum (-?\d+)/.exec(name.type)[1]})`).join(' ');
      for (const name of names) assert.match(name.type, new RegExp(`, ${bucket.name}$`));
    }
    shown.push(line.replace(/\) /g, ')  '));
  }
  assert.equal(shown.join('\n') + '\n', interactiveAfter(walkText, 9, '.table'));
  const repl = await client.evaluateRequest({ expression: '.table', context: 'repl' });
  assert.equal(repl.body.result + '\n', interactiveAfter(walkText, 9, '.table'));
  const scopesText = await client.evaluateRequest({ expression: '.scopes', context: 'repl' });
  assert.equal(scopesText.body.result + '\n', interactiveAfter(walkText, 9, '.scopes'));

  const watch = await client.evaluateRequest({ expression: 'deep * 2 + total', context: 'watch' });
  assert.equal(watch.body.result, '62');
  const hover = await client.evaluateRequest({ expression: 'inner', context: 'hover' });
  assert.equal(hover.body.result, '20');
  await assert.rejects(client.evaluateRequest({ expression: 'nothing', context: 'hover' }), /'nothing' is undefined/);
  const set = await client.setVariableRequest({ variablesReference: scopes[0].variablesReference, name: 'deep', value: 'inner * 5' });
  assert.equal(set.body.value, '100');
  const typed = await client.evaluateRequest({ expression: 'PRINT deep + 1', context: 'repl' });
  assert.equal(typed.body.result, '101');
  const undefinedName = await client.evaluateRequest({ expression: 'PRINT nothing', context: 'repl' });
  assert.match(undefinedName.body.result, /^10:7: error: 'nothing' is undefined\n +10 \| PRINT nothing\n/);
  await assert.rejects(client.evaluateRequest({ expression: 'START', context: 'repl' }), /cannot open or close a block/);
  // The value set stays in the run, also through a step back and forward.
  await stopAfter(client, client.nextRequest({ threadId: 1 }));
  await stopAfter(client, client.stepBackRequest({ threadId: 1 }));
  assert.equal((await client.evaluateRequest({ expression: 'deep', context: 'watch' })).body.result, '100');
  const exited = client.waitForEvent('exited');
  await client.continueRequest({ threadId: 1 });
  await exited;
  assert.equal(client.written.stdout, '20\n100\n21\n2\n', 'PRINT deep wrote the value set');
});

test('restart runs again from the first line; noDebug runs past every breakpoint', async () => {
  const program = walk();
  const client = await startClient();
  await launchStopped(client, program, { breakpoints: [{ line: 12 }], stopOnEntry: false, reason: 'breakpoint' });
  const again = client.waitForEvent('stopped');
  await client.restartRequest({ arguments: { program, stopOnEntry: false } });
  await again;
  assert.equal(await topLine(client), 12);
  assert.equal(client.written.stdout, '20\n21\n20\n21\n', 'the restarted run writes its output again');
  // A restart after an edit runs the edited program, its breakpoint placed
  // again on the line asked for.
  writeFileSync(program, 'COM one line more\n' + walkText);
  const moved = client.waitForEvent('breakpoint');
  const edited = client.waitForEvent('stopped');
  await client.restartRequest({ arguments: { program, stopOnEntry: false } });
  assert.equal((await moved).body.breakpoint.line, 12);
  await edited;
  assert.equal(await topLine(client), 12);
  assert.equal((await client.evaluateRequest({ expression: 'total', context: 'watch' })).body.result, '20',
    'line 12 of the edited program comes before the increment');

  const plain = await startClient();
  const exited = plain.waitForEvent('exited');
  await Promise.all([
    plain.waitForEvent('initialized').then(async () => {
      await plain.setBreakpointsRequest({ source: { path: program }, breakpoints: [{ line: 5 }] });
      await plain.configurationDoneRequest();
    }),
    plain.launch({ program, noDebug: true, stopOnEntry: true }),
  ]);
  assert.equal((await exited).body.exitCode, 1);
  assert.equal(plain.written.stdout, scriptRun(program).stdout);
});

test('pause stops a long run where it is, and the values there are exact', async () => {
  const lines = ['VAR n = 0'];
  for (let line = 0; line < 3000000; ++line) lines.push('n ++');
  const program = programFile('long.bl', lines.join('\n') + '\n');
  const client = await startClient();
  await launchStopped(client, program);
  await client.continueRequest({ threadId: 1 });
  const paused = client.waitForEvent('stopped');
  await client.pauseRequest({ threadId: 1 });
  assert.equal((await paused).body.reason, 'pause');
  const line = await topLine(client);
  assert.ok(line > 2 && line <= lines.length, `paused at ${line}`);
  const value = await client.evaluateRequest({ expression: 'n', context: 'watch' });
  assert.equal(Number(value.body.result), line - 2);
  await client.terminateRequest();
});
