// SPDX-License-Identifier: MIT
// The editor's help from the language server: the server runs in a Web
// Worker (lsp_worker.js, bundled in as text and started from a blob:
// address, since a worker cannot start from a file:// script), and
// @codemirror/lsp-client talks to it. The client brings hover, completion,
// go to definition (F12), rename (F2) and format (Shift+Alt+F); the
// diagnostics with their quick fixes and the inlay values, which it lacks,
// come from live_help.js.
import {
    LSPClient, formatKeymap, hoverTooltips, jumpToDefinitionKeymap, renameKeymap, serverCompletion,
} from "@codemirror/lsp-client";
import { keymap } from "@codemirror/view";

import workerSource from "blocklang-worker";

import { completionKeys } from "./completion_keys.js";
import { inlayValues, liveDiagnostics } from "./live_help.js";
import { tapHover } from "./tap_hover.js";

/// The messages to and from a worker, as the client's transport.
class WorkerTransport {
    constructor(worker) {
        this.worker = worker;
        this.handlers = new Set();
        worker.addEventListener("message", ({ data }) => {
            for (const handler of this.handlers) {
                handler(data);
            }
        });
    }

    send(message) {
        this.worker.postMessage(message);
    }

    subscribe(handler) {
        this.handlers.add(handler);
    }

    unsubscribe(handler) {
        this.handlers.delete(handler);
    }
}

/// The address the program's document has for the server.
export const programUri = "file:///program.bl";

/// A client connected to a new server in a worker; its extension for the
/// editor is client.plugin(programUri) with clientExtensions().
export function startLanguageServer() {
    const url = URL.createObjectURL(new Blob([workerSource], { type: "text/javascript" }));
    const worker = new Worker(url, { name: "blocklang language server" });
    URL.revokeObjectURL(url);
    const client = new LSPClient({ timeout: 30000, extensions: [liveDiagnostics()] });
    client.connect(new WorkerTransport(worker));
    return client;
}

/// The editor's extensions for what the client serves itself.
export function clientExtensions() {
    return [
        completionKeys(),
        serverCompletion(),
        hoverTooltips(),
        tapHover(),
        inlayValues(),
        keymap.of([...formatKeymap, ...renameKeymap, ...jumpToDefinitionKeymap]),
    ];
}
