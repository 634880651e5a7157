// SPDX-License-Identifier: MIT
// The page's keys, in one table: each works in the editor (ahead of the
// editor's own keys) and everywhere else on the page. A binding whose run
// returns false leaves the key to whoever comes next.
import { runScopeHandlers } from "@codemirror/view";

/// The bindings, in CodeMirror's key notation, for actions.
export function pageKeys(actions) {
    const page = "editor page";
    return [
        { key: "Mod-Enter", scope: page, run: () => (actions.run(), true) },
        { key: "Alt-s", scope: page, run: () => (actions.startStepping(), true) },
        { key: "Alt-ArrowRight", scope: page, run: () => actions.stepBy(1) },
        { key: "Alt-ArrowLeft", scope: page, run: () => actions.stepBy(-1) },
        { key: "Escape", scope: page, run: () => actions.stopStepping() },
        { key: "Mod-s", scope: page, run: () => (actions.saveFile(), true) },
        // "?" is text in the editor: help comes on it from elsewhere alone.
        { key: "?", scope: "page", run: () => (actions.showHelp(), true) },
    ];
}

/// Lets the page's keys work outside the editor too: keys typed in the
/// editor have met the bindings there already.
export function listenOutside(editorView) {
    document.addEventListener("keydown", (event) => {
        if (event.defaultPrevented || editorView.dom.contains(event.target)) {
            return;
        }
        if (runScopeHandlers(editorView, event, "page")) {
            event.preventDefault();
        }
    });
}
