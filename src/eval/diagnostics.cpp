// SPDX-License-Identifier: MIT
#include "eval/diagnostics.h"

#include <iostream>

namespace blocklang {

// Reports an unknown name under the current lineNumber, so callers must advance that first.
void reportUndefined(std::string_view name) {
    std::cout << "LINE " << lineNumber << ':' << name << " IS UNDEFINED\n" << std::flush;
}

}  // namespace blocklang
