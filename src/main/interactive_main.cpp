// SPDX-License-Identifier: MIT
// The entry point of the interactive mode's own executable, which
// `blocklang -i` starts with its own command line (run by hand, it takes
// its operand as the file to run first).
#include "console/options.h"
#include "interactive/interactive_session.h"

int main(int argc, char** argv) {
    const blocklang::Options options = blocklang::parseOptions(argc, argv);
    if (options.action == blocklang::Options::Action::usageError) {
        return 2;
    }
    return blocklang::runInteractiveSession(options.file);
}
