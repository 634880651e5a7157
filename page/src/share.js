// SPDX-License-Identifier: MIT
// The program in the address: the fragment "#p=" and the program's bytes,
// compressed with raw DEFLATE and written in base64url, then "&n=" and the
// program's file name, so that a link carries a program and its name and
// nothing is sent to any server.
import { fromBase64Url, toBase64Url } from "./bytes.js";

const prefix = "#p=";
const nameKey = "&n=";

/// The name a program may go by: one file name of at most 255 characters,
/// with no folder and no control character; fallback when none is left.
export function fileNameOf(name, fallback = "program.bl") {
    const base = String(name ?? "").split(/[/\\]/).pop().replace(/[\u0000-\u001f\u007f]/g, "").slice(0, 255);
    return base === "" || base === "." || base === ".." ? fallback : base;
}

async function pipe(bytes, stream) {
    const piped = new Blob([bytes]).stream().pipeThrough(stream);
    return new Uint8Array(await new Response(piped).arrayBuffer());
}

/// The fragment, "#p=" included, that holds bytes and, when given, name.
export async function fragmentOf(bytes, name) {
    const packed = prefix + toBase64Url(await pipe(bytes, new CompressionStream("deflate-raw")));
    return name === undefined ? packed : packed + nameKey + encodeURIComponent(name);
}

function decodedName(text) {
    try {
        return fileNameOf(decodeURIComponent(text));
    } catch {
        return fileNameOf("");
    }
}

/// {bytes, name} of the program in fragment (name "program.bl" when it
/// has none), or null when it holds no program.
export async function programOf(fragment) {
    if (!fragment.startsWith(prefix)) {
        return null;
    }
    const [data, name = ""] = fragment.slice(prefix.length).split(nameKey);
    const packed = fromBase64Url(data);
    if (packed === null) {
        return null;
    }
    try {
        return { bytes: await pipe(packed, new DecompressionStream("deflate-raw")), name: decodedName(name) };
    } catch {
        return null;
    }
}
