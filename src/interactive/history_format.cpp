// SPDX-License-Identifier: MIT
#include "interactive/history_format.h"

#include <cstddef>

namespace blocklang {
namespace {

bool isOctal(char c) {
    return c >= '0' && c <= '7';
}

// The byte of a caret escape "^X" ("^?" is DEL).
char controlOf(char c) {
    // Keeping the low five bits turns "^A" (0x41) into 0x01, and "^a" into the same byte.
    return c == '?' ? '\x7f' : static_cast<char>(static_cast<unsigned char>(c) & 0x1fU);
}

char withMeta(char c) {
    return static_cast<char>(static_cast<unsigned char>(c) | 0x80U);
}

// One escape at stored[at] (just after a backslash): appends its byte to
// out and returns how many characters it took; 0 when none starts there.
std::size_t takeEscape(std::string_view stored, std::size_t at, std::string& out) {
    // When the backslash is the line's last character, at equals stored.size(); substr then gives
    // an empty view, and the size checks below lead to 0.
    const std::string_view rest = stored.substr(at);
    if (!rest.empty() && isOctal(rest[0])) {
        unsigned value = 0;
        std::size_t used = 0;
        for (; used < 3 && used < rest.size() && isOctal(rest[used]); ++used) {
            value = value * 8 + static_cast<unsigned>(rest[used] - '0');
        }
        // Three digits can reach 511 ("\777"), so only the low eight bits are kept.
        out += static_cast<char>(value & 0xffU);
        return used;
    }
    if (rest.size() >= 2 && rest[0] == '^') {
        out += controlOf(rest[1]);
        return 2;
    }
    if (rest.size() >= 3 && rest[0] == 'M' && rest[1] == '-') {
        out += withMeta(rest[2]);
        return 3;
    }
    if (rest.size() >= 3 && rest[0] == 'M' && rest[1] == '^') {
        // The control byte is formed first, then its top bit is set: "\M^A" gives 0x81.
        out += withMeta(controlOf(rest[2]));
        return 3;
    }
    // The two strings run in parallel: the letter's index picks the byte, so "s" at 8 gives the
    // blank. An addition must go at the same place in both.
    constexpr std::string_view letters = "\\nrtbavfsE";
    constexpr std::string_view bytes = "\\\n\r\t\b\a\v\f \x1b";
    const std::size_t letter = rest.empty() ? std::string_view::npos : letters.find(rest[0]);
    if (letter == std::string_view::npos) {
        return 0;
    }
    out += bytes[letter];
    return 1;
}

}  // namespace

std::string encodeHistoryLine(std::string_view typed) {
    std::string stored;
    stored.reserve(typed.size());
    for (const char c : typed) {
        // Compared as unsigned, since a byte beyond ASCII may be negative as a plain char.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            stored += "\\\\";
        } else if (byte > ' ' && byte < 0x7f) {
            stored += c;
        } else {
            stored += '\\';
            // Always three digits, holding two, three and three bits: a line feed (10) becomes
            // "\012". With fewer, a typed digit after it would be read as part of the escape.
            stored += static_cast<char>('0' + (byte >> 6U));
            stored += static_cast<char>('0' + ((byte >> 3U) & 7U));
            stored += static_cast<char>('0' + (byte & 7U));
        }
    }
    return stored;
}

std::string decodeHistoryLine(std::string_view stored) {
    std::string typed;
    typed.reserve(stored.size());
    for (std::size_t at = 0; at < stored.size(); ++at) {
        if (stored[at] != '\\') {
            typed += stored[at];
            continue;
        }
        const std::size_t used = takeEscape(stored, at + 1, typed);
        // With nothing taken, at stays on the backslash, and the next round reads the character
        // after it as ordinary text.
        if (used == 0) {
            typed += '\\';
        }
        // The loop's own step passes the backslash: for "\040x", at goes from 0 to 3, then to the
        // "x" at 4.
        at += used;
    }
    return typed;
}

}  // namespace blocklang
