// SPDX-License-Identifier: MIT
// The Web Worker that runs the language server: the server's core in
// WebAssembly (blocklang_lsp.js, bundled in), handed each message the page's
// client posts, its answers posted back, one JSON body a message.
//
// The documents' texts are mapped on the way in (server_text.js), and every
// text the server writes on the way out. The server takes changes as
// ranges, but a range's new text alone cannot tell whether a carriage
// return picture at its end comes before a line feed, so the client is
// told to send whole texts.
import createBlocklangServer from "blocklang-server";

import { editorBody, serverText } from "./server_text.js";

const encoder = new TextEncoder();
const ready = createBlocklangServer().then((core) => ({ core, server: core._blocklang_lsp_new() }));
const initializeIds = new Set();

function toServer(message) {
    const { method, params } = message;
    if (method === "initialize") {
        initializeIds.add(message.id);
    } else if (method === "textDocument/didOpen" && typeof params?.textDocument?.text === "string") {
        params.textDocument.text = serverText(params.textDocument.text);
    } else if (method === "textDocument/didChange" && Array.isArray(params?.contentChanges)) {
        for (const change of params.contentChanges) {
            if (typeof change.text === "string") {
                change.text = serverText(change.text);
            }
        }
    }
    return JSON.stringify(message);
}

function toClient(message) {
    if (initializeIds.delete(message.id) && message.result?.capabilities) {
        message.result.capabilities.textDocumentSync = { openClose: true, change: 1 };
    }
    return editorBody(JSON.stringify(message));
}

function handle({ core, server }, body) {
    const bytes = encoder.encode(body);
    const at = core._malloc(Math.max(bytes.length, 1));
    core.HEAPU8.set(bytes, at);
    const answer = core.UTF8ToString(core._blocklang_lsp_handle(server, at, bytes.length));
    core._free(at);
    return JSON.parse(answer);
}

const isWholeTextChange = (message) => message?.method === "textDocument/didChange" &&
    Array.isArray(message.params?.contentChanges) &&
    message.params.contentChanges.every((change) => !("range" in change));

// A whole text that the next message replaces at once was never needed:
// while the server analyses one text, the keys typed meanwhile make one
// more analysis, not one each.
function superseded(message, next) {
    return isWholeTextChange(message) && isWholeTextChange(next) &&
        message.params.textDocument?.uri === next.params.textDocument?.uri;
}

const waiting = [];
let draining = false;

// Messages are handled one after another, in the order they came.
async function drain() {
    const loaded = await ready;
    while (waiting.length > 0) {
        const { data, message } = waiting.shift();
        if (waiting.length > 0 && superseded(message, waiting[0].message)) {
            continue;
        }
        const body = message && typeof message === "object" ? toServer(message) : String(data);
        for (const answer of handle(loaded, body)) {
            self.postMessage(toClient(answer));
        }
        // Lets the messages that came meanwhile in before the next one.
        await new Promise((resolve) => setTimeout(resolve, 0));
    }
    draining = false;
}

function parsed(data) {
    try {
        return JSON.parse(data);
    } catch {
        return null;
    }
}

self.onmessage = ({ data }) => {
    waiting.push({ data, message: parsed(data) });
    if (!draining) {
        draining = true;
        drain();
    }
};
