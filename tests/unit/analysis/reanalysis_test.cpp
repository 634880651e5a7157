// SPDX-License-Identifier: MIT
// The analysis of an edited text, made from the analysis before the edit,
// against a fresh analysis of the same text: random edits of random
// programs, each analysis described by every answer it gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/analysis.h"
#include "random_edits.h"

namespace blocklang {
namespace {

void describeOccurrences(const Analysis& analysis, std::uint32_t line, std::string& out) {
    for (const NameOccurrence& each : analysis.occurrencesOn(line)) {
        out += " (" + std::to_string(each.line) + ',' + std::to_string(each.column) + ',' +
               std::to_string(each.length) + ",d" + std::to_string(each.declaration) + ',' +
               std::to_string(static_cast<int>(each.role)) + ')';
    }
}

std::string optional(std::optional<std::uint32_t> value) {
    return value ? std::to_string(*value) : "-";
}

// Every answer an analysis gives, line by line, as text.
std::string describe(const Analysis& analysis) {
    std::string out = "lines " + std::to_string(analysis.lineCount()) + " last " +
                      std::to_string(analysis.lastLine()) + " end " +
                      std::to_string(static_cast<int>(analysis.end())) + '\n';
    for (std::uint32_t line = 1; line <= analysis.lineCount() + 1; ++line) {
        out += std::to_string(line) + ": at " + std::to_string(analysis.lineStart(line)) +
               (analysis.ran(line) ? " ran" : "") + (analysis.reaches(line) ? " reaches" : "") +
               (analysis.printed(line) ? " printed" : "");
        const std::optional<std::int32_t> value = analysis.valueOf(line);
        out += value ? " value " + std::to_string(*value) : "";
        out += " decl " + optional(analysis.declarationOn(line)) + " starts " +
               optional(analysis.blockStartingOn(line)) + " finishes " +
               optional(analysis.blockFinishingOn(line)) + " live";
        for (const std::uint32_t live : analysis.liveNamesAt(line)) {
            const std::optional<std::int32_t> after = analysis.valueAfter(live, line);
            out += ' ' + std::string(analysis.nameOf(live)) + '=' +
                   (after ? std::to_string(*after) : "?");
        }
        describeOccurrences(analysis, line, out);
        out += '\n';
    }
    for (const Declaration& name : analysis.declarations()) {
        out += "declaration " + std::to_string(name.line) + ',' + std::to_string(name.column) +
               ',' + std::to_string(name.length) + " block " + std::to_string(name.block) +
               " last " + std::to_string(name.lastLine) + '\n';
    }
    for (const Block& block : analysis.blocks()) {
        out += "block " + std::to_string(block.startLine) + '-' + std::to_string(block.finishLine) +
               " parent " + std::to_string(block.parent) + " depth " + std::to_string(block.depth) +
               '\n';
    }
    for (const RecordedDiagnostic& each : analysis.diagnostics()) {
        out += "diagnostic " + std::to_string(static_cast<int>(each.kind)) + " at " +
               std::to_string(each.line) + ':' + std::to_string(each.column) + '+' +
               std::to_string(each.length) + " related " + std::to_string(each.relatedLine) +
               " value " + std::to_string(each.valueRead) + " open " +
               std::to_string(each.openBlocks) + ' ' + std::string(each.keyword) +
               (each.gluedOperator ? " glued" : "") + " similar " + std::to_string(each.similar) +
               '\n';
    }
    return out;
}

// Edits made one after another, each analysed from the analysis before,
// answer as a fresh analysis of the edited text does, whether the resumed
// run met the earlier run again or ran to the end.
TEST(Reanalysis, AnswersAsAFreshAnalysisAfterEveryEdit) {
    for (std::uint64_t seed = 1; seed <= 96; ++seed) {
        Random random(seed);
        const unsigned calm = seed % 2 == 0 ? 4 : 0;
        std::string text = randomProgram(random, 40 + random.below(200), calm);
        const std::uint32_t spacing = 1 + static_cast<std::uint32_t>(random.below(8));
        Analysis incremental(text, spacing);
        for (int edit = 0; edit < 60; ++edit) {
            const TextChange change = randomEdit(text, random, calm);
            incremental = Analysis::edited(std::move(incremental), text, change);
            const std::string expected = describe(Analysis(text, spacing));
            ASSERT_EQ(describe(incremental), expected)
                << "seed " << seed << ", edit " << edit << ", text:\n"
                << text;
        }
    }
}

// An interruption that stops a run after `after` more checkpoints.
Interruption stopAfter(std::uint64_t after) {
    return [after]() mutable { return after-- == 0; };
}

// A run stopped by a newer change goes on from its last checkpoint when
// the next edit comes, however often it was stopped, and then answers as a
// fresh analysis does.
TEST(Reanalysis, AnInterruptedRunGoesOnFromWhereItStopped) {
    int interrupted = 0;
    for (std::uint64_t seed = 1; seed <= 64; ++seed) {
        Random random(seed);
        const unsigned calm = seed % 2 == 0 ? 4 : 0;
        std::string text = randomProgram(random, 40 + random.below(200), calm);
        const std::uint32_t spacing = 1 + static_cast<std::uint32_t>(random.below(4));
        Analysis incremental(text, spacing, stopAfter(random.below(20)));
        for (int edit = 0; edit < 30; ++edit) {
            interrupted += incremental.complete() ? 0 : 1;
            const TextChange change = randomEdit(text, random, calm);
            const Interruption stop = random.below(2) == 0 ? stopAfter(random.below(20)) : nullptr;
            incremental = Analysis::edited(std::move(incremental), text, change, stop);
            if (incremental.complete()) {
                ASSERT_EQ(describe(incremental), describe(Analysis(text, spacing)))
                    << "seed " << seed << ", edit " << edit << ", text:\n"
                    << text;
            }
        }
        const TextChange nothing{text.size(), text.size(), 0};
        incremental = Analysis::edited(std::move(incremental), text, nothing);
        ASSERT_TRUE(incremental.complete());
        ASSERT_EQ(describe(incremental), describe(Analysis(text, spacing))) << "seed " << seed;
    }
    EXPECT_GT(interrupted, 100);  // the stops did stop runs
}

// An edit that leaves the run's state as it was re-runs a few lines; the
// rest of the earlier analysis stands, shifted.
TEST(Reanalysis, KeepsItsCheckpointsAcrossAnEdit) {
    std::string text;
    for (int line = 0; line < 400; ++line) {
        text += line % 10 == 0 ? "VAR v" + std::to_string(line) + " = 1\n" : "PRINT 1\n";
    }
    Analysis incremental(text, 8);
    const std::size_t checkpoints = incremental.checkpointCount();
    const std::size_t at = text.find("PRINT 1", text.size() / 2);
    text.insert(at, "COM inserted\n");
    incremental = Analysis::edited(std::move(incremental), text, TextChange{at, at, 13});
    EXPECT_EQ(describe(incremental), describe(Analysis(text, 8)));
    EXPECT_GE(incremental.checkpointCount(), checkpoints);
}

// A declaration added inside a block that closes again renumbers the later
// ones: a misspelt name further on, put back from the earlier analysis,
// still suggests the name it did.
TEST(Reanalysis, ASuggestedNameKeepsPointingAtItsDeclaration) {
    std::string text = "START\nVAR x = 1\nFINISH\nVAR count = 2\n";
    for (int line = 0; line < 40; ++line) {
        text += "PRINT cuont\n";
    }
    Analysis incremental(text, 4);
    const std::size_t at = text.find("FINISH");
    text.insert(at, "VAR y = 1\n");
    incremental = Analysis::edited(std::move(incremental), text, TextChange{at, at, 10});
    EXPECT_EQ(describe(incremental), describe(Analysis(text, 4)));
    const RecordedDiagnostic& last = incremental.diagnostics().back();
    ASSERT_EQ(last.kind, DiagnosticKind::similarName);
    EXPECT_EQ(incremental.nameOf(last.similar - 1), "count");
}

}  // namespace
}  // namespace blocklang
