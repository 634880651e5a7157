// SPDX-License-Identifier: MIT
// libFuzzer target: the fuzz input is a document open in the language
// server. It is analysed, every query of the analysis is asked on its lines,
// the quick fixes are applied and the fixed text analysed again, and the
// formatter must keep the lines, grow them by no more than its capped
// indent, and be idempotent. The server's handlers answer requests at a
// spread of positions, on the bytes as they are, so that lines that are not
// UTF-8 reach the position conversion too. Two edits (the quick fixes, and a
// slice of the input moved) are analysed from the analysis before them,
// with checkpoints a few lines apart, and must answer as a fresh analysis of
// the edited text does, also when their runs were interrupted.
#include <algorithm>  // std::equal
#include <cstddef>
#include <cstdint>
#include <cstdlib>  // std::abort
#include <string>
#include <string_view>
#include <utility>  // std::move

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

bool sameLine(const blocklang::Analysis& left, const blocklang::Analysis& right,
              std::uint32_t line) {
    const auto leftNames = left.occurrencesOn(line);
    const auto rightNames = right.occurrencesOn(line);
    if (left.ran(line) != right.ran(line) || left.printed(line) != right.printed(line) ||
        left.valueOf(line) != right.valueOf(line) ||
        left.liveNamesAt(line) != right.liveNamesAt(line) ||
        !std::equal(leftNames.begin(), leftNames.end(), rightNames.begin(), rightNames.end())) {
        return false;
    }
    for (const blocklang::NameOccurrence& occurrence : leftNames) {
        if (occurrence.declaration != 0 && left.valueAfter(occurrence.declaration - 1, line) !=
                                               right.valueAfter(occurrence.declaration - 1, line)) {
            return false;
        }
    }
    return true;
}

// Aborts unless the analyses give the same answers.
void expectSame(const blocklang::Analysis& left, const blocklang::Analysis& right) {
    bool same = left.lineCount() == right.lineCount() && left.lastLine() == right.lastLine() &&
                left.end() == right.end() && left.declarations() == right.declarations() &&
                left.blocks() == right.blocks() && left.diagnostics() == right.diagnostics();
    for (std::uint32_t line = 1; same && line <= left.lineCount() + 1 && line <= 512; ++line) {
        same = sameLine(left, right, line) && left.lineStart(line) == right.lineStart(line);
    }
    if (!same) {
        std::abort();
    }
}

// The change that makes after of before: the bytes they do not share at
// either end.
blocklang::TextChange changeBetween(std::string_view before, std::string_view after) {
    std::size_t prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix]) {
        ++prefix;
    }
    std::size_t suffix = 0;
    while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
        ++suffix;
    }
    return {prefix, before.size() - suffix, after.size() - suffix - prefix};
}

// Analyses after from the analysis of before and checks it against a fresh
// analysis.
// An interruption that stops a run after `after` more checkpoints.
blocklang::Interruption stopAfter(std::size_t after) {
    return [after]() mutable { return after-- == 0; };
}

// The same edit with both runs stopped after a few checkpoints, as a newer
// change stops them, and then taken to the end.
void checkInterruptedEdit(const std::string& before, const std::string& after,
                          std::uint32_t spacing, const blocklang::Analysis& fresh) {
    blocklang::Analysis earlier(before, spacing, stopAfter(before.size() % 7));
    blocklang::Analysis edited = blocklang::Analysis::edited(
        std::move(earlier), after, changeBetween(before, after), stopAfter(after.size() % 5));
    if (!edited.complete()) {
        edited =
            blocklang::Analysis::edited(std::move(edited), after, {after.size(), after.size(), 0});
    }
    expectSame(edited, fresh);
}

void checkEdit(const std::string& before, const std::string& after, std::uint32_t spacing) {
    const blocklang::Analysis fresh(after, spacing);
    blocklang::Analysis earlier(before, spacing);
    const blocklang::Analysis edited =
        blocklang::Analysis::edited(std::move(earlier), after, changeBetween(before, after));
    expectSame(edited, fresh);
    checkInterruptedEdit(before, after, spacing, fresh);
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

// Asks each handler the client announced, as the server would.
void ask(const blocklang::Session& session, const blocklang::OpenDocument& document,
         const char* method, const blocklang::Json& params) {
    if (const blocklang::DocumentHandler handler =
            blocklang::documentHandlerFor(method, session.client)) {
        static_cast<void>(blocklang::jsonText(handler(session, document, params).result));
    }
}

// Every capability, or none: each handler's answer in both forms.
void askHandlers(std::string_view text, blocklang::PositionEncoding encoding, bool everyForm) {
    using blocklang::Json;
    blocklang::Session session;
    session.encoding = encoding;
    session.client = blocklang::ClientCapabilities{.encoding = encoding,
                                                   .codeActionLiterals = everyForm,
                                                   .applyEdit = true,
                                                   .hierarchicalSymbols = everyForm,
                                                   .hoverMarkdown = everyForm,
                                                   .relatedInformation = everyForm,
                                                   .unnecessaryTag = everyForm,
                                                   .semanticTokens = everyForm,
                                                   .inlayHints = everyForm};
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
        ask(session, document, method, whole);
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
                ask(session, document, method, at);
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
    const auto spacing = static_cast<std::uint32_t>(1 + size % 5);
    const std::string original(text);
    checkEdit(original, fixed, spacing);
    std::string moved = original;
    moved.erase(size / 3, size / 4);
    moved.insert(moved.size() / 2, original.substr(size / 2, 24));
    checkEdit(original, moved, spacing);
    checkFormatter(text);
    askHandlers(
        text,
        size % 2 == 0 ? blocklang::PositionEncoding::utf16 : blocklang::PositionEncoding::utf8,
        size % 4 < 2);
    return 0;
}
