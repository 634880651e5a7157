// SPDX-License-Identifier: MIT
// `blocklang --lsp` of the native build, behind the few calls the browser
// tests need to ask it what they ask the page's worker: bodies framed by
// Content-Length on its standard input and output.
import { spawn } from "node:child_process";

export function startNativeServer(path = process.env.BLOCKLANG_NATIVE) {
    const child = spawn(path, ["--lsp"], { stdio: ["pipe", "pipe", "inherit"] });
    const listeners = new Set();
    let pending = Buffer.alloc(0);
    child.stdout.on("data", (chunk) => {
        pending = Buffer.concat([pending, chunk]);
        for (;;) {
            const headerEnd = pending.indexOf("\r\n\r\n");
            if (headerEnd < 0) {
                return;
            }
            const length = Number(/Content-Length: *(\d+)/i.exec(pending.subarray(0, headerEnd).toString())[1]);
            const start = headerEnd + 4;
            if (pending.length < start + length) {
                return;
            }
            const body = pending.subarray(start, start + length).toString("utf8");
            pending = pending.subarray(start + length);
            for (const listener of [...listeners]) {
                listener(body);
            }
        }
    });
    const send = (message) => {
        const body = Buffer.from(JSON.stringify({ jsonrpc: "2.0", ...message }));
        child.stdin.write(Buffer.concat([Buffer.from(`Content-Length: ${body.length}\r\n\r\n`), body]));
    };
    // Resolves with the first body (as text) for which accept(message) holds.
    const first = (accept) => new Promise((resolve) => {
        const listener = (body) => {
            if (accept(JSON.parse(body))) {
                listeners.delete(listener);
                resolve(body);
            }
        };
        listeners.add(listener);
    });
    let lastId = 0;
    return {
        /// The body of the answer to a request, as text.
        request(method, params) {
            const id = ++lastId;
            const answer = first((message) => message.id === id && !message.method);
            send({ id, method, params });
            return answer;
        },
        notify(method, params) {
            send({ method, params });
        },
        /// The body of the next diagnostics published for uri, as text.
        nextDiagnostics(uri) {
            return first((message) => message.method === "textDocument/publishDiagnostics" &&
                message.params?.uri === uri);
        },
        async stop() {
            await this.request("shutdown", null);
            const exited = new Promise((resolve) => child.on("exit", resolve));
            this.notify("exit", null);
            return exited;
        },
    };
}
