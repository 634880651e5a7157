// SPDX-License-Identifier: MIT
#include "console/standard_input.h"

#include <unistd.h>  // ::pipe, ::dup, ::dup2, ::write, ::close

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace blocklang {
namespace {

// Standard input replaced by a pipe that holds bytes and then ends; the
// test's own standard input comes back afterwards.
class PipedStandardInput {
public:
    explicit PipedStandardInput(std::string_view bytes) : saved(::dup(STDIN_FILENO)) {
        int ends[2] = {-1, -1};
        EXPECT_EQ(::pipe(ends), 0);
        EXPECT_EQ(::write(ends[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        ::close(ends[1]);
        ::dup2(ends[0], STDIN_FILENO);
        ::close(ends[0]);
    }
    PipedStandardInput(const PipedStandardInput&) = delete;
    PipedStandardInput& operator=(const PipedStandardInput&) = delete;
    ~PipedStandardInput() {
        ::dup2(saved, STDIN_FILENO);
        ::close(saved);
    }

private:
    int saved;
};

TEST(StandardInput, LineKeepsACarriageReturnAndTheKeyComesAfterBlanks) {
    const PipedStandardInput input("prog.bl\r\n \t\n\v\fxy\nlast");
    StandardInput keyboard;
    std::string line;
    keyboard.readLine(line);
    EXPECT_EQ(line, "prog.bl\r");
    keyboard.awaitKey();  // consumes the x
    keyboard.readLine(line);
    EXPECT_EQ(line, "y");
    keyboard.readLine(line);
    EXPECT_EQ(line, "last");
    keyboard.readLine(line);
    EXPECT_EQ(line, "");
    keyboard.awaitKey();  // at the end: returns at once
}

TEST(StandardInput, EmptyInputGivesAnEmptyName) {
    const PipedStandardInput input("");
    StandardInput keyboard;
    std::string line = "left over";
    keyboard.readLine(line);
    EXPECT_EQ(line, "");
}

}  // namespace
}  // namespace blocklang
