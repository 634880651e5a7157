// SPDX-License-Identifier: MIT
// JSON for the page's script. The strings are bytes, not text: each byte
// goes out as the character with its number (the controls, the quote, the
// backslash and the bytes from 0x7F up as \u00XX escapes), so every byte a
// name or a line may hold survives, and the page, which alone decides how
// bytes are shown, decodes them. The JSON itself is then plain ASCII.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace blocklang {

/// Appends bytes to out as a JSON string, quotes included.
void appendJsonBytes(std::string_view bytes, std::string& out);

/// Appends "key": to out; key must need no escape.
void appendJsonKey(std::string_view key, std::string& out);

/// Appends number to out in decimal.
void appendJsonNumber(std::int64_t number, std::string& out);

}  // namespace blocklang
