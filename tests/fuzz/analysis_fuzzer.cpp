// SPDX-License-Identifier: MIT
// libFuzzer target: the fuzz input is a document open in the language
// server. It is analysed, every query of the analysis is asked on its lines,
// the quick fixes are applied and the fixed text analysed again, and the
// formatter must keep the lines, grow them by no more than its capped
// indent, and be idempotent. The server's handlers answer requests at a
// spread of positions, on the bytes as they are, so that lines that are not
// UTF-8 reach the position conversion too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>  // std::abort
#include <string>
#include <string_view>

#include "analysis/analysis.h"
#include "analysis/quick_fixes.h"
#include "analysis/rename_check.h"
#include "format/formatter.h"
#include "lsp/handlers.h"

namespace {

void queryEveryLine(const blocklang::Analysis& analysis) {
    for (std::uint32_t line = 1; line <= analysis.lineCount() + 1 && line <= 256; ++line) {
        static_cast<void>(analysis.liveNamesAt(line));
        for (const blocklang::NameOccurrence& occurrence : analysis.occurrencesOn(line)) {
            if (occurrence.declaration != 0) {
                static_cast<void>(analysis.valueAfter(occurrence.declaration - 1, line));
            }
        }
    }
    for (std::uint32_t index = 0; index < analysis.declarations().size() && index < 8; ++index) {
        static_cast<void>(analysis.occurrencesOf(index));
        static_cast<void>(blocklang::renameProblem(analysis, index, "renamed"));
    }
}

std::string withFixes(const blocklang::Analysis& analysis) {
    std::string text(analysis.text());
    const auto fixes = blocklang::quickFixes(analysis, 1, analysis.lineCount());
    // Applied last first, so that the places of the earlier ones hold.
    for (auto fix = fixes.rbegin(); fix != fixes.rend(); ++fix) {
        for (const blocklang::TextEdit& edit : fix->edits) {
            const std::size_t begin = analysis.lineStart(edit.line) + edit.column;
            text.replace(begin, edit.length, edit.text);
        }
    }
    return text;
}

std::size_t lineFeeds(std::string_view text) {
    std::size_t count = 0;
    for (const char byte : text) {
        count += byte == '\n' ? 1 : 0;
    }
    return count;
}

void checkFormatter(std::string_view text) {
    const blocklang::FormatStyle style{2, false};
    const std::string formatted = blocklang::formatProgram(text, style);
    const std::size_t mostGained = (lineFeeds(text) + 1) * blocklang::maxIndentDepth * 2;
    if (lineFeeds(formatted) != lineFeeds(text) || formatted.size() > text.size() + mostGained ||
        blocklang::formatProgram(formatted, style) != formatted) {
        std::abort();
    }
    static_cast<void>(blocklang::formatLines(text, 1, 3, blocklang::FormatStyle{4, true}));
}

void askHandlers(std::string_view text, blocklang::PositionEncoding encoding) {
    using blocklang::Json;
    blocklang::Session session;
    session.encoding = encoding;
    const blocklang::OpenDocument document{std::string(text), 1};
    const Json textDocument{{"uri", "file:///fuzz.bl"}};
    const Json whole{
        {"textDocument", textDocument},
        {"range",
         {{"start", {{"line", 0}, {"character", 0}}}, {"end", {{"line", 1000}, {"character", 0}}}}},
        {"options", {{"tabSize", 3}, {"insertSpaces", true}}}};
    for (const char* method :
         {"textDocument/documentSymbol", "textDocument/foldingRange",
          "textDocument/semanticTokens/full", "textDocument/inlayHint", "textDocument/codeAction",
          "textDocument/formatting", "textDocument/rangeFormatting"}) {
        static_cast<void>(blocklang::jsonText(
            blocklang::documentHandlerFor(method)(session, document, whole).result));
    }
    for (std::uint32_t line = 0; line < 4; ++line) {
        for (const std::uint32_t character : {0U, 4U, 9U}) {
            const Json at{{"textDocument", textDocument},
                          {"position", {{"line", line}, {"character", character}}},
                          {"newName", "renamed"},
                          {"context", {{"includeDeclaration", true}}}};
            for (const char* method :
                 {"textDocument/hover", "textDocument/definition", "textDocument/references",
                  "textDocument/documentHighlight", "textDocument/prepareRename",
                  "textDocument/rename", "textDocument/completion"}) {
                static_cast<void>(blocklang::jsonText(
                    blocklang::documentHandlerFor(method)(session, document, at).result));
            }
        }
    }
    static_cast<void>(
        blocklang::jsonText(blocklang::diagnosticsJson(session, "file:///fuzz.bl", document)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const blocklang::Analysis analysis(text);
    queryEveryLine(analysis);
    const std::string fixed = withFixes(analysis);
    const blocklang::Analysis again(fixed);
    queryEveryLine(again);
    checkFormatter(text);
    askHandlers(text, size % 2 == 0 ? blocklang::PositionEncoding::utf16
                                    : blocklang::PositionEncoding::utf8);
    return 0;
}
