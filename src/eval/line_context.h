// SPDX-License-Identifier: MIT
// The line being run, as the evaluator and the statements see it: where to
// report, the line's number and its text, so that each diagnostic carries its
// place. Words are views into text, so a word's column is its offset.
#pragma once

#include <cstdint>
#include <string_view>

#include "eval/diagnostic.h"
#include "eval/evaluation_observer.h"
#include "eval/name_observer.h"

namespace blocklang {

struct LineContext {
    RunSink& sink;
    std::int64_t number;
    std::string_view text;
    EvaluationObserver* observer = nullptr;  // null unless a front end watches the stacks
    NameObserver* names = nullptr;           // null unless a front end watches the names

    /// The 1-based byte column of word, which must lie within text.
    [[nodiscard]] std::size_t columnOf(std::string_view word) const {
        return static_cast<std::size_t>(word.data() - text.data()) + 1;
    }

    /// Reports kind at word, which must lie within text.
    void report(DiagnosticKind kind, std::string_view word, std::int64_t relatedLine = 0,
                std::int64_t count = 0) const {
        sink.report(Diagnostic{kind, number, columnOf(word), word, text, relatedLine, count});
    }
};

}  // namespace blocklang
