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

// A field that takes text of its own (the search's, the rename's): its
// keys are text.
const isTextField = (target) => target.matches?.("input:not([type=range], [type=file], [type=button]), textarea");

/// Lets the page's keys work outside the editor's text too (on the
/// buttons, and on the editor's scroller after a click on a line's number):
/// keys typed in the text have met the bindings there already.
export function listenOutside(editorView) {
    document.addEventListener("keydown", (event) => {
        // A modal dialog's keys are its own: Escape closes it and no more.
        if (event.defaultPrevented || editorView.contentDOM.contains(event.target) || isTextField(event.target) ||
            event.target.closest?.("dialog[open]")) {
            return;
        }
        if (runScopeHandlers(editorView, event, "page")) {
            event.preventDefault();
        }
    });
}
