// SPDX-License-Identifier: MIT
// The prompt of the interactive mode, which shows how deep the open blocks
// are: "> " at the top level, "1> " inside one block, "2> " two blocks in.
#pragma once

#include <cstddef>
#include <string>

namespace blocklang {

/// The prompt for a line typed with depth blocks open inside the outermost.
[[nodiscard]] std::string promptFor(std::size_t depth);

}  // namespace blocklang
