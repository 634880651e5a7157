// SPDX-License-Identifier: MIT
// Takes a run's events into an analysis: the observer's line, block and name
// events and the sink's values and diagnostics, each for the line that is
// running. Its own
// state (the open blocks and the live declarations, as the analysis numbers
// them) can be saved beside a run's checkpoint and resumed from, so that an
// edited document's run resumes mid-way into the same analysis.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>  // std::move
#include <vector>

#include "analysis/analysis.h"
#include "eval/run_observer.h"
#include "eval/run_sink.h"
#include "report/similar_name.h"

namespace blocklang {

/// What an AnalysisRecorder knows between two lines.
struct RecorderState {
    std::uint32_t current = 0;              // the line running
    std::uint32_t indexedLines = 1;         // firstOccurrence is known for lines below this
    std::vector<std::uint32_t> openBlocks;  // indices in blockList, outermost first
    std::vector<std::uint32_t> live;        // declarations live now, oldest first
    std::vector<std::size_t> liveMarks;     // where each open block's declarations begin
    SuggestionBudget suggestions;           // what the names' suggestions may still cost

    friend bool operator==(const RecorderState&, const RecorderState&) = default;
};

class AnalysisRecorder final : public RunObserver, public RunSink {
public:
    /// Records a run from its first line into an analysis that holds nothing.
    explicit AnalysisRecorder(Analysis& into) : RunObserver(events), result(into) {
        result.blockList.push_back(Block{0, 0, 0, 0});
        state.openBlocks.push_back(0);
        state.liveMarks.push_back(0);
    }

    /// Records a resumed run into an analysis that holds what the run
    /// recorded up to the moment saved was taken.
    AnalysisRecorder(Analysis& into, RecorderState saved)
        : RunObserver(events), result(into), state(std::move(saved)) {}

    [[nodiscard]] const RecorderState& saved() const { return state; }

    void lineRan(std::int64_t line) override {
        closeLinesUpTo(narrow(line));
        state.current = narrow(line);
        result.lineFlags[state.current - 1] |= Analysis::ranFlag;
    }

    void declared(std::size_t column, std::string_view name, std::size_t /*depth*/,
                  std::int32_t value) override {
        const auto index = narrow(result.names.size());
        result.names.push_back(Declaration{state.current, narrow(column - 1), narrow(name.size()),
                                           state.openBlocks.back(), Analysis::noLine});
        state.live.push_back(index);
        add(column, name, index + 1, NameRole::declaration);
        setValue(value, Analysis::valueFlag);
    }

    void used(std::size_t column, std::string_view name, std::int64_t declaredLine) override {
        add(column, name, declarationNumber(declaredLine), NameRole::read);
    }

    void updated(std::size_t column, std::string_view name, std::int64_t declaredLine,
                 std::int32_t value) override {
        add(column, name, declarationNumber(declaredLine), NameRole::write);
        setValue(value, Analysis::valueFlag);
    }

    void blockOpened(std::int64_t /*line*/) override {
        const auto index = narrow(result.blockList.size());
        result.blockList.push_back(
            Block{state.current, 0, state.openBlocks.back(), narrow(state.openBlocks.size())});
        state.openBlocks.push_back(index);
        state.liveMarks.push_back(state.live.size());
    }

    void blockClosed(std::int64_t /*line*/) override {
        result.blockList[state.openBlocks.back()].finishLine = state.current;
        for (std::size_t index = state.liveMarks.back(); index < state.live.size(); ++index) {
            result.names[state.live[index]].lastLine = state.current;
        }
        state.live.resize(state.liveMarks.back());
        if (state.openBlocks.size() > 1) {
            state.openBlocks.pop_back();
            state.liveMarks.pop_back();
        }
    }

    void ended(std::int64_t line) override { result.lastRan = narrow(line); }

    void value(std::int32_t printedValue) override {
        setValue(printedValue, Analysis::valueFlag | Analysis::printedFlag);
    }

    void report(const Diagnostic& diagnostic) override {
        const std::string_view lineText = result.lineText(narrow(diagnostic.line));
        // The unclosed blocks' word is the keyword, not a view of the line.
        const std::size_t length = diagnostic.column - 1 + diagnostic.word.size() <= lineText.size()
                                       ? diagnostic.word.size()
                                       : 0;
        result.reports.push_back(RecordedDiagnostic{
            diagnostic.kind, narrow(diagnostic.line), narrow(diagnostic.column - 1), narrow(length),
            diagnostic.relatedLine, diagnostic.valueRead, diagnostic.openBlocks, diagnostic.keyword,
            diagnostic.gluedOperator});
        if (diagnostic.kind == DiagnosticKind::undefinedName) {
            suggestName(result.reports.back());
        }
    }

    /// Fills the occurrence index of the lines after the last one that ran.
    void finish() { closeLinesUpTo(narrow(result.lineStarts.size() + 1)); }

private:
    static constexpr unsigned events = watchLines | watchBlocks | watchNames | watchEnd;

    static std::uint32_t narrow(std::int64_t value) { return static_cast<std::uint32_t>(value); }
    static std::uint32_t narrow(std::size_t value) { return static_cast<std::uint32_t>(value); }

    // A note after an undefined name, naming the live name closest to it,
    // as script mode's sink gives.
    void suggestName(const RecordedDiagnostic& undefined) {
        const std::string_view word =
            result.lineText(undefined.line).substr(undefined.column, undefined.length);
        SimilarNameSearch search(word, state.suggestions);
        for (const std::uint32_t index : state.live) {
            search.consider(result.nameOf(index), result.names[index].line);
        }
        if (search.best().empty()) {
            return;
        }
        RecordedDiagnostic note = undefined;
        note.kind = DiagnosticKind::similarName;
        const auto found =
            std::find_if(state.live.begin(), state.live.end(), [&](std::uint32_t index) {
                return result.nameOf(index).data() == search.best().data();
            });
        note.similar = *found + 1;
        result.reports.push_back(note);
    }

    void add(std::size_t column, std::string_view name, std::uint32_t declaration, NameRole role) {
        result.occurrences.push_back(NameOccurrence{state.current, narrow(column - 1),
                                                    narrow(name.size()), declaration, role});
    }

    void setValue(std::int32_t value, std::uint8_t flags) {
        result.lineValues[state.current - 1] = value;
        result.lineFlags[state.current - 1] |= flags;
    }

    // A name the run reads or writes is live, and the live declarations were
    // made in line order: the one on a line is found by a binary search over
    // the few live ones, not over every declaration of the document.
    [[nodiscard]] std::uint32_t declarationNumber(std::int64_t line) const {
        if (line <= 0) {
            return 0;
        }
        const auto found = std::lower_bound(state.live.begin(), state.live.end(), narrow(line),
                                            [this](std::uint32_t index, std::uint32_t wanted) {
                                                return result.names[index].line < wanted;
                                            });
        if (found == state.live.end() || result.names[*found].line != narrow(line)) {
            return 0;
        }
        return *found + 1;
    }

    // Lines up to (not including) line begin their occurrences where the
    // occurrences so far end.
    void closeLinesUpTo(std::uint32_t line) {
        while (state.indexedLines < line) {
            result.firstOccurrence[state.indexedLines] = narrow(result.occurrences.size());
            ++state.indexedLines;
        }
    }

    Analysis& result;
    RecorderState state;
};

}  // namespace blocklang
