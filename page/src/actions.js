// SPDX-License-Identifier: MIT
// What the page does: run the program, step through it, go to a line, load
// a program. Each action reads and changes the store; the views follow.
import { encode } from "./bytes.js";
import { summary } from "./results_view.js";

const number = (n) => n.toLocaleString("en");

export function createActions({ store, editor, engine }) {
    const setStatus = (text, data = {}) => store.set({ status: { text, data } });

    // What the status says of the last run: as it ended, or, once the
    // program has changed, that it was a run of the program before.
    function lastRunStatus() {
        const { ranStatus, reportStale } = store.get();
        if (!ranStatus) {
            return { text: "Ready.", data: { state: "ready" } };
        }
        return reportStale
            ? { text: `Last run, before the program changed: ${ranStatus.text}`, data: { ...ranStatus.data, state: "stale" } }
            : ranStatus;
    }

    function stopStepping() {
        const { stepping } = store.get();
        if (!stepping) {
            return false;
        }
        stepping.run.close();
        store.set({ stepping: null, status: lastRunStatus() });
        editor.markCurrent(0);
        return true;
    }

    /// Marks the program changed: an older run stops, and its output and
    /// status say they are the last run's until the next run.
    function programChanged() {
        stopStepping();
        const { generation, status, report } = store.get();
        store.set({ generation: generation + 1, reportStale: report !== null });
        if (status.data.state === "running") {
            setStatus("Stopped: the program changed.", { state: "ready" });
        } else if (status.data.state === "done") {
            store.set({ status: lastRunStatus() });
        }
    }

    /// A new program in the editor: nothing of the last run is about it.
    function programReplaced() {
        programChanged();
        store.set({ report: null, reportStale: false, ranStatus: null });
    }

    /// Runs the whole program; resolves to its report, or null when a
    /// change or another run overtook it.
    async function run() {
        const core = engine();
        if (!core) {
            return null;
        }
        stopStepping();
        const mine = store.get().generation + 1;
        store.set({ generation: mine });
        const lineCount = editor.lineCount;
        setStatus("Running…", { state: "running" });
        const started = performance.now();
        const report = await core.runAll(encode(editor.text), store.get().fileName, (running) => {
            if (store.get().generation !== mine) {
                return false;
            }
            setStatus(`Running… line ${number(running.line())} of ${number(lineCount)}`, { state: "running" });
            return true;
        });
        if (report === null || store.get().generation !== mine) {
            return null;
        }
        const took = performance.now() - started;
        const status = {
            text: `Ran ${number(report.lines)} lines in ${took.toFixed(0)} ms: ` +
                `exit status ${report.status} (${summary(report.diagnostics)}).`,
            data: { state: "done", exitStatus: String(report.status), lines: String(report.lines), ms: took.toFixed(1) },
        };
        store.set({ report, reportStale: false, ranStatus: status, status });
        return report;
    }

    /// Shows the state after line (0: before the first), clamped to the run.
    function stepTo(line) {
        const { stepping } = store.get();
        if (!stepping) {
            return;
        }
        const target = Math.max(0, Math.min(stepping.max, line));
        stepping.run.runTo(target);
        const where = target === 0 ? `before line 1 of ${number(stepping.max)}`
            : `after line ${number(target)} of ${number(stepping.max)}`;
        store.set({
            stepping: { ...stepping, line: target, state: stepping.run.state() },
            status: { text: `Stopped ${where}. Forward and Back step on; Done ends stepping.`,
                data: { ...store.get().ranStatus?.data, state: "stepping", line: String(target) } },
        });
        editor.markCurrent(target);
    }

    /// Opens the step view after line, running the program first when its
    /// report is out of date.
    async function startSteppingAt(line) {
        const core = engine();
        if (!core) {
            return;
        }
        if ((!store.get().report || store.get().reportStale) && !(await run())) {
            return;
        }
        const { report, fileName } = store.get();
        stopStepping();
        const stepRun = core.open(encode(editor.text), fileName);
        store.set({ stepping: { run: stepRun, line: 0, max: report.lines, state: stepRun.state() } });
        stepTo(line);
    }

    return {
        run,
        programChanged,
        programReplaced,
        stopStepping,
        stepTo,
        startStepping: () => startSteppingAt(1),
        startSteppingAt,
        /// Moves the step by delta lines; false when not stepping.
        stepBy(delta) {
            const { stepping } = store.get();
            if (!stepping) {
                return false;
            }
            stepTo(stepping.line + delta);
            return true;
        },
        /// Runs to line, as a click on its number asks; a click on the
        /// current line's number runs on to the end.
        async runToLine(line) {
            const { stepping } = store.get();
            if (!stepping) {
                await startSteppingAt(line);
            } else {
                stepTo(line === stepping.line ? stepping.max : line);
            }
        },
        setStatus,
    };
}
