// SPDX-License-Identifier: MIT
// The blocklang extension's one piece of code: a task, "blocklang: check",
// that runs `blocklang --check` on the file in the active editor. Its
// problem matcher "$blocklang" (package.json) turns each diagnostic into an
// entry of the Problems panel that jumps to the line and column.
'use strict';

const vscode = require('vscode');

function checkTask(file) {
  const definition = { type: 'blocklang', file };
  const execution = new vscode.ProcessExecution('blocklang', ['--check', file]);
  const task = new vscode.Task(definition, vscode.TaskScope.Workspace, 'check', 'blocklang',
                               execution, ['$blocklang']);
  task.group = vscode.TaskGroup.Build;
  return task;
}

function activate(context) {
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

function deactivate() {}

module.exports = { activate, deactivate };
