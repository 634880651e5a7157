// SPDX-License-Identifier: MIT
// The entry point: with no operand, the classic console session; with a
// file, script mode; with -i, the interactive mode's own executable; with
// --format, the formatter; with --lsp, the language server; with --dap, the
// debug adapter. Only the front
// ends this file picks from talk to the terminal, open files and end the
// process.
#include <csignal>  // std::signal, SIGPIPE
#include <new>      // std::bad_alloc

#include "console/options.h"
#include "console/out_of_memory.h"
#include "console/output.h"
#include "dap/stdio_adapter.h"
#include "format_cli/format_command.h"
#include "lsp/stdio_server.h"
#include "main/interactive_launch.h"
#include "session/classic_session.h"
#include "session/script_session.h"

namespace {

int runAction(int argc, char** argv) {
    const blocklang::Options options = blocklang::parseOptions(argc, argv);
    switch (options.action) {
    case blocklang::Options::Action::classicSession:
        return blocklang::runClassicSession();
    case blocklang::Options::Action::script:
        return blocklang::runScript(options);
    case blocklang::Options::Action::interactive:
        return blocklang::launchInteractiveMode(argv);
    case blocklang::Options::Action::format:
        return blocklang::runFormat(options);
    case blocklang::Options::Action::languageServer:
        return blocklang::runLanguageServer();
    case blocklang::Options::Action::debugAdapter:
        return blocklang::runDebugAdapter();
    case blocklang::Options::Action::help:
        return blocklang::writeOutput(blocklang::usageText());
    case blocklang::Options::Action::version:
        return blocklang::writeOutput(blocklang::versionText());
    case blocklang::Options::Action::usageError:
        return 2;
    }
    return 2;
}

}  // namespace

// Each front end reports running out of memory during its run itself, after
// its output; this is for the little that happens before and after, and for
// the formatter.
int main(int argc, char** argv) {
    // A reader of standard output that goes away ends the run by SIGPIPE, as
    // it ends other filters, also when the parent ignored the signal; the
    // console session ignores it for itself.
    std::signal(SIGPIPE, SIG_DFL);
    try {
        return runAction(argc, argv);
    } catch (const std::bad_alloc&) {
        blocklang::writeError(blocklang::outOfMemoryMessage);
        return 2;
    }
}
