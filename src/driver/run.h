// SPDX-License-Identifier: MIT
// One run of a program: the symbol table, the open blocks and the line count,
// with the sink its values and diagnostics go to. There is no other state:
// every front end (the classic console session, script mode, the interactive
// mode, the playground) drives a Run, one line at a time or over a whole
// input, and formats what its sink receives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "eval/diagnostic.h"
#include "eval/evaluation_observer.h"
#include "eval/line_context.h"
#include "eval/name_observer.h"
#include "storage/scope_stack.h"
#include "storage/symbol_table.h"

namespace blocklang {

enum class LineOutcome {
    /// The line ran (or failed harmlessly); the run goes on.
    next,
    /// The line was the outermost block's "FINISH": the run is over.
    finished,
    /// A "VAR" line failed; its cause and declarationFailed have been
    /// reported and nothing changed. A file's run ends here.
    declarationFailed,
};

class Run {
public:
    static constexpr std::int32_t tableBuckets = 10;

    /// A run with an empty table and the outermost block open.
    explicit Run(RunSink& results);
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    /// Counts the line text and runs it. After finished, no line may run.
    [[nodiscard]] LineOutcome runLine(std::string_view text);

    /// runLine for a line of a program file: a first line that begins with
    /// "#!" names the file's interpreter for the system, so it is counted but
    /// not run.
    [[nodiscard]] LineOutcome runScriptLine(std::string_view text);

    /// Counts a line without running it (the interactive mode's commands).
    void skipLine() { ++lineCount; }

    /// Reports the blocks still open beyond the outermost one, if any: the
    /// input has ended.
    void endInput();

    /// Empties the table and closes every block; the outermost block is open
    /// again. The line count goes on.
    void reset();

    /// Lets observer watch the evaluator's stacks, or nothing when null.
    void observe(EvaluationObserver* observer) { watcher = observer; }

    /// Lets observer watch what the run does with names, or nothing when null.
    void observeNames(NameObserver* observer) { nameWatcher = observer; }

    /// The number of lines counted so far; the number of the last line run.
    [[nodiscard]] std::int64_t lineNumber() const { return lineCount; }

    /// Starts the count at lines already read (for tests of long runs).
    void setLineNumber(std::int64_t lines) { lineCount = lines; }

    /// The blocks open inside the outermost one: 0 at the top level.
    [[nodiscard]] std::size_t depth() const;

    [[nodiscard]] const SymbolTable& table() const { return symbols; }
    [[nodiscard]] const ScopeStack& scopes() const { return openBlocks; }

private:
    void openBlock(const LineContext& line, std::string_view keywordWord);
    void print(const LineContext& line, std::string_view keywordWord,
               std::string_view afterKeyword);
    /// Tells the name observer, if any, that the run is over.
    LineOutcome end(LineOutcome outcome);

    RunSink& sink;
    SymbolTable symbols{tableBuckets};
    ScopeStack openBlocks;
    std::int64_t lineCount = 0;
    EvaluationObserver* watcher = nullptr;
    NameObserver* nameWatcher = nullptr;
    // The outermost "START" still open, for the report at the end of input.
    std::int64_t outermostStartLine = 0;
    std::size_t outermostStartColumn = 0;
};

}  // namespace blocklang
