// SPDX-License-Identifier: MIT
// The program in the address: the fragment "#p=" and the program's bytes,
// compressed with raw DEFLATE and written in base64url, so that a link
// carries a program and nothing is sent to any server.
import { fromBase64Url, toBase64Url } from "./bytes.js";

const prefix = "#p=";

async function pipe(bytes, stream) {
    const piped = new Blob([bytes]).stream().pipeThrough(stream);
    return new Uint8Array(await new Response(piped).arrayBuffer());
}

/// The fragment, "#p=" included, that holds bytes.
export async function fragmentOf(bytes) {
    return prefix + toBase64Url(await pipe(bytes, new CompressionStream("deflate-raw")));
}

/// The program bytes in fragment, or null when it holds no program.
export async function programOf(fragment) {
    if (!fragment.startsWith(prefix)) {
        return null;
    }
    const packed = fromBase64Url(fragment.slice(prefix.length));
    if (packed === null) {
        return null;
    }
    try {
        return await pipe(packed, new DecompressionStream("deflate-raw"));
    } catch {
        return null;
    }
}
