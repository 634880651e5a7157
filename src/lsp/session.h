// SPDX-License-Identifier: MIT
// What the server holds between messages: the client's capabilities and the
// position encoding agreed at initialize, and each open document with its text and its analysis. An
// analysis is made when it is first needed after a change, so a burst of
// changes is analysed once: a newer change supersedes the analysis of an
// older one before it runs, and, for the diagnostics, one still running
// (the analysis stops at a checkpoint and goes on from there). After the
// first, each analysis is made from the one before, for the bytes the
// changes since have touched.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "analysis/analysis.h"
#include "lsp/client_capabilities.h"
#include "lsp/position_encoding.h"
#include "lsp/text_document.h"

namespace blocklang {

class OpenDocument {
public:
    OpenDocument(std::string text, std::int64_t version);

    [[nodiscard]] const TextDocument& text() const { return content; }
    [[nodiscard]] std::int64_t version() const { return versionNumber; }

    /// The analysis of the text as it is now.
    [[nodiscard]] const Analysis& analysis() const;

    /// The analysis of the text as it is now, or null when interrupted
    /// stopped it first; the next call goes on from where it stopped.
    [[nodiscard]] const Analysis* analysisUnless(const Interruption& interrupted) const;

    /// Replaces bytes [begin, end) with replacement.
    void replace(std::size_t begin, std::size_t end, std::string_view replacement);

    /// Replaces the whole text.
    void assign(std::string replacement);

    void setVersion(std::int64_t version) { versionNumber = version; }

    /// True until the diagnostics of the current text have been published.
    [[nodiscard]] bool diagnosticsDue() const { return unpublished; }
    void markPublished() { unpublished = false; }

private:
    TextDocument content;
    std::int64_t versionNumber;
    bool unpublished = true;
    // Views content's bytes as they were when it was made: it is not read
    // after a change until it has been brought up to date.
    mutable std::unique_ptr<Analysis> analysed;
    // What the changes since the analysis touched: the bytes before
    // unchangedPrefix and after the last unchangedSuffix are as it saw them.
    mutable std::size_t unchangedPrefix = noChange;
    mutable std::size_t unchangedSuffix = noChange;
    mutable std::size_t analysedSize = 0;
    static constexpr std::size_t noChange = SIZE_MAX;
};

struct Session {
    ClientCapabilities client;
    PositionEncoding encoding = PositionEncoding::utf16;
    std::map<std::string, OpenDocument, std::less<>> documents;
};

}  // namespace blocklang
