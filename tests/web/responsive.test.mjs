// SPDX-License-Identifier: MIT
// The page works on large inputs (large_inputs.mjs): what each shows is
// native script mode's, and each stage ends. The time each stage's longest
// task takes is a figure, printed by the figures step, never a bound here:
// a busy machine may be slow, and only a hang fails.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";

import { launch } from "./browser.mjs";
import { largeCases } from "./large_inputs.mjs";

let browser;
let folder;
before(async () => {
    browser = await launch();
    folder = mkdtempSync(join(tmpdir(), "blocklang-large-"));
});
after(async () => {
    await browser?.close();
    rmSync(folder, { recursive: true, force: true });
});

for (const { name, run } of largeCases) {
    test(name, () => run({ browser, folder, checkpoint: async () => {} }));
}
