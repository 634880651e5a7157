// SPDX-License-Identifier: MIT
// A program of 100,000 lines runs to the end with the page responding all
// the while: the run gives the page back between slices of lines, so that
// timers fire and the status shows its progress before the run ends. The
// output equals native script mode's. The time it took, and the longest
// the page went without responding, are printed, not judged.
import assert from "node:assert/strict";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";

import { launch, nativeRun, openPlayground, openProgramFile, shownResults } from "./browser.mjs";

const lineCount = 100000;

// Declarations, updates with short expressions, blocks that open and close
// around them, comments, and a PRINT about once in 100 lines.
function longProgram() {
    const lines = [];
    for (let i = 0; i < 40; ++i) {
        lines.push(`VAR v${i} = ${i}`);
    }
    for (let i = 0; lines.length < lineCount - 1; ++i) {
        const v = `v${i % 40}`;
        if (i % 100 === 0) {
            lines.push(`PRINT ${v} * 3 - v${(i + 7) % 40}`);
        } else if (i % 50 === 25) {
            lines.push("START", `    VAR inner = ${v} + 1`, `    ${v} = inner * 2 / 3`, "FINISH");
        } else if (i % 17 === 0) {
            lines.push(`COM line ${i}`);
        } else {
            lines.push(`${v} = ${v} + v${(i + 3) % 40} - ${i % 9}`);
        }
    }
    lines.length = lineCount - 1;
    lines.push("PRINT v0 + v1");
    return lines.join("\n") + "\n";
}

let browser;
let folder;
before(async () => {
    browser = await launch();
    folder = mkdtempSync(join(tmpdir(), "blocklang-long-"));
});
after(async () => {
    await browser?.close();
    rmSync(folder, { recursive: true, force: true });
});

test(`a ${lineCount.toLocaleString("en")}-line program runs without freezing the page`, async () => {
    const path = join(folder, "long.bl");
    writeFileSync(path, longProgram());
    const page = await openPlayground(browser);
    await openProgramFile(page, path);

    // Starts the run, then counts what the page did while it went on: the
    // timers that fired, the progress shown, and the longest gap between
    // two turns of its event loop.
    const during = await page.evaluate(() => new Promise((resolve) => {
        const seen = { ticks: 0, progress: new Set(), longestGapMs: 0 };
        let last = performance.now();
        const timer = setInterval(() => {
            const now = performance.now();
            seen.longestGapMs = Math.max(seen.longestGapMs, now - last);
            last = now;
            const status = document.querySelector("#status");
            if (status.dataset.state === "running") {
                ++seen.ticks;
                seen.progress.add(status.textContent);
            } else if (status.dataset.state === "done") {
                clearInterval(timer);
                resolve({ ...seen, progress: seen.progress.size, ms: Number(status.dataset.ms) });
            }
        }, 1);
        document.querySelector("#run").click();
    }));
    assert.ok(during.ticks > 0, "no timer fired while the program ran");
    assert.ok(during.progress > 1, "the status showed no progress while the program ran");

    const expected = nativeRun(path);
    const shown = await shownResults(page);
    assert.equal(shown.stdout.toString("latin1"), expected.stdout.toString("latin1"));
    assert.equal(shown.stderr.toString("latin1"), expected.stderr.toString("latin1"));
    console.log(`# ${lineCount} lines ran in ${during.ms.toFixed(0)} ms; the page turned its event loop ` +
        `${during.ticks} times meanwhile, at most ${during.longestGapMs.toFixed(0)} ms apart`);

    // Stepping to the last line of so long a program runs it again from the start.
    await page.click("#step");
    await page.waitForSelector('#step-panel:not([hidden])[data-line="1"]');
    const started = Date.now();
    await page.evaluate((to) => {
        const slider = document.querySelector("#step-slider");
        slider.value = String(to);
        slider.dispatchEvent(new Event("input", { bubbles: true }));
    }, lineCount);
    await page.waitForSelector(`#step-panel[data-line="${lineCount}"]`);
    console.log(`# dragging the step slider to line ${lineCount} took ${Date.now() - started} ms`);
    await page.close();
});
