// SPDX-License-Identifier: MIT
// What the editor shows from the language server that @codemirror/lsp-client
// 6.3 does not: diagnostics as you type, each with the server's quick fixes
// as its actions, and the values the lines set or print, after them.
// Changes reach the worker once the keys of one task are in; the worker
// skips a text that a newer one has overtaken while it was busy.
import { setDiagnostics } from "@codemirror/lint";
import { LSPPlugin } from "@codemirror/lsp-client";
import { StateEffect, StateField } from "@codemirror/state";
import { Decoration, EditorView, ViewPlugin, WidgetType } from "@codemirror/view";

const severities = ["error", "error", "warning", "info", "hint"];

const quickSync = ViewPlugin.fromClass(class {
    constructor() {
        this.pending = -1;
    }

    update(update) {
        if (update.docChanged) {
            clearTimeout(this.pending);
            this.pending = setTimeout(() => LSPPlugin.get(update.view)?.client.sync());
        }
    }

    destroy() {
        clearTimeout(this.pending);
    }
});

const sameDiagnostic = (a, b) => a.message === b.message &&
    a.range.start.line === b.range.start.line && a.range.start.character === b.range.start.character &&
    a.range.end.line === b.range.end.line && a.range.end.character === b.range.end.character;

// The quick fixes of the published diagnostics, asked for the whole text at
// once; [] when the server has none or the question fails.
async function quickFixes(client, params) {
    if (params.diagnostics.length === 0 || !client.hasCapability("codeActionProvider")) {
        return [];
    }
    try {
        const actions = await client.request("textDocument/codeAction", {
            textDocument: { uri: params.uri },
            range: { start: { line: 0, character: 0 }, end: { line: 2 ** 31 - 1, character: 0 } },
            context: { diagnostics: params.diagnostics, only: ["quickfix"] },
        });
        return Array.isArray(actions) ? actions : [];
    } catch {
        return [];
    }
}

// A lint action that makes the edits of a code action, while the text is
// the one they were made for.
function lintAction(action, uri, view, toOffset) {
    const doc = view.state.doc;
    const edits = action.edit?.changes?.[uri] || [];
    return {
        name: action.title,
        apply(target) {
            if (target.state.doc !== doc) {
                return;
            }
            target.dispatch({
                changes: edits.map((edit) => ({
                    from: toOffset(edit.range.start), to: toOffset(edit.range.end), insert: edit.newText,
                })),
                userEvent: "input.quickfix",
            });
        },
    };
}

// A diagnostic's message, with what its related places say after it, one
// line each: "line 4: the run ends here".
function messageOf({ message, relatedInformation }, plugin) {
    const related = (relatedInformation || []).filter(({ location }) => location?.uri === plugin.uri)
        .map(({ location, message: said }) => `\nline ${location.range.start.line + 1}: ${said}`);
    return message + related.join("");
}

// Marks the diagnostics at once, and again with their quick fixes once the
// server has given them, while the text is still the one they are for.
async function publish(client, params) {
    const file = client.workspace.getFile(params.uri);
    const current = () => file && (params.version == null || params.version === file.version);
    const view = current() && file.getView();
    const plugin = view && LSPPlugin.get(view);
    if (!plugin) {
        return;
    }
    const base = plugin.syncedDoc;
    const toOffset = (position) => plugin.unsyncedChanges.mapPos(plugin.fromPosition(position, base));
    const show = (fixes) => view.dispatch(setDiagnostics(view.state, params.diagnostics.map((diagnostic) => {
        const from = toOffset(diagnostic.range.start);
        return {
            from, to: Math.max(from, toOffset(diagnostic.range.end)),
            severity: severities[diagnostic.severity ?? 1] || "error",
            message: messageOf(diagnostic, plugin),
            actions: fixes.filter((fix) => fix.diagnostics?.some((fixed) => sameDiagnostic(fixed, diagnostic)))
                .map((fix) => lintAction(fix, params.uri, view, toOffset)),
        };
    })));
    show([]);
    view.dom.dispatchEvent(new CustomEvent("blocklang-diagnostics", { detail: { version: params.version } }));
    view.plugin(inlayPlugin)?.refresh();
    const fixes = await quickFixes(client, params);
    if (fixes.length > 0 && current() && plugin.syncedDoc === base) {
        show(fixes);
    }
}

/// The client's extension for published diagnostics and their quick fixes.
export function liveDiagnostics() {
    return {
        clientCapabilities: {
            textDocument: {
                publishDiagnostics: { versionSupport: true, relatedInformation: true },
                codeAction: { codeActionLiteralSupport: { codeActionKind: { valueSet: ["quickfix"] } } },
                inlayHint: {},
            },
        },
        notificationHandlers: {
            "textDocument/publishDiagnostics": (client, params) => {
                publish(client, params);
                return true;
            },
        },
        editorExtension: quickSync,
    };
}

class ValueWidget extends WidgetType {
    constructor(label) {
        super();
        this.label = label;
    }

    eq(other) {
        return other.label === this.label;
    }

    toDOM() {
        const span = document.createElement("span");
        span.className = "cm-inlay-value";
        span.textContent = this.label;
        return span;
    }
}

const setValues = StateEffect.define();
const values = StateField.define({
    create: () => Decoration.none,
    update(decorations, transaction) {
        let next = decorations.map(transaction.changes);
        for (const effect of transaction.effects) {
            if (effect.is(setValues)) {
                next = effect.value;
            }
        }
        return next;
    },
    provide: (field) => EditorView.decorations.from(field),
});

const labelOf = ({ label }) => typeof label === "string" ? label : label.map((part) => part.value).join("");

// Asks for the values of the lines in view once the server has the text,
// again after each analysis and when the view moves.
const inlayPlugin = ViewPlugin.fromClass(class {
    constructor(view) {
        this.view = view;
        this.pending = -1;
        this.asked = 0;
    }

    update(update) {
        if (update.viewportChanged && !update.docChanged) {
            clearTimeout(this.pending);
            this.pending = setTimeout(() => this.refresh(), 100);
        }
    }

    async refresh() {
        const plugin = LSPPlugin.get(this.view);
        if (!plugin || !plugin.unsyncedChanges.empty || !plugin.client.hasCapability("inlayHintProvider")) {
            return;
        }
        const doc = plugin.syncedDoc;
        const { from, to } = this.view.viewport;
        const asked = ++this.asked;
        let hints;
        try {
            hints = await plugin.client.request("textDocument/inlayHint", {
                textDocument: { uri: plugin.uri },
                range: { start: plugin.toPosition(from, doc), end: plugin.toPosition(to, doc) },
            });
        } catch {
            return;
        }
        if (asked !== this.asked || this.view.state.doc !== doc || !Array.isArray(hints)) {
            return;
        }
        // The chip's own margin stands for the server's padding.
        const widgets = hints.map((hint) => Decoration.widget({
            widget: new ValueWidget(labelOf(hint).trim()), side: 1,
        }).range(plugin.fromPosition(hint.position, doc)));
        this.view.dispatch({ effects: setValues.of(Decoration.set(widgets, true)) });
    }

    destroy() {
        clearTimeout(this.pending);
    }
});

/// The editor's extension for the values after the lines.
export function inlayValues() {
    return [values, inlayPlugin];
}
