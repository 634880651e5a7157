// SPDX-License-Identifier: MIT
#include "driver/run.h"

#include "base/words.h"
#include "driver/keywords.h"
#include "driver/statements.h"
#include "eval/evaluator.h"

namespace blocklang {

// Runs a program line by line: runLine counts a line, cuts off its first word and hands the rest
// to the statement that word selects. Statements share the symbol table and the stack of open
// blocks, and send values and diagnostics to the sink. The outcome returned tells the caller
// whether to go on, and endInput belongs after the last line, when the blocks still open are
// known.
Run::Run(RunSink& results) : sink(results) {
}

// Only a line's first word decides what it does; the rest of a "COM",
// "START" or "FINISH" line is not read.
LineOutcome Run::runLine(std::string_view text, const InputRules& rules) {
    // The test comes before the count moves, since only a line with none before it can be the
    // interpreter line.
    if (rules.skips(lineCount, text)) {
        skipLine();
        return LineOutcome::next;
    }
    ++lineCount;
    const LineContext line{sink, lineCount, text, lineWatcher};
    std::string_view rest = text;
    const std::string_view first = nextWord(rest);
    switch (statementOf(first)) {
    case Statement::blank:
    case Statement::comment:
        break;
    case Statement::start:
        openBlock(line, first);
        break;
    case Statement::declare:
        if (!declareVariable(symbols, openBlocks, line, first, rest)) {
            // The rules decide only whether a note follows; the outcome is the same either way,
            // and stopping is left to the caller.
            if (rules.failedDeclarationEnds) {
                sink.report(line.noteAt(rules.sessionFollows
                                            ? DiagnosticKind::fileEndsAtFailedDeclaration
                                            : DiagnosticKind::runEndsAtFailedDeclaration,
                                        first));
            }
            return LineOutcome::declarationFailed;
        }
        break;
    case Statement::print:
        print(line, first, rest);
        break;
    case Statement::finish:
        openBlocks.close(symbols);
        if (openBlocks.depth() == 0) {
            return LineOutcome::finished;
        }
        break;
    case Statement::update:
        // The result cannot decide the hint: with x live, "x + 2" counts as an update that
        // succeeded, yet it is a bare expression. A failed update, unlike a failed "VAR", lets the
        // run go on.
        static_cast<void>(assignVariable(symbols, line, first, rest));
        if (rules.printHint && isBareExpression(first, rest)) {
            hintBareExpression(line, first, rest, rules);
        }
        break;
    }
    return LineOutcome::next;
}

void Run::hintBareExpression(const LineContext& line, std::string_view first, std::string_view rest,
                             const InputRules& rules) {
    if (!isSessionEndWord(first, rest)) {
        sink.report(line.noteAt(DiagnosticKind::bareExpression, first));
    } else if (rules.sessionEndHint) {
        sink.report(line.noteAt(DiagnosticKind::sessionEndWord, first));
    }
}

LineOutcome Run::runTypedLine(std::string_view text, const InputRules& rules) {
    const LineOutcome outcome = runLine(text, rules);
    // Each path through runLine counts exactly one line, so one step back restores the count:
    // after 41 lines a typed line is numbered 42 and the count returns to 41.
    --lineCount;
    return outcome;
}

bool Run::setValue(std::string_view name, std::int32_t value) {
    const VariableHandle variable = symbols.lookup(name);
    if (!variable) {
        return false;
    }
    symbols.update(variable, value);
    return true;
}

void Run::openBlock(const LineContext& line, std::string_view keywordWord) {
    if (innerBlocks() == 0) {
        outermostStartLine = line.number;
        outermostStartColumn = line.columnOf(keywordWord);
    }
    openBlocks.open();
}

void Run::print(const LineContext& line, std::string_view keywordWord,
                std::string_view afterKeyword) {
    std::int32_t value = 0;
    if (evaluateExpression(symbols, line, afterKeyword, keywordWord, value)) {
        sink.value(value);
    }
}

void Run::endInput() {
    if (innerBlocks() == 0) {
        return;
    }
    sink.report(Diagnostic{.kind = DiagnosticKind::unclosedBlocks,
                           .line = outermostStartLine,
                           .column = outermostStartColumn,
                           .word = keyword::start,
                           .openBlocks = innerBlocks()});
}

void Run::observe(RunObserver* observer) {
    watcher = observer;
    const bool inLines = observer != nullptr && (observer->wants(RunObserver::watchNames) ||
                                                 observer->wants(RunObserver::watchStacks));
    lineWatcher = inLines ? observer : nullptr;
}

void Run::reset() {
    openBlocks.reset(symbols);
}

std::size_t Run::innerBlocks() const {
    // Depth is 0 once the outermost block has closed; subtracting 1 from that unsigned value would
    // wrap to a huge count.
    return openBlocks.depth() == 0 ? 0 : openBlocks.depth() - 1;
}

}  // namespace blocklang
