// SPDX-License-Identifier: MIT
// Keeps the program where it outlives the page: in the address (so that a
// link shares it) and in local storage (so that the next visit finds it).
import { encode } from "./bytes.js";
import { fragmentOf, programOf } from "./share.js";

const storageKey = "blocklang.program";

/// Writes text to local storage and its link to the address, unless text
/// is no longer current() by the time the link is made. Each step is a
/// task of its own, so that a long program keeps each of them short.
export async function save(text, current) {
    try {
        localStorage.setItem(storageKey, text);
    } catch {
        // Storage full or switched off: the address still holds the program.
    }
    await new Promise((resolve) => setTimeout(resolve, 0));
    const fragment = await fragmentOf(encode(text));
    if (current() === text && location.hash !== fragment) {
        try {
            history.replaceState(null, "", fragment);
        } catch {
            // An address too long for the browser: local storage still holds the program.
        }
    }
}

/// The program bytes the address holds, or null.
export function programInAddress() {
    return programOf(location.hash);
}

/// The program text local storage holds, or null.
export function storedProgram() {
    try {
        return localStorage.getItem(storageKey);
    } catch {
        return null;
    }
}
