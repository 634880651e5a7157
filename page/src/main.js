// SPDX-License-Identifier: MIT
// The page put together: the store, the editor, the views that draw the
// store, the actions the buttons and keys call, and where the first
// program comes from. Diagnostics name the program as script mode would
// name a file: program.bl, or the name of the file opened, which the link
// and local storage keep with the program.
import "./csp_styles.js";

import examples from "blocklang-examples";

import { createActions } from "./actions.js";
import { decode, encode } from "./bytes.js";
import { download } from "./download.js";
import { Editor, documentOf } from "./editor.js";
import { Engine } from "./engine.js";
import { listenOutside, pageKeys } from "./keys.js";
import { clientExtensions, programUri, startLanguageServer } from "./language_client.js";
import { programInAddress, save, storedProgram } from "./persist.js";
import { ResultsView } from "./results_view.js";
import { fileNameOf } from "./share.js";
import { Splitter } from "./splitter.js";
import { createStore } from "./state.js";
import { StepView } from "./step_view.js";
import { HelpDialog } from "./help_dialog.js";

const byId = (id) => document.getElementById(id);
const ui = {
    run: byId("run"), step: byId("step"), examples: byId("examples"), openFile: byId("open-file"),
    share: byId("share"), save: byId("save"), helpOpen: byId("help-open"), output: byId("output"),
    panel: byId("step-panel"), back: byId("step-back"), forward: byId("step-forward"),
    slider: byId("step-slider"), position: byId("step-position"), stop: byId("step-stop"),
};

const store = createStore();
let engine = null;
let saveTimer = 0;
const actions = {};

// The server starts first, so that the editor opens its document with it.
const client = startLanguageServer();
const editor = new Editor(byId("editor"), {
    keys: pageKeys(actions),
    extensions: [client.plugin(programUri, "blocklang"), ...clientExtensions()],
    onChange: () => {
        actions.programChanged();
        clearTimeout(saveTimer);
        saveTimer = setTimeout(keep, 300);
    },
    onLineNumber: (line) => actions.runToLine(line),
    onMarks: (live) => store.set({ live }),
});
const keep = () => save(editor.text, store.get().fileName, () => editor.text);
const stepping = createActions({ store, editor, engine: () => engine });
const help = new HelpDialog(byId("help"), byId("help-close"));
Object.assign(actions, stepping, {
    run: runAndShow, startStepping, saveFile: () => download(encode(editor.text), store.get().fileName),
    showHelp: () => help.show(),
});
// The tests, and anyone at the console, reach the editor through its element.
byId("editor").blocklang = { editor, store, client };
new Splitter(byId("splitter"), byId("workspace"));

const results = new ResultsView({
    status: byId("status"), output: ui.output, outputNote: byId("output-note"), problems: byId("problems"),
    counts: byId("problem-counts"), fileName: byId("file-name"),
}, editor);
const stepView = new StepView(ui.panel);

function drawStepping({ stepping }, previous) {
    ui.panel.hidden = !stepping;
    if (!stepping) {
        return;
    }
    if (stepping.run !== previous?.run) {
        stepView.forget();
    }
    stepView.draw(stepping.run, stepping.state, editor.lineText(stepping.line));
    ui.slider.max = String(stepping.max);
    ui.slider.value = String(stepping.line);
    ui.position.textContent = stepping.line === 0 ? `before line 1 of ${stepping.max}`
        : `after line ${stepping.line} of ${stepping.max}`;
    ui.panel.dataset.line = String(stepping.line);
    ui.back.disabled = stepping.line === 0;
    ui.forward.disabled = stepping.line === stepping.max;
}

let drawnStepping = null;
store.subscribe((state) => {
    results.draw(state);
    if (state.stepping !== drawnStepping) {
        drawStepping(state, drawnStepping);
        drawnStepping = state.stepping;
    }
    ui.run.disabled = !state.engineReady;
    ui.step.disabled = !state.engineReady;
});

const nextTask = () => new Promise((resolve) => setTimeout(resolve, 0));

// Making the document and putting it in the editor are tasks of their own,
// so that a long program keeps each of them short.
async function setProgram(bytes, fileName = store.get().fileName) {
    const doc = documentOf(decode(bytes));
    await nextTask();
    setProgramDocument(doc, fileName);
}

function setProgramDocument(doc, fileName) {
    store.set({ fileName });
    editor.document = doc;
    actions.programReplaced();
    clearTimeout(saveTimer);
    saveTimer = setTimeout(keep, 300);
    if (engine) {
        actions.setStatus("Ready.", { state: "ready" });
    }
}

// Run, by button or key, brings the output into view, on a phone too.
async function runAndShow() {
    const report = await stepping.run();
    if (report) {
        ui.output.scrollIntoView({ block: "nearest" });
    }
    return report;
}

// Step, by button or key, brings the step view into view and puts the
// focus on Forward, the key to press next.
async function startStepping() {
    await stepping.startStepping();
    if (store.get().stepping) {
        ui.panel.scrollIntoView({ block: "start" });
        ui.forward.focus({ preventScroll: true });
    }
}

function exampleBytes(index) {
    return Uint8Array.from(examples[index].hex.match(/../g) || [], (pair) => parseInt(pair, 16));
}

function fillExamples() {
    for (const [index, { title }] of examples.entries()) {
        const option = document.createElement("option");
        option.value = String(index);
        option.textContent = title;
        ui.examples.append(option);
    }
}

async function loadFromAddress() {
    const linked = await programInAddress();
    if (linked === null) {
        return false;
    }
    const doc = documentOf(decode(linked.bytes));
    await nextTask();
    if (!doc.eq(editor.view.state.doc) || linked.name !== store.get().fileName) {
        setProgramDocument(doc, linked.name);
    }
    return true;
}

// The program of a link, run at once (running has no side effect), its
// step view open at its last line; else the last program; else the first
// example.
async function loadFirstProgram() {
    if (await loadFromAddress()) {
        return true;
    }
    const stored = storedProgram();
    if (stored !== null) {
        store.set({ fileName: stored.name });
        editor.text = stored.text;
    } else if (examples.length) {
        await setProgram(exampleBytes(0), examples[0].file);
    }
    return false;
}

ui.run.addEventListener("click", () => actions.run());
ui.save.addEventListener("click", () => actions.saveFile());
ui.helpOpen.addEventListener("click", () => actions.showHelp());
ui.step.addEventListener("click", startStepping);
ui.back.addEventListener("click", () => actions.stepBy(-1));
ui.forward.addEventListener("click", () => actions.stepBy(1));
ui.slider.addEventListener("input", () => actions.stepTo(Number(ui.slider.value)));
ui.stop.addEventListener("click", () => actions.stopStepping());
ui.share.addEventListener("click", async () => {
    clearTimeout(saveTimer);
    await keep();
    try {
        await navigator.clipboard.writeText(location.href);
        actions.setStatus("Link copied: it holds the program.", store.get().status.data);
    } catch {
        actions.setStatus("The address bar now holds a link to the program.", store.get().status.data);
    }
});
ui.examples.addEventListener("change", () => {
    if (ui.examples.value !== "") {
        const index = Number(ui.examples.value);
        ui.examples.value = "";
        setProgram(exampleBytes(index), examples[index].file).then(() => editor.focus());
    }
});
ui.openFile.addEventListener("change", async () => {
    const [file] = ui.openFile.files;
    if (file) {
        ui.openFile.value = "";
        await setProgram(new Uint8Array(await file.arrayBuffer()), fileNameOf(file.name));
    }
});
listenOutside(editor.view);
window.addEventListener("hashchange", async () => {
    if (await loadFromAddress()) {
        await actions.run();
    }
});

fillExamples();
store.set({});
loadFirstProgram().then(async (linked) => {
    engine = await Engine.load();
    store.set({ engineReady: true });
    if (linked) {
        const report = await actions.run();
        if (report) {
            await actions.startSteppingAt(report.lines);
        }
    } else {
        actions.setStatus("Ready.", { state: "ready" });
    }
}).catch((error) => {
    console.error(error.stack);
    actions.setStatus(`The interpreter did not load: ${error}`, { state: "failed" });
});
