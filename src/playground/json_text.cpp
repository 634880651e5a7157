// SPDX-License-Identifier: MIT
#include "playground/json_text.h"

#include <array>

namespace blocklang {
namespace {

constexpr std::array<char, 16> hexDigits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                            '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};

bool needsEscape(unsigned char byte) {
    return byte < 0x20U || byte >= 0x7FU || byte == '"' || byte == '\\';
}

// A comma, unless out is empty or ends where a value begins: after an
// opening bracket or a key.
void separate(std::string& out) {
    if (!out.empty() && out.back() != '[' && out.back() != '{' && out.back() != ':') {
        out += ',';
    }
}

}  // namespace

void appendJsonBytes(std::string_view bytes, std::string& out) {
    separate(out);
    out += '"';
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        if (!needsEscape(code)) {
            out += byte;
            continue;
        }
        out += "\\u00";
        out += hexDigits[code >> 4U];
        out += hexDigits[code & 0x0FU];
    }
    // The closing quote also keeps separate right: a string whose last byte is '[' or ':' still
    // ends in a quote, so the next value gets its comma.
    out += '"';
}

void appendJsonKey(std::string_view key, std::string& out) {
    separate(out);
    out += '"';
    out += key;
    // Ending in a colon makes separate add no comma before the key's value.
    out += "\":";
}

void appendJsonNumber(std::int64_t number, std::string& out) {
    separate(out);
    out += std::to_string(number);
}

void appendJsonBool(bool value, std::string& out) {
    separate(out);
    out += value ? "true" : "false";
}

void openJson(char bracket, std::string& out) {
    separate(out);
    out += bracket;
}

void closeJson(char bracket, std::string& out) {
    // No separate here: it would turn [1 into [1,].
    out += bracket;
}

void appendJsonArray(std::string_view members, std::string& out) {
    openJson('[', out);
    // Members go in as they are, commas included: "1,2" becomes [1,2], and an empty list [].
    out += members;
    closeJson(']', out);
}

}  // namespace blocklang
