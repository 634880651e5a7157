// SPDX-License-Identifier: MIT
// The page's state, in one place: the program's name, what the status line
// says, the last whole run's report, the problems the editor marks, and
// the step being shown. Views draw from it and actions change it; nothing
// else holds state of its own.

/// The state before anything has happened.
export function initialState() {
    return {
        fileName: "program.bl",
        engineReady: false,
        status: { text: "Loading the interpreter…", data: {} },
        // The report of the last whole run, and whether the program has
        // changed since (its output then still shows, as the last run's).
        report: null,
        reportStale: false,
        // What the status said when the last run ended, to say again when
        // stepping stops.
        ranStatus: null,
        // The problems marked in the editor, as the language server finds
        // them while the text changes: [{from, to, line, column, severity, message}].
        live: [],
        // {run, line, max, state} while stepping, else null.
        stepping: null,
        // Grows with each edit and each run, so that a run the program has
        // since outgrown can tell it should stop.
        generation: 0,
    };
}

/// A store of state: get() reads it, set(patch) changes some of its fields
/// and tells each subscriber (state, patch), subscribe(listener) adds one.
export function createStore(state = initialState()) {
    let current = state;
    const listeners = [];
    return {
        get: () => current,
        set(patch) {
            current = { ...current, ...patch };
            for (const listener of listeners) {
                listener(current, patch);
            }
        },
        subscribe(listener) {
            listeners.push(listener);
        },
    };
}

/// The output and problems to show: the whole run's, or while stepping
/// those written up to the step's line. After the last line the run has
/// also said what the end of the input made it say, and failure is the line
/// that ended a run that could not go on (no memory, a binary file), or "".
export function shownResults({ report, stepping }) {
    if (!report) {
        return { stdout: "", diagnostics: [], failure: "" };
    }
    if (!stepping || stepping.line === stepping.max) {
        return { stdout: report.stdout, diagnostics: report.diagnostics, failure: report.error ?? "" };
    }
    return {
        stdout: report.stdout.slice(0, stepping.state.stdoutLength),
        diagnostics: report.diagnostics.slice(0, stepping.state.diagnosticCount),
        failure: "",
    };
}
