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

// Every function here first puts the comma that separates its value from
// the one before it, when out ends in a value: the separators follow from
// what is written, so no caller counts members. A list built on its own,
// as the members of an array to come, starts from the empty string.

/// Appends bytes to out as a JSON string, quotes included.
void appendJsonBytes(std::string_view bytes, std::string& out);

/// Appends "key": to out; key must need no escape.
void appendJsonKey(std::string_view key, std::string& out);

/// Appends number to out in decimal.
void appendJsonNumber(std::int64_t number, std::string& out);

/// Appends true or false to out.
void appendJsonBool(bool value, std::string& out);

/// Opens an object ('{') or an array ('[') in out.
void openJson(char bracket, std::string& out);

/// Closes the object ('}') or array (']') open last in out.
void closeJson(char bracket, std::string& out);

/// Appends members, the members of an array built on their own, to out as
/// one array.
void appendJsonArray(std::string_view members, std::string& out);

}  // namespace blocklang
