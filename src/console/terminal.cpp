// SPDX-License-Identifier: MIT
#include "console/terminal.h"

#include <unistd.h>  // ::isatty

#include <cstdlib>  // std::getenv
#include <string_view>

namespace blocklang {

// Colour needs a terminal and no objection from the environment, which is read afresh on each call
// and can only refuse colour, never force it.
bool isTerminal(int fd) {
    return ::isatty(fd) == 1;
}

bool colourWanted(int fd) {
    const char* noColour = std::getenv("NO_COLOR");
    const char* term = std::getenv("TERM");
    const bool refused = noColour != nullptr && *noColour != '\0';
    const bool dumb = term != nullptr && std::string_view(term) == "dumb";
    return isTerminal(fd) && !refused && !dumb;
}

}  // namespace blocklang
