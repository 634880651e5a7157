// SPDX-License-Identifier: MIT
// The page's language server, in its Web Worker, answers as the native
// `blocklang --lsp` does: on every example and end-to-end program, the
// diagnostics published, hover and definition at each word of the first
// lines, the values after the lines, and the formatting edits. Both are
// given the text the page gives its worker (the editor's text with the
// controls back in place), and the native answers are read as the page
// reads the worker's.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join, relative } from "node:path";
import { after, before, test } from "node:test";

import { decode } from "../../page/src/bytes.js";
import { editorBody, serverText } from "../../page/src/server_text.js";
import { launch, openPlayground, programsUnder } from "./browser.mjs";
import { startNativeServer } from "./native_server.mjs";

const source = process.env.BLOCKLANG_SOURCE_DIR;
const programs = ["examples", "tests/programs"].flatMap((folder) => programsUnder(join(source, folder)));

// What the page's client announces (@codemirror/lsp-client's own, with
// live_help.js's): the server answers each client in the forms it took, so
// the native server is given the same.
const pageCapabilities = {
    textDocument: {
        completion: { completionItem: { snippetSupport: true, documentationFormat: ["markdown", "plaintext"] } },
        hover: { contentFormat: ["markdown", "plaintext"] },
        publishDiagnostics: { versionSupport: true, relatedInformation: true },
        codeAction: { codeActionLiteralSupport: { codeActionKind: { valueSet: ["quickfix"] } } },
        inlayHint: {},
    },
};

let browser;
let page;
let native;
before(async () => {
    browser = await launch();
    page = await openPlayground(browser);
    native = startNativeServer();
    await native.request("initialize", { processId: null, rootUri: null, capabilities: pageCapabilities });
    native.notify("initialized", {});
    // What the worker publishes, kept by document.
    await page.evaluate(() => {
        const { client } = document.querySelector("#editor").blocklang;
        window.published = new Map();
        window.waiting = new Map();
        client.transport.subscribe((body) => {
            const message = JSON.parse(body);
            if (message.method === "textDocument/publishDiagnostics") {
                window.published.set(message.params.uri, message.params);
                window.waiting.get(message.params.uri)?.();
            }
        });
    });
});
after(async () => {
    await native?.stop();
    await browser?.close();
});

const nativeResult = async (method, params) => JSON.parse(editorBody(await native.request(method, params))).result;

function workerRequest(method, params) {
    return page.evaluate((name, body) => document.querySelector("#editor").blocklang.client.request(name, body),
        method, params);
}

function workerOpen(uri, text) {
    return page.evaluate((address, content) => new Promise((resolve) => {
        window.waiting.set(address, () => resolve(window.published.get(address)));
        document.querySelector("#editor").blocklang.client.notification("textDocument/didOpen",
            { textDocument: { uri: address, languageId: "blocklang", version: 1, text: content } });
    }), uri, text);
}

async function nativeOpen(uri, text) {
    const published = native.nextDiagnostics(uri);
    native.notify("textDocument/didOpen", { textDocument: { uri, languageId: "blocklang", version: 1, text: serverText(text) } });
    return JSON.parse(editorBody(await published)).params;
}

// The start of each word on the first lines, as positions.
function wordStarts(text, lines = 12) {
    return text.split("\n").slice(0, lines).flatMap((line, index) =>
        [...line.matchAll(/\S+/g)].map((match) => ({ line: index, character: match.index })));
}

let opened = 0;
for (const path of programs) {
    test(relative(source, path), async () => {
        const text = decode(readFileSync(path));
        const uri = `file:///corpus/${++opened}.bl`;
        assert.deepEqual(await workerOpen(uri, text), await nativeOpen(uri, text), "diagnostics");
        const textDocument = { uri };
        const asked = [
            ...wordStarts(text).flatMap((position) => [
                ["textDocument/hover", { textDocument, position }],
                ["textDocument/definition", { textDocument, position }],
            ]),
            ["textDocument/inlayHint", { textDocument, range: { start: { line: 0, character: 0 }, end: { line: 1e6, character: 0 } } }],
            ["textDocument/formatting", { textDocument, options: { tabSize: 4, insertSpaces: true } }],
        ];
        for (const [method, params] of asked) {
            assert.deepEqual(await workerRequest(method, params), await nativeResult(method, params),
                `${method} ${JSON.stringify(params.position ?? "")}`);
        }
    });
}
