// SPDX-License-Identifier: MIT
// The one list of problems: those the editor marks, which the language
// server finds as the text changes, and those of the last run on this
// text. A run's problem at the place of one marked, with the same
// severity, is that problem and adds only the line the run wrote for it;
// one the server has not found is listed as the run's own, but for a note
// the server sent with the diagnostic of its line. Notes count apart from
// warnings.

/// The severity a list counts: "error", "warning" or "note".
export function severityOf(severity) {
    return severity === "error" || severity === "warning" ? severity : "note";
}

const plural = (n, word) => `${n} ${word}${n === 1 ? "" : "s"}`;

/// "1 error, 2 warnings, 1 note", leaving out the severities none has,
/// or "no problems".
export function countText(items) {
    const counts = { error: 0, warning: 0, note: 0 };
    for (const { severity } of items) {
        ++counts[severityOf(severity)];
    }
    const parts = Object.entries(counts).filter(([, n]) => n > 0).map(([word, n]) => plural(n, word));
    return parts.length > 0 ? parts.join(", ") : "no problems";
}

/// The problems to list, in the order of the text: each {severity, line,
/// column (1-based, in characters), message, from, to, runText,
/// runIndex}. live are the editor's marks; ran the run's diagnostics
/// (those with a text), with at(diagnostic) giving its {from, to, column}
/// in the editor; failure the line that ended a run that could not go on.
export function mergedProblems(live, ran, at, failure = "") {
    const items = live.map((mark) => ({ ...mark, severity: severityOf(mark.severity), runText: null, runIndex: -1 }));
    const byPlace = new Map(items.map((item) => [`${item.from}:${severityOf(item.severity)}`, item]));
    for (const [runIndex, diagnostic] of ran.entries()) {
        const { from, to, column } = at(diagnostic);
        const same = byPlace.get(`${from}:${severityOf(diagnostic.severity)}`);
        if (same && same.runText === null) {
            same.runText = diagnostic.text;
            same.runIndex = runIndex;
            continue;
        }
        // The server sends a note with the diagnostic it helps to read, on
        // the same line: the run's note is that one, not the run's own.
        const noteOfMarked = severityOf(diagnostic.severity) === "note" &&
            live.some((mark) => mark.line === diagnostic.line);
        items.push({
            severity: severityOf(diagnostic.severity), line: diagnostic.line, column,
            message: diagnostic.message, from, to, runText: diagnostic.text, runIndex, ranOnly: !noteOfMarked,
        });
    }
    items.sort((a, b) => a.from - b.from || a.line - b.line);
    if (failure) {
        items.push({
            severity: "error", line: 0, column: 0, message: failure, from: -1, to: -1,
            runText: failure, runIndex: ran.length, ranOnly: true,
        });
    }
    return items;
}
