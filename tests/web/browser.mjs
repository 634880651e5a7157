// SPDX-License-Identifier: MIT
// The browser for the playground's tests: Debian's Chromium (or the one
// CHROMIUM names), headless, driven by puppeteer-core, which never fetches a
// browser of its own. Each launch has a fresh profile and turns off
// everything that would talk to a server.
import { spawnSync } from "node:child_process";
import { accessSync, constants, copyFileSync, mkdtempSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { basename, delimiter, join } from "node:path";
import { pathToFileURL } from "node:url";

import puppeteer from "puppeteer-core";

import { encode } from "../../page/src/bytes.js";

/// The bytes the page's text stands for, by the page's own mapping.
export function bytesOf(text) {
    return Buffer.from(encode(text));
}

function onPath(name) {
    for (const folder of (process.env.PATH || "").split(delimiter)) {
        const candidate = join(folder, name);
        try {
            accessSync(candidate, constants.X_OK);
            return candidate;
        } catch {
            // not in this folder
        }
    }
    return null;
}

export function chromiumPath() {
    const chosen = process.env.CHROMIUM || onPath("chromium") || onPath("chromium-browser");
    if (!chosen) {
        throw new Error("no chromium on PATH; install it (apt-get install chromium) or set CHROMIUM");
    }
    return chosen;
}

/// The page's file:// address, from BLOCKLANG_PAGE (set by ctest).
export function pageUrl() {
    const page = process.env.BLOCKLANG_PAGE;
    if (!page) {
        throw new Error("BLOCKLANG_PAGE must name the playground's index.html");
    }
    return pathToFileURL(page).href;
}

/// The status once the page has loaded: ready, or a linked program run and
/// its step view open.
export const settledStatus = '#status:is([data-state="ready"], [data-state="done"], [data-state="stepping"])';

/// A headless Chromium with a fresh profile; close() also removes the profile.
export async function launch() {
    const profile = mkdtempSync(join(tmpdir(), "blocklang-chromium-"));
    const args = [
        "--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
        "--disable-component-update", "--disable-sync", "--disable-default-apps",
        "--no-default-browser-check", `--user-data-dir=${profile}`,
    ];
    // Chromium's sandbox cannot start as root (CI runs as root).
    if (process.getuid?.() === 0) {
        args.push("--no-sandbox");
    }
    const browser = await puppeteer.launch({
        executablePath: chromiumPath(), headless: true, args, defaultViewport: null,
        protocolTimeout: 600000,
    });
    const close = browser.close.bind(browser);
    browser.close = async () => {
        await close();
        rmSync(profile, { recursive: true, force: true });
    };
    return browser;
}

/// Opens the playground in a new tab of browser at width x height; resolves
/// once the interpreter has loaded (and a linked program has run). Every
/// request the page makes is kept in page.requests.
export async function openPlayground(browser, { width = 1280, height = 800, url = pageUrl() } = {}) {
    const page = await browser.newPage();
    page.requests = [];
    page.on("request", (request) => page.requests.push(request.url()));
    page.problems = [];
    page.on("pageerror", (error) => page.problems.push(String(error)));
    page.on("console", (message) => {
        if (message.type() === "error") {
            page.problems.push(message.text());
        }
    });
    await page.setViewport({ width, height });
    await page.goto(url);
    await page.waitForSelector(settledStatus);
    return page;
}

/// The editor's whole text.
export function editorText(page) {
    return page.evaluate(() => document.querySelector("#editor").blocklang.editor.text);
}

/// Replaces the editor's whole text, as pasting over everything would.
export function setEditorText(page, text) {
    return page.evaluate((program) => {
        document.querySelector("#editor").blocklang.editor.text = program;
    }, text);
}

/// The editor's selected text, its first line (1-based), and whether the editor has the focus.
export function editorSelection(page) {
    return page.evaluate(() => {
        const { view } = document.querySelector("#editor").blocklang.editor;
        const { from, to } = view.state.selection.main;
        return {
            selected: view.state.sliceDoc(from, to),
            line: view.state.doc.lineAt(from).number,
            focused: view.hasFocus,
        };
    });
}

/// Puts bytes into the editor as a user would open a file, through the page's file input.
export async function openProgramFile(page, path) {
    await page.evaluate(() => { document.querySelector("#status").dataset.state = "opening"; });
    const input = await page.$("#open-file");
    await input.uploadFile(path);
    await page.waitForSelector('#status[data-state="ready"]');
}

/// Runs the program in the editor and waits for the run to end.
export async function run(page) {
    await page.click("#run");
    await page.waitForSelector('#status[data-state="done"]', { timeout: 600000 });
}

/// What the page shows after a run, as bytes through the page's own
/// mapping of text to bytes: the output pane, the lines the run wrote for
/// its problems (as script mode writes them to standard error, in the
/// run's order) and the exit status.
export async function shownResults(page) {
    const shown = await page.evaluate(() => ({
        stdout: document.querySelector("#output").textContent,
        stderr: Array.from(document.querySelectorAll(".problem-link[data-run-text]"))
            .sort((a, b) => Number(a.dataset.runIndex) - Number(b.dataset.runIndex))
            .map((link) => link.dataset.runText + "\n").join(""),
        status: Number(document.querySelector("#status").dataset.exitStatus),
    }));
    return { stdout: bytesOf(shown.stdout), stderr: bytesOf(shown.stderr), status: shown.status };
}

/// What the native interpreter writes for the program at path, run in
/// script mode as `blocklang NAME` from a folder that holds a copy of it
/// under that name: the file's own name, which the page gives a program
/// opened from a file.
export function nativeRun(path, name = basename(path)) {
    const folder = mkdtempSync(join(tmpdir(), "blocklang-native-"));
    try {
        copyFileSync(path, join(folder, name));
        const ran = spawnSync(process.env.BLOCKLANG_NATIVE, [name], {
            cwd: folder, maxBuffer: 1 << 30,
        });
        if (ran.error) {
            throw ran.error;
        }
        return { stdout: ran.stdout, stderr: ran.stderr, status: ran.status };
    } finally {
        rmSync(folder, { recursive: true, force: true });
    }
}

/// The .bl files under folder, at any depth, sorted.
export function programsUnder(folder) {
    return readdirSync(folder, { recursive: true })
        .filter((name) => name.endsWith(".bl"))
        .sort()
        .map((name) => join(folder, name));
}

/// The step view as lines in step_dump's form, read from what the page drew.
export async function drawnState(page) {
    const drawn = await page.evaluate(() => {
        const texts = (root, selector) => Array.from(root.querySelectorAll(selector), (e) => e.textContent);
        return {
            line: document.querySelector("#step-panel").dataset.line,
            buckets: Array.from(document.querySelectorAll(".bucket"), (bucket) => ({
                index: bucket.dataset.bucket,
                nodes: Array.from(bucket.querySelectorAll(".node"), (node) =>
                    [node.querySelector(".name").textContent, node.querySelector(".value").textContent]),
            })),
            blocks: Array.from(document.querySelectorAll(".block"), (block) =>
                ({ level: Number(block.dataset.level), names: texts(block, ".scope-name") }))
                .sort((x, y) => x.level - y.level),
            stacks: Array.from(document.querySelectorAll(".stacks .stack-row"), (row) => ({
                word: row.classList.contains("final") ? null : row.querySelector(".word").textContent,
                operands: texts(row, ".operand").join(" "),
                operators: texts(row, ".operator").join(""),
            })),
        };
    });
    const hex = (text) => bytesOf(text).toString("hex");
    const lines = [`after ${drawn.line}`];
    for (const { index, nodes } of drawn.buckets) {
        lines.push(`bucket ${index}:${nodes.map(([name, value]) => ` ${hex(name)}=${value}`).join("")}`);
    }
    for (const { level, names } of drawn.blocks) {
        lines.push(`block ${level}:${names.map((name) => ` ${hex(name)}`).join("")}`);
    }
    for (const { word, operands, operators } of drawn.stacks) {
        lines.push(`stack ${word === null ? "" : hex(word)}|${operands}|${operators}`);
    }
    return lines.join("\n") + "\n";
}

/// Chooses an option of the open completion by ArrowDown and gives its
/// label. A result that comes in after the key redraws the popup with
/// nothing chosen, so the key is pressed again until an option stays chosen.
export async function chooseCompletion(page) {
    for (let attempt = 0; attempt < 50; ++attempt) {
        // ArrowDown with no popup would move the cursor and end the completion.
        await page.waitForSelector(".cm-tooltip-autocomplete li");
        await page.keyboard.press("ArrowDown");
        const chosen = await page.waitForSelector(".cm-tooltip-autocomplete li[aria-selected] .cm-completionLabel",
            { timeout: 500 }).catch(() => null);
        if (chosen) {
            return chosen.evaluate((label) => label.textContent);
        }
    }
    throw new Error("no completion could be chosen");
}
