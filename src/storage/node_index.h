// SPDX-License-Identifier: MIT
// Nodes of the table are named by their place in its pool, in 32 bits: half
// of a pointer, which matters in the links and the index of every variable.
#pragma once

#include <cstdint>
#include <limits>

namespace blocklang {

using NodeIndex = std::uint32_t;

/// No node: the end of a list, an empty index slot, a name not found.
inline constexpr NodeIndex noNode = std::numeric_limits<NodeIndex>::max();

}  // namespace blocklang
