// SPDX-License-Identifier: MIT
// The diagnostics of a document as the protocol carries them, with script
// mode's messages and severities: the messages come from the same place as
// script mode's. A note goes with the diagnostic it explains
// (shown_diagnostics.h) as its related information, or at the end of its
// message; the lines a failed "VAR" kept from running get one more hint,
// which clients that take the Unnecessary tag show greyed out.
#include <string>

#include "analysis/shown_diagnostics.h"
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

Json neverRunsHint(const Session& session, const OpenDocument& document,
                   const NeverRunLines& lines) {
    Json hint{{"range", linesRangeJson(document, lines.first, lines.last, session.encoding)},
              {"severity", hintSeverity},
              {"code", "neverRuns"},
              {"source", "blocklang"},
              {"message", lines.message}};
    if (session.client.unnecessaryTag) {
        hint["tags"] = Json::array({unnecessaryTag});
    }
    return hint;
}

}  // namespace

std::string diagnosticMessage(const Analysis& analysis, const RecordedDiagnostic& recorded) {
    // Bytes a terminal or an editor would act on are escaped, as script
    // mode escapes them.
    std::string message;
    appendEscaped(messageOf(analysis.reported(recorded)), message);
    return message;
}

namespace {

// The place of recorded's word, as the protocol counts.
Json rangeOf(const Session& session, const OpenDocument& document,
             const RecordedDiagnostic& recorded) {
    return wordRangeJson(document, recorded.line, recorded.column, recorded.length,
                         session.encoding);
}

Json relatedJson(std::string_view uri, Json range, std::string message) {
    return Json{{"location", {{"uri", std::string(uri)}, {"range", std::move(range)}}},
                {"message", std::move(message)}};
}

Json diagnosticJson(const Session& session, std::string_view uri, const OpenDocument& document,
                    const RecordedDiagnostic& recorded) {
    Json diagnostic{{"range", rangeOf(session, document, recorded)},
                    {"severity", severityNumber(recorded.kind)},
                    {"code", std::string(codeOf(recorded.kind))},
                    {"source", "blocklang"},
                    {"message", diagnosticMessage(document.analysis(), recorded)}};
    // The message names the line; a client that cannot point at it loses
    // nothing.
    if (recorded.kind == DiagnosticKind::alreadyDeclared && session.client.relatedInformation) {
        diagnostic["relatedInformation"] = Json::array(
            {relatedJson(uri, declarationRange(document, recorded.relatedLine, session.encoding),
                         "declared here")});
    }
    return diagnostic;
}

// A note shows with its diagnostic as its related information, or at the
// end of its message, so that no client shows the note in the error's place.
void attachNote(const Session& session, std::string_view uri, const OpenDocument& document,
                const RecordedDiagnostic& note, std::string message, Json& owner) {
    if (session.client.relatedInformation) {
        if (!owner.contains("relatedInformation")) {
            owner["relatedInformation"] = Json::array();
        }
        owner["relatedInformation"].push_back(
            relatedJson(uri, rangeOf(session, document, note), std::move(message)));
    } else {
        owner["message"] = owner["message"].get<std::string>() + "\n" + message;
    }
}

}  // namespace

PublishedDiagnostics publishedDiagnostics(const Session& session, std::string_view uri,
                                          const OpenDocument& document) {
    const Analysis& analysis = document.analysis();
    PublishedDiagnostics published;
    published.shownIn.assign(analysis.diagnostics().size(), PublishedDiagnostics::none);
    for (const ShownDiagnostic& shown : shownDiagnostics(analysis)) {
        const std::size_t at = published.list.size();
        published.shownIn[shown.diagnostic] = at;
        published.list.push_back(
            diagnosticJson(session, uri, document, analysis.diagnostics()[shown.diagnostic]));
        for (const std::size_t note : shown.notes) {
            const RecordedDiagnostic& recorded = analysis.diagnostics()[note];
            attachNote(session, uri, document, recorded, diagnosticMessage(analysis, recorded),
                       published.list[at]);
            published.shownIn[note] = at;
        }
    }
    if (const std::optional<NeverRunLines> lines = neverRunLines(analysis)) {
        published.list.push_back(neverRunsHint(session, document, *lines));
    }
    return published;
}

Json diagnosticsJson(const Session& session, std::string_view uri, const OpenDocument& document) {
    return publishedDiagnostics(session, uri, document).list;
}

Json publishDiagnosticsParams(const Session& session, std::string_view uri,
                              const OpenDocument& document) {
    return Json{{"uri", std::string(uri)},
                {"version", document.version()},
                {"diagnostics", diagnosticsJson(session, uri, document)}};
}

}  // namespace blocklang
