// SPDX-License-Identifier: MIT
#include "lsp/protocol.h"

#include <algorithm>

namespace blocklang {
namespace {

// Converts between the client's JSON and the server's byte offsets, in both directions. Incoming
// params are checked step by step: unsignedIn reads one number, offsetIn joins a line and a
// character into an offset, and placeIn and rangeIn build on that, so a malformed value at any
// depth comes back as an empty optional and not as an exception. Outgoing ranges start from byte
// offsets or the analysis's lines and pass through the document's positionOf, which counts in the
// session's encoding.
std::optional<std::uint32_t> unsignedIn(const Json& object, const char* key) {
    if (!object.is_object()) {
        return std::nullopt;
    }
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number_integer() || found->get<std::int64_t>() < 0) {
        return std::nullopt;
    }
    // Too large a number is capped, not cut to its low bits: 5000000000 becomes 4294967295, where
    // a bare cast would give 705032704, a plausible but wrong position.
    return static_cast<std::uint32_t>(
        std::min<std::int64_t>(found->get<std::int64_t>(), UINT32_MAX));
}

}  // namespace

// The pointer goes into session.documents, which keeps ownership; it must not be used after the
// entry is removed. Null covers both malformed params and a uri that is not open.
OpenDocument* documentOf(Session& session, const Json& params) {
    if (!params.is_object()) {
        return nullptr;
    }
    const auto textDocument = params.find("textDocument");
    if (textDocument == params.end() || !textDocument->is_object()) {
        return nullptr;
    }
    const auto uri = textDocument->find("uri");
    if (uri == textDocument->end() || !uri->is_string()) {
        return nullptr;
    }
    // get_ref throws when the value is not a string, so the check above has to come first.
    const auto found = session.documents.find(uri->get_ref<const std::string&>());
    return found == session.documents.end() ? nullptr : &found->second;
}

std::optional<std::size_t> offsetIn(const Json& position, const OpenDocument& document,
                                    PositionEncoding encoding) {
    const std::optional<std::uint32_t> line = unsignedIn(position, "line");
    const std::optional<std::uint32_t> character = unsignedIn(position, "character");
    if (!line || !character) {
        return std::nullopt;
    }
    return document.text().offsetOf(ClientPosition{*line, *character}, encoding);
}

std::optional<SourcePlace> placeIn(const Json& params, const OpenDocument& document,
                                   PositionEncoding encoding) {
    // params is const, and the JSON library's const operator[] requires the key to exist, so
    // contains must be asked before params["position"] is read.
    if (!params.is_object() || !params.contains("position")) {
        return std::nullopt;
    }
    const std::optional<std::size_t> offset = offsetIn(params["position"], document, encoding);
    if (!offset) {
        return std::nullopt;
    }
    return document.analysis().placeOf(*offset);
}

std::optional<ByteRange> rangeIn(const Json& range, const OpenDocument& document,
                                 PositionEncoding encoding) {
    if (!range.is_object() || !range.contains("start") || !range.contains("end")) {
        return std::nullopt;
    }
    const std::optional<std::size_t> begin = offsetIn(range["start"], document, encoding);
    const std::optional<std::size_t> end = offsetIn(range["end"], document, encoding);
    if (!begin || !end) {
        return std::nullopt;
    }
    // Ends given in reverse are swapped, so begin <= end holds for callers: a start at byte 9 and
    // an end at byte 4 give [4, 9).
    return ByteRange{std::min(*begin, *end), std::max(*begin, *end)};
}

Json positionJson(const OpenDocument& document, std::size_t offset, PositionEncoding encoding) {
    const ClientPosition position = document.text().positionOf(offset, encoding);
    return Json{{"line", position.line}, {"character", position.character}};
}

Json rangeJson(const OpenDocument& document, std::size_t begin, std::size_t end,
               PositionEncoding encoding) {
    return Json{{"start", positionJson(document, begin, encoding)},
                {"end", positionJson(document, end, encoding)}};
}

Json wordRangeJson(const OpenDocument& document, std::uint32_t line, std::uint32_t column,
                   std::uint32_t length, PositionEncoding encoding) {
    // Column and length are bytes, not code units; conversion happens only in rangeJson. With a
    // line starting at byte 40, column 4 and length 3 give bytes [44, 47).
    const std::size_t begin = document.analysis().lineStart(line) + column;
    return rangeJson(document, begin, begin + length, encoding);
}

namespace {

void appendPositionText(std::string& out, ClientPosition position) {
    out += R"({"character":)";
    out += std::to_string(position.character);
    out += R"(,"line":)";
    out += std::to_string(position.line);
    out += '}';
}

}  // namespace

// The keys in the order the JSON library writes an object's: sorted.
void appendWordRangeText(std::string& out, const OpenDocument& document, std::uint32_t line,
                         std::uint32_t column, std::uint32_t length, PositionEncoding encoding) {
    const std::size_t begin = document.analysis().lineStart(line) + column;
    const ClientPosition start = document.text().positionOf(begin, encoding);
    const ClientPosition end = document.text().positionOf(begin + length, encoding);
    out += R"({"end":)";
    appendPositionText(out, end);
    out += R"(,"start":)";
    appendPositionText(out, start);
    out += '}';
}

Json linesRangeJson(const OpenDocument& document, std::uint32_t first, std::uint32_t last,
                    PositionEncoding encoding) {
    const Analysis& analysis = document.analysis();
    const std::size_t begin = analysis.lineStart(first);
    const std::size_t end = analysis.lineStart(last) + analysis.lineText(last).size();
    return rangeJson(document, begin, end, encoding);
}

Json textEditJson(const OpenDocument& document, std::size_t begin, std::size_t end,
                  std::string_view text, PositionEncoding encoding) {
    return Json{{"range", rangeJson(document, begin, end, encoding)},
                {"newText", std::string(text)}};
}

std::uint32_t unitsOf(std::string_view bytes, PositionEncoding encoding) {
    return codeUnitsOf(bytes, encoding);
}

std::string_view encodingName(PositionEncoding encoding) {
    return encoding == PositionEncoding::utf8 ? "utf-8" : "utf-16";
}

std::string jsonText(const Json& value) {
    // A document's bytes need not be UTF-8; each byte that is not becomes
    // U+FFFD, as the client's decoder shows it.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace blocklang
