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

#include "driver/run_checkpoint.h"
#include "eval/diagnostic.h"
#include "eval/line_context.h"
#include "eval/run_observer.h"
#include "eval/run_sink.h"
#include "storage/scope_stack.h"
#include "storage/symbol_table.h"

namespace blocklang {

enum class LineOutcome {
    /// The line ran (or failed harmlessly); the run goes on.
    next,
    /// The line was the outermost block's "FINISH": the run is over.
    finished,
    /// A "VAR" line failed; its cause has been reported and nothing changed.
    /// A program file's run ends here.
    declarationFailed,
};

/// How a front end's lines are taken; each front end states its own.
struct InputRules {
    /// A first line that begins with "#!" names a program file's interpreter
    /// for the system: it is counted but not run.
    bool interpreterLine = false;
    /// A failed "VAR" ends the input (a program file), with a note that says
    /// so; otherwise the next line runs (typed lines).
    bool failedDeclarationEnds = true;
    /// A line that is only an expression ("2 + 2", a lone name) gets a note
    /// to write "PRINT" before it.
    bool printHint = false;
    /// "exit" or "quit" as a line gets a note that says how the session
    /// ends (typed lines); elsewhere it gets no "PRINT" hint, which would
    /// lead nowhere.
    bool sessionEndHint = false;
    /// Typed lines follow the input (a file before a session): the note of a
    /// failed "VAR" says that the file's remaining lines are skipped.
    bool sessionFollows = false;
    /// At the end of the input the blocks still open are reported; not so
    /// where more lines follow from elsewhere (a file before typed lines).
    bool openBlocksReported = true;

    /// True when text, coming after linesSoFar lines, is the interpreter
    /// line these rules skip.
    [[nodiscard]] bool skips(std::int64_t linesSoFar, std::string_view text) const {
        return interpreterLine && linesSoFar == 0 && text.starts_with("#!");
    }
};

class Run {
public:
    static constexpr std::int32_t tableBuckets = 10;

    /// A run with an empty table and the outermost block open.
    explicit Run(RunSink& results);
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    /// Counts the line text and runs it as rules say. After finished, no
    /// line may run.
    [[nodiscard]] LineOutcome runLine(std::string_view text, const InputRules& rules = {});

    /// Counts a line without running it (the interactive mode's commands).
    void skipLine() { ++lineCount; }

    /// Runs text as a line typed in while the program's own lines stand
    /// still (a debugger's console): it is numbered as the next line, but
    /// the count does not move, so the program's lines keep their numbers.
    [[nodiscard]] LineOutcome runTypedLine(std::string_view text, const InputRules& rules);

    /// Gives the live variable name the value, as an update line does (it
    /// becomes the newest of its bucket); returns false, changing nothing,
    /// when no variable has that name.
    [[nodiscard]] bool setValue(std::string_view name, std::int32_t value);

    /// Reports the blocks still open beyond the outermost one, if any: the
    /// input has ended.
    void endInput();

    /// Empties the table and closes every block; the outermost block is open
    /// again. The line count goes on.
    void reset();

    /// The run's state, for restore to return to (run_checkpoint.h).
    [[nodiscard]] RunCheckpoint checkpoint() const;

    /// Puts the run in the state saved, taken from this run or any other;
    /// the sink and the observer stay. Costs the live variables of both.
    void restore(const RunCheckpoint& saved);

    /// Lets observer hear the events its mask asks for (run_observer.h), or
    /// no one when null.
    void observe(RunObserver* observer);

    /// The observer of the run, or null.
    [[nodiscard]] RunObserver* observer() const { return watcher; }

    /// The number of lines counted so far; the number of the last line run.
    [[nodiscard]] std::int64_t lineNumber() const { return lineCount; }

    /// For tests only: starts the count at lines already read, so that a
    /// test of long runs need not run them.
    void setLineNumberForTest(std::int64_t lines) { lineCount = lines; }

    /// The blocks open inside the outermost one: 0 at the top level, where
    /// scopes().depth() is 1.
    [[nodiscard]] std::size_t innerBlocks() const;

    [[nodiscard]] const SymbolTable& table() const { return symbols; }
    [[nodiscard]] const ScopeStack& scopes() const { return openBlocks; }

private:
    void openBlock(const LineContext& line, std::string_view keywordWord);
    void hintBareExpression(const LineContext& line, std::string_view first, std::string_view rest,
                            const InputRules& rules);
    void print(const LineContext& line, std::string_view keywordWord,
               std::string_view afterKeyword);

    RunSink& sink;
    SymbolTable symbols{tableBuckets};
    ScopeStack openBlocks;
    std::int64_t lineCount = 0;
    RunObserver* watcher = nullptr;
    // The observer when it watches names or the stacks, which the lines run
    // hand to the statements and the evaluator; else null.
    RunObserver* lineWatcher = nullptr;
    // The outermost "START" still open, for the report at the end of input.
    std::int64_t outermostStartLine = 0;
    std::size_t outermostStartColumn = 0;
};

}  // namespace blocklang
