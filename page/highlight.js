// SPDX-License-Identifier: MIT
// Highlighting by the word rules of the TextMate grammar that the editors
// use (editors/vscode/syntaxes/blocklang.tmLanguage.json, copied into
// grammar.js at build time), applied as an editor applies them: from each
// place, the rule whose match starts first wins, ties going to the rule
// listed first, and the next search starts where the match ends.
"use strict";

const Highlight = (() => {
    // A scope such as "keyword.control.block.blocklang" becomes the class
    // "tok-keyword-control".
    function classOf(scope) {
        return "tok-" + scope.split(".").slice(0, 2).join("-");
    }

    function compile(grammar) {
        return grammar.patterns.map(({ include }) => {
            const rule = grammar.repository[include.replace(/^#/, "")];
            const captures = Object.entries(rule.captures || {}).map(
                ([group, { name }]) => ({ group: Number(group), className: classOf(name) }));
            return {
                regex: new RegExp(rule.match, "dg"),
                className: rule.name ? classOf(rule.name) : null,
                captures,
            };
        });
    }

    const rules = compile(blocklangGrammar);

    function firstMatch(line, from) {
        let best = null;
        for (const rule of rules) {
            rule.regex.lastIndex = from;
            const match = rule.regex.exec(line);
            if (match && (best === null || match.index < best.match.index)) {
                best = { rule, match };
            }
        }
        return best;
    }

    /// The highlighted ranges of one line: [{start, end, className}], in order.
    function tokens(line) {
        const found = [];
        for (let from = 0; from <= line.length;) {
            const best = firstMatch(line, from);
            if (best === null) {
                break;
            }
            const { rule, match } = best;
            const end = match.index + match[0].length;
            if (rule.className) {
                found.push({ start: match.index, end, className: rule.className });
            }
            for (const { group, className } of rule.captures) {
                const span = match.indices[group];
                if (span) {
                    found.push({ start: span[0], end: span[1], className });
                }
            }
            from = end > from ? end : from + 1;
        }
        return found;
    }

    return { tokens };
})();
