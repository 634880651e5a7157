// SPDX-License-Identifier: MIT
#include "analysis/hover.h"

#include <gtest/gtest.h>

#include <string>

namespace blocklang {
namespace {

// The hover as "line:column+length: words [code] | next paragraph", or
// "none" when there is no word at the place.
std::string shown(const Analysis& analysis, SourcePlace place) {
    const std::optional<Hover> hover = hoverAt(analysis, place);
    if (!hover) {
        return "none";
    }
    // The column is where the word starts, not where the cursor is: a hover at 4:2, inside START,
    // shows as 4:0+5.
    std::string text = std::to_string(hover->line) + ':' + std::to_string(hover->column) + '+' +
                       std::to_string(hover->length) + ':';
    for (const HoverParagraph& paragraph : hover->paragraphs) {
        // Only the text before the first paragraph is sure to end in a colon here, so that one
        // gets a space and later ones a bar. A paragraph ending in a colon would upset this.
        text += text.back() == ':' ? " " : " | ";
        for (const HoverPart& part : paragraph) {
            // Brackets make the split into code and plain words part of what is compared.
            text += part.kind == HoverPartKind::code ? '[' + part.text + ']' : part.text;
        }
    }
    return text;
}

TEST(Hover, SaysWhatTheWordIsAndDoesInParts) {
    const Analysis analysis(
        "VAR x = 7\n"      // 1
        "PRINT x + 2*3\n"  // 2
        "PRINT y\n"        // 3
        "START\n"          // 4
        "VAR z = x\n"      // 5
        "FINISH\n"         // 6
        "FINISH\n"         // 7: the run ends here
        "PRINT x\n");      // 8
    // The byte of x is 120 and it stands at position 1, so the sum is 120; y, one byte higher,
    // gives 121 and the next bucket. Three cases below depend on it.
    const std::string xBucket = " | Byte × position sum 120, bucket 0.";
    const struct {
        SourcePlace place;
        std::string hover;
    } cases[] = {
        {{1, 4},
         "1:4+1: [x]: declared at line 1, in the outermost block. | Value after line 1: [7]." +
             xBucket},
        {{3, 6}, "3:6+1: [y] is undefined at line 3. | Byte × position sum 121, bucket 1."},
        {{8, 6}, "8:6+1: [x] | This line never runs: the run ended at line 7." + xBucket},
        {{8, 0},
         "8:0+5: [PRINT] writes nothing here: its expression has no value. | This line never "
         "runs: the run ended at line 7."},
        {{2, 0}, "2:0+5: [PRINT] writes the value of its expression: [9]."},
        {{4, 2}, "4:0+5: [START] opens a block at depth 1; its [FINISH] is line 6."},
        {{6, 0}, "6:0+6: [FINISH] closes the block opened at line 4. It discards [z]."},
        {{7, 6}, "7:0+6: [FINISH] closes the outermost block: the run ends here. It discards [x]."},
        {{1, 0}, "1:0+3: [VAR] declares [x] in the outermost block, with the value [7]."},
        {{2, 8}, "2:8+1: [+] adds, wrapping around in 32 bits. Precedence 2, left-associative."},
        {{1, 6}, "1:6+1: [=] gives the variable the value of the expression after it."},
        {{2, 12},
         "2:10+3: [2*3] is read as the number [2]: only [2] is read, and [*3] is ignored."},
        {{1, 9}, "1:8+1: The number [7]."},
        {{9, 0}, "none"},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(shown(analysis, each.place), each.hover)
            << each.place.line << ':' << each.place.column;
    }
}

}  // namespace
}  // namespace blocklang
