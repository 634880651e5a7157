// SPDX-License-Identifier: MIT
// Highlighting by the word rules of the TextMate grammar that the editors
// use (editors/vscode/syntaxes/blocklang.tmLanguage.json, bundled in at
// build time, so the grammar is the rules' one source), applied as an
// editor applies them: from each place, the rule whose match starts first
// wins, ties going to the rule listed first, and the next search starts
// where the match ends. Each rule is tried only where the scan stands, so
// a line costs time in proportion to its length.
//
// The grammar's rules are written for the bytes a run reads, and the editor
// holds a control as its picture (bytes.js): the rules are applied to the
// line with each picture read as its control, one UTF-16 unit for one, so
// that a carriage return is the blank it is to a run and every position
// stays where it was.
import { StreamLanguage, syntaxHighlighting } from "@codemirror/language";
import { Tag, tagHighlighter } from "@lezer/highlight";

import grammar from "blocklang-grammar";

// A scope such as "keyword.control.block.blocklang" becomes the token
// "keyword-control", drawn with the class "tok-keyword-control".
function tokenOf(scope) {
    return scope.split(".").slice(0, 2).join("-");
}

function compile({ patterns, repository }) {
    return patterns.map(({ include }) => {
        const rule = repository[include.replace(/^#/, "")];
        return {
            regex: new RegExp(rule.match, "dy"),
            token: rule.name ? tokenOf(rule.name) : null,
            captures: Object.entries(rule.captures || {}).map(
                ([group, { name }]) => ({ group: Number(group), token: tokenOf(name) })),
        };
    });
}

const pictures = /[\u2400-\u241f\u2421]/g;
const controlOf = (picture) => picture === "\u2421" ? "\u007f" : String.fromCharCode(picture.charCodeAt(0) - 0x2400);

/// The line as the grammar's rules read it.
export function asRead(line) {
    return line.replace(pictures, controlOf);
}

const rules = compile(grammar);
const tokenNames = [...new Set(rules.flatMap(({ token, captures }) =>
    [token, ...captures.map((capture) => capture.token)]).filter(Boolean))];

// The first rule, in the grammar's order, whose match starts at at and is
// not empty.
function matchAt(line, at) {
    for (const rule of rules) {
        rule.regex.lastIndex = at;
        const match = rule.regex.exec(line);
        if (match && match[0].length > 0) {
            return { rule, match };
        }
    }
    return null;
}

// The pieces [start, end, token] of one match, in order, none empty.
function piecesOf({ rule, match }) {
    const start = match.index;
    const end = start + match[0].length;
    const marked = [];
    if (rule.token) {
        marked.push([start, end, rule.token]);
    }
    for (const { group, token } of rule.captures) {
        const span = match.indices[group];
        if (span && span[1] > span[0]) {
            marked.push([span[0], span[1], token]);
        }
    }
    marked.sort((a, b) => a[0] - b[0]);
    const pieces = [];
    let at = start;
    for (const [from, to, token] of marked) {
        if (from > at) {
            pieces.push([at, from, null]);
        }
        pieces.push([from, to, token]);
        at = to;
    }
    if (end > at) {
        pieces.push([at, end, null]);
    }
    return pieces;
}

/// The highlighted ranges of one line: [{start, end, token}], in order.
export function tokens(shown) {
    const line = asRead(shown);
    const found = [];
    for (let at = 0; at < line.length;) {
        const match = matchAt(line, at);
        if (!match) {
            ++at;
            continue;
        }
        for (const [start, end, token] of piecesOf(match)) {
            if (token) {
                found.push({ start, end, token });
            }
            at = end;
        }
    }
    return found;
}

const parser = {
    name: "blocklang",
    // The line read, kept for the tokens after its first: stream.string
    // is the same string for each of them.
    startState: () => ({ pending: [], shown: "", read: "" }),
    copyState: (state) => ({ ...state, pending: state.pending.slice() }),
    token(stream, state) {
        if (state.pending.length > 0) {
            const [, end, token] = state.pending.shift();
            stream.pos = end;
            return token;
        }
        if (state.shown !== stream.string) {
            state.shown = stream.string;
            state.read = asRead(stream.string);
        }
        const line = state.read;
        for (let at = stream.pos; at < line.length; ++at) {
            const match = matchAt(line, at);
            if (!match) {
                continue;
            }
            if (at > stream.pos) {
                stream.pos = at;
                return null;
            }
            const [[, end, token], ...rest] = piecesOf(match);
            state.pending = rest;
            stream.pos = end;
            return token;
        }
        stream.skipToEnd();
        return null;
    },
    blankLine: (state) => {
        state.pending = [];
    },
    tokenTable: Object.fromEntries(tokenNames.map((name) => [name, Tag.define()])),
};

/// The language of the editor: its highlighting, drawn with the classes tok-*.
export function blocklangLanguage() {
    const language = StreamLanguage.define(parser);
    const classes = tokenNames.map((name) => ({ tag: parser.tokenTable[name], class: `tok-${name}` }));
    return [language, syntaxHighlighting(tagHighlighter(classes))];
}
