// SPDX-License-Identifier: MIT
// The page itself: highlighting by the grammar's word rules, problems that
// put the cursor on their word, the keyboard alone, the examples menu with
// its titles, a file's own name, the program kept in local storage, a
// narrow screen, and no request to any other place, whether opened from
// file:// or from a static server.
import assert from "node:assert/strict";
import { readFileSync, readdirSync } from "node:fs";
import { createServer } from "node:http";
import { dirname, extname, join } from "node:path";
import { after, before, test } from "node:test";

import {
    editorSelection, editorText, launch, openPlayground, openProgramFile, pageUrl, run, setEditorText,
} from "./browser.mjs";

const source = process.env.BLOCKLANG_SOURCE_DIR;
let browser;
before(async () => {
    browser = await launch();
});
after(async () => browser?.close());

const setProgram = setEditorText;

// data: and blob: addresses are made by the page itself (the language
// server's worker starts from a blob: address) and reach no host.
function onlyLocal(requests, origin) {
    return requests.filter((url) => !url.startsWith(origin) && !/^(data|blob):/.test(url));
}

test("the editor paints words as the TextMate grammar's rules say", async () => {
    const page = await openPlayground(browser);
    const cases = [
        ["COM comments are whole lines: VAR 1 + 2", [["COM comments are whole lines: VAR 1 + 2", "comment-line"]]],
        ["  COM after blanks too", [["  COM after blanks too", "comment-line"]]],
        ["COMMENT is an update line", []],
        ["VAR x = -5 + 3x * 2 ^ 2", [["VAR", "keyword-other"], ["=", "keyword-operator"], ["-5", "constant-numeric"],
            ["+", "keyword-operator"], ["3", "constant-numeric"], ["*", "keyword-operator"],
            ["2", "constant-numeric"], ["^", "keyword-operator"], ["2", "constant-numeric"]]],
        ["START", [["START", "keyword-control"]]],
        ["    x ++", [["++", "keyword-operator"]]],
        ["print x", []],
        ["FINISH ignored words", [["FINISH", "keyword-control"]]],
        ["PRINT 2+3 2147483647 +-5", [["PRINT", "keyword-other"], ["2", "constant-numeric"],
            ["2147483647", "constant-numeric"]]],
    ];
    await setProgram(page, cases.map(([line]) => line).join("\n"));
    const painted = await page.$$eval("#editor .cm-line", (lines) => lines.map((line) =>
        Array.from(line.querySelectorAll("span[class^=tok-]"),
            (span) => [span.textContent, span.className.replace(/^tok-/, "")])));
    assert.deepEqual(painted, cases.map(([, tokens]) => tokens));
    await page.close();
});

test("a problem's link puts the cursor on its word, wherever its byte column lies", async () => {
    const page = await openPlayground(browser);
    const cases = [
        ["VAR é = 1", "PRINT é + zz", "zz"],
        ["VAR \uf7ff = 2", "PRINT \uf7ff + ww", "ww"],
        ["VAR \u{1f600} = 3", "PRINT \u{1f600} + qq", "qq"],
        ["VAR tab = 4", "PRINT\ttab\t+\t\u241b\u241b", "\u241b\u241b"],
    ];
    await setProgram(page, cases.flatMap(([declare, print]) => [declare, print]).join("\n") + "\n");
    await run(page);
    const links = await page.$$(".problem-link");
    assert.equal(links.length, cases.length);
    for (const [index, link] of links.entries()) {
        await link.click();
        assert.deepEqual(await editorSelection(page), { selected: cases[index][2], focused: true, line: 2 * index + 2 });
    }
    // The editor marks the same words under the text.
    const marked = await page.$$eval("#editor .cm-lintRange-error", (ranges) => ranges.map((range) => range.textContent));
    assert.deepEqual(marked, cases.map(([, , word]) => word));
    await page.close();
});

test("the keyboard alone edits, runs, steps and follows a problem", async () => {
    const page = await openPlayground(browser);
    await setProgram(page, "VAR a = 1\nSTART\n    VAR b = a + 2\n    PRINT b * c\nFINISH\n");
    await page.evaluate(() => document.activeElement.blur());
    const order = [];
    for (let i = 0; i < 10; ++i) {
        await page.keyboard.press("Tab");
        order.push(await page.evaluate(() => document.activeElement.id));
    }
    assert.deepEqual(order,
        ["run", "step", "examples", "open-file", "save", "share", "help-open", "source", "splitter", "output"]);

    await page.focus("#source");
    await page.keyboard.press("Tab");
    assert.notEqual(await page.evaluate(() => document.activeElement.id), "source", "Tab leaves the editor");

    await page.focus("#source");
    await page.keyboard.down("Control");
    await page.keyboard.press("Enter");
    await page.keyboard.up("Control");
    await page.waitForSelector('#status[data-state="done"]');

    const line = () => page.$eval("#step-panel", (panel) => (panel.hidden ? "hidden" : panel.dataset.line));
    const alt = async (key) => {
        await page.keyboard.down("Alt");
        await page.keyboard.press(key);
        await page.keyboard.up("Alt");
    };
    await alt("KeyS");
    await page.waitForSelector('#step-panel:not([hidden])[data-line="1"]');
    assert.equal(await page.evaluate(() => document.activeElement.id), "step-forward");
    await page.keyboard.press("Enter");
    assert.equal(await line(), "2");
    await alt("ArrowRight");
    assert.equal(await line(), "3");
    await alt("ArrowLeft");
    assert.equal(await line(), "2");
    await page.focus("#step-slider");
    await page.keyboard.press("ArrowRight");
    await page.keyboard.press("ArrowRight");
    assert.equal(await line(), "4");
    await page.keyboard.press("Escape");
    assert.equal(await line(), "hidden");

    await page.focus(".problem-link");
    await page.keyboard.press("Enter");
    const { selected, focused } = await editorSelection(page);
    assert.deepEqual({ selected, focused }, { selected: "c", focused: true });
    await page.close();
});

test("the examples menu lists the programs of examples/ by title, and each opens under its own name", async () => {
    const page = await openPlayground(browser);
    const folder = join(source, "examples");
    const files = readdirSync(folder).filter((name) => name.endsWith(".bl"));
    const titleOf = (file) => /^COM (.*?)\.?$/.exec(readFileSync(join(folder, file), "utf8").split("\n")[0])[1];
    const options = await page.$$eval("#examples option", (all) => all.slice(1).map((option) => option.textContent));
    assert.deepEqual([...options].sort(), files.map(titleOf).sort());
    assert.equal(options[0], titleOf("tour.bl"), "the tour comes first");
    for (const [index, title] of options.entries()) {
        const file = files.find((name) => titleOf(name) === title);
        await setProgram(page, "");
        await page.select("#examples", String(index));
        await page.waitForFunction((name) => document.querySelector("#file-name").textContent === name, {}, file);
        assert.equal(await editorText(page), readFileSync(join(folder, file), "utf8"), file);
    }
    await page.close();
});

test("a file opened keeps its own name, in the heading and in the diagnostics", async () => {
    const page = await openPlayground(browser);
    await openProgramFile(page, join(source, "tests/scripts/warnings/partial_number.bl"));
    assert.equal(await page.$eval("#file-name", (heading) => heading.textContent), "partial_number.bl");
    await run(page);
    const problems = await page.$$eval(".problem-link[data-run-text]", (links) => links.map((link) => link.dataset.runText));
    assert.ok(problems.length > 0 && problems.every((text) => text.startsWith("partial_number.bl:")), problems.join("\n"));
    await page.close();
});

test("the status counts notes apart: the note where a run ends is no warning", async () => {
    const page = await openPlayground(browser);
    await setProgram(page, "VAR x = y\nPRINT 1\n");
    await run(page);
    const status = await page.$eval("#status", (line) => line.textContent);
    assert.match(status, /exit status 1 \(1 error, 1 note\)\.$/);
    await page.close();
});

test("the last program comes back from local storage when the address holds none", async () => {
    const context = await browser.createBrowserContext();
    const page = await openPlayground(context);
    await setProgram(page, "PRINT 12345\n");
    await page.waitForFunction(() => localStorage.getItem("blocklang.program") === "PRINT 12345\n");
    await page.goto("about:blank");
    await page.goto(pageUrl());
    await page.waitForSelector('#status[data-state="ready"]');
    assert.equal(await editorText(page), "PRINT 12345\n");
    await context.close();
});

test("at 320 px wide nothing needs sideways scrolling, stepping included", async () => {
    const page = await openPlayground(browser, { width: 320, height: 640 });
    await run(page);
    await page.click("#step");
    await page.waitForSelector('#step-panel:not([hidden])[data-line="1"]');
    for (let i = 0; i < 8; ++i) {
        await page.click("#step-forward");
    }
    const widths = await page.evaluate(() => ({
        page: document.documentElement.scrollWidth,
        // The editor's lines are as long as the program's and scroll
        // inside the editor, which clips them.
        widest: Math.max(...Array.from(document.querySelectorAll("body *"))
            .filter((e) => !e.closest(".cm-scroller") || e.matches(".cm-scroller"))
            .map((e) => e.getBoundingClientRect().right)),
    }));
    assert.ok(widths.page <= 320, `the page is ${widths.page} px wide`);
    assert.ok(widths.widest <= 320, `an element reaches ${widths.widest} px`);
    await page.close();
});

test("opened from file://, the page asks for nothing but its own files", async () => {
    const page = await openPlayground(browser);
    await run(page);
    assert.deepEqual(onlyLocal(page.requests, new URL(".", pageUrl()).href), []);
    assert.deepEqual(page.problems, []);
    await page.close();
});

test("served by a static server, the page works and asks that server alone", async () => {
    const folder = dirname(process.env.BLOCKLANG_PAGE);
    const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css" };
    const server = createServer((request, response) => {
        const name = new URL(request.url, "http://localhost").pathname.replace(/^\/$/, "/index.html");
        try {
            const body = readFileSync(join(folder, name.replace(/\.\.+/g, "")));
            response.writeHead(200, { "content-type": types[extname(name)] || "application/octet-stream" });
            response.end(body);
        } catch {
            response.writeHead(404);
            response.end();
        }
    });
    await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
    const origin = `http://127.0.0.1:${server.address().port}/`;
    try {
        const page = await openPlayground(browser, { url: origin });
        await run(page);
        assert.match(await page.$eval("#output", (output) => output.textContent), /^42\n/);
        assert.deepEqual(onlyLocal(page.requests, origin), []);
        assert.deepEqual(page.problems, []);
        await page.close();
    } finally {
        server.close();
    }
});
