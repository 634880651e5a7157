// SPDX-License-Identifier: MIT
// A program may hold any byte. The editor's text stands for the bytes
// exactly, and the link the page makes (the fragment) carries them to
// another browser unchanged: the program, its highlighting marks aside, and
// its run are the same there, and the link opens with the program run.
import assert from "node:assert/strict";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";

import { decode, encode } from "../../page/src/bytes.js";
import { fragmentOf } from "../../page/src/share.js";
import {
    bytesOf, editorText, launch, nativeRun, openPlayground, openProgramFile, pageUrl, run, shownResults,
} from "./browser.mjs";

// Every byte value in order, then the sequences at the edges of the
// byte-to-text mapping: CR LF and a lone CR, well-formed characters of two
// to four bytes, characters that read like stand-ins or break lines
// (U+2400, U+2421, U+F780, U+F7FF, U+0085, U+2028), and malformed UTF-8
// (an overlong NUL, a surrogate, a lead byte cut off at the end of file).
const allBytes = Buffer.concat([
    Buffer.from("VAR x = 1\nPRINT x\n"),
    Buffer.from(Array.from({ length: 256 }, (_, byte) => byte)),
    Buffer.from("\nPRINT x\r\nx ++\rPRINT x\n", "latin1"),
    Buffer.from("VAR \u00e9\u20ac\u{1f600} = 2\nPRINT \u00e9\u20ac\u{1f600}\n"),
    Buffer.from("\u2400 \u2421 \uf780 \uf7ff \u0085 \u2028 \u2029\n"),
    Buffer.from([0xc0, 0x80, 0x20, 0xed, 0xa0, 0x80, 0x20, 0xf4, 0x90, 0x80, 0x80, 0x0a, 0xe2, 0x82]),
]);

let browser;
let folder;
before(async () => {
    browser = await launch();
    folder = mkdtempSync(join(tmpdir(), "blocklang-share-"));
});
after(async () => {
    await browser?.close();
    rmSync(folder, { recursive: true, force: true });
});

async function editorBytes(page) {
    return bytesOf(await editorText(page));
}

test("bytes to text and back is exact for every byte string", () => {
    const failures = (() => {
        let seed = 12345;
        const random = () => (seed = (seed * 1103515245 + 12345) >>> 0) / 2 ** 32;
        const cases = Array.from({ length: 256 }, (_, byte) => [byte]);
        for (let first = 0xc0; first < 0x100; ++first) {
            for (const second of [0x7f, 0x80, 0x8f, 0x90, 0x9f, 0xa0, 0xbf, 0xc0]) {
                cases.push([first, second], [first, second, 0x80], [first, second, 0x80, 0x80]);
            }
        }
        for (let i = 0; i < 2000; ++i) {
            cases.push(Array.from({ length: Math.floor(random() * 12) }, () => Math.floor(random() * 256)));
        }
        return cases.filter((bytes) => {
            const back = encode(decode(Uint8Array.from(bytes)));
            return back.length !== bytes.length || back.some((byte, i) => byte !== bytes[i]);
        }).length;
    })();
    assert.equal(failures, 0);
});

test("the share link carries a program with every byte value to another browser", async () => {
    const path = join(folder, "all_bytes.bl");
    writeFileSync(path, allBytes);
    const first = await openPlayground(browser);
    await openProgramFile(first, path);
    assert.deepEqual(await editorBytes(first), allBytes, "the editor holds the file's bytes");
    await first.click("#share");
    await first.waitForFunction(() => location.hash.startsWith("#p="));
    const link = await first.evaluate(() => location.href);
    await run(first);
    const ranFirst = await shownResults(first);

    const expected = nativeRun(path);
    assert.equal(ranFirst.stdout.toString("latin1"), expected.stdout.toString("latin1"));
    assert.equal(ranFirst.stderr.toString("latin1"), expected.stderr.toString("latin1"));

    // A fresh context shares no local storage: only the link brings the
    // program, and its name.
    const context = await browser.createBrowserContext();
    const second = await openPlayground(context, { url: link });
    assert.deepEqual(await editorBytes(second), allBytes, "the link holds the same bytes");
    assert.equal(await second.$eval("#file-name", (heading) => heading.textContent), "all_bytes.bl");
    const linked = nativeRun(path);
    const opened = await shownResults(second);
    assert.equal(opened.stdout.toString("latin1"), linked.stdout.toString("latin1"), "run on opening");
    assert.equal(opened.stderr.toString("latin1"), linked.stderr.toString("latin1"), "run on opening");
    assert.ok(await second.$eval("#step-panel", (panel) => !panel.hidden), "the step view is open");
    await run(second);
    assert.deepEqual(await shownResults(second), opened, "the program runs the same");
    await context.close();
});

test("the address follows edits, and a link pasted into it replaces the program", async () => {
    const page = await openPlayground(browser);
    await page.click("#source");
    await page.keyboard.down("Control");
    await page.keyboard.press("a");
    await page.keyboard.up("Control");
    await page.keyboard.type("PRINT 6 * 7\n");
    const name = await page.$eval("#file-name", (heading) => heading.textContent);
    const fragment = await fragmentOf(encode("PRINT 6 * 7\n"), name);
    await page.waitForFunction((expected) => location.hash === expected, {}, fragment);

    const context = await browser.createBrowserContext();
    const elsewhere = await openPlayground(context, { url: await page.evaluate(() => location.href) });
    assert.equal(await editorText(elsewhere), "PRINT 6 * 7\n");
    assert.equal(await elsewhere.$eval("#output", (output) => output.textContent), "42\n");
    await context.close();

    await page.evaluate((next) => {
        location.hash = next;
    }, await fragmentOf(encode("PRINT 1\n")));
    await page.waitForFunction(() => document.querySelector("#output").textContent === "1\n");
    assert.equal(await editorText(page), "PRINT 1\n");
    await page.close();
});

test("a file's name travels in its link and survives a reload; a link cannot name a folder", async () => {
    const path = join(folder, "budget plan.bl");
    writeFileSync(path, "VAR total = 3\nPRINT totl\n");
    const context = await browser.createBrowserContext();
    const page = await openPlayground(context);
    await openProgramFile(page, path);
    await page.waitForFunction(() => location.hash.endsWith("&n=budget%20plan.bl"));
    await page.reload();
    await page.waitForSelector('#status:is([data-state="done"], [data-state="stepping"])');
    assert.equal(await page.$eval("#file-name", (heading) => heading.textContent), "budget plan.bl");
    assert.equal((await shownResults(page)).stderr.toString("latin1"), nativeRun(path).stderr.toString("latin1"),
        "the run names the file as script mode does");

    // Opened again with no link, local storage brings program and name back.
    await page.goto(pageUrl());
    await page.waitForSelector('#status[data-state="ready"]');
    assert.equal(await page.$eval("#file-name", (heading) => heading.textContent), "budget plan.bl");

    const hostile = pageUrl() + await fragmentOf(encode("PRINT 1\n"), "../../etc/\u0007passwd");
    await page.goto(hostile);
    await page.waitForSelector('#status:is([data-state="done"], [data-state="stepping"])');
    assert.equal(await page.$eval("#file-name", (heading) => heading.textContent), "passwd");
    await context.close();
});
