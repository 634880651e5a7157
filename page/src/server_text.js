// SPDX-License-Identifier: MIT
// The editor's text as the language server is given it, and the server's
// texts back as the editor shows them. The server reads JSON, whose strings
// are Unicode, so it cannot be given the bytes that are not UTF-8: those
// keep their private-use stand-ins, one name character each, as in the
// editor. The control pictures become the controls they stand for, so that
// the server sees the blanks and the line ends that a run sees, with two
// exceptions that keep the server's lines the editor's lines: a carriage
// return before a line feed is the server's "\r\n", but one alone, which a
// client would take for a line break and a run takes for a blank, is sent
// as a space. Each character stays one UTF-16 unit, so the two texts agree
// on every position and nothing needs converting.
const pictures = /[\u2400-\u241f\u2421]/g;
const carriageReturnPicture = "\u240d";
const controls = /[\u0000-\u0008\u000b-\u001f\u007f]/g;

function controlOf(picture, at, text) {
    if (picture === carriageReturnPicture) {
        return text[at + 1] === "\n" ? "\r" : " ";
    }
    return picture === "\u2421" ? "\u007f" : String.fromCharCode(picture.charCodeAt(0) - 0x2400);
}

/// The text the server is given for the editor's text.
export function serverText(editorText) {
    return editorText.replace(pictures, controlOf);
}

function pictureOf(control) {
    const code = control.charCodeAt(0);
    return String.fromCharCode(code === 0x7f ? 0x2421 : 0x2400 + code);
}

/// The editor's form of a text the server wrote (an edit's new text, a
/// completion): each control but tab and line feed as its picture.
export function editorText(text) {
    return text.replace(controls, pictureOf);
}

// JSON writes every control but DEL as an escape; one of these in a body
// may mean a string to map (or only an escaped backslash before the letter).
const mayHoldControls = /\\[bfr]|\\u00[01]|\u007f/;

function mapStrings(value) {
    if (typeof value === "string") {
        return editorText(value);
    }
    if (Array.isArray(value)) {
        return value.map(mapStrings);
    }
    if (value && typeof value === "object") {
        return Object.fromEntries(Object.entries(value).map(([key, item]) => [key, mapStrings(item)]));
    }
    return value;
}

/// A body from the server as the editor's client is to read it.
export function editorBody(body) {
    return mayHoldControls.test(body) ? JSON.stringify(mapStrings(JSON.parse(body))) : body;
}
