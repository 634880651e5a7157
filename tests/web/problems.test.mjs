// SPDX-License-Identifier: MIT
// One list of problems: what the editor marks, live as the text changes,
// before any run; a run adds only what it alone found; errors, warnings
// and notes counted apart; every entry in reach, on a wide screen and on a
// phone; after an edit the output says it is the last run's; while stopped
// at a line the status says so.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { launch, openPlayground, run, setEditorText } from "./browser.mjs";

let browser;
before(async () => {
    browser = await launch();
});
after(async () => browser?.close());

// The list as [place, severity] pairs, and the editor's marks the same way.
const listed = (page) => page.$$eval(".problem-item", (items) => items.map((item) =>
    [item.querySelector(".problem-place").textContent, item.querySelector(".problem-severity").textContent]));
const marked = (page) => page.evaluate(() => document.querySelector("#editor").blocklang.editor.marks.map(
    ({ line, column, severity }) => [`${line}:${column}`, severity === "error" || severity === "warning" ? severity : "note"]));

test("before any run the list is the editor's marks, and follows each edit", async () => {
    const page = await openPlayground(browser);
    await setEditorText(page, "VAR total = 10\nPRINT total+1\nprint total\nVAR price = 12abc\nSTART\n");
    await page.waitForFunction(() => document.querySelectorAll(".problem-item").length >= 4);
    const marks = await marked(page);
    assert.ok(marks.length >= 4, JSON.stringify(marks));
    assert.deepEqual(await listed(page), marks);
    assert.equal(await page.$eval("#status", (status) => status.dataset.state), "ready", "nothing ran");

    // Typed, not run: a new undefined name is listed, and goes when fixed.
    await page.evaluate(() => {
        const { view } = document.querySelector("#editor").blocklang.editor;
        view.dispatch({ selection: { anchor: view.state.doc.length } });
        view.focus();
    });
    await page.keyboard.type("PRINT zz");
    await page.waitForFunction(() => Array.from(document.querySelectorAll(".problem-message"))
        .some((message) => message.textContent.includes("'zz'")));
    assert.deepEqual(await listed(page), await marked(page));
    for (let i = 0; i < 2; ++i) {
        await page.keyboard.press("Backspace");
    }
    await page.keyboard.type("price");
    await page.waitForFunction(() => !Array.from(document.querySelectorAll(".problem-message"))
        .some((message) => message.textContent.includes("'zz'")));
    assert.deepEqual(await listed(page), await marked(page));
    await page.close();
});

test("a run's problems are the marked ones; errors, warnings and notes are counted apart", async () => {
    const page = await openPlayground(browser);
    // An error, its note where the run ends, and a warning before them.
    await setEditorText(page, "VAR n = 12abc\nVAR n = 2\nPRINT n\n");
    await page.waitForFunction(() => document.querySelectorAll(".problem-item").length >= 2);
    await run(page);
    const status = await page.$eval("#status", (line) => line.textContent);
    assert.match(status, /\(1 error, 1 warning, 1 note\)\.$/, status);
    // Each of the run's lines stands for one entry the list already has:
    // the run adds no copy of what the server found.
    const items = await page.$$eval(".problem-link", (links) => links.map((link) => ({
        ran: link.dataset.runText ?? null, own: link.querySelector(".problem-source") !== null,
        severity: link.querySelector(".problem-severity").textContent,
    })));
    const fromRun = items.filter(({ ran }) => ran !== null);
    assert.equal(fromRun.length, 3, JSON.stringify(items));
    assert.deepEqual(items.filter(({ own }) => own), [], "nothing the server missed");
    const counts = await page.$eval("#problem-counts", (line) => line.textContent);
    const count = (severity) => items.filter((item) => item.severity === severity).length;
    const plural = (n, word) => `${n} ${word}${n === 1 ? "" : "s"}`;
    assert.equal(counts, [plural(count("error"), "error"), plural(count("warning"), "warning"), plural(count("note"), "note")]
        .filter((part) => !part.startsWith("0 ")).join(", "));
    await page.close();
});

for (const [width, height] of [[1280, 800], [390, 844]]) {
    test(`at ${width}x${height} every problem can be brought into view`, async () => {
        const page = await openPlayground(browser, { width, height });
        const lines = Array.from({ length: 30 }, (_, i) => `PRINT missing${i}`);
        await setEditorText(page, lines.join("\n") + "\n");
        await run(page);
        await page.waitForFunction(() => document.querySelectorAll(".problem-item").length === 30);
        const unseen = await page.$$eval(".problem-item", (items) => items.filter((item) => {
            item.scrollIntoView({ block: "nearest" });
            const box = item.getBoundingClientRect();
            const hit = document.elementFromPoint(box.left + 5, box.top + box.height / 2);
            return !item.contains(hit);
        }).length);
        assert.equal(unseen, 0, `${unseen} problems could not be brought into view`);
        await page.close();
    });
}

test("after an edit the output and the status say they are the last run's, until the next run", async () => {
    const page = await openPlayground(browser);
    await setEditorText(page, "PRINT 6 * 7\n");
    await run(page);
    await page.evaluate(() => {
        const { view } = document.querySelector("#editor").blocklang.editor;
        view.dispatch({ selection: { anchor: view.state.doc.line(1).to } });
        view.focus();
    });
    await page.keyboard.type(" + 1");
    const shown = await page.evaluate(() => ({
        output: document.querySelector("#output").textContent,
        note: !document.querySelector("#output-note").hidden,
        status: document.querySelector("#status").textContent,
        state: document.querySelector("#status").dataset.state,
    }));
    assert.equal(shown.output, "42\n");
    assert.ok(shown.note, "the output is said to be the last run's");
    assert.match(shown.status, /^Last run, before the program changed: Ran 1 lines/);
    assert.equal(shown.state, "stale");
    await run(page);
    assert.equal(await page.$eval("#output", (output) => output.textContent), "43\n");
    assert.equal(await page.$eval("#output-note", (note) => note.hidden), true);
    await page.close();
});

test("while stopped at a line the status says so, and the list still holds every problem", async () => {
    const page = await openPlayground(browser);
    const program = Array.from({ length: 12 }, (_, i) => (i === 10 ? "PRINT nowhere" : `VAR v${i} = ${i}`));
    await setEditorText(page, program.join("\n") + "\n");
    await page.waitForFunction(() => document.querySelectorAll(".problem-item").length === 1);
    // A click on line 9's number runs to it.
    const numbers = await page.$$("#editor .cm-lineNumbers .cm-gutterElement");
    for (const number of numbers) {
        if (await number.evaluate((element) => element.textContent) === "9") {
            await number.click();
        }
    }
    await page.waitForSelector('#step-panel:not([hidden])[data-line="9"]');
    const status = await page.$eval("#status", (line) => line.textContent);
    assert.match(status, /^Stopped after line 9 of 12\b/, status);
    assert.equal(await page.$$eval(".problem-item", (items) => items.length), 1, "the problem on line 11 is listed");
    await page.keyboard.press("Escape");
    await page.waitForSelector("#step-panel[hidden]");
    assert.match(await page.$eval("#status", (line) => line.textContent), /^Ran 12 lines/);
    await page.close();
});
