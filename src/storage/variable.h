// SPDX-License-Identifier: MIT
// A variable as a plain value: what the table stores and lookups return.
#pragma once

#include <cstdint>
#include <string>

namespace blocklang {

struct Variable {
    std::string name;
    std::int32_t value = 0;
    std::int64_t declaredLine = 0;  // the line of its "VAR"
};

}  // namespace blocklang
