// SPDX-License-Identifier: MIT
#include "interactive/prompt.h"

namespace blocklang {

std::string promptFor(std::size_t depth) {
    return depth == 0 ? "> " : std::to_string(depth) + "> ";
}

}  // namespace blocklang
