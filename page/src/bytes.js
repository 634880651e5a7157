// SPDX-License-Identifier: MIT
// A program is bytes, and any byte may occur in it; the editor holds text,
// in which a carriage return would end a line and most controls would show
// as nothing. So each byte that text cannot carry as itself gets a
// character of its own, and the two ways round are exact inverses on bytes:
// encode(decode(bytes)) equals bytes for every byte string.
//
// - Controls other than tab and line feed, and DEL, become the Control
//   Pictures U+2400..U+241F and U+2421: a carriage return shows as "␍".
// - A byte that is not part of well-formed UTF-8 becomes U+F780..U+F7FF
//   (0x80..0xFF), from the Private Use Area.
// - A well-formed character that would read back as one of those, or at
//   which a browser may break a line (U+0085, U+2028, U+2029), has each of
//   its bytes shown as above, so that nothing reads back differently.
const pictureBase = 0x2400;
const deletePicture = 0x2421;
const rawBase = 0xf700;
const standIns = /[\u2400-\u241f\u2421\uf780-\uf7ff]/;
const needsCare = /[\u0000-\u0008\u000b-\u001f\u007f\u0085\u2028\u2029\u2400-\u241f\u2421\uf780-\uf7ff]/;
const strictUtf8 = new TextDecoder("utf-8", { fatal: true });
const utf8 = new TextEncoder();

function isStandIn(codePoint) {
    return (codePoint >= pictureBase && codePoint <= 0x241f) || codePoint === deletePicture ||
        (codePoint >= 0xf780 && codePoint <= 0xf7ff);
}

function breaksLines(codePoint) {
    return codePoint === 0x85 || codePoint === 0x2028 || codePoint === 0x2029;
}

// The code point of the well-formed UTF-8 sequence at bytes[at] and its
// length, or null: no overlong forms, no surrogates, nothing past U+10FFFF.
function sequenceAt(bytes, at) {
    const lead = bytes[at];
    let length, codePoint, min;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2; codePoint = lead & 0x1f; min = 0x80;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3; codePoint = lead & 0x0f; min = 0x800;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4; codePoint = lead & 0x07; min = 0x10000;
    } else {
        return null;
    }
    if (at + length > bytes.length) {
        return null;
    }
    for (let i = 1; i < length; ++i) {
        const next = bytes[at + i];
        if ((next & 0xc0) !== 0x80) {
            return null;
        }
        codePoint = (codePoint << 6) | (next & 0x3f);
    }
    if (codePoint < min || codePoint > 0x10ffff || (codePoint >= 0xd800 && codePoint <= 0xdfff)) {
        return null;
    }
    return { codePoint, length };
}

function charOfAscii(byte) {
    if (byte === 0x09 || byte === 0x0a || (byte >= 0x20 && byte < 0x7f)) {
        return byte;
    }
    return byte === 0x7f ? deletePicture : pictureBase + byte;
}

function slowDecode(bytes) {
    const units = [];
    let text = "";
    for (let at = 0; at < bytes.length;) {
        const byte = bytes[at];
        if (byte < 0x80) {
            units.push(charOfAscii(byte));
            at += 1;
        } else {
            const sequence = sequenceAt(bytes, at);
            if (sequence && !isStandIn(sequence.codePoint) && !breaksLines(sequence.codePoint)) {
                const char = String.fromCodePoint(sequence.codePoint);
                for (let i = 0; i < char.length; ++i) {
                    units.push(char.charCodeAt(i));
                }
                at += sequence.length;
            } else {
                const end = sequence ? at + sequence.length : at + 1;
                for (; at < end; ++at) {
                    units.push(rawBase + bytes[at]);
                }
            }
        }
        if (units.length >= 8192) {
            text += String.fromCharCode(...units);
            units.length = 0;
        }
    }
    return text + String.fromCharCode(...units);
}

/// The editor's text for bytes (a Uint8Array).
export function decode(bytes) {
    try {
        const text = strictUtf8.decode(bytes);
        if (!needsCare.test(text)) {
            return text;
        }
    } catch {
        // Not well-formed UTF-8: each stray byte needs its stand-in.
    }
    return slowDecode(bytes);
}

// The byte a stand-in character stands for, or -1.
function byteOf(codePoint) {
    if (codePoint >= pictureBase && codePoint <= 0x241f) {
        return codePoint - pictureBase;
    }
    if (codePoint === deletePicture) {
        return 0x7f;
    }
    if (codePoint >= 0xf780 && codePoint <= 0xf7ff) {
        return codePoint - rawBase;
    }
    return -1;
}

/// The bytes (a Uint8Array) that text stands for. A lone surrogate,
/// which decode never makes, becomes U+FFFD as in any UTF-8 encoder.
export function encode(text) {
    if (!standIns.test(text)) {
        return utf8.encode(text);
    }
    const out = [];
    for (const char of text) {
        const codePoint = char.codePointAt(0);
        const byte = byteOf(codePoint);
        if (byte >= 0) {
            out.push(byte);
        } else {
            out.push(...utf8.encode(char));
        }
    }
    return Uint8Array.from(out);
}

/// The number of bytes char (one code point) stands for.
export function byteLength(char) {
    const codePoint = char.codePointAt(0);
    if (byteOf(codePoint) >= 0 || codePoint < 0x80) {
        return 1;
    }
    if (codePoint < 0x800) {
        return 2;
    }
    return codePoint < 0x10000 ? 3 : 4;
}

/// The index in text (in UTF-16 units) where its first offset bytes end.
export function indexAtByte(text, offset) {
    let bytes = 0;
    let index = 0;
    for (const char of text) {
        if (bytes >= offset) {
            break;
        }
        bytes += byteLength(char);
        index += char.length;
    }
    return index;
}

/// The bytes of a string whose characters are bytes (the core's JSON).
export function fromByteString(string) {
    const bytes = new Uint8Array(string.length);
    for (let i = 0; i < string.length; ++i) {
        bytes[i] = string.charCodeAt(i);
    }
    return bytes;
}

/// The editor's text for a string whose characters are bytes.
export function textOfByteString(string) {
    return decode(fromByteString(string));
}

export function toBase64Url(bytes) {
    let binary = "";
    for (let at = 0; at < bytes.length; at += 8192) {
        binary += String.fromCharCode(...bytes.subarray(at, at + 8192));
    }
    return btoa(binary).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
}

/// The bytes of base64url text, or null when it is not base64url.
export function fromBase64Url(text) {
    if (!/^[A-Za-z0-9_-]*$/.test(text) || text.length % 4 === 1) {
        return null;
    }
    const binary = atob(text.replace(/-/g, "+").replace(/_/g, "/"));
    return fromByteString(binary);
}
