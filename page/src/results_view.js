// SPDX-License-Identifier: MIT
// The status line, the output pane (exactly what script mode writes to
// standard output) and the problems: the editor's marks and the last run's
// own, each a link to its word. Once the program has changed, the output
// stays, said to be the last run's, until the next run.
import { textOfByteString } from "./bytes.js";
import { countText, mergedProblems } from "./problems.js";
import { shownResults } from "./state.js";

/// "1 error, 2 warnings, 1 note" of a run's diagnostics.
export function summary(diagnostics) {
    return countText(diagnostics);
}

function element(tag, className, text) {
    const made = document.createElement(tag);
    made.className = className;
    made.textContent = text;
    return made;
}

export class ResultsView {
    constructor({ status, output, outputNote, problems, counts, fileName }, editor) {
        this.ui = { status, output, outputNote, problems, counts, fileName };
        this.editor = editor;
        this.shown = null;
        this.listed = null;
    }

    /// Draws what state holds, touching only what changed.
    draw(state) {
        const { status, output, outputNote, fileName } = this.ui;
        if (status.textContent !== state.status.text || status.dataset.state !== state.status.data.state) {
            status.textContent = state.status.text;
            for (const key of Object.keys(status.dataset)) {
                delete status.dataset[key];
            }
            Object.assign(status.dataset, state.status.data);
        }
        fileName.textContent = state.fileName;
        outputNote.hidden = !state.reportStale;
        output.classList.toggle("stale", state.reportStale);
        const shown = shownResults(state);
        if (!this.shown || shown.stdout !== this.shown.stdout) {
            output.textContent = textOfByteString(shown.stdout);
        }
        const fromRun = state.reportStale ? { diagnostics: [], failure: "" } : shown;
        const same = this.listed && this.listed.live === state.live && this.listed.failure === fromRun.failure &&
            this.listed.diagnostics.length === fromRun.diagnostics.length &&
            fromRun.diagnostics.every((diagnostic, index) => diagnostic === this.listed.diagnostics[index]);
        this.shown = shown;
        if (!same) {
            this.listed = { live: state.live, diagnostics: fromRun.diagnostics, failure: fromRun.failure };
            this.drawProblems(state.live, fromRun.diagnostics, fromRun.failure);
        }
    }

    drawProblems(live, ran, failure) {
        const editor = this.editor;
        const readable = ran.map((diagnostic) => ({
            ...diagnostic, message: textOfByteString(diagnostic.message),
            text: textOfByteString(diagnostic.text).replace(/\n$/, ""),
        }));
        const items = mergedProblems(live, readable, (diagnostic) => editor.place(diagnostic),
            failure ? textOfByteString(failure).replace(/\n$/, "") : "");
        this.ui.problems.replaceChildren(...items.map((item) => this.problemItem(item)));
        // An empty list says "none" itself.
        this.ui.counts.textContent = items.length > 0 ? countText(items) : "";
    }

    problemItem(problem) {
        const item = document.createElement("li");
        item.className = `problem-item ${problem.severity}`;
        const link = document.createElement("button");
        link.type = "button";
        link.className = "problem-link";
        const place = problem.line > 0 ? `${problem.line}:${problem.column}` : "end";
        link.append(element("span", "problem-severity", problem.severity), " ",
            element("span", "problem-place", place), " ", element("span", "problem-message", problem.message));
        if (problem.ranOnly) {
            link.append(" ", element("span", "problem-source", "from the run"));
        }
        if (problem.runText !== null) {
            link.dataset.runText = problem.runText;
            link.dataset.runIndex = String(problem.runIndex);
        }
        if (problem.from >= 0) {
            link.addEventListener("click", () => this.editor.selectRange(problem.from, problem.to));
        }
        item.append(link);
        return item;
    }
}
