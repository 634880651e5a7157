// SPDX-License-Identifier: MIT
// Results in view: Run brings the output, Step the step view and its keys,
// into sight, at 1280x800 and on a phone (390x844, by touch); on a wide
// screen the current line and the table are in sight together, and the
// bar between editor and step view shares the width, by keys and by
// dragging; the help is a dialog that "?" and the Help button open.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";

import { editorText, launch, openPlayground, openProgramFile, settledStatus } from "./browser.mjs";

const nested = fileURLToPath(new URL("nested_blocks.bl", import.meta.url));
let browser;
before(async () => {
    browser = await launch();
});
after(async () => browser?.close());

// Whether the element's box lies wholly in the window.
const inView = (page, selector) => page.$eval(selector, (element) => {
    const box = element.getBoundingClientRect();
    return box.height > 0 && box.top >= 0 && box.bottom <= innerHeight && box.left >= 0 && box.right <= innerWidth;
});

async function phone() {
    const page = await openPlayground(browser, { width: 390, height: 844 });
    await page.emulate({
        viewport: { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2 },
        userAgent: await browser.userAgent(),
    });
    await page.waitForSelector(settledStatus);
    return page;
}

for (const [what, open, press] of [
    ["at 1280x800", () => openPlayground(browser), (page, selector) => page.click(selector)],
    ["on a phone, by touch", phone, (page, selector) => page.tap(selector)],
]) {
    test(`${what} Run shows the output and Step the step view with its keys`, async () => {
        const page = await open();
        await press(page, "#run");
        await page.waitForSelector('#status[data-state="done"]');
        await page.waitForFunction(() => document.querySelector("#output").getBoundingClientRect().top >= 0);
        assert.ok(await inView(page, "#output"), "the output is in sight");
        assert.ok(await inView(page, "#status"), "the status is in sight");

        await press(page, "#step");
        await page.waitForSelector('#step-panel:not([hidden])[data-line="1"]');
        for (const selector of ["#step-forward", "#step-back", "#step-stop", "#step-title"]) {
            assert.ok(await inView(page, selector), `${selector} is in sight`);
        }
        await press(page, "#step-forward");
        await page.waitForSelector('#step-panel[data-line="2"]');
        assert.ok(await inView(page, "#step-forward"), "Forward stays in sight");
        await page.close();
    });
}

test("at 1280x800 the current line and the table are in sight together, whatever the line", async () => {
    const page = await openPlayground(browser);
    await openProgramFile(page, nested);
    await page.click("#step");
    await page.waitForSelector('#step-panel:not([hidden])[data-line="1"]');
    for (let line = 2; line <= 12; ++line) {
        await page.click("#step-forward");
        await page.waitForSelector(`#step-panel[data-line="${line}"]`);
        assert.ok(await inView(page, "#editor .cm-current-step"), `line ${line} is in sight`);
        assert.ok(await inView(page, '.bucket[data-bucket="0"]'), `the table is in sight at line ${line}`);
    }
    await page.close();
});

test("the bar between editor and step view shares the width, by keys and by dragging", async () => {
    const context = await browser.createBrowserContext();
    const page = await openPlayground(context);
    const width = () => page.$eval("#editor", (editor) => editor.getBoundingClientRect().width);
    const before = await width();
    await page.focus("#splitter");
    await page.keyboard.press("ArrowLeft");
    await page.keyboard.press("ArrowLeft");
    const narrower = await width();
    assert.ok(narrower < before - 50, `${before} then ${narrower}`);
    assert.equal(await page.$eval("#splitter", (bar) => bar.getAttribute("aria-valuenow")), "45");

    const bar = await page.$eval("#splitter", (element) => {
        const box = element.getBoundingClientRect();
        return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
    });
    await page.mouse.move(bar.x, bar.y);
    await page.mouse.down();
    await page.mouse.move(bar.x + 300, bar.y, { steps: 5 });
    await page.mouse.up();
    assert.ok(await width() > narrower + 250, "dragging widens the editor");
    // The next visit finds the share again.
    const share = await page.$eval("#splitter", (element) => element.getAttribute("aria-valuenow"));
    await page.reload();
    await page.waitForSelector(settledStatus);
    assert.equal(await page.$eval("#splitter", (element) => element.getAttribute("aria-valuenow")), share);
    await context.close();
});

test("? and the Help button open the help; Escape closes it and the focus comes back; ? in the editor is text", async () => {
    const page = await openPlayground(browser);
    await page.focus("#run");
    await page.keyboard.type("?");
    await page.waitForSelector("#help[open]");
    assert.ok(await inView(page, "#help-title"));
    assert.match(await page.$eval("#help", (dialog) => dialog.textContent), /Ctrl\s*\+\s*\.\s*The quick fixes/);
    await page.keyboard.press("Escape");
    await page.waitForSelector("#help:not([open])");
    assert.equal(await page.evaluate(() => document.activeElement.id), "run");

    await page.click("#help-open");
    await page.waitForSelector("#help[open]");
    await page.click("#help-close");
    await page.waitForSelector("#help:not([open])");
    await page.waitForFunction(() => document.activeElement.id === "help-open");

    await page.evaluate(() => {
        const { view } = document.querySelector("#editor").blocklang.editor;
        view.dispatch({ selection: { anchor: view.state.doc.length } });
        view.focus();
    });
    await page.keyboard.type("?");
    assert.ok((await editorText(page)).endsWith("?"));
    assert.equal(await page.$("#help[open]"), null);
    await page.close();
});
