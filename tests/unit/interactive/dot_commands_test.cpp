// SPDX-License-Identifier: MIT
#include "interactive/dot_commands.h"

#include <gtest/gtest.h>

#include "recording_sink.h"

namespace blocklang {
namespace {

TEST(DotCommands, ACommandIsOneWordWithADotAtTheStart) {
    const struct {
        std::string_view line;
        bool command;
    } cases[] = {
        {".table", true},   {".table  \t", true},  {".nosuch", true},    {".", true},
        {" .table", false}, {".table = 1", false}, {".table ++", false}, {"PRINT .table", false},
        {"", false},        {"table", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isCommandLine(c.line), c.command) << '"' << c.line << '"';
    }
}

TEST(DotCommands, AnUnknownCommandChangesNothingAndSaysSo) {
    RecordingSink sink;
    blocklang::Run run(sink);
    ASSERT_EQ(run.runLine("START"), LineOutcome::next);
    std::string out;
    std::string complaint;
    EXPECT_FALSE(runCommand(".rest", run, out, complaint));
    EXPECT_EQ(out, "");
    EXPECT_EQ(complaint, "unknown command '.rest'; .help lists the commands\n");
    EXPECT_EQ(run.innerBlocks(), 1U);
}

}  // namespace
}  // namespace blocklang
