// SPDX-License-Identifier: MIT
// Random programs and random edits of them, for the tests that compare an
// analysis made edit by edit with a fresh one.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/analysis.h"

namespace blocklang {

// splitmix64, so that a failing seed fails the same way everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed) : state(seed) {}

    std::uint64_t below(std::uint64_t bound) {
        state += 0x9E3779B97F4A7C15ULL;
        std::uint64_t z = state;
        z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
        return (z ^ (z >> 31U)) % bound;
    }

    template <typename Each, std::size_t count>
    const Each& pick(const Each (&choices)[count]) {
        return choices[below(count)];
    }

private:
    std::uint64_t state;
};

// A line of a program over few names, so that names are declared again,
// shadowed, read after their block closed; "a" and "k" share a bucket.
// In a calm program only one line in `calm` is any line (every line when
// calm is 0); the others leave the state as it was, store constants or open
// and close blocks, and fail nowhere, so that a run resumed after an edit
// soon meets the earlier one.
inline std::string randomLine(Random& random, unsigned calm = 0) {
    static const char* const names[] = {"a", "b", "k", "x"};
    if (calm != 0 && random.below(calm) != 0) {
        static const char* const quiet[] = {"PRINT 1", "COM",   "",        "a = 3", "k = 4",
                                            "PRINT a", "START", "START x", "FINISH"};
        return random.pick(quiet);
    }
    static const char* const operators[] = {" + ", " * ", " / ", " - "};
    const std::string name = random.pick(names);
    const std::string expression = random.below(3) == 0
                                       ? std::to_string(random.below(20))
                                       : std::string(random.pick(names)) + random.pick(operators) +
                                             std::to_string(random.below(4));
    switch (random.below(12)) {
    case 0:
    case 1:
        // In a calm program declarations take a new name and a number,
        // and succeed.
        if (calm != 0) {
            return "VAR " + name + std::to_string(random.below(1000)) + " = " +
                   std::to_string(random.below(9));
        }
        return "VAR " + name + " = " + expression;
    case 2:
    case 3:
    case 4:
        return name + " = " + expression;
    case 5:
        return "PRINT " + expression;
    case 6:
        return "START";
    case 7:
        return random.below(3) == 0 ? "FINISH" : "START";
    case 8:
        return random.below(2) == 0 ? "FINISH" : "COM note";
    case 9:
        return random.below(2) == 0 ? "" : name + " ++";
    case 10:
        return random.below(2) == 0 || calm != 0 ? "print " + name : "VAR " + name;
    default:
        return "PRINT " + name;
    }
}

inline std::string randomProgram(Random& random, std::size_t lines, unsigned calm,
                                 bool carriageReturns = true) {
    std::string text = random.below(4) == 0 ? "#!/bin/blocklang\n" : "";
    // Blocks open at the start keep a calm program's FINISH lines from
    // ending its run.
    if (calm != 0) {
        text += "VAR a = 1\nVAR k = 2\n";
        for (unsigned block = 0; block < calm * 2; ++block) {
            text += "START\n";
        }
    }
    for (std::size_t line = 0; line < lines; ++line) {
        text +=
            randomLine(random, calm) + (carriageReturns && random.below(40) == 0 ? "\r\n" : "\n");
    }
    return text;
}

inline std::vector<std::size_t> lineStartsOf(std::string_view text) {
    std::vector<std::size_t> starts{0};
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\n') {
            starts.push_back(at + 1);
        }
    }
    return starts;
}

// Applies one random edit to text: lines inserted, deleted or replaced, or a
// few bytes typed or removed inside a line; returns what it replaced.
inline TextChange randomEdit(std::string& text, Random& random, unsigned calm) {
    const std::vector<std::size_t> starts = lineStartsOf(text);
    const std::size_t line = random.below(starts.size());
    std::size_t begin = starts[line];
    std::size_t end = begin;
    std::string inserted;
    switch (random.below(5)) {
    case 0:  // lines inserted
        for (std::uint64_t count = 1 + random.below(3); count > 0; --count) {
            inserted += randomLine(random, calm) + '\n';
        }
        break;
    case 1:  // lines deleted
        end = starts[std::min<std::size_t>(line + 1 + random.below(3), starts.size() - 1)];
        break;
    case 2:  // a line replaced
        end = line + 1 < starts.size() ? starts[line + 1] - 1 : text.size();
        inserted = randomLine(random, calm);
        break;
    case 3: {  // a byte typed within a line
        const std::size_t lineEnd = line + 1 < starts.size() ? starts[line + 1] : text.size();
        begin += random.below(lineEnd - begin + 1);
        end = begin;
        inserted = std::string(1, "1a \n+="[random.below(6)]);
        break;
    }
    default: {  // bytes removed, across lines at times
        begin += random.below(8);
        end = begin + random.below(12);
        break;
    }
    }
    begin = std::min(begin, text.size());
    end = std::min(std::max(end, begin), text.size());
    text.replace(begin, end - begin, inserted);
    return TextChange{begin, end, inserted.size()};
}

}  // namespace blocklang
