// SPDX-License-Identifier: MIT
#include "interactive/session_sink.h"

namespace blocklang {

// Notes an error even when its report formats to nothing, which is then neither flushed for nor
// written.
void SessionSink::report(const Diagnostic& diagnostic) {
    if (!isWarning(diagnostic.kind)) {
        sawError = true;
    }
    // The buffer is kept between reports, so old text must go first.
    text.clear();
    appendGnuReport(shownName, diagnostic, style, text);
    if (!text.empty()) {
        out.flush();
        writeError(text);
    }
}

}  // namespace blocklang
