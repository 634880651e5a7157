// SPDX-License-Identifier: MIT
// Screenshots of the page mid-step, for a person to look at: the program of
// nested blocks after line 12 (three blocks open, a PRINT of a mixed
// expression), at 1280x800 and at 360x740, written to BLOCKLANG_ARTIFACTS.
// The test only checks that each image was written and has that size.
import assert from "node:assert/strict";
import { mkdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";

import { launch, openPlayground, openProgramFile } from "./browser.mjs";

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

for (const [width, height] of [[1280, 800], [360, 740]]) {
    test(`mid-step at ${width}x${height}`, async () => {
        const page = await openPlayground(browser, { width, height });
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
        const path = join(artifacts, `step-${width}x${height}.png`);
        await page.screenshot({ path });
        await page.screenshot({ path: join(artifacts, `step-${width}x${height}-full.png`), fullPage: true });
        assert.deepEqual(pngSize(path), { width, height });
        await page.close();
    });
}
