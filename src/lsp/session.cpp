// SPDX-License-Identifier: MIT
#include "lsp/session.h"

#include <algorithm>  // std::clamp, std::min
#include <utility>    // std::move

namespace blocklang {

// Holds an open document's text and brings its analysis up to date only when asked. replace merges
// successive edits into one changed span, kept as the lengths of the untouched start and end, and
// analysisUnless hands that span to Analysis::edited. An interrupted run is kept and continued by
// the next call, while assign drops the analysis altogether.
OpenDocument::OpenDocument(std::string text, std::int64_t version)
    : content(std::move(text)), versionNumber(version) {
}

const Analysis& OpenDocument::analysis() const {
    return *analysisUnless({});
}

const Analysis* OpenDocument::analysisUnless(const Interruption& interrupted) const {
    const std::string& currentText = content.text();
    if (!analysed) {
        analysed = std::make_unique<Analysis>(currentText, Analysis::defaultCheckpointSpacing,
                                              interrupted);
    } else if (unchangedPrefix != noChange) {
        // Replacing bytes [10, 20) of 100 with 4 leaves a prefix of 10, a suffix of 80 and a size
        // of 94, so the change is {10, 20, 4}.
        const TextChange change{unchangedPrefix, analysedSize - unchangedSuffix,
                                currentText.size() - unchangedSuffix - unchangedPrefix};
        *analysed = Analysis::edited(std::move(*analysed), currentText, change, interrupted);
    } else if (!analysed->complete()) {
        // Nothing changed since the run was stopped: it goes on.
        const TextChange nothing{currentText.size(), currentText.size(), 0};
        *analysed = Analysis::edited(std::move(*analysed), currentText, nothing, interrupted);
    }
    unchangedPrefix = noChange;
    unchangedSuffix = noChange;
    analysedSize = currentText.size();
    return analysed->complete() ? analysed.get() : nullptr;
}

void OpenDocument::replace(std::size_t begin, std::size_t end, std::string_view replacement) {
    const std::size_t size = content.text().size();
    begin = std::min(begin, size);
    end = std::clamp(end, begin, size);
    if (analysed) {
        // Only the first edit after a run records the size: it belongs to the analysed text, and
        // later edits must not overwrite it.
        if (unchangedPrefix == noChange) {
            analysedSize = content.text().size();
        }
        unchangedPrefix = std::min(unchangedPrefix, begin);
        unchangedSuffix = std::min(unchangedSuffix, size - end);
    }
    content.replace(begin, end, replacement);
    unpublished = true;
}

void OpenDocument::assign(std::string replacement) {
    analysed.reset();
    unchangedPrefix = noChange;
    unchangedSuffix = noChange;
    content.assign(std::move(replacement));
    unpublished = true;
}

}  // namespace blocklang
