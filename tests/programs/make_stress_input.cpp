// SPDX-License-Identifier: MIT
// Writes a generated program and the whole standard output expected from it,
// for the end-to-end tests whose programs are too large, too binary or too
// regular to store:
//
//   make_stress_input <kind> <program file> <expected output file>
//
//   deep_nesting  1,000,000 nested "START" lines, then "PRINT 1"
//   long_line     lines of 16 MiB that declare, read and redeclare a
//                 variable whose name fills the line
//   random_bytes  lines of random bytes (NUL and bytes above 0x7F included)
//                 whose first words are never keywords
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view prompt = "Enter filename of source code: ";
constexpr std::string_view failedDeclaration =
    "Either cannot evaluate the expression, duplicate variable name, or accessing a variable "
    "that doesn't exist.\n";

struct Run {
    std::string program;
    std::string expected;
};

Run deepNesting() {
    Run run;
    constexpr int depth = 1'000'000;
    run.program.reserve(depth * 6 + 8);
    for (int level = 0; level < depth; ++level) {
        run.program += "START\n";
    }
    run.program += "PRINT 1\n";
    run.expected = std::string(prompt) + "1\n";
    return run;
}

// The first line is exactly 16 MiB long. The name's byte sum overflows 32
// bits, so its hash takes the negative-remainder path.
Run longLine() {
    constexpr std::size_t lineLength = std::size_t{16} << 20;
    const std::string declaration = "VAR  = 6 * 7";
    const std::string name(lineLength - declaration.size(), 'n');
    const std::string redeclaration = "VAR " + name + " = 0";
    Run run;
    run.program = "VAR " + name + " = 6 * 7\n" + "PRINT " + name + " + 1\n" + redeclaration + "\n";
    run.expected = std::string(prompt) + "43\nError 3:" + redeclaration + "\n" +
                   std::string(failedDeclaration);
    return run;
}

bool isBlank(char byte) {
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\v' || byte == '\f' ||
           byte == '\r';
}

// Every line starts with NUL or a byte above 0x7F, so its first word is never
// a keyword and names no variable: each line writes exactly the diagnostic of
// an undefined name, its first word cut by the six blanks. The last line has
// no line feed.
Run randomBytes() {
    std::mt19937 random(20240521);  // fixed, so that a failure can be replayed
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::uniform_int_distribution<int> highByte(0x80, 0x100);  // 0x100 stands for NUL
    std::uniform_int_distribution<int> length(0, 200);
    constexpr int lines = 2'000;
    Run run;
    run.expected = prompt;
    for (int number = 1; number <= lines; ++number) {
        std::string line(1, static_cast<char>(highByte(random) & 0xff));
        for (int count = length(random); count > 0; --count) {
            const int byte = anyByte(random);
            if (byte != '\n') {
                line.push_back(static_cast<char>(byte));
            }
        }
        std::size_t wordEnd = 0;
        while (wordEnd < line.size() && !isBlank(line[wordEnd])) {
            ++wordEnd;
        }
        run.expected +=
            "LINE " + std::to_string(number) + ":" + line.substr(0, wordEnd) + " IS UNDEFINED\n";
        run.program += line;
        if (number < lines) {
            run.program += '\n';
        }
    }
    return run;
}

bool writeFile(const char* path, const std::string& contents) {
    std::ofstream file(path, std::ios::binary);
    file.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    return static_cast<bool>(file.flush());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr
            << "usage: make_stress_input deep_nesting|long_line|random_bytes PROGRAM EXPECTED\n";
        return 2;
    }
    const std::string_view kind = argv[1];
    Run run;
    if (kind == "deep_nesting") {
        run = deepNesting();
    } else if (kind == "long_line") {
        run = longLine();
    } else if (kind == "random_bytes") {
        run = randomBytes();
    } else {
        std::cerr << "make_stress_input: unknown kind '" << kind << "'\n";
        return 2;
    }
    if (!writeFile(argv[2], run.program) || !writeFile(argv[3], run.expected)) {
        std::cerr << "make_stress_input: cannot write the files\n";
        return 1;
    }
    return 0;
}
