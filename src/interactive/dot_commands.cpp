// SPDX-License-Identifier: MIT
#include "interactive/dot_commands.h"

#include "base/words.h"
#include "report/escaped_text.h"
#include "views/scope_view.h"
#include "views/table_view.h"

namespace blocklang {
namespace {

// A new command must be added in three places: this text, commandNames for Tab, and the chain in
// runCommand.
constexpr std::string_view helpText =
    "Type a line of the program and press Enter to run it. The prompt shows\n"
    "how many blocks are open: \"> \" at the top level, \"2> \" two blocks in.\n"
    "\n"
    "  .help    this text\n"
    "  .table   the symbol table: each bucket's variables, newest first, with\n"
    "           each name's hash (the bucket is the hash modulo 10)\n"
    "  .scopes  the open blocks and the variables each declared, newest first\n"
    "  .reset   empty the table and close every block\n"
    "\n"
    "A command is a line of one word that begins with a dot. Every other line\n"
    "belongs to the program: a variable called .table is set with\n"
    "\".table = 1\" and read with \"PRINT .table\", and a line that begins with a\n"
    "blank is never a command.\n"
    "\n"
    "Tab completes keywords, commands and the names of live variables; Up and\n"
    "Down recall earlier lines, also from earlier sessions. Ctrl-C discards the\n"
    "line being typed. Ctrl-D, or FINISH at the top level, ends the session.\n";

}  // namespace

bool isCommandLine(std::string_view line) {
    // Tested on the raw first byte, before any word is taken, so " .table" stays a program line.
    if (!line.starts_with('.')) {
        return false;
    }
    // Taking a word moves line past it, so the second call finds what follows: "=" for ".table =
    // 1", nothing for ".table". Only this function's own copy of the view moves.
    static_cast<void>(nextWord(line));
    return nextWord(line).empty();
}

bool runCommand(std::string_view line, Run& run, std::string& out, std::string& complaint) {
    // Only the first word is looked at; a caller that skipped isCommandLine would have the rest of
    // the line silently ignored.
    const std::string_view name = nextWord(line);
    if (name == ".help") {
        out += helpText;
    } else if (name == ".table") {
        appendTableView(run.table(), out);
    } else if (name == ".scopes") {
        appendScopeView(run.scopes(), run.table(), out);
    } else if (name == ".reset") {
        run.reset();
    } else {
        // This replaces what complaint held, while out is only appended to. The name is escaped
        // because it is whatever bytes were typed.
        complaint = "unknown command '";
        appendEscaped(name, complaint);
        complaint += "'; .help lists the commands\n";
        return false;
    }
    return true;
}

}  // namespace blocklang
