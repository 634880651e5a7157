// SPDX-License-Identifier: MIT
// The one place where the protocol's JSON meets the server's own types:
// positions and ranges (converted between the client's code units and byte
// offsets), locations, and the replies of requests. Handlers build their
// results from these, so no other file counts code units.
#pragma once

#include <algorithm>  // std::transform
#include <cstddef>
#include <cstdint>
#include <iterator>  // std::begin, std::back_inserter
#include <optional>
#include <string>
#include <string_view>
#include <utility>  // std::move

#include <nlohmann/json.hpp>

#include "lsp/session.h"

namespace blocklang {

using Json = nlohmann::json;

namespace errorCode {
inline constexpr int parseError = -32700;
inline constexpr int invalidRequest = -32600;
inline constexpr int methodNotFound = -32601;
inline constexpr int invalidParams = -32602;
inline constexpr int internalError = -32603;
inline constexpr int serverNotInitialized = -32002;
inline constexpr int requestFailed = -32803;
inline constexpr int requestCancelled = -32800;
}  // namespace errorCode

/// What a request handler answers: a result, or an error with its code.
struct Reply {
    /// A result.
    explicit Reply(Json value) : result(std::move(value)) {}

    /// An error with its code.
    [[nodiscard]] static Reply failure(int code, std::string message) {
        Reply reply(nullptr);
        reply.errorCode = code;
        reply.errorMessage = std::move(message);
        return reply;
    }

    /// A result written as JSON text already, for an answer too large to
    /// build as a value first: each value of the JSON library takes some
    /// hundred bytes, its text a few.
    [[nodiscard]] static Reply text(std::string json) {
        Reply reply(nullptr);
        reply.resultText = std::move(json);
        return reply;
    }

    Json result;
    std::string resultText;  // when not empty, the result in place of result
    int errorCode = 0;       // 0: no error
    std::string errorMessage;
};

/// A JSON array of make(element) for each element of range.
template <typename Range, typename Make>
[[nodiscard]] Json jsonArray(const Range& range, Make make) {
    Json array = Json::array();
    std::transform(std::begin(range), std::end(range), std::back_inserter(array), make);
    return array;
}

/// The request's text document, or null when params names none that is open.
[[nodiscard]] OpenDocument* documentOf(Session& session, const Json& params);

/// The byte offset of a JSON position in document, or none when malformed.
[[nodiscard]] std::optional<std::size_t> offsetIn(const Json& position,
                                                  const OpenDocument& document,
                                                  PositionEncoding encoding);

/// The place in the run's lines of params' "position", or none.
[[nodiscard]] std::optional<SourcePlace> placeIn(const Json& params, const OpenDocument& document,
                                                 PositionEncoding encoding);

/// The byte range of a JSON range, or none when malformed.
struct ByteRange {
    std::size_t begin;
    std::size_t end;
};
[[nodiscard]] std::optional<ByteRange> rangeIn(const Json& range, const OpenDocument& document,
                                               PositionEncoding encoding);

/// The JSON position of the byte at offset.
[[nodiscard]] Json positionJson(const OpenDocument& document, std::size_t offset,
                                PositionEncoding encoding);

/// The JSON range of bytes [begin, end).
[[nodiscard]] Json rangeJson(const OpenDocument& document, std::size_t begin, std::size_t end,
                             PositionEncoding encoding);

/// The JSON range of a word of the run's line (1-based) at byte column.
[[nodiscard]] Json wordRangeJson(const OpenDocument& document, std::uint32_t line,
                                 std::uint32_t column, std::uint32_t length,
                                 PositionEncoding encoding);

/// The most bytes appendWordRangeText appends: its punctuation, and four
/// numbers of at most ten digits.
inline constexpr std::size_t largestWordRangeText = 101;

/// Appends to out the text of wordRangeJson(document, line, column, length,
/// encoding), as the JSON library writes it.
void appendWordRangeText(std::string& out, const OpenDocument& document, std::uint32_t line,
                         std::uint32_t column, std::uint32_t length, PositionEncoding encoding);

/// The JSON range of whole run lines first..last (their text, no break).
[[nodiscard]] Json linesRangeJson(const OpenDocument& document, std::uint32_t first,
                                  std::uint32_t last, PositionEncoding encoding);

/// A text edit replacing bytes [begin, end) with text.
[[nodiscard]] Json textEditJson(const OpenDocument& document, std::size_t begin, std::size_t end,
                                std::string_view text, PositionEncoding encoding);

/// The number of code units a word's bytes take.
[[nodiscard]] std::uint32_t unitsOf(std::string_view bytes, PositionEncoding encoding);

/// The name of encoding as the protocol spells it.
[[nodiscard]] std::string_view encodingName(PositionEncoding encoding);

/// A string of bytes that may not be UTF-8, made safe for JSON.
[[nodiscard]] std::string jsonText(const Json& value);

}  // namespace blocklang
