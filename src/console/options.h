// SPDX-License-Identifier: MIT
// The command line: no operand is the classic console session; a file (or
// "-" for standard input) is script mode; -i is the interactive mode, with
// a file to run first or none; --format writes files in canonical form;
// --lsp is the language server; --dap the debug adapter.
#pragma once

#include <string>
#include <vector>

namespace blocklang {

struct Options {
    enum class Action {
        classicSession,
        script,
        interactive,
        format,
        languageServer,
        debugAdapter,
        help,
        version,
        usageError
    };

    Action action = Action::classicSession;
    std::string file;                // script: the program's path, or "-"; interactive: the file
                                     // to run first, or empty
    bool check = false;              // script: diagnostics only, no values; format: only check
    bool inPlace = false;            // format: rewrite each file
    std::vector<std::string> files;  // format: the files, "-" for standard input
};

/// Reads argv with getopt_long. A usage error has been written to standard
/// error (with a hint to try --help) when the action is usageError.
[[nodiscard]] Options parseOptions(int argc, char** argv);

/// The text of --help and of --version.
[[nodiscard]] std::string usageText();
[[nodiscard]] std::string versionText();

}  // namespace blocklang
