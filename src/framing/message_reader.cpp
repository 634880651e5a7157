// SPDX-License-Identifier: MIT
#include "framing/message_reader.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <numeric>  // std::accumulate
#include <optional>

namespace blocklang {
namespace {

constexpr std::string_view lengthField = "content-length";
constexpr std::size_t largestHeader = std::size_t{64} << 10;

char lower(char byte) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(byte)));
}

bool sameLetters(std::string_view left, std::string_view right) {
    return left.size() == right.size() &&
           std::equal(left.begin(), left.end(), right.begin(),
                      [](char a, char b) { return lower(a) == lower(b); });
}

// Where "Content-" (in any case) first occurs in text, or npos.
std::size_t findFieldStart(std::string_view text) {
    constexpr std::string_view prefix = "content-";
    for (std::size_t at = 0; at + prefix.size() <= text.size(); ++at) {
        if (sameLetters(text.substr(at, prefix.size()), prefix)) {
            return at;
        }
    }
    return std::string_view::npos;
}

// The length of the longest tail of text that begins "Content-", in any case.
std::size_t partialFieldStart(std::string_view text) {
    constexpr std::string_view prefix = "content-";
    for (std::size_t length = std::min(text.size(), prefix.size() - 1); length > 0; --length) {
        if (sameLetters(text.substr(text.size() - length), prefix.substr(0, length))) {
            return length;
        }
    }
    return 0;
}

bool isBlankRun(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char byte) {
        return byte == '\r' || byte == '\n' || byte == ' ' || byte == '\t';
    });
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// A byte of a field's name, a token.
bool isNameByte(char byte) {
    return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
           (byte >= 'a' && byte <= 'z') ||
           std::string_view("!#$%&'*+-.^_`|~").find(byte) != std::string_view::npos;
}

// True when line (without its line end) is a header field, a name and a
// colon, or may still become one when it is not complete yet.
bool mayBeField(std::string_view line, bool complete) {
    const std::size_t colon = line.find(':');
    const std::string_view name = line.substr(0, colon);
    if (!std::all_of(name.begin(), name.end(), isNameByte)) {
        return false;
    }
    return !complete || (colon != std::string_view::npos && colon > 0);
}

// How the header that begins text stands: whole, with end past its blank
// line; broken by a line that is no field, which begins at end; or not all
// here yet. A body that follows its header without the blank line is seen
// as soon as its first byte is: no field begins with "{".
struct HeaderScan {
    enum class State : std::uint8_t { whole, broken, partial } state;
    std::size_t end;
};

HeaderScan scanHeader(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t feed = text.find('\n', at);
        const bool complete = feed != std::string_view::npos;
        std::string_view line = text.substr(at, complete ? feed - at : std::string_view::npos);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.empty() && complete) {
            return {HeaderScan::State::whole, feed + 1};
        }
        if (!mayBeField(line, complete)) {
            return {HeaderScan::State::broken, at};
        }
        if (!complete) {
            break;
        }
        at = feed + 1;
    }
    return {HeaderScan::State::partial, 0};
}

enum class LengthField : std::uint8_t { missing, bad, twice, good };

// The value of a Content-Length field; past twelve digits, more than any
// body taken.
std::optional<std::size_t> lengthValue(std::string_view digits) {
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(),
                                       [](char byte) { return byte >= '0' && byte <= '9'; })) {
        return std::nullopt;
    }
    if (digits.size() > 12) {
        return SIZE_MAX;
    }
    return std::accumulate(digits.begin(), digits.end(), std::size_t{0},
                           [](std::size_t sum, char digit) {
                               return sum * 10 + static_cast<std::size_t>(digit - '0');
                           });
}

// The header's Content-Length; with two, the smaller, since that much at
// least belongs to the message.
LengthField contentLength(std::string_view header, std::size_t& length) {
    LengthField found = LengthField::missing;
    while (!header.empty()) {
        const std::size_t feed = header.find('\n');
        const std::string_view line = header.substr(0, feed);
        header.remove_prefix(feed == std::string_view::npos ? header.size() : feed + 1);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos ||
            !sameLetters(trimmed(line.substr(0, colon)), lengthField)) {
            continue;
        }
        const std::optional<std::size_t> value = lengthValue(trimmed(line.substr(colon + 1)));
        if (!value) {
            return LengthField::bad;
        }
        length = found == LengthField::missing ? *value : std::min(length, *value);
        found = found == LengthField::missing ? LengthField::good : LengthField::twice;
    }
    return found;
}

}  // namespace

void MessageReader::feed(std::string_view bytes) {
    buffer.append(bytes);
}

MessageReader::Result MessageReader::next(std::string& body, std::string& problem) {
    // Bytes before a header are left over from a broken message: they are
    // skipped, and reported unless they are only blanks. Without a header in
    // sight, a tail that may begin one is kept.
    std::size_t start = findFieldStart(buffer);
    if (start == std::string::npos) {
        start = buffer.size() - partialFieldStart(buffer);
    }
    if (start > 0) {
        const bool blank = isBlankRun(std::string_view(buffer).substr(0, start));
        buffer.erase(0, start);
        if (!blank && !skippedBytes) {
            skippedBytes = true;
            problem = "bytes outside a message were skipped";
            return Result::badHeader;
        }
    }
    return readHeader(body, problem);
}

MessageReader::Result MessageReader::readHeader(std::string& body, std::string& problem) {
    const HeaderScan scan = scanHeader(buffer);
    if (scan.state == HeaderScan::State::partial) {
        if (buffer.size() > largestHeader) {
            buffer.clear();
            skippedBytes = true;
            problem = "header too long";
            return Result::badHeader;
        }
        return Result::needMore;
    }
    std::size_t length = 0;
    const LengthField field = contentLength(std::string_view(buffer).substr(0, scan.end), length);
    if (scan.state == HeaderScan::State::broken) {
        problem = scan.end == 0 ? "bad header field" : "header without the blank line that ends it";
        return refuse(scan.end, field == LengthField::good ? length : 0, body);
    }
    skippedBytes = false;
    switch (field) {
    case LengthField::missing:
        problem = "header without Content-Length";
        return refuse(scan.end, 0, body);
    case LengthField::bad:
        problem = "bad Content-Length field";
        return refuse(scan.end, 0, body);
    case LengthField::twice:
        problem = "header with two Content-Length fields";
        return refuse(scan.end, length, body);
    case LengthField::good:
        break;
    }
    if (length > largestBody) {
        problem =
            "message longer than the largest taken, " + std::to_string(largestBody >> 20) + " MiB";
        return refuse(scan.end, 0, body);
    }
    if (buffer.size() - scan.end < length) {
        return Result::needMore;
    }
    body.assign(buffer, scan.end, length);
    buffer.erase(0, scan.end + length);
    return Result::message;
}

// What may be the refused message's body goes to body, so that its id can
// be answered: up to length bytes, cut where another header begins. The
// bytes after it, up to the next header, are skipped without another
// report: where the message ends is not known.
MessageReader::Result MessageReader::refuse(std::size_t bodyStart, std::size_t length,
                                            std::string& body) {
    body.clear();
    if (length > largestBody) {
        length = 0;
    }
    if (length > 0) {
        const std::string_view window = std::string_view(buffer).substr(bodyStart, length);
        std::size_t nextHeader = findFieldStart(window);
        if (nextHeader == std::string_view::npos && window.size() < length) {
            return Result::needMore;
        }
        if (nextHeader == std::string_view::npos) {
            // A body ends with "}", never with the first bytes of a header.
            nextHeader = window.size() - partialFieldStart(window);
        }
        body.assign(window.substr(0, nextHeader));
        bodyStart += body.size();
    }
    // At least the "C" of the header's first field goes, so that the next
    // header found is another.
    buffer.erase(0, std::max<std::size_t>(bodyStart, 1));
    skippedBytes = true;
    return Result::badHeader;
}

bool MessageReader::takeBackHeader(std::string& body) {
    std::size_t cut = findFieldStart(body);
    if (cut == std::string::npos) {
        // The body may end inside the next header's first bytes.
        const std::size_t tail = partialFieldStart(body);
        cut = tail == 0 ? std::string::npos : body.size() - tail;
    }
    if (cut == std::string::npos || cut == 0) {
        return false;
    }
    buffer.insert(0, body, cut);
    body.resize(cut);
    return true;
}

}  // namespace blocklang
