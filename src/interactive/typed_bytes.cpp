// SPDX-License-Identifier: MIT
#include "interactive/typed_bytes.h"

#include <climits>  // MB_LEN_MAX

#include "report/escaped_text.h"

namespace blocklang {
namespace {

constexpr auto failed = static_cast<std::size_t>(-1);
constexpr auto incomplete = static_cast<std::size_t>(-2);

wchar_t carrier(char byte) {
    return static_cast<wchar_t>(firstByteCharacter + static_cast<unsigned char>(byte));
}

bool isCarrier(wchar_t character) {
    return character >= firstByteCharacter && character <= firstByteCharacter + 0xff;
}

}  // namespace

void CharacterDecoder::take(char byte, std::wstring& out) {
    held += byte;
    wchar_t character = 0;
    const std::size_t used = std::mbrtowc(&character, &byte, 1, &state);
    if (used == incomplete) {
        return;
    }
    if (used != failed && character != L'\0') {
        if (held.size() > 1 && shownUnitAt(held, 0).escaped) {
            // A character that a diagnostic would escape travels as its
            // bytes, which the editor shows escaped too. One byte stays a
            // key: Escape and the Ctrl keys edit the line.
            flush(out);
            return;
        }
        out += character;
        held.clear();
        return;
    }
    // The first byte held starts no character (or is a NUL): it goes on its
    // own, and the bytes after it may still start one.
    state = {};
    const std::string after = held.substr(1);
    out += carrier(held.front());
    held.clear();
    for (const char next : after) {
        take(next, out);
    }
}

void CharacterDecoder::flush(std::wstring& out) {
    for (const char byte : held) {
        out += carrier(byte);
    }
    held.clear();
    state = {};
}

std::wstring charactersOf(std::string_view bytes) {
    std::wstring characters;
    CharacterDecoder decoder;
    for (const char byte : bytes) {
        decoder.take(byte, characters);
    }
    decoder.flush(characters);
    return characters;
}

bool bytesOf(std::wstring_view characters, std::string& bytes) {
    bytes.clear();
    std::mbstate_t state{};
    char encoded[MB_LEN_MAX];
    for (const wchar_t character : characters) {
        if (isCarrier(character)) {
            bytes += static_cast<char>(character - firstByteCharacter);
            continue;
        }
        const std::size_t length = std::wcrtomb(encoded, character, &state);
        if (length == failed) {
            return false;
        }
        bytes.append(encoded, length);
    }
    return true;
}

}  // namespace blocklang
