// SPDX-License-Identifier: MIT
// The page: the editor, running, the output and problems, stepping, the
// examples, and keeping the program in the address and in local storage.
// Diagnostics name the program program.bl, as script mode would name a
// file of that name; the output pane holds exactly what script mode writes
// to standard output.
"use strict";

(() => {
    const shownName = "program.bl";
    const storageKey = "blocklang.program";
    const byId = (id) => document.getElementById(id);
    const ui = {
        run: byId("run"), step: byId("step"), examples: byId("examples"), openFile: byId("open-file"),
        share: byId("share"), status: byId("status"), output: byId("output"), problems: byId("problems"),
        panel: byId("step-panel"), back: byId("step-back"), forward: byId("step-forward"),
        slider: byId("step-slider"), position: byId("step-position"), stop: byId("step-stop"),
    };
    const editor = new Editor(byId("editor"), { onChange: programChanged });
    const view = new StepView.View(ui.panel);
    let engine = null;
    let report = null;       // the last whole run, while the program is unchanged
    let runCount = 0;        // a newer run, or an edit, ends an older one
    let stepping = null;     // {run, max, line}
    let saveTimer = 0;

    function setStatus(text, data = {}) {
        ui.status.textContent = text;
        for (const key of Object.keys(ui.status.dataset)) {
            delete ui.status.dataset[key];
        }
        Object.assign(ui.status.dataset, data);
    }

    function programChanged() {
        ++runCount;
        report = null;
        if (ui.status.dataset.state === "running") {
            setStatus("Stopped: the program changed.", { state: "ready" });
        }
        stopStepping();
        clearTimeout(saveTimer);
        saveTimer = setTimeout(save, 300);
    }

    function setProgram(bytes) {
        editor.text = Bytes.decode(bytes);
        ui.output.textContent = "";
        ui.problems.replaceChildren();
        if (engine) {
            setStatus("Ready.", { state: "ready" });
        }
    }

    async function save() {
        clearTimeout(saveTimer);
        const text = editor.text;
        try {
            localStorage.setItem(storageKey, text);
        } catch {
            // Storage full or switched off: the address still holds the program.
        }
        const fragment = await Share.fragmentOf(Bytes.encode(text));
        if (editor.text === text && location.hash !== fragment) {
            try {
                history.replaceState(null, "", fragment);
            } catch {
                // An address too long for the browser: local storage still holds the program.
            }
        }
    }

    function problemsOf(diagnostics) {
        return diagnostics.filter(({ text }) => text !== "");
    }

    // The characters of the diagnostic's word on its line of the editor.
    function wordRange({ line, column, word }) {
        const text = editor.lines[line - 1] || "";
        const start = Bytes.indexAtByte(text, column - 1);
        const end = Bytes.indexAtByte(text, column - 1 + word.length);
        return { line: line - 1, start, end };
    }

    // failure: the line that ended a run that could not go on (no memory, a
    // binary file), shown last as script mode writes it last.
    function failureItem(failure) {
        const item = document.createElement("li");
        item.className = "problem-item error";
        const line = document.createElement("button");
        line.type = "button";
        line.className = "problem-link";
        line.textContent = Bytes.textOfByteString(failure);
        item.append(line);
        return item;
    }

    function showProblems(diagnostics, failure) {
        const problems = problemsOf(diagnostics);
        ui.problems.replaceChildren(...problems.map((diagnostic) => {
            const item = document.createElement("li");
            item.className = `problem-item ${diagnostic.severity}`;
            const link = document.createElement("button");
            link.type = "button";
            link.className = "problem-link";
            link.textContent = Bytes.textOfByteString(diagnostic.text).replace(/\n$/, "");
            link.addEventListener("click", () => {
                const { line, start, end } = wordRange(diagnostic);
                editor.select(line, start, end);
            });
            item.append(link);
            return item;
        }), ...(failure ? [failureItem(failure)] : []));
        editor.markProblems(problems.map((diagnostic) =>
            ({ ...wordRange(diagnostic), severity: diagnostic.severity })));
    }

    function summary(diagnostics) {
        const problems = problemsOf(diagnostics);
        const errors = problems.filter(({ severity }) => severity === "error").length;
        const warnings = problems.length - errors;
        const count = (n, word) => `${n} ${word}${n === 1 ? "" : "s"}`;
        return `${count(errors, "error")}, ${count(warnings, "warning")}`;
    }

    async function runProgram() {
        if (!engine) {
            return null;
        }
        stopStepping();
        const mine = ++runCount;
        const bytes = Bytes.encode(editor.text);
        const lineCount = editor.lines.length;
        setStatus("Running…", { state: "running" });
        const started = performance.now();
        const done = await engine.runAll(bytes, shownName, (run) => {
            if (mine !== runCount) {
                return false;
            }
            setStatus(`Running… line ${run.line().toLocaleString("en")} of ${lineCount.toLocaleString("en")}`,
                { state: "running" });
            return true;
        });
        if (done === null || mine !== runCount) {
            return null;
        }
        const took = performance.now() - started;
        report = done;
        ui.output.textContent = report.stdout;
        showProblems(report.diagnostics, report.error);
        setStatus(`Ran ${report.lines.toLocaleString("en")} lines in ${took.toFixed(0)} ms: ` +
            `exit status ${report.status} (${summary(report.diagnostics)}).`,
            { state: "done", exitStatus: String(report.status), lines: String(report.lines), ms: took.toFixed(1) });
        return report;
    }

    async function startStepping() {
        if (!engine) {
            return;
        }
        if (!report && !(await runProgram())) {
            return;
        }
        const whole = report;
        stopStepping();
        report = whole;
        stepping = { run: engine.open(Bytes.encode(editor.text), shownName), max: whole.lines, line: 0 };
        view.forget();
        ui.slider.max = String(whole.lines);
        ui.panel.hidden = false;
        stepTo(Math.min(1, whole.lines));
        ui.forward.focus();
    }

    function stepTo(line) {
        if (!stepping) {
            return;
        }
        const target = Math.max(0, Math.min(stepping.max, line));
        stepping.run.runTo(target);
        const state = stepping.run.state();
        stepping.line = target;
        view.draw(state, editor.lines[target - 1] || "");
        editor.markCurrent(target - 1);
        ui.slider.value = String(target);
        ui.position.textContent = target === 0 ? `before line 1 of ${stepping.max}`
            : `after line ${target} of ${stepping.max}`;
        ui.panel.dataset.line = String(target);
        ui.output.textContent = report.stdout.slice(0, state.stdoutLength);
        showProblems(report.diagnostics.slice(0, state.diagnosticCount));
        ui.back.disabled = target === 0;
        ui.forward.disabled = target === stepping.max;
    }

    function stopStepping() {
        if (!stepping) {
            return;
        }
        stepping.run.close();
        stepping = null;
        ui.panel.hidden = true;
        editor.markCurrent(-1);
        if (report) {
            ui.output.textContent = report.stdout;
            showProblems(report.diagnostics);
        }
    }

    async function copyLink() {
        await save();
        try {
            await navigator.clipboard.writeText(location.href);
            setStatus("Link copied: it holds the program.");
        } catch {
            setStatus("The address bar now holds a link to the program.");
        }
    }

    function fillExamples() {
        for (const [index, { name }] of blocklangExamples.entries()) {
            const option = document.createElement("option");
            option.value = String(index);
            option.textContent = name;
            ui.examples.append(option);
        }
    }

    function exampleBytes(index) {
        const { hex } = blocklangExamples[index];
        return Uint8Array.from(hex.match(/../g) || [], (pair) => parseInt(pair, 16));
    }

    async function loadFromAddress() {
        const bytes = await Share.programOf(location.hash);
        if (bytes && Bytes.decode(bytes) !== editor.text) {
            setProgram(bytes);
        }
        return bytes !== null;
    }

    async function loadFirstProgram() {
        if (await loadFromAddress()) {
            return;
        }
        let stored = null;
        try {
            stored = localStorage.getItem(storageKey);
        } catch {
            // No storage: start from an example.
        }
        if (stored !== null) {
            editor.text = stored;
        } else if (blocklangExamples.length) {
            setProgram(exampleBytes(0));
        }
    }

    function onKey(event) {
        const plain = !event.shiftKey && !event.metaKey;
        if ((event.ctrlKey || event.metaKey) && event.key === "Enter") {
            event.preventDefault();
            runProgram();
        } else if (event.altKey && plain && !event.ctrlKey && event.code === "KeyS") {
            event.preventDefault();
            startStepping();
        } else if (stepping && event.altKey && plain && event.key === "ArrowRight") {
            event.preventDefault();
            stepTo(stepping.line + 1);
        } else if (stepping && event.altKey && plain && event.key === "ArrowLeft") {
            event.preventDefault();
            stepTo(stepping.line - 1);
        } else if (stepping && event.key === "Escape") {
            stopStepping();
        }
    }

    ui.run.addEventListener("click", runProgram);
    ui.step.addEventListener("click", startStepping);
    ui.back.addEventListener("click", () => stepTo(stepping.line - 1));
    ui.forward.addEventListener("click", () => stepTo(stepping.line + 1));
    ui.slider.addEventListener("input", () => stepTo(Number(ui.slider.value)));
    ui.stop.addEventListener("click", stopStepping);
    ui.share.addEventListener("click", copyLink);
    ui.examples.addEventListener("change", () => {
        if (ui.examples.value !== "") {
            setProgram(exampleBytes(Number(ui.examples.value)));
            ui.examples.value = "";
            editor.area.focus();
        }
    });
    ui.openFile.addEventListener("change", async () => {
        const [file] = ui.openFile.files;
        if (file) {
            setProgram(new Uint8Array(await file.arrayBuffer()));
            ui.openFile.value = "";
        }
    });
    document.addEventListener("keydown", onKey);
    window.addEventListener("hashchange", loadFromAddress);

    fillExamples();
    ui.run.disabled = true;
    ui.step.disabled = true;
    loadFirstProgram().then(() => Engine.load()).then((loaded) => {
        engine = loaded;
        ui.run.disabled = false;
        ui.step.disabled = false;
        setStatus("Ready.", { state: "ready" });
    }, (error) => setStatus(`The interpreter did not load: ${error}`, { state: "failed" }));
})();
