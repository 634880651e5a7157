// SPDX-License-Identifier: MIT
// The status line, the output pane (exactly what script mode writes to
// standard output) and the problems, each a link to its word; the
// problems are also marked in the editor.
import { textOfByteString } from "./bytes.js";
import { shownResults } from "./state.js";

/// "1 error, 2 warnings"; notes, which help to read the diagnostic before
/// them, are neither.
export function summary(diagnostics) {
    const counted = (severity) => diagnostics.filter((diagnostic) => diagnostic.severity === severity).length;
    const count = (n, word) => `${n} ${word}${n === 1 ? "" : "s"}`;
    return `${count(counted("error"), "error")}, ${count(counted("warning"), "warning")}`;
}

export class ResultsView {
    constructor({ status, output, problems, fileName }, editor) {
        this.ui = { status, output, problems, fileName };
        this.editor = editor;
        this.shown = null;
    }

    /// Draws what state holds, touching only what changed.
    draw(state) {
        const { status, output, problems, fileName } = this.ui;
        if (status.textContent !== state.status.text || status.dataset.state !== state.status.data.state) {
            status.textContent = state.status.text;
            for (const key of Object.keys(status.dataset)) {
                delete status.dataset[key];
            }
            Object.assign(status.dataset, state.status.data);
        }
        fileName.textContent = state.fileName;
        const shown = shownResults(state);
        if (this.shown && shown.stdout === this.shown.stdout && shown.diagnostics === this.shown.diagnostics &&
            shown.failure === this.shown.failure) {
            return;
        }
        const sameProblems = this.shown && shown.failure === this.shown.failure &&
            shown.diagnostics.length === this.shown.diagnostics.length &&
            shown.diagnostics.every((diagnostic, index) => diagnostic === this.shown.diagnostics[index]);
        this.shown = shown;
        output.textContent = textOfByteString(shown.stdout);
        if (sameProblems) {
            return;
        }
        const listed = shown.diagnostics;
        problems.replaceChildren(...listed.map((diagnostic) => this.problemItem(diagnostic)),
            ...(shown.failure ? [this.failureItem(shown.failure)] : []));
        this.editor.markProblems(listed.map((diagnostic) =>
            ({ ...diagnostic, message: textOfByteString(diagnostic.message) })));
    }

    problemItem(diagnostic) {
        const item = document.createElement("li");
        item.className = `problem-item ${diagnostic.severity}`;
        const link = document.createElement("button");
        link.type = "button";
        link.className = "problem-link";
        link.textContent = textOfByteString(diagnostic.text).replace(/\n$/, "");
        link.addEventListener("click", () => this.editor.selectWord(diagnostic));
        item.append(link);
        return item;
    }

    /// The line that ended the run, last, as script mode writes it last.
    failureItem(failure) {
        const item = document.createElement("li");
        item.className = "problem-item error";
        const line = document.createElement("button");
        line.type = "button";
        line.className = "problem-link";
        line.textContent = textOfByteString(failure);
        item.append(line);
        return item;
    }
}
