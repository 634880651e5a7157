// SPDX-License-Identifier: MIT
#include "format/formatter.h"

#include <gtest/gtest.h>

#include <algorithm>  // std::count, std::min
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>  // std::size
#include <string>
#include <vector>

#include "driver/line_loop.h"
#include "driver/line_reader.h"
#include "recording_sink.h"

namespace blocklang {
namespace {

const FormatStyle spaces{};

TEST(Formatter, CanonicalLines) {
    const struct {
        std::string text;
        std::string formatted;
    } cases[] = {
        {"", ""},
        {"  VAR   x\t=  1  \n", "VAR x = 1\n"},
        {"PRINT 1\r\n  PRINT 2\nPRINT 3", "PRINT 1\r\nPRINT 2\nPRINT 3"},
        {" \t \n\n", "\n\n"},
        {"START\nPRINT 1\nFINISH\n", "START\n    PRINT 1\nFINISH\n"},
        {"START\nSTART\nx ++\n FINISH\nFINISH\n",
         "START\n    START\n        x ++\n    FINISH\nFINISH\n"},
        // A blank line in a block has no indent; "START" and "FINISH" ignore
        // their other words, and "STARTS" is no keyword.
        {"START now\n\nSTARTS\nFINISH  later \n", "START now\n\n    STARTS\nFINISH later\n"},
        // A "COM" line keeps its text after the keyword, blanks and all.
        {"START\n  COM  two  spaces\there \nFINISH\n",
         "START\n    COM  two  spaces\there \nFINISH\n"},
        {"   COM\n\tCOMMENT  x\n", "COM\nCOMMENT x\n"},
        // The top-level "FINISH" ends the run: the lines after it, which never
        // run, stay at the top level, and an unmatched "FINISH" goes no lower.
        {"PRINT 1\nFINISH\n  PRINT 2\nFINISH\nSTART\nPRINT 3\n",
         "PRINT 1\nFINISH\nPRINT 2\nFINISH\nSTART\n    PRINT 3\n"},
        // The "#!" line is untouched; so is a first line that would become one.
        {"#!/usr/bin/env  blocklang \n  PRINT 1\n", "#!/usr/bin/env  blocklang \nPRINT 1\n"},
        {"  #!x  y\n#!x  y\n", "  #!x  y\n#!x y\n"},
        // Bytes of a word stay; only the six blanks separate words. A lone
        // carriage return is a blank, as the interpreter reads it, also one
        // that ends the text: it goes with the line's other trailing blanks.
        {std::string("PRINT\v\f\xc3\xa9\0z\r1 \r", 15), std::string("PRINT \xc3\xa9\0z 1", 12)},
        {"x=1  +2\r\r\n", "x=1 +2\r\n"},
    };
    for (const auto& c : cases) {
        const std::string formatted = formatProgram(c.text, spaces);
        EXPECT_EQ(formatted, c.formatted) << c.text;
        EXPECT_EQ(formatProgram(formatted, spaces), formatted) << c.text;
    }
}

TEST(Formatter, TabsAndWidths) {
    const std::string text = "START\nSTART\nPRINT 1\nFINISH\nFINISH\n";
    EXPECT_EQ(formatProgram(text, {2, false}), "START\n  START\n    PRINT 1\n  FINISH\nFINISH\n");
    EXPECT_EQ(formatProgram(text, {8, true}), "START\n\tSTART\n\t\tPRINT 1\n\tFINISH\nFINISH\n");
    EXPECT_EQ(formatProgram(text, {0, false}), text);
}

// Past maxIndentDepth blocks the indent stops growing, while the depth is
// still counted in full: the lines after the deep ones stand where they
// belong, and the result stays within a small multiple of the input.
TEST(Formatter, IndentStopsGrowingAtTheDeepestIndent) {
    const std::size_t deep = maxIndentDepth + 3;
    std::string text;
    std::string expected;
    const auto add = [&](std::string_view line, std::size_t depth) {
        text += line;
        text += '\n';
        expected.append(std::min(depth, maxIndentDepth) * 4, ' ');
        expected += line;
        expected += '\n';
    };
    for (std::size_t depth = 0; depth < deep; ++depth) {
        add("START", depth);
    }
    add("PRINT 1", deep);
    for (std::size_t depth = deep; depth-- > 0;) {
        add("FINISH", depth);
    }
    add("PRINT 2", 0);
    EXPECT_EQ(formatProgram(text, spaces), expected);
    EXPECT_EQ(formatProgram(expected, spaces), expected);
    const std::string tabbed = formatProgram(text, {8, true});
    EXPECT_NE(tabbed.find('\n' + std::string(maxIndentDepth, '\t') + "PRINT 1\n"),
              std::string::npos);
    EXPECT_EQ(tabbed.find(std::string(maxIndentDepth + 1, '\t')), std::string::npos);

    for (const std::size_t starts : {20000U, 100000U}) {
        std::string nested;
        for (std::size_t line = 0; line < starts; ++line) {
            nested += "START\n";
        }
        nested += "PRINT 1\n";
        const std::string formatted = formatProgram(nested, spaces);
        const std::size_t lines = starts + 1;
        EXPECT_LE(formatted.size(), nested.size() + lines * maxIndentDepth * 4) << starts;
        EXPECT_EQ(formatProgram(formatted, spaces), formatted) << starts;
    }
}

TEST(Formatter, ARangeKeepsTheOtherLinesAndTheProgramsDepth) {
    const std::string text = "START\r\n START\n x  ++ \n  FINISH\nFINISH  ";
    EXPECT_EQ(formatLines(text, 2, 3, spaces),
              "START\r\n START\n        x ++\n    FINISH\nFINISH  ");
    EXPECT_EQ(formatLines(text, 4, 99, spaces), "START\r\n START\n x  ++ \n  FINISH\nFINISH");
    EXPECT_EQ(formatLines(text, 3, 2, spaces), text);
    EXPECT_EQ(formatLines(text, 0, 99, spaces), formatProgram(text, spaces));
}

// What a run of text as a script shows: the values, and each diagnostic's
// kind and line (the columns move when blanks do).
struct Behaviour {
    std::vector<std::int32_t> values;
    std::vector<std::pair<DiagnosticKind, std::int64_t>> diagnostics;
    bool operator==(const Behaviour&) const = default;
};

Behaviour behaviourOf(std::string_view text) {
    RecordingSink sink;
    Run run(sink);
    LineReader input(text);
    static_cast<void>(pullLines(run, input, InputRules{.interpreterLine = true}));
    Behaviour behaviour{sink.values, {}};
    for (const Event& event : sink.events) {
        behaviour.diagnostics.emplace_back(event.kind, event.line);
    }
    return behaviour;
}

void expectSameRun(const std::string& text, const std::string& origin) {
    for (const FormatStyle& style : {FormatStyle{}, FormatStyle{1, true}}) {
        const std::string formatted = formatProgram(text, style);
        EXPECT_EQ(behaviourOf(formatted), behaviourOf(text)) << origin;
        EXPECT_EQ(formatProgram(formatted, style), formatted) << origin;
        EXPECT_EQ(std::count(formatted.begin(), formatted.end(), '\n'),
                  std::count(text.begin(), text.end(), '\n'))
            << origin;
    }
}

TEST(Formatter, EveryBundledProgramRunsAsBefore) {
    std::size_t programs = 0;
    for (const char* folder : {"tests", "examples"}) {
        const auto root = std::filesystem::path(BLOCKLANG_SOURCE_DIR) / folder;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (entry.path().extension() != ".bl") {
                continue;
            }
            std::string text(entry.file_size(), '\0');
            std::ifstream(entry.path(), std::ios::binary)
                .read(text.data(), static_cast<std::streamsize>(text.size()));
            expectSameRun(text, entry.path().string());
            ++programs;
        }
    }
    EXPECT_GT(programs, 0U);
}

// Programs drawn from words that matter to the interpreter, glued and spaced
// at random with every blank and line ending, so that every kind of line
// meets every kind of spacing.
std::string generatedProgram(std::uint64_t seed) {
    static const char* const words[] = {
        "VAR", "PRINT", "START", "FINISH", "COM", "x",    "y",       "=",  "++",
        "--",  "+",     "-",     "*",      "/",   "^",    "1",       "-2", "0",
        "2*3", "x+y",   "+=",    "#!",     "var", "COMx", "\xc3\xa9"};
    static const char* const blanks[] = {" ", "  ", "\t", "\v", "\f", "\r", " \t "};
    static const char* const endings[] = {"\n", "\r\n", " \n", "\t\r\n"};
    std::uint64_t state = seed;
    const auto draw = [&state](std::size_t bound) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::size_t>((state >> 33U) % bound);
    };
    std::string text;
    const std::size_t lines = 1 + draw(30);
    for (std::size_t line = 0; line < lines; ++line) {
        if (draw(3) == 0) {
            text += blanks[draw(std::size(blanks))];
        }
        const std::size_t count = draw(6);
        for (std::size_t word = 0; word < count; ++word) {
            if (word > 0) {
                text += blanks[draw(std::size(blanks))];
            }
            text += words[draw(std::size(words))];
        }
        if (line + 1 < lines || draw(2) == 0) {
            text += endings[draw(std::size(endings))];
        }
    }
    return text;
}

TEST(Formatter, GeneratedProgramsRunAsBefore) {
    for (std::uint64_t seed = 1; seed <= 3000; ++seed) {
        expectSameRun(generatedProgram(seed), "seed " + std::to_string(seed));
    }
}

}  // namespace
}  // namespace blocklang
