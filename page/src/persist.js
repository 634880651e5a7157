// SPDX-License-Identifier: MIT
// Keeps the program and its name where they outlive the page: in the
// address (so that a link shares them) and in local storage (so that the
// next visit finds them).
import { encode } from "./bytes.js";
import { fileNameOf, fragmentOf, programOf } from "./share.js";

const storageKey = "blocklang.program";
const nameKey = "blocklang.name";

/// Writes text and name to local storage and their link to the address,
/// unless text is no longer current() by the time the link is made. Each
/// step is a task of its own, so that a long program keeps each of them short.
export async function save(text, name, current) {
    try {
        localStorage.setItem(storageKey, text);
        localStorage.setItem(nameKey, name);
    } catch {
        // Storage full or switched off: the address still holds the program.
    }
    await new Promise((resolve) => setTimeout(resolve, 0));
    const fragment = await fragmentOf(encode(text), name);
    if (current() === text && location.hash !== fragment) {
        try {
            history.replaceState(null, "", fragment);
        } catch {
            // An address too long for the browser: local storage still holds the program.
        }
    }
}

/// {bytes, name} of the program the address holds, or null.
export function programInAddress() {
    return programOf(location.hash);
}

/// {text, name} of the program local storage holds, or null.
export function storedProgram() {
    try {
        const text = localStorage.getItem(storageKey);
        return text === null ? null : { text, name: fileNameOf(localStorage.getItem(nameKey)) };
    } catch {
        return null;
    }
}
