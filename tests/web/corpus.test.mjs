// SPDX-License-Identifier: MIT
// Every end-to-end program, run in the page, gives exactly what the native
// interpreter writes in script mode for the same file, under the same
// name: standard output, the diagnostics on standard error, and the exit
// status. The programs of
// tests/programs come in through the page's file input (some hold bytes no
// keyboard types); those a keyboard can type are typed as well. The script
// mode programs and the examples take part too, for their diagnostics.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join, relative } from "node:path";
import { after, before, test } from "node:test";

import {
    launch, nativeRun, openPlayground, openProgramFile, programsUnder, run, setEditorText, shownResults,
} from "./browser.mjs";

const source = process.env.BLOCKLANG_SOURCE_DIR;
const programs = ["tests/programs", "tests/scripts", "examples"]
    .flatMap((folder) => programsUnder(join(source, folder)));

let browser;
let page;
before(async () => {
    browser = await launch();
    page = await openPlayground(browser);
});
after(async () => browser?.close());

// Printable ASCII and line feeds: a tab would move the focus on, and the
// other bytes have no key.
function typeable(bytes) {
    return bytes.every((byte) => byte === 0x0a || (byte >= 0x20 && byte < 0x7f));
}

async function typeProgram(text) {
    await setEditorText(page, "");
    await page.click("#source");
    await page.keyboard.type(text);
}

const counts = { programs: 0, typed: 0 };

for (const path of programs) {
    test(relative(source, path), async () => {
        const expected = nativeRun(path);
        await openProgramFile(page, path);
        await run(page);
        const opened = await shownResults(page);
        assert.equal(opened.stdout.toString("latin1"), expected.stdout.toString("latin1"), "standard output");
        assert.equal(opened.stderr.toString("latin1"), expected.stderr.toString("latin1"), "standard error");
        assert.equal(opened.status, expected.status, "exit status");
        ++counts.programs;

        const bytes = readFileSync(path);
        if (typeable(bytes)) {
            await typeProgram(bytes.toString("latin1"));
            await run(page);
            assert.deepEqual(await shownResults(page), opened, "typed rather than opened");
            ++counts.typed;
        }
    });
}

test("the corpus is all there", () => {
    assert.ok(programs.length > 0, "no programs found");
    assert.deepEqual(page.problems, [], "the page reported errors");
    console.log(`# ${counts.programs} of ${programs.length} programs identical to native script mode ` +
        `(${counts.typed} also typed at the keyboard)`);
});
