// SPDX-License-Identifier: MIT
// The step view draws what the core holds: after each line of a program of
// nested blocks, the buckets, the open blocks and the stacks drawn equal
// what the native core reports after the same line (step_dump). The page is
// driven as a user would: the Step button, Forward, Back, and the slider
// dragged to lines behind and ahead, and a click on a line's number. A
// name hovered in the table shows the sum that chose its bucket.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";

import { bucketSumText } from "../../page/src/sum_view.js";
import { drawnState, launch, openPlayground, openProgramFile } from "./browser.mjs";

const program = fileURLToPath(new URL("nested_blocks.bl", import.meta.url));
const lineCount = 23;

// step_dump's report for each line, by line number.
function nativeStates() {
    const lines = Array.from({ length: lineCount }, (_, index) => String(index + 1));
    const dump = execFileSync(process.env.BLOCKLANG_STEP_DUMP, [program, ...lines], { encoding: "latin1" });
    const states = new Map();
    for (const state of dump.split(/^(?=after )/m)) {
        states.set(Number(state.match(/^after (\d+)/)[1]), state);
    }
    return states;
}

let browser;
let page;
let expected;
before(async () => {
    expected = nativeStates();
    browser = await launch();
    page = await openPlayground(browser);
    await openProgramFile(page, program);
    await page.click("#step");
    await page.waitForSelector('#step-panel:not([hidden])[data-line="1"]');
});
after(async () => browser?.close());

async function dragTo(line) {
    await page.evaluate((to) => {
        const slider = document.querySelector("#step-slider");
        slider.value = String(to);
        slider.dispatchEvent(new Event("input", { bubbles: true }));
    }, line);
}

async function atLine(line) {
    await page.waitForSelector(`#step-panel[data-line="${line}"]`);
    return drawnState(page);
}

test("the native dump covers every line", () => {
    assert.equal(expected.size, lineCount);
});

test("Forward draws each line's state as the native core holds it", async () => {
    assert.equal(await atLine(1), expected.get(1));
    for (let line = 2; line <= lineCount; ++line) {
        await page.click("#step-forward");
        assert.equal(await atLine(line), expected.get(line), `after line ${line}`);
    }
    assert.ok(await page.$eval("#step-forward", (button) => button.disabled), "Forward stops at the last line");
});

test("Back and the slider, behind and ahead, draw the same states", async () => {
    for (const line of [12, 3, 15, 9, 20, 1]) {
        await dragTo(line);
        assert.equal(await atLine(line), expected.get(line), `dragged to line ${line}`);
    }
    await dragTo(16);
    await page.click("#step-back");
    assert.equal(await atLine(15), expected.get(15), "back from line 16");
});

test("the current line is marked in the editor and the output is what was printed so far", async () => {
    await dragTo(12);
    await page.waitForSelector('#step-panel[data-line="12"]');
    const marked = await page.$eval("#editor .cm-lineNumbers .current", (number) => number.textContent);
    assert.equal(marked, "12");
    assert.equal(await page.$eval("#output", (output) => output.textContent), "174\n");
    await dragTo(lineCount);
    await page.waitForSelector(`#step-panel[data-line="${lineCount}"]`);
    assert.equal(await page.$eval("#output", (output) => output.textContent), "174\n75\n6\n2\n3\n");
});

test("a click on a line's number runs to that line, and a second click runs on to the end", async () => {
    await page.click("#step-stop");
    const number = async (line) => {
        const numbers = await page.$$("#editor .cm-lineNumbers .cm-gutterElement");
        for (const element of numbers) {
            if (await element.evaluate((e) => e.textContent) === String(line)) {
                return element;
            }
        }
        throw new Error(`no number ${line} in the gutter`);
    };
    await (await number(12)).click();
    assert.equal(await atLine(12), expected.get(12));
    await (await number(7)).click();
    assert.equal(await atLine(7), expected.get(7));
    await (await number(7)).click();
    assert.equal(await atLine(lineCount), expected.get(lineCount));
});

test("hovering a name shows its bytes times their positions, the sum and the bucket", async () => {
    await dragTo(12);
    await page.waitForSelector('#step-panel[data-line="12"]');
    const nodes = await page.$$(".node");
    assert.ok(nodes.length > 0);
    for (const node of nodes) {
        await node.hover();
        const { name, bucket, shown } = await node.evaluate((element) => ({
            name: element.querySelector(".name").textContent,
            bucket: element.closest(".bucket").dataset.bucket,
            shown: document.querySelector(".sum-view").textContent,
        }));
        const terms = [...name].map((char, i) => `'${char}' ${char.charCodeAt(0)} × ${i + 1}`);
        const sum = [...name].reduce((total, char, i) => total + char.charCodeAt(0) * (i + 1), 0);
        assert.equal(shown, `${name}: ${terms.join(" + ")} = ${sum}; ${sum} mod 10 = ${bucket}: bucket ${bucket}`);
    }
});

test("the sum's text writes a byte above 0x7F as a signed byte, and explains a negative sum's bucket", () => {
    const cases = [
        ["ab", 293, 3, ": 'a' 97 × 1 + 'b' 98 × 2 = 293; 293 mod 10 = 3: bucket 3"],
        ["\xe9", -23, 7, ": 0xE9 (-23) × 1 = -23; -23 mod 10 = 7 (the remainder -3, plus 10): bucket 7"],
        ["\x80\x80", -384, 6,
            ": 0x80 (-128) × 1 + 0x80 (-128) × 2 = -384; -384 mod 10 = 6 (the remainder -4, plus 10): bucket 6"],
        ["\x80\x80\x80\x80\x80", -1920, 0, "; -1920 mod 10 = 0: bucket 0"],
    ];
    for (const [name, sum, bucket, ending] of cases) {
        const text = bucketSumText(name, { sum, bucket }, 10);
        assert.ok(text.endsWith(ending), `${JSON.stringify(name)}: ${text}`);
    }
});
