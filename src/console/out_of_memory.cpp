// SPDX-License-Identifier: MIT
#include "console/out_of_memory.h"

namespace blocklang {

// The output's buffer was reserved when it was made, so flushing it needs no
// memory, and the message is a constant.
void reportOutOfMemory(Output& out) {
    out.flush();
    writeError(outOfMemoryMessage);
}

}  // namespace blocklang
