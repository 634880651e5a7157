// SPDX-License-Identifier: MIT
#include "interactive/history_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>  // ::stat

#include <cstdlib>  // ::mkdtemp
#include <filesystem>
#include <string>

namespace blocklang {
namespace {

// Checks where the history file is placed, with both environment values passed as arguments so
// that the process environment stays as it is, and how the folders above it are made.
TEST(HistoryFile, StateHomeFirstThenHome) {
    // A null pointer is an unset variable, and an empty value counts as unset too. With neither
    // value usable the path is empty.
    const struct {
        const char* stateHome;
        const char* home;
        std::string path;
    } cases[] = {
        {"/state", "/home/ada", "/state/blocklang/history"},
        {nullptr, "/home/ada", "/home/ada/.local/state/blocklang/history"},
        {"", "/home/ada", "/home/ada/.local/state/blocklang/history"},
        // A relative XDG_STATE_HOME is not to be used.
        {"state", "/home/ada", "/home/ada/.local/state/blocklang/history"},
        {"/state", nullptr, "/state/blocklang/history"},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(historyPath(c.stateHome, c.home), c.path)
            << (c.stateHome ? c.stateHome : "(unset)") << ", " << (c.home ? c.home : "(unset)");
    }
}

TEST(HistoryFile, MakesTheMissingFoldersForTheOwnerAlone) {
    std::string scratch = (std::filesystem::temp_directory_path() / "history_XXXXXX").string();
    // mkdtemp writes the folder's real name over the six X in place, so it needs the string's own
    // buffer, and scratch names the folder afterwards.
    ASSERT_NE(::mkdtemp(scratch.data()), nullptr);
    const std::string path = scratch + "/a/b/history";
    EXPECT_TRUE(makeFoldersFor(path));
    EXPECT_TRUE(makeFoldersFor(path));  // again, with every folder there
    struct stat status {};
    ASSERT_EQ(::stat((scratch + "/a/b").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777U, 0700U);
    EXPECT_FALSE(std::filesystem::exists(path));
    // /dev/null is no folder, so nothing can be made below it, even by a privileged user.
    EXPECT_FALSE(makeFoldersFor("/dev/null/state/blocklang/history"));
    std::filesystem::remove_all(scratch);
}

}  // namespace
}  // namespace blocklang
