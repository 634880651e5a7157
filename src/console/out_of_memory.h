// SPDX-License-Identifier: MIT
// An allocation that fails ends the run, never the process with an abort.
// The core does not catch std::bad_alloc: it unwinds to the front end that
// started the run, which gives the run's memory back on the way, writes what
// its output still holds, and then says in one line why the run stopped.
#pragma once

#include <new>  // std::bad_alloc
#include <string_view>

#include "console/output.h"

namespace blocklang {

/// The line written to standard error when memory runs out.
inline constexpr std::string_view outOfMemoryMessage = "blocklang: out of memory\n";

/// Writes out what out holds, then outOfMemoryMessage; allocates nothing.
void reportOutOfMemory(Output& out);

/// Returns body(), or, when an allocation fails inside it, reports it as
/// reportOutOfMemory does and returns 2. Whatever body made is gone by then.
template <typename Body>
[[nodiscard]] int unlessOutOfMemory(Output& out, Body&& body) {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        reportOutOfMemory(out);
        return 2;
    }
}

}  // namespace blocklang
