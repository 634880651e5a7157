// The browser for the playground's tests: Debian's Chromium (or the one
// CHROMIUM names), headless, driven by puppeteer-core, which never fetches a
// browser of its own. Each launch has a fresh profile and turns off
// everything that would talk to a server.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { delimiter, join } from "node:path";
import { accessSync, constants } from "node:fs";
import { pathToFileURL } from "node:url";

import puppeteer from "puppeteer-core";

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
/// once the interpreter has loaded. Every request the page makes is kept in
/// page.requests.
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
    await page.waitForSelector('#status[data-state="ready"]');
    return page;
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
/// mapping of text to bytes: the output pane, the problems' lines (as script
/// mode writes them to standard error) and the exit status.
export async function shownResults(page) {
    const shown = await page.evaluate(() => {
        const toHex = (text) => Array.from(Bytes.encode(text), (b) => b.toString(16).padStart(2, "0")).join("");
        const problems = Array.from(document.querySelectorAll(".problem-link"), (link) => link.textContent + "\n");
        return {
            stdout: toHex(document.querySelector("#output").textContent),
            stderr: toHex(problems.join("")),
            status: Number(document.querySelector("#status").dataset.exitStatus),
        };
    });
    return {
        stdout: Buffer.from(shown.stdout, "hex"),
        stderr: Buffer.from(shown.stderr, "hex"),
        status: shown.status,
    };
}
