// SPDX-License-Identifier: MIT
// The quick fixes at the cursor, in a menu that Ctrl+. opens there: the
// fixes of the problems under the cursor, or else of those on its line.
// The arrow keys move between them, Enter or a click makes one, Escape
// closes the menu and gives the focus back to the text.
import { forEachDiagnostic } from "@codemirror/lint";
import { StateEffect, StateField } from "@codemirror/state";
import { showTooltip } from "@codemirror/view";

const setMenu = StateEffect.define();

const menuField = StateField.define({
    create: () => null,
    update(menu, transaction) {
        for (const effect of transaction.effects) {
            if (effect.is(setMenu)) {
                return effect.value;
            }
        }
        return transaction.docChanged ? null : menu;
    },
    provide: (field) => showTooltip.from(field, (menu) => menu && {
        pos: menu.pos, above: false, strictSide: false, arrow: false, create: (view) => menuView(view, menu),
    }),
});

/// The fixes for the cursor's place in state: [{name, apply, from, to}].
export function fixesAt(state, pos) {
    const line = state.doc.lineAt(pos);
    const under = [];
    const onLine = [];
    forEachDiagnostic(state, (diagnostic, from, to) => {
        const fixes = (diagnostic.actions || []).map((action) => ({ ...action, from, to, message: diagnostic.message }));
        if (from <= pos && pos <= to) {
            under.push(...fixes);
        } else if (from <= line.to && to >= line.from) {
            onLine.push(...fixes);
        }
    });
    return under.length > 0 ? under : onLine;
}

function close(view) {
    view.dispatch({ effects: setMenu.of(null) });
    view.focus();
}

function menuItem(view, fix) {
    const item = document.createElement("button");
    item.type = "button";
    item.className = "cm-fix-item";
    item.setAttribute("role", "menuitem");
    item.textContent = fix.name;
    item.title = fix.message;
    item.tabIndex = -1;
    item.addEventListener("click", () => {
        close(view);
        fix.apply(view, fix.from, fix.to);
    });
    return item;
}

function emptyItem() {
    const item = document.createElement("div");
    item.className = "cm-fix-item cm-fix-none";
    item.setAttribute("role", "menuitem");
    item.setAttribute("aria-disabled", "true");
    item.tabIndex = -1;
    item.textContent = "No fixes here";
    return item;
}

function moveFocus(items, delta) {
    const at = items.indexOf(document.activeElement);
    items[(at + delta + items.length) % items.length].focus();
}

function menuView(view, { fixes }) {
    const dom = document.createElement("div");
    dom.className = "cm-fix-menu";
    dom.setAttribute("role", "menu");
    dom.setAttribute("aria-label", "Quick fixes");
    const items = fixes.length > 0 ? fixes.map((fix) => menuItem(view, fix)) : [emptyItem()];
    dom.append(...items);
    dom.addEventListener("keydown", (event) => {
        const moves = { ArrowDown: 1, ArrowUp: -1 };
        if (event.key in moves) {
            moveFocus(items, moves[event.key]);
        } else if (event.key === "Home" || event.key === "End") {
            items[event.key === "Home" ? 0 : items.length - 1].focus();
        } else if (event.key === "Escape" || event.key === "Tab") {
            close(view);
        } else {
            return;
        }
        event.preventDefault();
        event.stopPropagation();
    });
    dom.addEventListener("focusout", (event) => {
        if (!dom.contains(event.relatedTarget) && view.state.field(menuField, false)) {
            view.dispatch({ effects: setMenu.of(null) });
        }
    });
    return { dom, mount: () => items[0].focus() };
}

/// Opens the menu of the fixes at the cursor; always handles the key.
export function openFixMenu(view) {
    const pos = view.state.selection.main.head;
    view.dispatch({ effects: setMenu.of({ pos, fixes: fixesAt(view.state, pos) }) });
    return true;
}

/// The editor's extension for the menu; openFixMenu opens it.
export function fixMenu() {
    return menuField;
}
