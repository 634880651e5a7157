// SPDX-License-Identifier: MIT
// libFuzzer target: the fuzz input is a whole source file.
//
// Each input runs through a fresh run, exactly as a front end runs a file,
// with a sink that formats every event the way each front end does (the
// classic session's forms, and the GNU form with its caret lines), so the
// formatters see every diagnostic the core can make. The text is dropped;
// nothing is written to any file. After the run, the table and the open
// blocks are drawn as the interactive mode's ".table" and ".scopes" draw
// them. A second pass runs the first lines again with a watcher on the
// evaluator's stacks, and the playground steps to a line and reports its
// state as JSON, so every front end's path through the core is fuzzed.
// The input is also read as a line of the interactive mode's history file,
// and as bytes typed at its line editor, each of which must come back whole.
// Last, the formatter: the formatted input must run as the input does (the
// same values, the same diagnostics on the same lines), stay as it is when
// formatted again, and stay within its bound on growth; a difference stops
// the fuzzer.
//
// Then memory runs out on purpose (failing_allocator.h), at an allocation
// that the input chooses among those the first run made: once in a run
// that, as the native front ends do, lets std::bad_alloc unwind it and
// gives up, and once in the playground, which ends its run and reports.
// The sanitizers then check that unwinding from any allocation leaks
// nothing and touches nothing freed, and the report after it is whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>     // std::abort
#include <functional>  // std::hash
#include <new>         // std::bad_alloc
#include <string>
#include <string_view>

#include "failing_allocator.h"

#include "driver/line_loop.h"
#include "driver/line_reader.h"
#include "format/formatter.h"
#include "interactive/history_format.h"
#include "interactive/typed_bytes.h"
#include "playground/playground_session.h"
#include "report/classic_format.h"
#include "report/gnu_format.h"
#include "views/scope_view.h"
#include "views/table_view.h"

namespace {

class FormattingSink final : public blocklang::RunSink {
public:
    void value(std::int32_t value) override { text += std::to_string(value); }

    void report(const blocklang::Diagnostic& diagnostic) override {
        text.clear();
        static_cast<void>(blocklang::appendClassicReport(diagnostic, text));
        blocklang::appendGnuReport("fuzz.bl", diagnostic, {true, true}, text);
        blocklang::appendGnuReport({}, diagnostic, {}, text);
    }

private:
    std::string text;
};

// What a run shows apart from columns, as one string to compare.
class BehaviourSink final : public blocklang::RunSink {
public:
    void value(std::int32_t value) override { seen += std::to_string(value) + "\n"; }

    void report(const blocklang::Diagnostic& diagnostic) override {
        seen += std::to_string(static_cast<int>(diagnostic.kind)) + "@" +
                std::to_string(diagnostic.line) + "\n";
    }

    std::string seen;
};

std::string behaviourOf(std::string_view source) {
    BehaviourSink sink;
    blocklang::Run run(sink);
    blocklang::LineReader input(source);
    static_cast<void>(
        blocklang::pullLines(run, input, blocklang::InputRules{.interpreterLine = true}));
    return sink.seen;
}

// The canonical form adds at most maxIndentDepth indents to a line, so it
// stays within a small multiple of the input however deep the blocks nest.
bool formatsSmall(std::string_view source, std::string_view formatted) {
    std::size_t lines = 1;
    for (const char byte : source) {
        if (byte == '\n') {
            ++lines;
        }
    }
    return formatted.size() <= source.size() + lines * blocklang::maxIndentDepth * 4;
}

void checkFormatter(std::string_view source) {
    const std::string formatted = blocklang::formatProgram(source, {});
    if (!formatsSmall(source, formatted) || behaviourOf(formatted) != behaviourOf(source) ||
        blocklang::formatProgram(formatted, {}) != formatted) {
        std::abort();  // the formatter changed what the program does
    }
}

// Hears every event a run tells, so that each telling is reached.
class EveryEventWatcher final : public blocklang::RunObserver {
public:
    EveryEventWatcher()
        : RunObserver(watchLines | watchBlocks | watchNames | watchStacks | watchEnd) {}
    void lineRan(std::int64_t line) override { seen += static_cast<std::size_t>(line); }
    void blockOpened(std::int64_t /*line*/) override { ++seen; }
    void blockClosed(std::int64_t /*line*/) override { ++seen; }
    void declared(std::size_t column, std::string_view name, std::size_t depth,
                  std::int32_t /*value*/) override {
        seen += column + name.size() + depth;
    }
    void used(std::size_t column, std::string_view name, std::int64_t /*declaration*/) override {
        seen += column + name.size();
    }
    void updated(std::size_t column, std::string_view name, std::int64_t /*declaration*/,
                 std::int32_t /*value*/) override {
        seen += column + name.size();
    }
    void stacks(std::string_view word, std::span<const std::int32_t> operands,
                std::string_view operators) override {
        seen += word.size() + operands.size() + operators.size();
    }
    void ended(std::int64_t /*line*/) override { ++seen; }

    std::size_t seen = 0;
};

// The first pass, which all front ends' runs share; returns the number of
// allocations it made.
std::size_t runAndDraw(std::string_view source, FormattingSink& sink) {
    const blocklang::FailingAllocations counting(blocklang::FailingAllocations::forever);
    blocklang::Run run(sink);
    blocklang::LineReader input(source);
    const blocklang::PullResult result = blocklang::pullLines(run, input, {});
    std::string views;
    if (result.outcome == blocklang::LineOutcome::declarationFailed) {
        blocklang::appendClassicFailedDeclaration(run.lineNumber(), result.lastLine, views);
    }
    blocklang::appendTableView(run.table(), views);
    blocklang::appendScopeView(run.scopes(), run.table(), views);
    return counting.requested();
}

// From allocation failing on, memory is gone: the run unwinds to here.
void runOutOfMemory(std::string_view source, std::size_t failing) {
    FormattingSink sink;
    try {
        const blocklang::FailingAllocations exhausted(failing);
        blocklang::Run run(sink);
        blocklang::LineReader input(source);
        static_cast<void>(blocklang::pullLines(run, input, {}));
    } catch (const std::bad_alloc&) {
        return;  // the run and its reader are gone
    }
}

// Allocation failing alone fails: the playground ends its run and reports.
void playgroundOutOfMemory(std::string_view source, std::size_t failing) {
    blocklang::PlaygroundSession playground(std::string(source), "fuzz.bl");
    try {
        const blocklang::FailingAllocations once(failing, 1);
        static_cast<void>(playground.advance(source.size() + 1));
    } catch (const std::bad_alloc&) {
        playground.endOutOfMemory();
    }
    static_cast<void>(playground.reportJson());
    static_cast<void>(playground.stateJson());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A byte view of the input, as the file's bytes would be read.
    const std::string_view source(reinterpret_cast<const char*>(data), size);
    FormattingSink sink;
    const std::size_t allocations = runAndDraw(source, sink);
    blocklang::Run watched(sink);
    EveryEventWatcher watcher;
    watched.observe(&watcher);
    blocklang::LineReader again(source);
    std::string_view line;
    for (int lines = 0; lines < 64 && again.nextLine(line); ++lines) {
        // As the interactive mode takes typed lines, with its hints.
        const blocklang::InputRules typed{.failedDeclarationEnds = false, .printHint = true};
        if (watched.runLine(line, typed) == blocklang::LineOutcome::finished) {
            break;
        }
    }
    blocklang::PlaygroundSession playground(std::string(source), "fuzz.bl");
    playground.stepTo(static_cast<std::int64_t>(size % 64) + 1);
    static_cast<void>(playground.stateJson());
    static_cast<void>(playground.bucketJson(static_cast<std::int32_t>(size % 10), size % 3, 4));
    static_cast<void>(playground.blockJson(0, size % 3, 4));
    static_cast<void>(playground.reportJson());
    std::string typed;
    static_cast<void>(blocklang::decodeHistoryLine(source));
    if (blocklang::decodeHistoryLine(blocklang::encodeHistoryLine(source)) != source ||
        !blocklang::bytesOf(blocklang::charactersOf(source), typed) || typed != source) {
        std::abort();  // a byte was lost on the way
    }
    checkFormatter(source);

    const std::size_t failing = std::hash<std::string_view>{}(source) % (allocations + 1);
    runOutOfMemory(source, failing);
    playgroundOutOfMemory(source, failing);
    return 0;
}
