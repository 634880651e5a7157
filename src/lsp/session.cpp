// SPDX-License-Identifier: MIT
#include "lsp/session.h"

#include <utility>  // std::move

namespace blocklang {

OpenDocument::OpenDocument(std::string text, std::int64_t version)
    : content(std::move(text)), versionNumber(version) {
}

const Analysis& OpenDocument::analysis() const {
    if (!analysed) {
        analysed = std::make_unique<Analysis>(content.text());
    }
    return *analysed;
}

void OpenDocument::replace(std::size_t begin, std::size_t end, std::string_view replacement) {
    analysed.reset();
    content.replace(begin, end, replacement);
    unpublished = true;
}

void OpenDocument::assign(std::string replacement) {
    analysed.reset();
    content.assign(std::move(replacement));
    unpublished = true;
}

}  // namespace blocklang
