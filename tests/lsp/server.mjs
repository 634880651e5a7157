// SPDX-License-Identifier: MIT
// Starts `blocklang --lsp` (the path in BLOCKLANG) behind a protocol client
// that is not ours, vscode-languageserver-protocol, and opens documents.
import { spawn } from 'node:child_process';
import {
  createProtocolConnection, StreamMessageReader, StreamMessageWriter,
  InitializeRequest, InitializedNotification, DidOpenTextDocumentNotification,
  PublishDiagnosticsNotification, ShutdownRequest, ExitNotification,
} from 'vscode-languageserver-protocol/node.js';

export const blocklang = process.env.BLOCKLANG;

// Every server started, so that a failed test does not leave one running.
const started = new Set();
export function killAll() {
  for (const child of started) child.kill('SIGKILL');
}

/** Spawns `blocklang --lsp` on pipes. */
export function spawnServer() {
  const child = spawn(blocklang, ['--lsp'], { stdio: ['pipe', 'pipe', 'inherit'] });
  started.add(child);
  child.on('exit', () => started.delete(child));
  return child;
}

/** What a client of every feature announces, as VS Code does. */
export const fullCapabilities = Object.freeze({
  workspace: { applyEdit: true, workspaceEdit: { documentChanges: true } },
  textDocument: {
    hover: { contentFormat: ['markdown', 'plaintext'] },
    completion: { completionItem: { snippetSupport: true, documentationFormat: ['markdown', 'plaintext'] } },
    documentSymbol: { hierarchicalDocumentSymbolSupport: true },
    codeAction: { codeActionLiteralSupport: { codeActionKind: { valueSet: ['quickfix'] } } },
    publishDiagnostics: { relatedInformation: true, tagSupport: { valueSet: [1, 2] }, versionSupport: true },
    semanticTokens: {
      requests: { full: true }, tokenTypes: [], tokenModifiers: [], formats: ['relative'],
    },
    inlayHint: {},
  },
});

/**
 * Starts a server and initializes it with capabilities (by default every
 * feature's), offering encodings, if given, as position encodings.
 */
export async function startServer({ encodings, capabilities: offered = fullCapabilities } = {}) {
  const child = spawnServer();
  const exited = new Promise((resolve) => child.on('exit', (code, signal) => resolve({ code, signal })));
  const connection = createProtocolConnection(
    new StreamMessageReader(child.stdout), new StreamMessageWriter(child.stdin));
  const diagnostics = new Map();
  const waiting = [];
  connection.onNotification(PublishDiagnosticsNotification.type, (params) => {
    diagnostics.set(params.uri, params);
    for (const wait of waiting.splice(0)) wait();
  });
  connection.listen();
  const capabilities = encodings ? { ...offered, general: { positionEncodings: encodings } } : offered;
  const initialized = await connection.sendRequest(InitializeRequest.type, {
    processId: process.pid, rootUri: null, capabilities,
  });
  await connection.sendNotification(InitializedNotification.type, {});
  let opened = 0;
  return {
    child, connection, exited, initialized, diagnostics,
    /** Opens text as a new document; resolves with its uri and its first diagnostics. */
    async open(text) {
      const uri = `file:///test/${++opened}.bl`;
      const published = this.nextDiagnostics(uri);
      await connection.sendNotification(DidOpenTextDocumentNotification.type, {
        textDocument: { uri, languageId: 'blocklang', version: 1, text },
      });
      return { uri, published: await published };
    },
    /** Resolves with the next diagnostics published for uri. */
    nextDiagnostics(uri) {
      return new Promise((resolve) => {
        const check = () => {
          const params = diagnostics.get(uri);
          if (params) { diagnostics.delete(uri); resolve(params); } else waiting.push(check);
        };
        check();
      });
    },
    async stop() {
      await connection.sendRequest(ShutdownRequest.type);
      await connection.sendNotification(ExitNotification.type);
      const result = await exited;
      connection.dispose();
      return result;
    },
  };
}
