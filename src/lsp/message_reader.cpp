// SPDX-License-Identifier: MIT
#include "lsp/message_reader.h"

#include <algorithm>
#include <cctype>
#include <numeric>  // std::accumulate

namespace blocklang {
namespace {

// Turns a stream that arrives in arbitrary pieces into whole bodies. feed appends to one buffer;
// next drops what stands before a "Content-" and hands over to readHeader, which cuts off one
// message or one bad header, or leaves the buffer as it is until more bytes come. A refused body
// is counted down in skipping, so feed discards its rest without storing it. A caller repeats next
// until it returns needMore, then feeds again.
constexpr std::string_view lengthField = "content-length";
constexpr std::size_t largestHeader = std::size_t{64} << 10;

char lower(char byte) {
    // tolower is undefined for negative values, which a plain char above 127 may be, hence the
    // cast to unsigned char.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(byte)));
}

bool sameLetters(std::string_view left, std::string_view right) {
    // Sizes are compared first because std::equal reads as many bytes from right as left has.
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
    // Starts at seven letters, since a whole prefix is findFieldStart's to find, and goes down so
    // that the longest match wins: "abcCo" gives 2.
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

// A line split at '\n' still ends in the '\r' of its CRLF, so that is cut too, but only at the
// back.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// The end of the header block that begins text (past its blank line), and
// the length of that blank line's terminator; npos when it is not whole.
std::size_t headerEnd(std::string_view text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\n') {
            continue;
        }
        // Bare line feeds are accepted as well as CRLF. In "A: 1\r\n\r\n" the first '\n' is at 5,
        // so the check below returns 8, the index of the body's first byte.
        if (at + 1 < text.size() && text[at + 1] == '\n') {
            return at + 2;
        }
        if (at + 2 < text.size() && text[at + 1] == '\r' && text[at + 2] == '\n') {
            return at + 3;
        }
    }
    return std::string_view::npos;
}

enum class LengthField { missing, bad, good };

// Reads every line, so when the field is repeated the last value counts. Other fields are passed
// over, but a line with text and no colon makes the whole header bad. length is meaningful only
// when the result is good.
LengthField contentLength(std::string_view header, std::size_t& length) {
    LengthField found = LengthField::missing;
    while (!header.empty()) {
        const std::size_t feed = header.find('\n');
        const std::string_view line = header.substr(0, feed);
        header.remove_prefix(feed == std::string_view::npos ? header.size() : feed + 1);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            if (!trimmed(line).empty()) {
                return LengthField::bad;
            }
            continue;
        }
        if (!sameLetters(trimmed(line.substr(0, colon)), lengthField)) {
            continue;
        }
        const std::string_view digits = trimmed(line.substr(colon + 1));
        // Twelve digits at most keep the sum below within a 64-bit size_t; signs and inner spaces
        // are refused.
        if (digits.empty() || digits.size() > 12 ||
            !std::all_of(digits.begin(), digits.end(),
                         [](char byte) { return byte >= '0' && byte <= '9'; })) {
            return LengthField::bad;
        }
        length = std::accumulate(digits.begin(), digits.end(), std::size_t{0},
                                 [](std::size_t sum, char digit) {
                                     return sum * 10 + static_cast<std::size_t>(digit - '0');
                                 });
        found = LengthField::good;
    }
    return found;
}

}  // namespace

void MessageReader::feed(std::string_view bytes) {
    if (skipping != 0) {
        const std::size_t dropped = std::min(skipping, bytes.size());
        skipping -= dropped;
        bytes.remove_prefix(dropped);
    }
    buffer.append(bytes);
}

MessageReader::Result MessageReader::next(std::string& body, std::string& problem) {
    // The rest of a refused body is still to come, and no header can be looked for before it has
    // passed.
    if (skipping != 0) {
        return Result::needMore;
    }
    // Bytes before a header are left over from a broken message: they are
    // skipped, and reported unless they are only blanks. Without a header in
    // sight, a tail that may begin one is kept.
    std::size_t start = findFieldStart(buffer);
    if (start == std::string::npos) {
        // For "abc\r\nCont" the tail is 4 of 9 bytes, so 5 are dropped and "Cont" waits for its
        // remaining letters.
        start = buffer.size() - partialFieldStart(buffer);
    }
    if (start > 0) {
        const bool blank = isBlankRun(std::string_view(buffer).substr(0, start));
        buffer.erase(0, start);
        // One report covers a whole stretch of stray bytes, even when it arrives over many feeds;
        // later pieces are dropped silently.
        if (!blank && !skippedBytes) {
            skippedBytes = true;
            problem = "bytes outside a message were skipped";
            return Result::badHeader;
        }
    }
    return readHeader(body, problem);
}

MessageReader::Result MessageReader::readHeader(std::string& body, std::string& problem) {
    const std::size_t end = headerEnd(buffer);
    if (end == std::string::npos) {
        // Without this limit a header that never ends would make the buffer grow forever.
        if (buffer.size() > largestHeader) {
            buffer.clear();
            problem = "header too long";
            return Result::badHeader;
        }
        return Result::needMore;
    }
    // A complete header block was found, so stray bytes after it are a new stretch and are
    // reported again.
    skippedBytes = false;
    std::size_t length = 0;
    switch (contentLength(std::string_view(buffer).substr(0, end), length)) {
    case LengthField::missing:
        // Only the header is removed. If a body follows, next treats its bytes as lying outside a
        // message.
        buffer.erase(0, end);
        problem = "header without Content-Length";
        return Result::badHeader;
    case LengthField::bad:
        buffer.erase(0, end);
        problem = "bad header field";
        return Result::badHeader;
    case LengthField::good:
        break;
    }
    if (length > largestBody) {
        buffer.erase(0, end);
        const std::size_t dropped = std::min(length, buffer.size());
        buffer.erase(0, dropped);
        // With a length of 300000000 and 1000 body bytes buffered, those are erased and 299999000
        // remain for feed to drop.
        skipping = length - dropped;
        problem = "message too long";
        return Result::badHeader;
    }
    // The header stays in the buffer and is parsed again on the next call. end never exceeds the
    // buffer's size, so the subtraction can't wrap.
    if (buffer.size() - end < length) {
        return Result::needMore;
    }
    body.assign(buffer, end, length);
    buffer.erase(0, end + length);
    return Result::message;
}

bool MessageReader::takeBackHeader(std::string& body) {
    std::size_t cut = findFieldStart(body);
    if (cut == std::string::npos) {
        // The body may end inside the next header's first bytes.
        const std::size_t tail = partialFieldStart(body);
        cut = tail == 0 ? std::string::npos : body.size() - tail;
    }
    // A cut at 0 would leave an empty body and give back the same bytes to be read again, so it
    // counts as nothing found.
    if (cut == std::string::npos || cut == 0) {
        return false;
    }
    // These bytes came before those still buffered, so they go in front. For the body "{}Con" cut
    // is 2: "Con" returns to the buffer and "{}" stays.
    buffer.insert(0, body, cut);
    body.resize(cut);
    return true;
}

}  // namespace blocklang
