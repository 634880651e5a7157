// SPDX-License-Identifier: MIT
// prepareRename and rename: every occurrence of the variable at once, or a
// refusal that says why the new name would change what the program does.
#include "analysis/rename_check.h"
#include "base/quoted.h"
#include "lsp/handlers.h"
#include "lsp/name_at.h"

namespace blocklang {
namespace {

// Serves the two steps of a rename: prepareRename tells the client which word would be renamed,
// and rename returns the edits. Both look up the occurrence at the position and turn down the same
// cases with the same message from notRenamable, so an undeclared name fails alike in either.
// rename then checks the new name against the analysis and writes one edit per occurrence straight
// into a string, without a JSON value for each.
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
    // The null test must come first, as the second reads through the pointer. An occurrence's
    // declaration is an index plus one, with 0 for an undefined name: 3 stands for the declaration
    // at index 2.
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
    // An empty problem means the name may be used; otherwise the text becomes the reason in the
    // refusal, and no edit is built.
    if (const std::string problem = renameProblem(analysis, declaration, newName);
        !problem.empty()) {
        return Reply::failure(errorCode::requestFailed, "cannot rename: " + problem);
    }
    // Written as text, as references are: a name may have a million uses.
    const std::string newText = jsonText(Json(newName));
    // The uri goes through jsonText to be quoted and escaped, as it becomes an object key in text
    // put together by hand.
    std::string edits = R"({"changes":{)" + jsonText(Json(uriOf(params))) + ":[";
    // The length before the first edit tells whether a comma is due: only the first pass finds
    // edits still at this size.
    const std::size_t first = edits.size();
    for (const NameOccurrence& each : analysis.occurrencesOf(declaration)) {
        edits += edits.size() == first ? R"({"newText":)" : R"(,{"newText":)";
        edits += newText;
        edits += R"(,"range":)";
        appendWordRangeText(edits, document, each.line, each.column, each.length, session.encoding);
        edits += '}';
    }
    edits += "]}}";
    return Reply::text(std::move(edits));
}

}  // namespace blocklang
