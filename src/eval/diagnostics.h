// SPDX-License-Identifier: MIT
// The line counter and the writer of the undefined-name diagnostic.
//
// The block runner advances lineNumber once per line read; the evaluator and
// the update statement report a name the table does not hold through
// reportUndefined, so that the diagnostic has one form and one writer.
#pragma once

#include <cstdint>
#include <string_view>

namespace blocklang {

/// The number of source lines read so far in this run; 0 before the first.
/// 64 bits wide, so that it keeps counting past 2^31 lines.
inline std::int64_t lineNumber = 0;

/// Writes "LINE n:name IS UNDEFINED" and a newline to standard output, flushed.
void reportUndefined(std::string_view name);

}  // namespace blocklang
