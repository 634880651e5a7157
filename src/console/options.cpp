// SPDX-License-Identifier: MIT
#include "console/options.h"

#include <getopt.h>  // getopt_long

#include <algorithm>  // std::find, std::find_if
#include <iterator>   // std::begin, std::end
#include <string_view>

#include "console/output.h"

namespace blocklang {
namespace {

// Turns the command line into one Options value, or into a usage error already written to standard
// error. parseOptions first lets getopt_long collect the flags, then rejects those that clash and
// picks the action, leaving --format, --lsp and --dap to helpers that read the operands from
// optind on. The order of these checks decides which complaint is shown when several apply. The
// values from 256 up lie above every character, so they cannot collide with a short option's
// letter.
constexpr int checkOption = 256;  // long options without a short form
constexpr int formatOption = 257;
constexpr int lspOption = 258;
constexpr int dapOption = 259;

// An entry with a letter as its value shares the case of the short option in parseOptions. The row
// of zeros marks the end of the table for getopt_long.
constexpr option longOptions[] = {
    {"check", no_argument, nullptr, checkOption},
    {"format", no_argument, nullptr, formatOption},
    {"in-place", no_argument, nullptr, 'w'},
    {"help", no_argument, nullptr, 'h'},
    {"interactive", no_argument, nullptr, 'i'},
    {"lsp", no_argument, nullptr, lspOption},
    {"version", no_argument, nullptr, 'V'},
    {"dap", no_argument, nullptr, dapOption},
    {nullptr, 0, nullptr, 0},
};

// Starts from fresh defaults, so flags already collected do not reach the caller.
Options actionOnly(Options::Action action) {
    Options options;
    options.action = action;
    return options;
}

// Writes the complaint, if there is one, and the hint as a single text, and returns the action
// that tells the caller a message is already out.
Options usageError(const std::string& complaint) {
    std::string text;
    if (!complaint.empty()) {
        text = "blocklang: " + complaint + "\n";
    }
    text += "Try 'blocklang --help' for more information.\n";
    writeError(text);
    return actionOnly(Options::Action::usageError);
}

// --format takes any number of files; -w rewrites them, --check only checks.
Options formatOptions(Options options, int argc, char** argv) {
    // options arrives with the flags already set, and the two contradict each other: one promises
    // to change nothing, the other rewrites.
    if (options.check && options.inPlace) {
        return usageError("--check cannot be used with --in-place");
    }
    // Option parsing stopped at the first operand, so everything from there on is a file name,
    // even a word with a dash: "--format a -w" gives the files "a" and "-w".
    options.files.assign(argv + optind, argv + argc);
    if (options.files.empty()) {
        return usageError("missing file operand");
    }
    const auto standardInput = std::find(options.files.begin(), options.files.end(), "-");
    // One "-" anywhere in the list refuses the whole command, before the action is set to format.
    if (options.inPlace && standardInput != options.files.end()) {
        return usageError("--in-place cannot rewrite standard input");
    }
    options.action = Options::Action::format;
    return options;
}

// --lsp and --dap take no operand and no other option: the editor talks to
// them, and a debug session names its program in its launch request.
Options editorServiceOptions(Options::Action action, std::string_view option, bool otherOptions,
                             int argc, char** argv) {
    if (otherOptions) {
        return usageError(std::string(option) + " cannot be used with other options");
    }
    // No operand is allowed here, so the first one is already the extra one.
    if (optind < argc) {
        return usageError("extra operand '" + std::string(argv[optind]) + "'");
    }
    return actionOnly(action);
}

// The complaints are getopt's own, so that they read as other tools' do. For
// a long option given an argument it does not take, getopt_long leaves the
// option's value in optopt; for one it does not know, 0.
std::string unknownOption(const char* argument) {
    const std::string_view word = argument;
    if (word.starts_with("--")) {
        // The test for a null name skips the closing row, whose value 0 would otherwise match an
        // unknown option's optopt of 0. For "--in-place=x" optopt is 'w', which finds the in-place
        // row and gives "option '--in-place' doesn't allow an argument".
        const auto* known =
            std::find_if(std::begin(longOptions), std::end(longOptions),
                         [](const option& o) { return o.name != nullptr && o.val == optopt; });
        if (known != std::end(longOptions)) {
            return std::string("option '--") + known->name + "' doesn't allow an argument";
        }
        return "unrecognized option '" + std::string(word) + "'";
    }
    return std::string("invalid option -- '") + static_cast<char>(optopt) + "'";
}

}  // namespace

// Flags are only recorded in the loop and judged after it, so their order on the command line does
// not matter. Help and version are the exception: they return as soon as they are met, whatever
// follows them.
Options parseOptions(int argc, char** argv) {
    Options options;
    bool anyOption = false;
    // "+": options end at the first operand, as POSIX asks. The complaint
    // about an unknown option is ours, so that it names the program as
    // "blocklang" however it was started.
    opterr = 0;
    bool interactive = false;
    bool format = false;
    bool languageServer = false;
    bool debugAdapter = false;
    // A return of -1 means the options are over; optind is then the index of the first operand, or
    // argc if there is none.
    for (int opt = 0; (opt = getopt_long(argc, argv, "+hViw", longOptions, nullptr)) != -1;) {
        anyOption = true;
        switch (opt) {
        case 'h':
            return actionOnly(Options::Action::help);
        case 'V':
            return actionOnly(Options::Action::version);
        case checkOption:
            options.check = true;
            break;
        case 'i':
            interactive = true;
            break;
        case formatOption:
            format = true;
            break;
        case lspOption:
            languageServer = true;
            break;
        case dapOption:
            debugAdapter = true;
            break;
        case 'w':
            options.inPlace = true;
            break;
        default:
            return usageError(unknownOption(argv[optind - 1]));
        }
    }
    if (format && interactive) {
        return usageError("--format cannot be used with --interactive");
    }
    // This test covers --dap as well, so the one for --dap below need not ask about --lsp.
    if (languageServer) {
        return editorServiceOptions(
            Options::Action::languageServer, "--lsp",
            debugAdapter || interactive || format || options.check || options.inPlace, argc, argv);
    }
    if (debugAdapter) {
        return editorServiceOptions(Options::Action::debugAdapter, "--dap",
                                    interactive || format || options.check || options.inPlace, argc,
                                    argv);
    }
    if (format) {
        return formatOptions(options, argc, argv);
    }
    // --format has returned by now, so --in-place stands without it here, even when --interactive
    // was given too.
    if (options.inPlace) {
        return usageError("--in-place needs --format");
    }
    const int operands = argc - optind;
    // One operand is the most that script and interactive mode take, so the second is the one to
    // name: for "blocklang a b c" optind is 1 and the complaint is about 'b'.
    if (operands > 1) {
        return usageError("extra operand '" + std::string(argv[optind + 1]) + "'");
    }
    if (interactive) {
        if (options.check) {
            return usageError("--check cannot be used with --interactive");
        }
        options.action = Options::Action::interactive;
        // An empty name stands for no file to run before the typed lines.
        options.file = operands == 1 ? argv[optind] : "";
        return options;
    }
    if (operands == 0) {
        // Of the flags, only --check can still be set here, and it needs a program to run. Without
        // options the defaults are returned, whose action is classicSession.
        return anyOption ? usageError("missing file operand") : options;
    }
    options.action = Options::Action::script;
    // A lone "-" counts as an operand for getopt_long, so it arrives here as the file name that
    // means standard input.
    options.file = argv[optind];
    return options;
}

// The option list repeats what longOptions and the short option string accept, and the exit
// statuses repeat what the modes return, so a change there needs one here.
std::string usageText() {
    return "Usage: blocklang [OPTION]... FILE\n"
           "  or:  blocklang -i [FILE]\n"
           "  or:  blocklang --format [--check | --in-place] FILE...\n"
           "  or:  blocklang --lsp\n"
           "  or:  blocklang --dap\n"
           "  or:  blocklang\n"
           "Run the blocklang program in FILE, or on standard input when FILE is -.\n"
           "With no operand, ask for a file name and run it as a console session.\n"
           "\n"
           "      --check        run the program but write no values, only diagnostics;\n"
           "                       with --format, name each FILE that is not formatted\n"
           "  -i, --interactive  run FILE, if given, then the lines typed one at a time\n"
           "      --format       write each FILE formatted to standard output: lines\n"
           "                       indented by block depth, words one space apart\n"
           "  -w, --in-place     with --format, rewrite each FILE that is not formatted\n"
           "      --lsp          serve the language server protocol on standard input\n"
           "                       and output, for an editor\n"
           "      --dap          serve the debug adapter protocol on standard input\n"
           "                       and output, for an editor's debugger\n"
           "  -h, --help         display this help and exit\n"
           "  -V, --version      output version information and exit\n"
           "\n"
           "Diagnostics go to standard error as FILE:LINE:COLUMN: error: MESSAGE.\n"
           "Exit status: 0 if the program reported no error, 1 if it did,\n"
           "2 for a usage error, a file that cannot be opened, read or run,\n"
           "standard output that cannot be written, or memory that runs out.\n"
           "An interactive session at a terminal ends with status 0 whatever\n"
           "errors the program reported. Output into a pipe whose reader has\n"
           "gone (as after head) ends the run silently by SIGPIPE (status 141).\n"
           "With --format: 0 if all went well, 1 if --check found a FILE that is not\n"
           "formatted, 2 if a FILE cannot be read or written.\n";
}

// BLOCKLANG_VERSION has to be a string literal, as it is joined to its neighbours at compile time.
std::string versionText() {
    return "blocklang " BLOCKLANG_VERSION
           "\n"
           "Copyright (c) 2026 The blocklang authors\n"
           "License MIT: <https://opensource.org/licenses/MIT>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace blocklang
