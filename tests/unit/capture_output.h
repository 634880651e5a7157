// SPDX-License-Identifier: MIT
// Runs a piece of the interpreter with standard output captured.
#pragma once

#include <iostream>
#include <sstream>
#include <string>

namespace blocklang {

template <typename Action>
std::string captureOutput(Action action) {
    std::ostringstream captured;
    std::streambuf* const original = std::cout.rdbuf(captured.rdbuf());
    action();
    std::cout.rdbuf(original);
    return captured.str();
}

}  // namespace blocklang
