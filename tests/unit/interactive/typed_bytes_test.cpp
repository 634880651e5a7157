// SPDX-License-Identifier: MIT
#include "interactive/typed_bytes.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace blocklang {
namespace {

// Sets the character type of the locale for one test, and puts it back.
class InLocale {
public:
    explicit InLocale(const char* name) : before(std::setlocale(LC_CTYPE, nullptr)) {
        available = std::setlocale(LC_CTYPE, name) != nullptr;
    }
    InLocale(const InLocale&) = delete;
    InLocale& operator=(const InLocale&) = delete;
    ~InLocale() { std::setlocale(LC_CTYPE, before.c_str()); }
    bool available = false;

private:
    std::string before;
};

std::string everyByte() {
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte) {
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

TEST(TypedBytes, EveryByteSurvivesInEveryLocale) {
    for (const char* name : {"C", "C.UTF-8"}) {
        const InLocale locale(name);
        ASSERT_TRUE(locale.available) << name;
        for (const std::string& bytes : {everyByte(), std::string("VAR \xc3\xa9 = 3"),
                                         std::string("\xc3"
                                                     "A\xe2\x82"),
                                         std::string("a\0b", 3)}) {
            std::string back;
            EXPECT_TRUE(bytesOf(charactersOf(bytes), back)) << name;
            EXPECT_EQ(back, bytes) << name;
        }
    }
}

TEST(TypedBytes, OnlyBytesThatFormNoCharacterAreCarried) {
    const InLocale locale("C.UTF-8");
    ASSERT_TRUE(locale.available);
    // é is one character; a stray byte, a cut-short character and a NUL are
    // carried one byte each, and what follows them is read afresh.
    EXPECT_EQ(charactersOf("\xc3\xa9"), L"\u00e9");
    EXPECT_EQ(charactersOf("b\xff"
                           "c"),
              std::wstring(L"b\xdcff"
                           L"c"));
    EXPECT_EQ(charactersOf("\xc3"
                           "A"),
              std::wstring(L"\xdcc3"
                           L"A"));
    EXPECT_EQ(charactersOf(std::string("a\0b", 3)), std::wstring(L"a\xdc00"
                                                                 L"b"));
}

TEST(TypedBytes, CharactersADiagnosticEscapesAreCarriedByteByByte) {
    const InLocale locale("C.UTF-8");
    ASSERT_TRUE(locale.available);
    EXPECT_EQ(charactersOf("a\xe2\x80\xae"
                           "b"),
              std::wstring(L"a\xdce2\xdc80\xdcae"
                           L"b"));
    EXPECT_EQ(charactersOf("\xe2\x81\xa6\xc2\x9f"),
              std::wstring(L"\xdce2\xdc81\xdca6\xdcc2\xdc9f"));
    // Escape and the Ctrl keys stay keys; a letter beyond ASCII stays itself.
    EXPECT_EQ(charactersOf("\x1b[A\x01\xc3\xa9"), L"\x1b[A\x01\u00e9");
}

TEST(TypedBytes, ACharacterWithoutBytesIsRefused) {
    const InLocale locale("C");
    std::string bytes;
    EXPECT_FALSE(bytesOf(L"\u00e9", bytes));
}

}  // namespace
}  // namespace blocklang
