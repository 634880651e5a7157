// SPDX-License-Identifier: MIT
#include "driver/run_checkpoint.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "driver/line_reader.h"
#include "driver/run.h"
#include "recording_sink.h"

namespace blocklang {
namespace {

// Checks that a Run's state can be saved with checkpoint, put into another Run with restore, and
// compared with ==. The main test splits programs at each line, lets the original run go on, and
// has a second run resume from the saved state over the same remaining lines; text, buckets, line
// count and final checkpoint must agree. linesOf returns views, not copies, which are used after
// its LineReader is gone, so the source text must outlive them.
std::vector<std::string_view> linesOf(std::string_view source) {
    std::vector<std::string_view> lines;
    LineReader input(source);
    std::string_view line;
    while (input.nextLine(line)) {
        lines.push_back(line);
    }
    return lines;
}

// What `.table` shows: each bucket's names and values, newest first.
std::string bucketsOf(const Run& program) {
    std::string shown;
    for (std::int32_t bucket = 0; bucket < Run::tableBuckets; ++bucket) {
        program.table().visitBucket(bucket, [&](const Variable& variable) {
            shown += variable.name + '=' + std::to_string(variable.value) + ' ';
        });
        // Marks the end of a bucket, so empty buckets show and a variable in the wrong bucket
        // changes the text.
        shown += '|';
    }
    return shown;
}

// Runs lines from first on, as long as the run goes on; true when it ended.
bool runFrom(Run& program, const std::vector<std::string_view>& lines, std::size_t first) {
    for (std::size_t index = first; index < lines.size(); ++index) {
        // Only finished stops the loop; after a failed declaration the next line still runs.
        if (program.runLine(lines[index]) == LineOutcome::finished) {
            return true;
        }
    }
    program.endInput();
    return false;
}

// A run resumed from a checkpoint taken after any line writes what the
// original wrote after that line, ends alike, and shows the same buckets.
TEST(RunCheckpoint, ResumedRunBehavesAsTheOriginal) {
    const char* const programs[] = {
        "VAR a = 1\nVAR k = 2\nSTART\nVAR b = a + k\na = 5\nPRINT a + b\nFINISH\nPRINT b\nk = 3\n",
        "START\nSTART\nVAR x = 1\nSTART\nFINISH\nVAR y = x\nVAR x = 2\nPRINT y\n",
        "VAR a = 1\nSTART\nVAR a = 2\nFINISH\nFINISH\nPRINT a\n",
        "VAR q = 1\nSTART\nSTART\nFINISH\nVAR r = 0\nq = q / r\nPRINT nosuch\n",
        "START\nVAR deep = 3\nSTART\ndeep ++\n",
    };
    for (const char* source : programs) {
        const std::vector<std::string_view> lines = linesOf(source);
        // Split 0 saves before the first line and split lines.size() after the last.
        for (std::size_t split = 0; split <= lines.size(); ++split) {
            SCOPED_TRACE(std::string(source) + " resumed after line " + std::to_string(split));
            RecordingSink originalSink;
            blocklang::Run original(originalSink);
            bool ended = false;
            for (std::size_t index = 0; index < split && !ended; ++index) {
                ended = original.runLine(lines[index]) == LineOutcome::finished;
            }
            // An ended run has nothing to resume, and every later split would end at the same
            // line.
            if (ended) {
                break;
            }
            const RunCheckpoint saved = original.checkpoint();
            // The original writes on into the same text, so its length here marks where the part
            // to compare begins.
            const std::size_t outputBefore = originalSink.classic.size();
            // The original moves on before saved is restored, so the checkpoint must not change
            // with the run it came from.
            const bool originalEnded = runFrom(original, lines, split);

            RecordingSink resumedSink;
            blocklang::Run resumed(resumedSink);
            static_cast<void>(resumed.runLine("VAR stale = 9"));  // restoring drops it
            resumed.restore(saved);
            EXPECT_TRUE(resumed.checkpoint() == saved);
            resumedSink.classic.clear();
            EXPECT_EQ(runFrom(resumed, lines, split), originalEnded);
            EXPECT_EQ(resumedSink.classic, originalSink.classic.substr(outputBefore));
            EXPECT_EQ(bucketsOf(resumed), bucketsOf(original));
            EXPECT_EQ(resumed.lineNumber(), original.lineNumber());
            EXPECT_TRUE(resumed.checkpoint() == original.checkpoint());
        }
    }
}

// Outcomes are dropped, so a failed declaration would not stop the lines after it. The checkpoint
// is used after its Run is gone.
RunCheckpoint stateAfter(std::string_view source) {
    RecordingSink sink;
    blocklang::Run program(sink);
    for (const std::string_view line : linesOf(source)) {
        static_cast<void>(program.runLine(line));
    }
    return program.checkpoint();
}

// Equal states are those no later line can tell apart. "a" and "k" share a
// bucket; "b" has one of its own.
TEST(RunCheckpoint, EqualWhenNoLaterLineCouldTellThemApart) {
    const struct {
        const char* left;
        const char* right;
        // An update moves a variable to the head of its bucket: between a and k the last one
        // updated shows, while b, alone in its bucket, gives nothing away. The lines of a
        // declaration and of an open START count, as does the number of lines run; a closed block
        // leaves no trace.
        bool equal;
    } cases[] = {
        {"VAR a = 1\nVAR b = 2\na = 1\n", "VAR a = 1\nVAR b = 2\nb = 2\n", true},
        {"VAR a = 1\nVAR k = 2\na = 1\n", "VAR a = 1\nVAR k = 2\nk = 2\n", false},
        {"VAR a = 1\nVAR b = 2\nCOM\n", "VAR a = 1\nVAR b = 3\nCOM\n", false},
        {"VAR a = 1\nCOM\nVAR b = 2\n", "COM\nVAR a = 1\nVAR b = 2\n", false},
        {"VAR a = 1\nSTART\nVAR b = 2\n", "VAR a = 1\nVAR b = 2\nSTART\n", false},
        {"START\nFINISH\nCOM\n", "COM\nSTART\nFINISH\n", true},
        {"START\nCOM\nCOM\n", "COM\nSTART\nCOM\n", false},
        {"VAR a = 1\na = 2\nPRINT a\n", "VAR a = 1\nPRINT a\na = 2\n", true},
        {"VAR a = 1\nCOM\n", "VAR a = 1\n", false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(each.left) + "against\n" + each.right);
        EXPECT_EQ(stateAfter(each.left) == stateAfter(each.right), each.equal);
    }
}

TEST(RunCheckpoint, HoldsTheLiveVariablesCompactly) {
    RecordingSink sink;
    blocklang::Run program(sink);
    static_cast<void>(program.runLine("VAR a = 1"));
    static_cast<void>(program.runLine("START"));
    static_cast<void>(program.runLine("VAR b = 2"));
    static_cast<void>(program.runLine("FINISH"));
    const RunCheckpoint saved = program.checkpoint();
    // b went with its block, so only a is left.
    EXPECT_EQ(saved.variableCount(), 1U);
    EXPECT_EQ(saved.lineNumber(), 4);
    EXPECT_GT(saved.bytes(), sizeof(RunCheckpoint));
}

}  // namespace
}  // namespace blocklang
