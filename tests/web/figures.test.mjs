// SPDX-License-Identifier: MIT
// The playground's figures, printed for a person to read and judged by no
// threshold: the page's weight, compressed as a server would send it; the
// time from opening it to an editable, highlighted program; the longest
// frame while typing into a program of 10,000 lines; the time from a
// keystroke to the language server's diagnostics on one of 100,000 lines;
// the longest task on the main thread at each stage of the large inputs
// (large_inputs.mjs), which the page aims to keep under 100 ms. The web
// workflow prints them (test preset web-figures).
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { after, before, test } from "node:test";
import { gzipSync } from "node:zlib";

import { launch, openPlayground, pageUrl, setEditorText } from "./browser.mjs";
import { largeCases, longTasksSince } from "./large_inputs.mjs";

let browser;
before(async () => {
    browser = await launch();
});
after(async () => browser?.close());

const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

test("the page's weight", () => {
    const folder = dirname(process.env.BLOCKLANG_PAGE);
    let raw = 0;
    let compressed = 0;
    for (const file of readdirSync(folder, { withFileTypes: true }).filter((entry) => entry.isFile()).map((entry) => entry.name)) {
        const bytes = readFileSync(join(folder, file));
        raw += bytes.length;
        compressed += gzipSync(bytes, { level: 9 }).length;
    }
    assert.ok(compressed > 0);
    console.log(`# figure: page size ${kib(compressed)} compressed (gzip -9), ${kib(raw)} as stored`);
});

test("the time from opening to an editable, highlighted program", async () => {
    const times = [];
    for (let i = 0; i < 5; ++i) {
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        await page.evaluateOnNewDocument(() => {
            const seen = () => document.querySelector("#editor .cm-content[contenteditable=true] .tok-keyword-other") &&
                document.querySelector("#run:not([disabled])");
            new MutationObserver((changes, observer) => {
                if (seen()) {
                    window.readyAt = performance.now();
                    observer.disconnect();
                }
            }).observe(document, { subtree: true, childList: true, attributes: true });
        });
        await page.goto(pageUrl());
        await page.waitForFunction(() => window.readyAt !== undefined);
        times.push(await page.evaluate(() => window.readyAt));
        await context.close();
    }
    console.log(`# figure: opening to an editable, highlighted program that can run: ` +
        `${median(times).toFixed(0)} ms (median of ${times.length}; ${times.map((t) => t.toFixed(0)).join(", ")})`);
});

test("the longest frame while typing in a program of 10,000 lines", async () => {
    const page = await openPlayground(browser);
    const lines = Array.from({ length: 10000 }, (_, i) => (i % 10 === 0 ? `VAR v${i} = ${i} + 1` : `PRINT v${i - i % 10} * 2`));
    await setEditorText(page, lines.join("\n") + "\n");
    await page.evaluate(() => {
        const { view } = document.querySelector("#editor").blocklang.editor;
        const at = view.state.doc.line(5000).to;
        view.dispatch({ selection: { anchor: at }, scrollIntoView: true });
        view.focus();
        window.frames = [];
        let last = performance.now();
        const frame = (now) => {
            window.frames.push(now - last);
            last = now;
            window.frameLoop = requestAnimationFrame(frame);
        };
        window.frameLoop = requestAnimationFrame(frame);
    });
    await page.keyboard.type(" + v5000 - 3", { delay: 20 });
    await page.keyboard.press("Enter");
    await page.keyboard.type("PRINT v5000", { delay: 20 });
    const frames = await page.evaluate(() => {
        cancelAnimationFrame(window.frameLoop);
        return window.frames.slice(1);
    });
    assert.ok(frames.length > 10);
    console.log(`# figure: typing 24 keys into line 5,000 of 10,000: longest frame ${Math.max(...frames).toFixed(0)} ms, ` +
        `median ${median(frames).toFixed(0)} ms over ${frames.length} frames`);
    await page.close();
});

// From a key pressed to the language server's diagnostics marked in the
// editor: the pause before the text goes to the worker, the worker's
// analysis of the whole program, and the marks drawn.
test("diagnostics after a keystroke on a program of 100,000 lines", async () => {
    const page = await openPlayground(browser);
    const lines = Array.from({ length: 100000 }, (_, i) => (i % 10 === 0 ? `VAR v${i} = ${i} + 1` : `PRINT v${i - i % 10} * 2`));
    const published = () => page.evaluate(() => new Promise((resolve) => {
        document.querySelector("#editor .cm-editor").addEventListener("blocklang-diagnostics",
            () => resolve(performance.now()), { once: true });
    }));
    const first = published();
    await setEditorText(page, lines.join("\n") + "\n");
    await first;
    await page.evaluate(() => {
        const { view } = document.querySelector("#editor").blocklang.editor;
        view.dispatch({ selection: { anchor: view.state.doc.line(50000).to }, scrollIntoView: true });
        view.focus();
        document.addEventListener("keydown", () => {
            window.keyAt = performance.now();
        }, { capture: true });
    });
    const times = [];
    for (const key of ["z", "Backspace", "z", "Backspace", "z", "Backspace", "z"]) {
        const marked = published();
        await page.keyboard.press(key);
        const at = await marked;
        times.push(at - await page.evaluate(() => window.keyAt));
    }
    const marks = await page.$$eval("#editor .cm-lint-marker", (markers) => markers.length);
    assert.ok(marks > 0, "the typed word is marked");
    console.log(`# figure: a keystroke on line 50,000 of 100,000 to its diagnostics marked: ` +
        `median ${median(times).toFixed(0)} ms (${times.map((t) => t.toFixed(0)).join(", ")})`);
    await page.close();
});

for (const { name, run } of largeCases) {
    test(`the longest task: ${name}`, async () => {
        const folder = mkdtempSync(join(tmpdir(), "blocklang-figures-"));
        try {
            await run({
                browser, folder,
                async checkpoint(page, what) {
                    const tasks = await longTasksSince(page);
                    // Chromium reports only the tasks over 50 ms.
                    const longest = tasks.length > 0 ? `${Math.max(...tasks)} ms` : "under 50 ms";
                    console.log(`# figure: ${what}: longest task ${longest} ` +
                        `(${tasks.length} over 50 ms; the aim is none over 100 ms)`);
                },
            });
        } finally {
            rmSync(folder, { recursive: true, force: true });
        }
    });
}
