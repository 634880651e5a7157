// SPDX-License-Identifier: MIT
// The program editor: CodeMirror with the language's highlighting, line
// numbers that run the program to their line when clicked, the current
// step's line marked, and the problems of the last run under their words
// and in the gutter. CodeMirror draws only the lines in view, so a program
// of 100,000 lines scrolls as a short one.
import { history, historyKeymap, defaultKeymap, insertNewline } from "@codemirror/commands";
import { indentUnit } from "@codemirror/language";
import { forEachDiagnostic, lintGutter, lintKeymap, setDiagnosticsEffect } from "@codemirror/lint";
import { search, searchKeymap } from "@codemirror/search";
import { EditorSelection, EditorState, Prec, RangeSet, StateEffect, StateField, Text } from "@codemirror/state";
import {
    Decoration, EditorView, GutterMarker, drawSelection, gutterLineClass, highlightSpecialChars, keymap,
    lineNumbers,
} from "@codemirror/view";

import { byteMarks } from "./byte_marks.js";
import { indexAtByte } from "./bytes.js";
import { fixMenu, openFixMenu } from "./fix_menu.js";
import { blocklangLanguage } from "./language.js";

const setCurrent = StateEffect.define();

// The line number (1-based) of the current step, or 0 for none.
const currentLine = StateField.define({
    create: () => 0,
    update(line, transaction) {
        for (const effect of transaction.effects) {
            if (effect.is(setCurrent)) {
                return effect.value;
            }
        }
        return transaction.docChanged ? 0 : line;
    },
    provide: (field) => [
        EditorView.decorations.from(field, (line) => ({ state: { doc } }) => line === 0 || line > doc.lines
            ? Decoration.none
            : Decoration.set(Decoration.line({ class: "cm-current-step" }).range(doc.line(line).from))),
    ],
});

const currentMarker = new (class extends GutterMarker {
    elementClass = "current";
})();

const currentNumber = gutterLineClass.compute([currentLine], (state) => {
    const line = state.field(currentLine);
    return line === 0 || line > state.doc.lines ? RangeSet.empty
        : RangeSet.of([currentMarker.range(state.doc.line(line).from)]);
});

/// The editor's document for text. The text has no carriage return (the
/// bytes' mapping gives it a picture), so splitting at line feeds alone is
/// CodeMirror's own split, at a third of the cost on a long program.
export function documentOf(text) {
    return Text.of(text.split("\n"));
}

export class Editor {
    /// An editor in parent. onChange() follows every change of the text;
    /// onLineNumber(line) a click on a line's number; onMarks(marks) each
    /// new set of problems marked (see marks); keys are bindings that come
    /// before the editor's own.
    constructor(parent, { onChange, onLineNumber, onMarks, keys, extensions = [] }) {
        this.view = new EditorView({
            parent,
            state: EditorState.create({
                doc: "",
                extensions: [
                    Prec.highest(keymap.of(keys)),
                    lineNumbers({
                        domEventHandlers: {
                            click: (view, block) => {
                                onLineNumber(view.state.doc.lineAt(block.from).number);
                                return true;
                            },
                        },
                    }),
                    lintGutter(),
                    highlightSpecialChars(),
                    byteMarks(),
                    search({ top: true }),
                    fixMenu(),
                    history(),
                    drawSelection(),
                    blocklangLanguage(),
                    // The formatter's indent, which format asks for.
                    indentUnit.of("    "),
                    currentLine,
                    currentNumber,
                    // Enter starts a new line and no more: blanks mean
                    // nothing to the language, and what is typed stays
                    // exactly what was typed. Ctrl+. opens the fixes at the
                    // cursor; the lint keys open the list of problems
                    // (Ctrl+Shift+M) and go to the next one (F8).
                    keymap.of([
                        { key: "Enter", run: insertNewline }, { key: "Mod-.", run: openFixMenu },
                        ...searchKeymap, ...lintKeymap, ...historyKeymap, ...defaultKeymap,
                    ]),
                    EditorView.contentAttributes.of({
                        id: "source", "aria-label": "Program", "aria-describedby": "editor-help",
                        autocapitalize: "off", autocorrect: "off", spellcheck: "false",
                    }),
                    EditorView.updateListener.of((update) => {
                        if (update.docChanged) {
                            onChange();
                        }
                        if (update.transactions.some((transaction) =>
                            transaction.effects.some((effect) => effect.is(setDiagnosticsEffect)))) {
                            onMarks(this.marks);
                        }
                    }),
                    ...extensions,
                ],
            }),
        });
    }

    /// The whole text.
    get text() {
        return this.view.state.doc.toString();
    }

    /// Replaces the whole text; the cursor goes to the start.
    set text(text) {
        this.document = documentOf(text);
    }

    /// Replaces the whole text with a document made by documentOf.
    set document(doc) {
        this.view.dispatch({
            changes: { from: 0, to: this.view.state.doc.length, insert: doc },
            selection: EditorSelection.cursor(0),
            scrollIntoView: true,
        });
    }

    /// The problems marked: [{from, to, line, column (1-based, in
    /// characters), severity, message, fixes (how many)}], in the order of the text.
    get marks() {
        const { state } = this.view;
        const marks = [];
        forEachDiagnostic(state, ({ severity, message, actions }, from, to) => {
            const line = state.doc.lineAt(from);
            marks.push({
                from, to, line: line.number, column: from - line.from + 1, severity, message,
                fixes: actions?.length ?? 0,
            });
        });
        return marks;
    }

    /// The number of lines.
    get lineCount() {
        return this.view.state.doc.lines;
    }

    /// The text of line (1-based), or "" past the end.
    lineText(line) {
        const { doc } = this.view.state;
        return line >= 1 && line <= doc.lines ? doc.line(line).text : "";
    }

    // The document range of a word given by its line and byte column (1-based).
    wordRange({ line, column, word }) {
        const { doc } = this.view.state;
        const at = doc.line(Math.max(1, Math.min(line, doc.lines)));
        const from = at.from + indexAtByte(at.text, column - 1);
        const to = at.from + indexAtByte(at.text, column - 1 + word.length);
        return { from, to };
    }

    /// Marks line (1-based) as the current step and brings it into view; 0 for none.
    markCurrent(line) {
        const inside = line >= 1 && line <= this.lineCount;
        this.view.dispatch({
            effects: [
                setCurrent.of(line),
                ...(inside ? [EditorView.scrollIntoView(this.view.state.doc.line(line).from, { y: "nearest" })] : []),
            ],
        });
    }

    /// Where a run's diagnostic lies in the text: {from, to, column (1-based, in characters)}.
    place(diagnostic) {
        const { from, to } = this.wordRange(diagnostic);
        return { from, to: Math.max(from, to), column: from - this.view.state.doc.lineAt(from).from + 1 };
    }

    /// Selects from..to, brings it into view and puts the focus in the editor.
    selectRange(from, to) {
        const { length } = this.view.state.doc;
        this.view.dispatch({
            selection: EditorSelection.range(Math.min(from, length), Math.min(to, length)), scrollIntoView: true,
        });
        this.view.focus();
    }

    focus() {
        this.view.focus();
    }
}
