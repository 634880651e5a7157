// SPDX-License-Identifier: MIT
// axe-core on the page as it opens, after a run, with the step view open
// on a comment line (the current line's background under a comment's
// colour), with the help open and with the fixes menu open: no serious or
// critical violation, in the light theme and in the dark one, which
// follows the system's choice, at 1280x800 and on a phone.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { after, before, test } from "node:test";

import { launch, openPlayground, run, setEditorText } from "./browser.mjs";

const axeSource = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");
let browser;
before(async () => {
    browser = await launch();
});
after(async () => browser?.close());

// The serious and critical violations, as "rule: target" lines. axe is
// handed to the page by the test's own channel, which the page's
// Content-Security-Policy does not govern.
async function violations(page) {
    if (!(await page.evaluate(() => typeof window.axe === "object"))) {
        await page.evaluate(axeSource);
    }
    const found = await page.evaluate(async () => {
        // No preload: axe would fetch the style sheets itself, which the CSP rightly refuses.
        const result = await window.axe.run(document, { resultTypes: ["violations"], preload: false });
        return result.violations.filter(({ impact }) => impact === "serious" || impact === "critical")
            .flatMap(({ id, nodes }) => nodes.map((node) => `${id}: ${node.target.join(" ")}: ${node.failureSummary}`));
    });
    return found;
}

const program = "COM a comment, on the line stepped to\nVAR width = 6\nPRINT width * 7\nprint width\nSTART\n" +
    "    COM inside a block\n    VAR inner = width + 1\nFINISH\nPRINT nothing\n";

for (const scheme of ["light", "dark"]) {
    for (const [width, height] of [[1280, 800], [390, 844]]) {
        test(`${scheme}, ${width}x${height}: opened, run, stepping, the help, the fixes`, async () => {
            const page = await openPlayground(browser, { width, height });
            await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: scheme }]);
            await setEditorText(page, program);
            await page.waitForFunction(() => document.querySelectorAll("#editor .cm-inlay-value").length > 0 &&
                document.querySelectorAll(".problem-item").length > 0);
            assert.deepEqual(await violations(page), [], "opened");

            await run(page);
            assert.deepEqual(await violations(page), [], "after a run");

            await page.click("#step");
            await page.waitForSelector('#step-panel:not([hidden])[data-line="1"]');
            await page.click("#step-back");
            await page.click("#step-forward");
            await page.waitForSelector('#step-panel[data-line="1"]');
            assert.deepEqual(await violations(page), [], "stepping, on a comment line");
            for (let line = 2; line <= 6; ++line) {
                await page.click("#step-forward");
            }
            await page.waitForSelector('#step-panel[data-line="6"]');
            assert.deepEqual(await violations(page), [], "stepping, in a block");

            await page.click("#help-open");
            await page.waitForSelector("#help[open]");
            assert.deepEqual(await violations(page), [], "the help");
            await page.keyboard.press("Escape");
            await page.waitForFunction(() => document.activeElement.id === "help-open");
            assert.equal(await page.$eval("#step-panel", (panel) => panel.hidden), false, "Escape closed the help alone");

            await page.evaluate(() => {
                const { view } = document.querySelector("#editor").blocklang.editor;
                view.dispatch({ selection: { anchor: view.state.doc.line(4).from + 1 } });
                view.focus();
            });
            await page.keyboard.down("Control");
            await page.keyboard.press("Period");
            await page.keyboard.up("Control");
            await page.waitForSelector(".cm-fix-menu");
            assert.deepEqual(await violations(page), [], "the fixes");
            assert.deepEqual(page.problems, []);
            await page.close();
        });
    }
}

test("the dark theme follows the system's choice", async () => {
    const page = await openPlayground(browser);
    const background = () => page.evaluate(() => getComputedStyle(document.body).backgroundColor);
    await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: "light" }]);
    const light = await background();
    await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: "dark" }]);
    const dark = await background();
    const luminance = (color) => color.match(/\d+/g).slice(0, 3).reduce((sum, part) => sum + Number(part), 0);
    assert.ok(luminance(dark) < luminance(light) / 3, `${light} then ${dark}`);
    assert.equal(await page.evaluate(() => getComputedStyle(document.documentElement).colorScheme), "dark");
    await page.close();
});
