// SPDX-License-Identifier: MIT
// What the keyboard and a finger reach: Ctrl+. opens the fixes at the
// cursor, Ctrl+Shift+M the list of problems and F8 the next problem,
// Ctrl+F searches, Ctrl+S and Save download the program under its own
// name, and a tap on a name shows its hover, on a phone's screen.
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";

import { editorSelection, editorText, launch, openPlayground, openProgramFile, setEditorText } from "./browser.mjs";

let browser;
let folder;
before(async () => {
    browser = await launch();
    folder = mkdtempSync(join(tmpdir(), "blocklang-keys-"));
});
after(async () => {
    await browser?.close();
    rmSync(folder, { recursive: true, force: true });
});

async function chord(page, ...keys) {
    for (const key of keys) {
        await page.keyboard.down(key);
    }
    for (const key of [...keys].reverse()) {
        await page.keyboard.up(key);
    }
}

async function cursorAt(page, text, offset = 1) {
    await page.evaluate((wanted, by) => {
        const { view } = document.querySelector("#editor").blocklang.editor;
        view.dispatch({ selection: { anchor: view.state.doc.toString().indexOf(wanted) + by } });
        view.focus();
    }, text, offset);
}

const marksIn = (page, count) => page.waitForFunction((n) =>
    document.querySelector("#editor").blocklang.editor.marks.length === n, {}, count);

test("Ctrl+. opens the fixes at the cursor; Enter makes one, Escape closes the menu", async () => {
    const page = await openPlayground(browser);
    await setEditorText(page, "var b = 2\nPRINT b\nPRINT 1\n");
    // The fixes come a moment after the marks.
    await page.waitForFunction(() => document.querySelector("#editor").blocklang.editor.marks.some(({ fixes }) => fixes > 0));
    await cursorAt(page, "var");
    await chord(page, "Control", "Period");
    const menu = await page.waitForSelector(".cm-fix-menu");
    const items = await menu.$$eval(".cm-fix-item", (all) => all.map((item) => item.textContent));
    assert.ok(items.length >= 1, "a fix is offered");
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute("role")), "menuitem", "the menu has the focus");
    await page.keyboard.press("Escape");
    assert.equal(await page.$(".cm-fix-menu"), null, "Escape closes the menu");
    assert.equal((await editorSelection(page)).focused, true, "the focus is back in the text");

    await chord(page, "Control", "Period");
    await page.waitForSelector(".cm-fix-menu");
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => document.querySelector("#editor").blocklang.editor.text.startsWith("VAR"));
    assert.equal(await editorText(page), "VAR b = 2\nPRINT b\nPRINT 1\n");

    // Where no problem is, the menu says so.
    await cursorAt(page, "PRINT 1");
    await chord(page, "Control", "Period");
    assert.equal(await (await page.waitForSelector(".cm-fix-menu")).evaluate((m) => m.textContent), "No fixes here");
    await page.keyboard.press("Escape");
    await page.close();
});

test("an undefined name close to a live one: the server's suggestion, and its fix from Ctrl+.", async () => {
    const page = await openPlayground(browser);
    await setEditorText(page, "VAR total = 1\nPRINT totl\n");
    await page.waitForFunction(() => document.querySelector("#editor").blocklang.editor.marks
        .some(({ message, fixes }) => /'total'/.test(message) && fixes > 0));
    const listed = await page.$$eval(".problem-message", (messages) => messages.map((message) => message.textContent));
    assert.ok(listed.some((message) => /did you mean 'total'/.test(message)), listed.join("\n"));
    await cursorAt(page, "totl");
    await chord(page, "Control", "Period");
    await page.waitForSelector(".cm-fix-menu .cm-fix-item:not(.cm-fix-none)");
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => document.querySelector("#editor").blocklang.editor.text === "VAR total = 1\nPRINT total\n");
    await marksIn(page, 0);
    await page.close();
});

test("Ctrl+Shift+M lists the problems, F8 goes from one to the next", async () => {
    const page = await openPlayground(browser);
    await setEditorText(page, "PRINT aa\nPRINT 1\nPRINT bb\n");
    await marksIn(page, 2);
    await cursorAt(page, "PRINT", 0);
    await page.keyboard.press("F8");
    assert.equal((await editorSelection(page)).selected, "aa");
    await page.keyboard.press("F8");
    assert.equal((await editorSelection(page)).selected, "bb");
    await chord(page, "Control", "Shift", "KeyM");
    const panel = await page.waitForSelector(".cm-panel-lint");
    assert.equal(await panel.$$eval("li", (items) => items.length), 2);
    await page.close();
});

test("Ctrl+F searches the program", async () => {
    const page = await openPlayground(browser);
    await setEditorText(page, "VAR total = 1\nPRINT total\n");
    await cursorAt(page, "VAR", 0);
    await chord(page, "Control", "KeyF");
    const field = await page.waitForSelector(".cm-search input[name=search]");
    assert.equal(await field.evaluate((input) => input === document.activeElement), true);
    await page.keyboard.type("PRINT");
    await page.keyboard.press("Enter");
    const { selected, line } = await editorSelection(page);
    assert.deepEqual({ selected, line }, { selected: "PRINT", line: 2 });
    await page.close();
});

test("Ctrl+S and Save download the program's bytes under its own name", async () => {
    const page = await openPlayground(browser);
    const downloads = mkdtempSync(join(folder, "downloads-"));
    const session = await page.createCDPSession();
    await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
    const path = join(folder, "ledger.bl");
    const bytes = Buffer.from("VAR x = 1\r\nPRINT x\u00e9\n", "latin1");
    writeFileSync(path, bytes);
    await openProgramFile(page, path);
    const saved = async () => {
        for (let i = 0; i < 100 && !readdirSync(downloads).includes("ledger.bl"); ++i) {
            await new Promise((resolve) => setTimeout(resolve, 100));
        }
        const file = readFileSync(join(downloads, "ledger.bl"));
        rmSync(join(downloads, "ledger.bl"));
        return file;
    };
    await cursorAt(page, "PRINT");
    await chord(page, "Control", "KeyS");
    assert.deepEqual(await saved(), bytes, "Ctrl+S");
    await page.click("#save");
    assert.deepEqual(await saved(), bytes, "the Save button");
    await page.close();
});

test("on a phone a tap on a name shows its hover", async () => {
    const page = await openPlayground(browser, { width: 390, height: 844 });
    await page.emulate({
        viewport: { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2 },
        userAgent: await browser.userAgent(),
    });
    await setEditorText(page, "VAR apple = 1\nPRINT apple\n");
    await marksIn(page, 0);
    const at = await page.evaluate(() => {
        const { view } = document.querySelector("#editor").blocklang.editor;
        const pos = view.state.doc.toString().lastIndexOf("apple") + 2;
        const { left, top, bottom } = view.coordsAtPos(pos);
        return { x: left + 1, y: (top + bottom) / 2 };
    });
    await page.touchscreen.tap(at.x, at.y);
    const hover = await page.waitForSelector(".cm-tap-hover");
    assert.match(await hover.evaluate((tooltip) => tooltip.textContent), /apple.*declared at line 1/s);
    // One hover: the mouse's, which the tap's emulated mouse events may start too, stays hidden.
    await new Promise((resolve) => setTimeout(resolve, 600));
    assert.equal(await page.$$eval(".cm-tooltip", (all) => all.filter((tooltip) => tooltip.checkVisibility()).length), 1);
    // A tap elsewhere takes it away.
    await page.touchscreen.tap(at.x + 150, at.y + 100);
    await page.waitForFunction(() => !document.querySelector(".cm-tap-hover"));
    await page.close();
});
