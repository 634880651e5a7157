// SPDX-License-Identifier: MIT
// The stand-ins for bytes (bytes.js) drawn as small marks of the page's
// own, since few fonts have the control pictures or anything for the
// private-use characters: a carriage return shows as "CR" in a box, a
// byte that is not UTF-8 as its value in hexadecimal ("F7"). The mark is
// the stand-in's own span, its glyph drawn at no size and the name drawn
// by the style sheet (data-mark): the text is unchanged, and the marks of
// problems and of the search wrap it as they wrap any character.
import { Decoration, MatchDecorator, ViewPlugin } from "@codemirror/view";

const controlNames = [
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS", "HT", "LF", "VT", "FF", "CR", "SO", "SI",
    "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB", "CAN", "EM", "SUB", "ESC", "FS", "GS", "RS", "US",
];
const spokenNames = { 0x0d: "carriage return", 0x0b: "vertical tab", 0x0c: "form feed", 0x1b: "escape", 0x00: "null" };

/// The mark's text and its spoken name for a stand-in character.
export function markOf(char) {
    const code = char.charCodeAt(0);
    if (code === 0x2421) {
        return { text: "DEL", label: "delete" };
    }
    if (code >= 0x2400 && code <= 0x241f) {
        const byte = code - 0x2400;
        return { text: controlNames[byte], label: spokenNames[byte] ?? `control ${controlNames[byte]}` };
    }
    const hex = (code - 0xf700).toString(16).toUpperCase();
    return { text: hex, label: `byte ${hex} hexadecimal` };
}

const marks = new MatchDecorator({
    regexp: /[\u2400-\u241f\u2421\uf780-\uf7ff]/g,
    decoration: (match) => {
        const { text, label } = markOf(match[0]);
        const raw = match[0].charCodeAt(0) >= 0xf780;
        return Decoration.mark({
            class: raw ? "cm-byte-mark cm-byte-raw" : "cm-byte-mark",
            attributes: { "data-mark": text, title: label },
        });
    },
});

/// The editor's extension that draws the marks of the lines in view.
export function byteMarks() {
    return ViewPlugin.fromClass(class {
        constructor(view) {
            this.decorations = marks.createDeco(view);
        }

        update(update) {
            this.decorations = marks.updateDeco(update, this.decorations);
        }
    }, { decorations: (plugin) => plugin.decorations });
}
