// SPDX-License-Identifier: MIT
// Large inputs, used as a person would: opened, typed into, run and
// stepped through, each checked against native script mode:
// - a share link to a program of one 64 KB line (32,000 words),
// - a share link to a program of one line of a million words,
// - a program that holds 100,000 variables at once, stepped through.
// The browser tests assert what the page shows; the figures step runs the
// same cases and prints the longest task on the main thread at each stage
// (Chromium reports each task over 50 ms as a "longtask" entry, recorded
// from before the page loads).
import assert from "node:assert/strict";
import { writeFileSync } from "node:fs";
import { join } from "node:path";

import { encode } from "../../page/src/bytes.js";
import { fragmentOf } from "../../page/src/share.js";
import { nativeRun, openProgramFile, pageUrl, settledStatus, shownResults } from "./browser.mjs";

/// A page that records its long tasks from its first script on, in a
/// context of its own, so that no earlier case's garbage is collected
/// during it.
export async function watchedPage(browser, url) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    page.close = () => context.close();
    page.problems = [];
    page.on("pageerror", (error) => page.problems.push(String(error)));
    await page.setViewport({ width: 1280, height: 800 });
    await page.evaluateOnNewDocument(() => {
        window.longTasks = [];
        new PerformanceObserver((list) => {
            for (const entry of list.getEntries()) {
                window.longTasks.push(Math.round(entry.duration));
            }
        }).observe({ type: "longtask", buffered: true });
    });
    await page.goto(url);
    await page.waitForSelector(settledStatus, { timeout: 600000 });
    return page;
}

/// The long tasks (in ms) since the last call, after the page has settled.
export async function longTasksSince(page) {
    await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 400)));
    return page.evaluate(() => window.longTasks.splice(0));
}

async function typeAtEnd(page, text) {
    await page.click("#source");
    await page.keyboard.down("Control");
    await page.keyboard.press("End");
    await page.keyboard.up("Control");
    await page.keyboard.type(text);
}

async function stepAround(page) {
    await page.click("#step");
    await page.waitForSelector('#step-panel:not([hidden])[data-line="1"]');
    await page.click("#step-back");
    await page.waitForSelector('#step-panel[data-line="0"]');
    await page.click("#step-forward");
    await page.waitForSelector('#step-panel[data-line="1"]');
}

const wordCases = [32000, 1000000].map((words) => ({
    name: `a share link to one line of ${words.toLocaleString("en")} words`,
    async run({ browser, folder, checkpoint }) {
        // "PRINT 1 + 1 + ... + 1": words / 2 ones.
        const program = `PRINT 1${" + 1".repeat(words / 2 - 1)}\n`;
        const path = join(folder, `words_${words}.bl`);
        writeFileSync(path, program);
        const link = pageUrl() + await fragmentOf(encode(program));
        const page = await watchedPage(browser, link);
        const expected = nativeRun(path, "program.bl");
        assert.equal((await shownResults(page)).stdout.toString("latin1"), expected.stdout.toString("latin1"));
        await checkpoint(page, `${words} words, opening the link`);

        await typeAtEnd(page, "PRINT 7\n");
        await checkpoint(page, `${words} words, typing`);

        await page.click("#run");
        await page.waitForSelector('#status[data-state="done"]');
        assert.equal(await page.$eval("#output", (output) => output.textContent), `${words / 2}\n7\n`);
        await stepAround(page);
        await checkpoint(page, `${words} words, running and stepping`);
        assert.deepEqual(page.problems, []);
        await page.close();
    },
}));

const variablesCase = {
    name: "stepping through 100,000 live variables",
    async run({ browser, folder, checkpoint }) {
        const count = 100000;
        const lines = Array.from({ length: count }, (_, i) => `VAR v${i} = ${i}`);
        lines.push("PRINT v0 + v99999", "v5 = v5 + 1", "START", "VAR inner = v5 * 2", "FINISH", "PRINT v5");
        const path = join(folder, "live.bl");
        writeFileSync(path, lines.join("\n") + "\n");
        const page = await watchedPage(browser, pageUrl());
        await openProgramFile(page, path);
        await page.click("#run");
        await page.waitForSelector('#status[data-state="done"]', { timeout: 600000 });
        assert.equal(await page.$eval("#output", (output) => output.textContent), nativeRun(path).stdout.toString("latin1"));
        await checkpoint(page, "100,000 variables, opening and running");

        // The first click runs to the line, the next steps on from there.
        await page.click("#step");
        await page.waitForSelector('#step-panel:not([hidden])[data-line="1"]');
        await page.evaluate((to) => {
            const slider = document.querySelector("#step-slider");
            slider.value = String(to);
            slider.dispatchEvent(new Event("input", { bubbles: true }));
        }, count + 1);
        await page.waitForSelector(`#step-panel[data-line="${count + 1}"]`);
        await checkpoint(page, "100,000 variables, going to the line after them");

        for (let step = 0; step < 4; ++step) {
            await page.click("#step-forward");
            await page.waitForSelector(`#step-panel[data-line="${count + 2 + step}"]`);
        }
        await page.click("#step-back");
        await page.waitForSelector(`#step-panel[data-line="${count + 4}"]`);
        const drawn = await page.$$eval(".node", (nodes) => nodes.length);
        const sizes = await page.$$eval(".bucket-size", (labels) => labels.map((label) => label.textContent));
        assert.ok(drawn < 500, `${drawn} nodes drawn`);
        // Each name's bucket: the sum of its bytes times their positions, modulo 10.
        const bucketOf = (name) => [...name].reduce((sum, char, i) => sum + char.charCodeAt(0) * (i + 1), 0) % 10;
        const expected = Array(10).fill(0);
        for (let i = 0; i < count; ++i) {
            ++expected[bucketOf(`v${i}`)];
        }
        ++expected[bucketOf("inner")];  // declared on this line, in its block
        assert.deepEqual(sizes, expected.map((n) => `${n.toLocaleString("en")} names`));

        // Scrolling a bucket's list to its end draws its oldest variable, v0.
        await page.$eval(`.bucket[data-bucket="${bucketOf("v0")}"] .virtual-list`, (list) => {
            list.scrollTop = list.scrollHeight;
        });
        await page.waitForFunction((bucket) => document.querySelector(`.bucket[data-bucket="${bucket}"] .node:last-child .name`)
            ?.textContent === "v0", {}, bucketOf("v0"));
        await checkpoint(page, "100,000 variables, stepping and scrolling");
        assert.deepEqual(page.problems, []);
        await page.close();
    },
};

/// The cases, each {name, run({browser, folder, checkpoint})}; checkpoint(page, what)
/// follows each stage.
export const largeCases = [...wordCases, variablesCase];
