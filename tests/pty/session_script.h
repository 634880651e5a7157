// SPDX-License-Identifier: MIT
// A session script: what to type into a terminal and what to wait for, one
// action a line.
//
//   # a comment; blank lines are skipped too
//   expect "TEXT"   wait until TEXT appears in the output after the last match
//   prompt "TEXT"   expect TEXT, then wait until the command reads keys one at
//                   a time: a line editor prints its prompt before it leaves
//                   the terminal's line mode, and what is typed in between
//                   would be echoed and held by the terminal itself
//   lacks "TEXT"    fail if the output read so far holds TEXT anywhere
//   type "TEXT"     type TEXT
//   line "TEXT"     type TEXT, then Enter
//   key NAME...     press keys: Enter Tab Up Down Left Right Backspace Escape,
//                   Ctrl-A .. Ctrl-Z
//   exit N          wait for the command to end with exit status N
//   run "COMMAND"   run COMMAND with sh, to its end, while the command in the
//                   terminal waits; fail unless its status is 0 (another
//                   session that runs meanwhile, say)
//
// TEXT is in double quotes, with the escapes \\ \" \n \r \t \e and \xHH.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ptydriver {

struct Action {
    enum class Kind { expect, prompt, lacks, type, exit, run };

    Kind kind;
    std::string text;  // expect, prompt, lacks, type: the bytes; run: the command
    int status = 0;    // exit: the expected exit status
    std::size_t lineNumber = 0;
};

/// Parses script into actions and returns true; returns false with a
/// message naming the faulty line in error.
[[nodiscard]] bool parseScript(std::string_view script, std::vector<Action>& actions,
                               std::string& error);

/// The bytes shown readably: printable ASCII as is, a line feed as "\n"
/// followed by a real line break, everything else escaped.
[[nodiscard]] std::string visible(std::string_view bytes);

}  // namespace ptydriver
