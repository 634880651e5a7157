// SPDX-License-Identifier: MIT
// The blocklang extension: a language client that starts `blocklang --lsp`
// for .bl files (diagnostics, hover, definition, rename, formatting and the
// rest come from the server), and a task, "blocklang: check", that runs
// `blocklang --check` on the file in the active editor. Its problem matcher
// "$blocklang" (package.json) turns each diagnostic into an entry of the
// Problems panel that jumps to the line and column. The debugger of type
// "blocklang" runs `blocklang --dap`. The setting blocklang.executable
// names the interpreter for all three.
'use strict';

const vscode = require('vscode');

let client;

// The client library comes from the folder's node_modules, which
// `npm ci --omit=dev` fills from the lock file; without it the check task
// still works.
function languageClientClass() {
  try {
    return require('vscode-languageclient/node').LanguageClient;
  } catch (error) {
    vscode.window.showWarningMessage('blocklang: no language server, as vscode-languageclient ' +
                                     'is missing; run "npm ci --omit=dev" in ' + __dirname);
    return undefined;
  }
}

function executable() {
  return vscode.workspace.getConfiguration('blocklang').get('executable', 'blocklang');
}

function checkTask(file) {
  const definition = { type: 'blocklang', file };
  const execution = new vscode.ProcessExecution(executable(), ['--check', file]);
  const task = new vscode.Task(definition, vscode.TaskScope.Workspace, 'check', 'blocklang',
                               execution, ['$blocklang']);
  task.group = vscode.TaskGroup.Build;
  return task;
}

function registerCheckTask(context) {
  const provider = {
    provideTasks() {
      const editor = vscode.window.activeTextEditor;
      if (!editor || editor.document.languageId !== 'blocklang') {
        return [];
      }
      return [checkTask(editor.document.uri.fsPath)];
    },
    resolveTask(task) {
      const file = task.definition.file;
      return file ? checkTask(file) : undefined;
    },
  };
  context.subscriptions.push(vscode.tasks.registerTaskProvider('blocklang', provider));
}

// The debugger: `blocklang --dap` on its standard input and output, the
// interpreter the setting names.
function registerDebugAdapter(context) {
  const factory = {
    createDebugAdapterDescriptor() {
      return new vscode.DebugAdapterExecutable(executable(), ['--dap']);
    },
  };
  context.subscriptions.push(vscode.debug.registerDebugAdapterDescriptorFactory('blocklang', factory));
}

// The server speaks on its standard input and output; one serves every
// blocklang document of the window, saved or not.
function startLanguageClient() {
  const LanguageClient = languageClientClass();
  if (!LanguageClient) {
    return undefined;
  }
  const server = { command: executable(), args: ['--lsp'] };
  const documents = {
    documentSelector: [
      { scheme: 'file', language: 'blocklang' },
      { scheme: 'untitled', language: 'blocklang' },
    ],
  };
  client = new LanguageClient('blocklang', 'blocklang language server', server, documents);
  return client.start();
}

function activate(context) {
  registerCheckTask(context);
  registerDebugAdapter(context);
  return startLanguageClient();
}

function deactivate() {
  return client ? client.stop() : undefined;
}

module.exports = { activate, deactivate };
