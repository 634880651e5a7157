// SPDX-License-Identifier: MIT
// prepareRename and rename: every occurrence of the variable at once, or a
// refusal that says why the new name would change what the program does.
#include "analysis/rename_check.h"
#include "base/quoted.h"
#include "lsp/handlers.h"
#include "lsp/name_at.h"

namespace blocklang {
namespace {

std::string notRenamable(const OpenDocument& document, const NameOccurrence* occurrence) {
    if (occurrence == nullptr) {
        return "no variable here: only a variable's name can be renamed";
    }
    const std::string_view name = document.analysis()
                                      .lineText(occurrence->line)
                                      .substr(occurrence->column, occurrence->length);
    return quoted(name) + " is undefined here: only a declared variable can be renamed";
}

}  // namespace

Reply prepareRename(const Session& session, const OpenDocument& document, const Json& params) {
    const NameOccurrence* occurrence = occurrenceAt(session, document, params);
    if (occurrence == nullptr || occurrence->declaration == 0) {
        return Reply::failure(errorCode::requestFailed, notRenamable(document, occurrence));
    }
    return Reply{Json{
        {"range", wordRangeJson(document, occurrence->line, occurrence->column, occurrence->length,
                                session.encoding)},
        {"placeholder", std::string(document.analysis().nameOf(occurrence->declaration - 1))}}};
}

Reply rename(const Session& session, const OpenDocument& document, const Json& params) {
    const NameOccurrence* occurrence = occurrenceAt(session, document, params);
    if (occurrence == nullptr || occurrence->declaration == 0) {
        return Reply::failure(errorCode::requestFailed, notRenamable(document, occurrence));
    }
    if (!params.contains("newName") || !params["newName"].is_string()) {
        return Reply::failure(errorCode::invalidParams, "rename needs a newName");
    }
    const auto& newName = params["newName"].get_ref<const std::string&>();
    const std::uint32_t declaration = occurrence->declaration - 1;
    const Analysis& analysis = document.analysis();
    if (const std::string problem = renameProblem(analysis, declaration, newName);
        !problem.empty()) {
        return Reply::failure(errorCode::requestFailed, "cannot rename: " + problem);
    }
    const Json edits =
        jsonArray(analysis.occurrencesOf(declaration), [&](const NameOccurrence& each) {
            return Json{{"range", wordRangeJson(document, each.line, each.column, each.length,
                                                session.encoding)},
                        {"newText", newName}};
        });
    return Reply{Json{{"changes", {{uriOf(params), edits}}}}};
}

}  // namespace blocklang
