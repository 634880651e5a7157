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

namespace blocklang {
namespace {

// splitmix64, so that a failing seed fails the same way everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed) : state(seed) {}

    std::uint64_t below(std::uint64_t bound) {
        state += 0x9E3779B97F4A7C15ULL;
        std::uint64_t z = state;
        z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
        return (z ^ (z >> 31U)) % bound;
    }

    template <typename Each, std::size_t count>
    const Each& pick(const Each (&choices)[count]) {
        return choices[below(count)];
    }

private:
    std::uint64_t state;
};

// A line of a program over few names, so that names are declared again,
// shadowed, read after their block closed; "a" and "k" share a bucket.
// A calm program's lines mostly leave the state as it was or store
// constants, so that a run resumed after an edit soon meets the earlier one.
std::string randomLine(Random& random, bool calm = false) {
    static const char* const names[] = {"a", "b", "k", "x"};
    if (calm && random.below(4) != 0) {
        static const char* const quiet[] = {"PRINT 1", "COM", "", "a = 3", "k = 4", "PRINT a"};
        return random.pick(quiet);
    }
    static const char* const operators[] = {" + ", " * ", " / ", " - "};
    const std::string name = random.pick(names);
    const std::string expression = random.below(3) == 0
                                       ? std::to_string(random.below(20))
                                       : std::string(random.pick(names)) + random.pick(operators) +
                                             std::to_string(random.below(4));
    switch (random.below(12)) {
    case 0:
    case 1:
        return "VAR " + name + " = " + expression;
    case 2:
    case 3:
    case 4:
        return name + " = " + expression;
    case 5:
        return "PRINT " + expression;
    case 6:
        return "START";
    case 7:
        return random.below(3) == 0 ? "FINISH" : "START";
    case 8:
        return random.below(2) == 0 ? "FINISH" : "COM note";
    case 9:
        return random.below(2) == 0 ? "" : name + " ++";
    case 10:
        return random.below(2) == 0 ? "print " + name : "VAR " + name;
    default:
        return "PRINT " + name;
    }
}

std::string randomProgram(Random& random, std::size_t lines, bool calm) {
    std::string text = random.below(4) == 0 ? "#!/bin/blocklang\n" : "";
    text += calm ? "VAR a = 1\nVAR k = 2\n" : "";
    for (std::size_t line = 0; line < lines; ++line) {
        text += randomLine(random, calm) + (random.below(40) == 0 ? "\r\n" : "\n");
    }
    return text;
}

std::vector<std::size_t> lineStartsOf(std::string_view text) {
    std::vector<std::size_t> starts{0};
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\n') {
            starts.push_back(at + 1);
        }
    }
    return starts;
}

// Applies one random edit to text: lines inserted, deleted or replaced, or a
// few bytes typed or removed inside a line; returns what it replaced.
TextChange randomEdit(std::string& text, Random& random, bool calm) {
    const std::vector<std::size_t> starts = lineStartsOf(text);
    const std::size_t line = random.below(starts.size());
    std::size_t begin = starts[line];
    std::size_t end = begin;
    std::string inserted;
    switch (random.below(5)) {
    case 0:  // lines inserted
        for (std::uint64_t count = 1 + random.below(3); count > 0; --count) {
            inserted += randomLine(random, calm) + '\n';
        }
        break;
    case 1:  // lines deleted
        end = starts[std::min<std::size_t>(line + 1 + random.below(3), starts.size() - 1)];
        break;
    case 2:  // a line replaced
        end = line + 1 < starts.size() ? starts[line + 1] - 1 : text.size();
        inserted = randomLine(random, calm);
        break;
    case 3: {  // a byte typed within a line
        const std::size_t lineEnd = line + 1 < starts.size() ? starts[line + 1] : text.size();
        begin += random.below(lineEnd - begin + 1);
        end = begin;
        inserted = std::string(1, "1a \n+="[random.below(6)]);
        break;
    }
    default: {  // bytes removed, across lines at times
        begin += random.below(8);
        end = begin + random.below(12);
        break;
    }
    }
    begin = std::min(begin, text.size());
    end = std::min(std::max(end, begin), text.size());
    text.replace(begin, end - begin, inserted);
    return TextChange{begin, end, inserted.size()};
}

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
               " number " + std::to_string(each.number) + ' ' + std::string(each.keyword) +
               (each.gluedOperator ? " glued" : "") + '\n';
    }
    return out;
}

// Edits made one after another, each analysed from the analysis before,
// answer as a fresh analysis of the edited text does, whether the resumed
// run met the earlier run again or ran to the end.
TEST(Reanalysis, AnswersAsAFreshAnalysisAfterEveryEdit) {
    for (std::uint64_t seed = 1; seed <= 48; ++seed) {
        Random random(seed);
        const bool calm = seed % 2 == 0;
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

}  // namespace
}  // namespace blocklang
