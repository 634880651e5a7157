// SPDX-License-Identifier: MIT
// Completion that never takes a line break: the popup opens with nothing
// chosen, so Enter starts a new line unless an arrow key chose an option,
// and even then Enter starts a new line when the word typed already is
// that option (START, FINISH). Tab takes the chosen option, or the first.
import {
    acceptCompletion, autocompletion, closeCompletion, currentCompletions, moveCompletionSelection,
    selectedCompletion,
} from "@codemirror/autocomplete";
import { insertNewline } from "@codemirror/commands";
import { Prec } from "@codemirror/state";
import { keymap } from "@codemirror/view";

// The word the cursor stands at the end of.
function wordBefore(state) {
    const { head } = state.selection.main;
    const line = state.doc.lineAt(head);
    return /[^ \t]*$/.exec(line.text.slice(0, head - line.from))[0];
}

// Whether the popup shows options, even while a newer answer is on its way.
const popupOpen = (state) => currentCompletions(state).length > 0;

function enter(view) {
    if (!popupOpen(view.state)) {
        return false;
    }
    const chosen = selectedCompletion(view.state);
    if (chosen && chosen.label !== wordBefore(view.state)) {
        return acceptCompletion(view);
    }
    closeCompletion(view);
    return insertNewline(view);
}

function tab(view) {
    if (!popupOpen(view.state)) {
        return false;
    }
    if (!selectedCompletion(view.state)) {
        moveCompletionSelection(true)(view);
    }
    acceptCompletion(view);
    // The popup open, Tab stays in the editor even in the moment before
    // an option can be taken.
    return true;
}

/// The completion's settings and its Enter and Tab, ahead of its own keys.
export function completionKeys() {
    return [
        Prec.highest(keymap.of([{ key: "Enter", run: enter }, { key: "Tab", run: tab }])),
        autocompletion({ selectOnOpen: false }),
    ];
}
