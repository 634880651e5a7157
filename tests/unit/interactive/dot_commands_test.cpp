// SPDX-License-Identifier: MIT
#include "interactive/dot_commands.h"

#include <gtest/gtest.h>

#include "recording_sink.h"

namespace blocklang {
namespace {

// Checks how dot commands are recognised and what running them yields. isCommandLine judges a line
// by its shape alone, so .nosuch and a bare dot count as commands, while runCommand decides
// whether the name is known: it returns false for an unknown one and puts views and complaints in
// separate strings. The tests that run a command first feed program lines to a Run, because the
// views show the state those lines leave behind.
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
    // START leaves one block open, so the count at the end shows whether the failed command
    // touched the run.
    ASSERT_EQ(run.runLine("START"), LineOutcome::next);
    std::string out;
    std::string complaint;
    EXPECT_FALSE(runCommand(".rest", run, out, complaint));
    EXPECT_EQ(out, "");
    EXPECT_EQ(complaint, "unknown command '.rest'; .help lists the commands\n");
    EXPECT_EQ(run.innerBlocks(), 1U);
}

// A name reaches the terminal escaped as in a diagnostic, in every view and
// complaint: its control bytes, a C1 control and a bidirectional override.
TEST(DotCommands, WhatTheyShowOfANameIsEscaped) {
    RecordingSink sink;
    blocklang::Run run(sink);
    ASSERT_EQ(run.runLine("VAR \x1b]0;owned\x07\x1b[2J = 1"), LineOutcome::next);
    ASSERT_EQ(run.runLine("START"), LineOutcome::next);
    // The literal is split because a hex escape takes every hex digit after it: \xae followed by b
    // would be read as one escape.
    ASSERT_EQ(run.runLine("VAR a\xe2\x80\xae"
                          "b\xc2\x9f = 2"),
              LineOutcome::next);
    const struct {
        std::string_view command;
        std::string_view shown;
    } cases[] = {
        {".table", "\\x1b]0;owned\\x07\\x1b[2J = 1"},
        {".table", "a\\xe2\\x80\\xaeb\\xc2\\x9f = 2"},
        {".scopes", "top level: \\x1b]0;owned\\x07\\x1b[2J = 1\n"},
        {".scopes", "block 1: a\\xe2\\x80\\xaeb\\xc2\\x9f = 2\n"},
    };
    for (const auto& c : cases) {
        std::string out;
        std::string complaint;
        ASSERT_TRUE(runCommand(c.command, run, out, complaint));
        EXPECT_NE(out.find(c.shown), std::string::npos) << c.command << ": " << out;
        // Finding the escaped form is not enough, since the raw bytes could still stand elsewhere
        // in the output.
        EXPECT_EQ(out.find_first_of("\x1b\x07"), std::string::npos) << out;
        EXPECT_EQ(out.find("\xe2\x80\xae"), std::string::npos) << out;
    }
    std::string out;
    std::string complaint;
    EXPECT_FALSE(runCommand(".\x1b[2J\xe2\x80\xae", run, out, complaint));
    EXPECT_EQ(complaint, "unknown command '.\\x1b[2J\\xe2\\x80\\xae'; .help lists the commands\n");
}

}  // namespace
}  // namespace blocklang
