// SPDX-License-Identifier: MIT
// The diagnostics of a document, with script mode's messages and
// severities: the messages come from the same place as script mode's. A
// failed "VAR" ends the run, so the lines after it get one more hint, which
// clients show greyed out.
#include <string>

#include "lsp/diagnostic_json.h"
#include "lsp/handlers.h"
#include "report/diagnostic_kinds.h"
#include "report/escaped_text.h"

namespace blocklang {
namespace {

constexpr int errorSeverity = 1;
constexpr int warningSeverity = 2;
constexpr int informationSeverity = 3;
constexpr int hintSeverity = 4;
constexpr int unnecessaryTag = 1;

int severityNumber(DiagnosticKind kind) {
    switch (severityOf(kind)) {
    case Severity::error:
        return errorSeverity;
    case Severity::warning:
        return warningSeverity;
    case Severity::note:
        return informationSeverity;
    }
    return informationSeverity;
}

// The place of the declaration at line: its name, or the whole line.
Json declarationRange(const OpenDocument& document, std::int64_t line, PositionEncoding encoding) {
    const Analysis& analysis = document.analysis();
    const auto number = static_cast<std::uint32_t>(line);
    if (const std::optional<std::uint32_t> declaration = analysis.declarationOn(number)) {
        const Declaration& name = analysis.declarations()[*declaration];
        return wordRangeJson(document, name.line, name.column, name.length, encoding);
    }
    return linesRangeJson(document, number, number, encoding);
}

Json neverRunsHint(const OpenDocument& document, PositionEncoding encoding) {
    const Analysis& analysis = document.analysis();
    return Json{
        {"range",
         linesRangeJson(document, analysis.lastLine() + 1, analysis.lineCount(), encoding)},
        {"severity", hintSeverity},
        {"code", "neverRuns"},
        {"source", "blocklang"},
        {"message", "never runs: the run ended at line " + std::to_string(analysis.lastLine())},
        {"tags", Json::array({unnecessaryTag})}};
}

}  // namespace

std::string diagnosticMessage(const Analysis& analysis, const RecordedDiagnostic& recorded) {
    // Bytes a terminal or an editor would act on are escaped, as script
    // mode escapes them.
    std::string message;
    appendEscaped(messageOf(analysis.reported(recorded)), message);
    return message;
}

Json diagnosticJson(const Session& session, std::string_view uri, const OpenDocument& document,
                    const RecordedDiagnostic& recorded) {
    Json diagnostic{{"range", wordRangeJson(document, recorded.line, recorded.column,
                                            recorded.length, session.encoding)},
                    {"severity", severityNumber(recorded.kind)},
                    {"code", std::string(codeOf(recorded.kind))},
                    {"source", "blocklang"},
                    {"message", diagnosticMessage(document.analysis(), recorded)}};
    if (recorded.kind == DiagnosticKind::alreadyDeclared) {
        diagnostic["relatedInformation"] = Json::array(
            {{{"location",
               {{"uri", std::string(uri)},
                {"range", declarationRange(document, recorded.relatedLine, session.encoding)}}},
              {"message", "declared here"}}});
    }
    return diagnostic;
}

Json diagnosticsJson(const Session& session, std::string_view uri, const OpenDocument& document) {
    const Analysis& analysis = document.analysis();
    Json list = jsonArray(analysis.diagnostics(), [&](const RecordedDiagnostic& recorded) {
        return diagnosticJson(session, uri, document, recorded);
    });
    if (analysis.end() == RunEnd::declarationFailed && analysis.lastLine() < analysis.lineCount()) {
        list.push_back(neverRunsHint(document, session.encoding));
    }
    return list;
}

Json publishDiagnosticsParams(const Session& session, std::string_view uri,
                              const OpenDocument& document) {
    return Json{{"uri", std::string(uri)},
                {"version", document.version()},
                {"diagnostics", diagnosticsJson(session, uri, document)}};
}

}  // namespace blocklang
