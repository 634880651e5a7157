// SPDX-License-Identifier: MIT
// A tap on a word shows what pointing at it with a mouse shows: the
// server's hover, in a tooltip above the word, until the next tap or edit.
// A touch that moves (a scroll) or lasts (a long press) is no tap. The
// editor's element says which kind of pointer came last (data-pointer),
// so that the style sheet hides the mouse's hover, which a tap's emulated
// mouse events may start too, while a finger is in use.
import { LSPPlugin } from "@codemirror/lsp-client";
import { StateEffect, StateField } from "@codemirror/state";
import { ViewPlugin, showTooltip } from "@codemirror/view";

const setHover = StateEffect.define();
const tapSlop = 10;
const tapMs = 500;

const hoverField = StateField.define({
    create: () => null,
    update(hover, transaction) {
        for (const effect of transaction.effects) {
            if (effect.is(setHover)) {
                return effect.value;
            }
        }
        return transaction.docChanged ? null : hover;
    },
    provide: (field) => showTooltip.from(field, (hover) => hover && {
        pos: hover.pos, above: true, create: () => hoverView(hover),
    }),
});

function hoverView({ html }) {
    const dom = document.createElement("div");
    dom.className = "cm-lsp-hover-tooltip cm-lsp-documentation cm-tap-hover";
    dom.innerHTML = html;
    return { dom };
}

function contentsHtml(plugin, contents) {
    if (Array.isArray(contents)) {
        return contents.map((part) => contentsHtml(plugin, part)).join("<br>");
    }
    if (typeof contents === "string") {
        return plugin.docToHTML(contents, "markdown");
    }
    if (contents && "language" in contents) {
        return plugin.docToHTML(`\`\`\`${contents.language}\n${contents.value}\n\`\`\``, "markdown");
    }
    return plugin.docToHTML(contents);
}

async function showHoverAt(view, pos) {
    const plugin = LSPPlugin.get(view);
    if (!plugin || plugin.client.hasCapability("hoverProvider") === false) {
        return;
    }
    plugin.client.sync();
    const doc = view.state.doc;
    let result;
    try {
        result = await plugin.client.request("textDocument/hover", {
            position: plugin.toPosition(pos), textDocument: { uri: plugin.uri },
        });
    } catch {
        return;
    }
    if (!result || view.state.doc !== doc) {
        return;
    }
    const at = result.range ? plugin.fromPosition(result.range.start) : pos;
    view.dispatch({ effects: setHover.of({ pos: at, html: contentsHtml(plugin, result.contents) }) });
}

const tapWatcher = ViewPlugin.fromClass(class {
    constructor(view) {
        this.view = view;
        this.start = null;
    }
}, {
    eventHandlers: {
        // A real mouse moved: its hover is back (a tap's emulated mouse
        // events are no pointer events).
        pointermove(event) {
            if (event.pointerType === "mouse") {
                this.view.dom.dataset.pointer = "mouse";
            }
        },
        pointerdown(event) {
            this.view.dom.dataset.pointer = event.pointerType;
            if (event.pointerType !== "touch") {
                return;
            }
            this.start = { x: event.clientX, y: event.clientY, time: event.timeStamp };
            if (this.view.state.field(hoverField)) {
                this.view.dispatch({ effects: setHover.of(null) });
            }
        },
        pointerup(event) {
            const { start, view } = this;
            this.start = null;
            if (event.pointerType !== "touch" || !start || event.timeStamp - start.time > tapMs ||
                Math.hypot(event.clientX - start.x, event.clientY - start.y) > tapSlop ||
                !event.target.closest?.(".cm-content")) {
                return;
            }
            const pos = view.posAtCoords({ x: event.clientX, y: event.clientY }, false);
            if (pos !== null) {
                showHoverAt(view, pos);
            }
        },
    },
});

/// The editor's extension for hovers on a tap.
export function tapHover() {
    return [hoverField, tapWatcher];
}
