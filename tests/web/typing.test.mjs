// SPDX-License-Identifier: MIT
// Typing in the editor, key by key as a person does: a block typed stays
// the lines typed, whatever the completion offers; Tab, or an arrow key
// and Enter, take a completion; a carriage return shows as a mark the page
// draws, with the keyword before it coloured; the values after the lines
// are chips, not text.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { chooseCompletion, editorText, launch, openPlayground, setEditorText } from "./browser.mjs";

let browser;
before(async () => {
    browser = await launch();
});
after(async () => browser?.close());

async function typeAtEnd(page, text) {
    await page.evaluate(() => {
        const { view } = document.querySelector("#editor").blocklang.editor;
        view.dispatch({ selection: { anchor: view.state.doc.length } });
        view.focus();
    });
    await page.keyboard.type(text);
}

// The moment a popup just drawn takes to take keys (the completion's
// interaction delay) and to hear from the server about the last key.
const settle = () => new Promise((resolve) => setTimeout(resolve, 300));

// Types words, then gives the completion the moment it takes to open.
async function typeWordAndWait(page, words) {
    await page.keyboard.type(words, { delay: 30 });
    await new Promise((resolve) => setTimeout(resolve, 400));
}

test("a block typed line by line stays the lines typed, with the completion open or not", async () => {
    const page = await openPlayground(browser);
    await setEditorText(page, "VAR outer = 1\n");
    await typeAtEnd(page, "");
    // Each word, then Enter at once: the popup, if it opened, offers the
    // word itself or names, and no line joins the next.
    for (const line of ["START", "    VAR inner = outer + 1", "    PRINT inner", "FINISH", "PRINT outer"]) {
        await typeWordAndWait(page, line);
        await page.keyboard.press("Enter");
    }
    assert.equal(await editorText(page),
        "VAR outer = 1\nSTART\n    VAR inner = outer + 1\n    PRINT inner\nFINISH\nPRINT outer\n");
    await page.close();
});

test("Enter after a word that equals the chosen completion starts a line; Tab takes a completion", async () => {
    const page = await openPlayground(browser);
    await setEditorText(page, "VAR apple = 1\nVAR apricot = 2\n");
    await typeAtEnd(page, "");
    await page.keyboard.type("PRINT apple");
    await page.waitForSelector(".cm-tooltip-autocomplete li");
    await settle();
    // Chosen by an arrow key, and already typed in full: Enter is a new line.
    assert.equal(await chooseCompletion(page), "apple");
    await page.keyboard.press("Enter");
    assert.equal(await editorText(page), "VAR apple = 1\nVAR apricot = 2\nPRINT apple\n");

    await page.keyboard.type("PRINT apr");
    await page.waitForSelector(".cm-tooltip-autocomplete li");
    await settle();
    await page.keyboard.press("Tab");
    assert.equal(await editorText(page), "VAR apple = 1\nVAR apricot = 2\nPRINT apple\nPRINT apricot");
    assert.equal(await page.evaluate(() => document.activeElement.id), "source", "Tab stayed in the editor");
    await page.close();
});

test("a carriage return is a mark the page draws, and the keyword before it keeps its colour", async () => {
    const page = await openPlayground(browser);
    // The page's text holds a carriage return as its picture (bytes.js).
    await setEditorText(page, "START\u240d\n    VAR a = 1\u240d\nFINISH\u240d\n");
    const lines = await page.$$eval("#editor .cm-line", (all) => all.map((line) => ({
        keyword: line.querySelector(".tok-keyword-control, .tok-keyword-other")?.textContent ?? null,
        // The box the style sheet draws, and the picture's glyph, which
        // fonts may lack, drawn at no size.
        mark: line.querySelector(".cm-byte-mark") &&
            getComputedStyle(line.querySelector(".cm-byte-mark"), "::before").content,
        glyph: line.querySelector(".cm-byte-mark") && getComputedStyle(line.querySelector(".cm-byte-mark")).fontSize,
        label: line.querySelector(".cm-byte-mark")?.title ?? null,
    })));
    assert.deepEqual(lines.slice(0, 3), [
        { keyword: "START", mark: '"CR"', glyph: "0px", label: "carriage return" },
        { keyword: "VAR", mark: '"CR"', glyph: "0px", label: "carriage return" },
        { keyword: "FINISH", mark: '"CR"', glyph: "0px", label: "carriage return" },
    ]);
    assert.equal(await editorText(page), "START\u240d\n    VAR a = 1\u240d\nFINISH\u240d\n", "the text is unchanged");
    await page.close();
});

test("the values after the lines are chips in the page's own type, one form on every line", async () => {
    const page = await openPlayground(browser);
    await setEditorText(page, "VAR width = 6\nPRINT width * 2\nwidth ++\n");
    await page.waitForFunction(() => document.querySelectorAll("#editor .cm-inlay-value").length === 3);
    const chips = await page.$$eval("#editor .cm-inlay-value", (all) => all.map((chip) => {
        const style = getComputedStyle(chip);
        const code = getComputedStyle(chip.closest(".cm-line"));
        return {
            text: chip.textContent, sameFont: style.fontFamily === code.fontFamily,
            background: style.backgroundColor !== code.backgroundColor && style.backgroundColor !== "rgba(0, 0, 0, 0)",
        };
    }));
    assert.deepEqual(chips, [
        { text: "= 6", sameFont: false, background: true },
        { text: "→ 12", sameFont: false, background: true },
        { text: "= 7", sameFont: false, background: true },
    ]);
    await page.close();
});
