// SPDX-License-Identifier: MIT
// Screenshots of the page in each of its states, for a person to look at,
// written to BLOCKLANG_ARTIFACTS: as it opens; after running the example of
// common mistakes, with its problems; mid-step in the program of nested
// blocks after line 12 (three blocks open, a PRINT of a mixed expression),
// at 1280x800 and at 360x740, and in the dark theme; a name's sum shown on
// hover; the fixes menu; and a shared link just opened. The test only
// checks that each image was written and has its size.
import assert from "node:assert/strict";
import { mkdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";

import { encode } from "../../page/src/bytes.js";
import { fragmentOf } from "../../page/src/share.js";
import { launch, openPlayground, openProgramFile, pageUrl, run } from "./browser.mjs";

const program = fileURLToPath(new URL("nested_blocks.bl", import.meta.url));
const artifacts = process.env.BLOCKLANG_ARTIFACTS;
const stepLine = 12;

let browser;
before(async () => {
    mkdirSync(artifacts, { recursive: true });
    browser = await launch();
});
after(async () => browser?.close());

function pngSize(path) {
    const png = readFileSync(path);
    return { width: png.readUInt32BE(16), height: png.readUInt32BE(20) };
}

for (const [width, height, scheme] of [[1280, 800, "light"], [360, 740, "light"], [1280, 800, "dark"]]) {
    test(`mid-step at ${width}x${height}, ${scheme}`, async () => {
        const page = await openPlayground(browser, { width, height });
        await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: scheme }]);
        await openProgramFile(page, program);
        await page.click("#step");
        await page.waitForSelector('#step-panel:not([hidden])[data-line="1"]');
        for (let line = 2; line <= stepLine; ++line) {
            await page.click("#step-forward");
        }
        await page.waitForSelector(`#step-panel[data-line="${stepLine}"]`);
        // The step view begins where the editor's current line is still in sight.
        await page.evaluate(() => {
            const panel = document.querySelector("#step-panel");
            const editor = document.querySelector("#editor");
            window.scrollTo(0, Math.max(0, Math.min(panel.offsetTop, editor.offsetTop + editor.offsetHeight) - 200));
        });
        const name = `step-${width}x${height}${scheme === "dark" ? "-dark" : ""}`;
        const path = join(artifacts, `${name}.png`);
        await page.screenshot({ path });
        await page.screenshot({ path: join(artifacts, `${name}-full.png`), fullPage: true });
        assert.deepEqual(pngSize(path), { width, height });
        await page.close();
    });
}

async function shoot(page, name) {
    const path = join(artifacts, `${name}.png`);
    await page.screenshot({ path });
    const { width, height } = page.viewport();
    assert.deepEqual(pngSize(path), { width, height });
}

test("opened, run with problems, a name's sum, a shared link", async () => {
    const page = await openPlayground(browser, { width: 1280, height: 800 });
    await shoot(page, "opened");

    const titles = await page.$$eval("#examples option", (all) => all.map((option) => option.textContent));
    await page.select("#examples", String(titles.indexOf("Common mistakes and what the warnings say") - 1));
    await page.waitForFunction(() => document.querySelector("#file-name").textContent === "mistakes.bl");
    await run(page);
    await shoot(page, "run-with-problems");
    await page.evaluate(() => {
        const { view } = document.querySelector("#editor").blocklang.editor;
        view.dispatch({ selection: { anchor: view.state.doc.toString().indexOf("print total") + 1 } });
        view.focus();
    });
    await page.keyboard.down("Control");
    await page.keyboard.press("Period");
    await page.keyboard.up("Control");
    await page.waitForSelector(".cm-fix-menu");
    await shoot(page, "fix-menu");
    await page.keyboard.press("Escape");

    await page.select("#examples", String(titles.indexOf("The table filling its buckets") - 1));
    await page.waitForFunction(() => document.querySelector("#file-name").textContent === "buckets.bl");
    await page.click("#step");
    await page.waitForSelector('#step-panel:not([hidden])[data-line="1"]');
    await page.evaluate(() => {
        const slider = document.querySelector("#step-slider");
        slider.value = "13";
        slider.dispatchEvent(new Event("input", { bubbles: true }));
    });
    await page.waitForSelector('#step-panel[data-line="13"]');
    await page.$eval(".table-view", (view) => view.scrollIntoView());
    await page.hover('.bucket[data-bucket="4"] .node');
    await shoot(page, "step-name-sum");
    await page.close();

    const link = pageUrl() + await fragmentOf(encode("VAR total = 6 * 7\nSTART\n    VAR half = total / 2\n    PRINT half\nFINISH\nPRINT total\nPRINT half\n"));
    const linked = await openPlayground(browser, { width: 1280, height: 800, url: link });
    await shoot(linked, "shared-link-opened");
    await linked.close();
});
