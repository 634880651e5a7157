// SPDX-License-Identifier: MIT
// The editor's help from the language server in its Web Worker, used as a
// user uses it: problems marked while typing (no Run), hover, completion
// of the live names, the values after the lines, go to definition, rename,
// format and a quick fix; and positions right on lines with characters of
// several UTF-16 units, stand-ins for bytes that are not UTF-8, and line
// ends of carriage return and line feed. Each state is left as a
// screenshot in BLOCKLANG_ARTIFACTS.
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { after, before, test } from "node:test";

import { editorSelection, editorText, launch, openPlayground, setEditorText } from "./browser.mjs";

const artifacts = process.env.BLOCKLANG_ARTIFACTS;
let browser;
before(async () => {
    browser = await launch();
    mkdirSync(artifacts, { recursive: true });
});
after(async () => browser?.close());

const shot = (page, name) => page.screenshot({ path: join(artifacts, `server-${name}.png`) });

// The words marked under the text, as "severity word".
function marks(page) {
    return page.$$eval("#editor .cm-lintRange", (ranges) => ranges.map((range) =>
        `${/cm-lintRange-(\w+)/.exec(range.className)[1]} ${range.textContent}`));
}

async function waitForMarks(page, expected) {
    await page.waitForFunction((wanted) => JSON.stringify(Array.from(
        document.querySelectorAll("#editor .cm-lintRange"),
        (range) => `${/cm-lintRange-(\w+)/.exec(range.className)[1]} ${range.textContent}`)) === wanted,
    { timeout: 10000 }, JSON.stringify(expected)).catch(async () => {
        assert.deepEqual(await marks(page), expected);
    });
}

// Puts the cursor just inside the nth (0-based) occurrence of word.
async function cursorOn(page, word, nth = 0) {
    await page.evaluate((text, index) => {
        const { view } = document.querySelector("#editor").blocklang.editor;
        let at = -1;
        for (let i = 0; i <= index; ++i) {
            at = view.state.doc.toString().indexOf(text, at + 1);
        }
        view.dispatch({ selection: { anchor: at + 1 } });
        view.focus();
    }, word, nth);
}

async function hoverWord(page, word, nth = 0) {
    const box = await page.evaluate((text, index) => {
        const { view } = document.querySelector("#editor").blocklang.editor;
        let at = -1;
        for (let i = 0; i <= index; ++i) {
            at = view.state.doc.toString().indexOf(text, at + 1);
        }
        const { left, right, top, bottom } = view.coordsAtPos(at + 1);
        return { x: (left + right) / 2 + 1, y: (top + bottom) / 2 };
    }, word, nth);
    await page.mouse.move(0, 0);
    await page.mouse.move(box.x, box.y);
}

test("problems are marked while typing, and go once the text is right, with the values after the lines", async () => {
    const page = await openPlayground(browser);
    await setEditorText(page, "");
    await page.click("#source");
    await page.keyboard.type("VAR a = 1\nPRINT a + zz");
    await waitForMarks(page, ["error zz"]);
    assert.equal(await page.$$eval("#editor .cm-lint-marker-error", (markers) => markers.length), 1, "a gutter mark");
    assert.equal(await page.$eval("#status", (status) => status.dataset.state), "ready", "nothing was run");
    await shot(page, "diagnostics");

    for (let i = 0; i < 2; ++i) {
        await page.keyboard.press("Backspace");
    }
    await page.keyboard.type("a");
    await waitForMarks(page, []);
    await page.waitForFunction(() => document.querySelectorAll("#editor .cm-inlay-value").length === 2);
    assert.deepEqual(await page.$$eval("#editor .cm-inlay-value", (values) => values.map((value) => value.textContent)),
        ["= 1", "→ 2"]);
    await shot(page, "values");
    assert.deepEqual(page.problems, []);
    await page.close();
});

test("hover tells a name's declaration and value; completion offers the live names alone", async () => {
    const page = await openPlayground(browser);
    await setEditorText(page, "VAR apple = 1\nSTART\n    VAR inner = 2\nFINISH\nVAR apricot = apple + 1\n");
    await waitForMarks(page, []);
    await hoverWord(page, "apple", 1);
    const hover = await page.waitForSelector(".cm-tooltip-hover");
    const said = await hover.evaluate((tooltip) => tooltip.textContent);
    assert.match(said, /apple.*declared at line 1/s);
    assert.match(said, /Value after line 5: 1/);
    await shot(page, "hover");

    await page.evaluate(() => {
        const { view } = document.querySelector("#editor").blocklang.editor;
        view.dispatch({ selection: { anchor: view.state.doc.length } });
        view.focus();
    });
    await page.keyboard.type("PRINT a");
    await page.waitForSelector(".cm-tooltip-autocomplete li");
    const offered = await page.$$eval(".cm-tooltip-autocomplete li .cm-completionLabel",
        (labels) => labels.map((label) => label.textContent));
    assert.deepEqual(offered.sort(), ["apple", "apricot"]);
    await shot(page, "completion");
    // Tab takes the option chosen, or the first.
    await page.keyboard.press("Tab");
    await page.waitForFunction(() => /\nPRINT (apple|apricot)$/.test(document.querySelector("#editor").blocklang.editor.text));
    await page.close();
});

test("go to definition, rename and format edit the program as the server says", async () => {
    const page = await openPlayground(browser);
    await setEditorText(page, "VAR total = 2\nSTART\nVAR inside = total * 3\nPRINT inside\nFINISH\nPRINT total\n");
    await waitForMarks(page, []);

    await cursorOn(page, "total", 2);
    await page.keyboard.press("F12");
    await page.waitForFunction(() => document.querySelector("#editor").blocklang.editor.view.state.selection.main.head < 13);
    assert.equal((await editorSelection(page)).line, 1, "definition is on line 1");

    await cursorOn(page, "total", 1);
    await page.keyboard.press("F2");
    const input = await page.waitForSelector(".cm-lsp-rename-panel input[name=name]");
    await input.evaluate((field) => {
        field.value = "";
    });
    await input.type("sum");
    await shot(page, "rename");
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => !document.querySelector("#editor").blocklang.editor.text.includes("total"));
    assert.equal(await editorText(page), "VAR sum = 2\nSTART\nVAR inside = sum * 3\nPRINT inside\nFINISH\nPRINT sum\n");

    await page.focus("#source");
    await page.keyboard.down("Shift");
    await page.keyboard.down("Alt");
    await page.keyboard.press("KeyF");
    await page.keyboard.up("Alt");
    await page.keyboard.up("Shift");
    await page.waitForFunction(() => document.querySelector("#editor").blocklang.editor.text.includes("    VAR"));
    assert.equal(await editorText(page), "VAR sum = 2\nSTART\n    VAR inside = sum * 3\n    PRINT inside\nFINISH\nPRINT sum\n");
    await shot(page, "format");
    assert.deepEqual(page.problems, []);
    await page.close();
});

test("a quick fix from a problem's tooltip puts the keyword in capitals", async () => {
    const page = await openPlayground(browser);
    await setEditorText(page, "var b = 2\nPRINT b\n");
    // "var" is both undefined and a keyword in small letters: one mark.
    await waitForMarks(page, ["error var", "error b"]);
    await hoverWord(page, "var");
    const action = await page.waitForSelector(".cm-tooltip-lint .cm-diagnosticAction");
    await shot(page, "quick-fix");
    await action.click();
    await page.waitForFunction(() => document.querySelector("#editor").blocklang.editor.text.startsWith("VAR"));
    assert.equal(await editorText(page), "VAR b = 2\nPRINT b\n");
    await waitForMarks(page, []);
    await page.close();
});

test("positions hold on lines of wide characters, stand-ins for bytes and carriage returns", async () => {
    const page = await openPlayground(browser);
    const lines = [
        "VAR é = 1", "PRINT é + zz",
        "VAR \uf7ff\uf780 = 2", "PRINT \uf7ff\uf780 + ww",
        "VAR \u{1f600} = 3", "PRINT \u{1f600} + qq",
        "VAR tab = 4\u240d", "PRINT\ttab\t+\t\u241b\u241b\u240d",
    ];
    await setEditorText(page, lines.join("\n") + "\n");
    await waitForMarks(page, ["error zz", "error ww", "error qq", "error \u241b\u241b"]);
    // The byte stand-ins are one name, declared on line 3.
    await hoverWord(page, "\uf7ff\uf780", 1);
    const hover = await page.waitForSelector(".cm-tooltip-hover");
    assert.match(await hover.evaluate((tooltip) => tooltip.textContent), /declared at line 3/);
    await shot(page, "bytes");
    await page.close();
});
