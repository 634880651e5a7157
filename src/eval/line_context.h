// SPDX-License-Identifier: MIT
// The line being run, as the evaluator and the statements see it: where to
// report, the line's number and its text, so that each diagnostic carries its
// place. Words are views into text, so a word's column is its offset.
#pragma once

#include <cstdint>
#include <string_view>

#include "eval/diagnostic.h"
#include "eval/run_observer.h"
#include "eval/run_sink.h"

namespace blocklang {

struct LineContext {
    RunSink& sink;
    std::int64_t number;
    std::string_view text;
    // Null unless a front end watches names or the stacks: then the one test
    // a plain statement pays.
    RunObserver* observer = nullptr;

    /// The 1-based byte column of word, which must lie within text.
    [[nodiscard]] std::size_t columnOf(std::string_view word) const {
        return static_cast<std::size_t>(word.data() - text.data()) + 1;
    }

    /// A diagnostic of kind at word, which must lie within text, for the
    /// caller to add the facts its kind carries before reporting it.
    [[nodiscard]] Diagnostic at(DiagnosticKind kind, std::string_view word) const {
        return Diagnostic{
            .kind = kind, .line = number, .column = columnOf(word), .word = word, .lineText = text};
    }

    /// Reports kind at word, which must lie within text.
    void report(DiagnosticKind kind, std::string_view word) const { sink.report(at(kind, word)); }

    /// A note of kind at word, which must lie within text; a note shows no
    /// source line of its own, as the diagnostic before it has shown it.
    [[nodiscard]] Diagnostic noteAt(DiagnosticKind kind, std::string_view word) const {
        Diagnostic note = at(kind, word);
        note.lineText = {};
        return note;
    }
};

}  // namespace blocklang
