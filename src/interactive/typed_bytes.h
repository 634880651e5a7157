// SPDX-License-Identifier: MIT
// Every byte typed belongs to the line, also one that forms no character of
// the locale (any byte beyond ASCII under the C locale, a stray byte under
// UTF-8) and a NUL, which the line editor would take for a key. The editor
// holds characters, so such a byte travels as the character U+DC00 + byte:
// a lone low surrogate, which no locale decodes to, so that no typed
// character is taken for one. The editor shows it as "\U+DCxx". A
// character of several bytes that the terminal would act on rather than
// show (a C1 control, a bidirectional control: those a diagnostic escapes)
// travels the same way, byte by byte, so that the editor never writes it
// raw, neither as it is typed nor when a line is recalled.
#pragma once

#include <cwchar>  // std::mbstate_t
#include <string>
#include <string_view>

namespace blocklang {

/// The character that carries byte 0 (byte b rides on this plus b).
inline constexpr wchar_t firstByteCharacter = 0xDC00;

/// Turns typed bytes into characters of the locale, one byte at a time.
class CharacterDecoder {
public:
    /// Takes the next byte and appends the characters it completes: none
    /// while a character is still incomplete, one as a rule, more when the
    /// bytes held turn out to form no character.
    void take(char byte, std::wstring& out);

    /// Appends the bytes still held, each carried on its own, and starts
    /// afresh.
    void flush(std::wstring& out);

private:
    std::mbstate_t state{};
    std::string held;
};

/// The characters that carry bytes, as the editor holds them.
[[nodiscard]] std::wstring charactersOf(std::string_view bytes);

/// Sets bytes to the bytes that characters carry and returns true; false
/// when one of them has no bytes in the locale.
[[nodiscard]] bool bytesOf(std::wstring_view characters, std::string& bytes);

}  // namespace blocklang
