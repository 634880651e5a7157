// SPDX-License-Identifier: MIT
#include "console/console.h"

#include <unistd.h>  // STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO

#include "console/terminal.h"

namespace blocklang {

// Asks once which standard streams are terminals and fixes buffering, diagnostic style and
// conversation mode from the answers. Callers print through the Output and end with finish, whose
// result becomes the exit status.
Console::Console()
    : out(STDOUT_FILENO,
          isTerminal(STDOUT_FILENO) ? Output::Flush::eachLine : Output::Flush::whenFull),
      style{isTerminal(STDERR_FILENO), colourWanted(STDERR_FILENO)},
      conversation(isTerminal(STDIN_FILENO) && isTerminal(STDOUT_FILENO)) {
}

int Console::finish() {
    out.flush();
    return out.error() == 0 ? 0 : reportUnwritableOutput(out.error());
}

}  // namespace blocklang
