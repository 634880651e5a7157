// SPDX-License-Identifier: MIT
#include "interactive/history_store.h"

#include <fcntl.h>  // ::open
#include <gtest/gtest.h>
#include <sys/file.h>  // ::flock
#include <sys/stat.h>  // ::mkfifo, ::stat, ::chmod
#include <unistd.h>    // ::close

#include <cstdlib>  // ::mkdtemp
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace blocklang {
namespace {

using Lines = std::vector<std::string>;

// Gives each test a scratch folder of its own and a path in it where nothing exists yet. A test
// either lets a store create the file there or first puts a pipe or a link in its place.
class HistoryStoreTest : public testing::Test {
protected:
    void SetUp() override {
        folder = (std::filesystem::temp_directory_path() / "history_store_XXXXXX").string();
        ASSERT_NE(::mkdtemp(folder.data()), nullptr);
        path = folder + "/history";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Reads the raw bytes, so that a test can compare the header line and the escapes, which load
    // does not show. A file that cannot be opened reads as empty.
    [[nodiscard]] std::string contents(const std::string& file) const {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string folder;
    std::string path;
};

TEST_F(HistoryStoreTest, SessionsAtOnceKeepEachOthersLines) {
    HistoryStore first(path, 100);
    HistoryStore second(path, 100);
    // Both sessions load before either appends, so neither has seen the other's lines; a store
    // that wrote back only what it knew would lose them.
    EXPECT_EQ(first.load(), Lines{});
    EXPECT_EQ(second.load(), Lines{});
    first.append("VAR a = 1");
    second.append("VAR b = 2");
    first.append("PRINT a");
    EXPECT_EQ(HistoryStore(path, 100).load(), (Lines{"VAR a = 1", "VAR b = 2", "PRINT a"}));
    EXPECT_EQ(contents(path),
              "_HiStOrY_V2_\nVAR\\040a\\040=\\0401\nVAR\\040b\\040=\\0402\n"
              "PRINT\\040a\n");
}

TEST_F(HistoryStoreTest, TrimmingKeepsTheLastLinesWhoeverWroteThem) {
    HistoryStore first(path, 3);
    HistoryStore second(path, 3);
    static_cast<void>(first.load());
    static_cast<void>(second.load());
    // Six lines fill the file to twice the limit; the seventh cuts it back.
    for (int line = 1; line <= 7; ++line) {
        (line % 2 == 0 ? second : first).append("PRINT " + std::to_string(line));
    }
    // The limit of 10 is above what the file holds, so load cuts nothing itself and shows what
    // trimming left.
    EXPECT_EQ(HistoryStore(path, 10).load(), (Lines{"PRINT 5", "PRINT 6", "PRINT 7"}));
    // The other session did not do the cutting, yet its line must land in the file as it now is.
    // Four lines are below twice the limit, so nothing is cut.
    second.append("PRINT 8");
    EXPECT_EQ(HistoryStore(path, 10).load(), (Lines{"PRINT 5", "PRINT 6", "PRINT 7", "PRINT 8"}));
}

TEST_F(HistoryStoreTest, LoadsTheLastLinesWithEveryByte) {
    HistoryStore writer(path, 2);
    // The count of 8 takes in the literal's closing NUL, so the entry ends with a newline and a
    // NUL.
    const std::string odd("a\0b\xff\\ \n", 8);
    for (const std::string& line : {std::string("one"), std::string("two"), odd}) {
        writer.append(line);
    }
    // Three lines are fewer than twice the limit of 2, so the file still holds all of them and it
    // is load that leaves out the first.
    EXPECT_EQ(HistoryStore(path, 2).load(), (Lines{"two", odd}));
}

TEST_F(HistoryStoreTest, WhatIsNoRegularHistoryFileIsPassedOver) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    HistoryStore fifo(path, 10);
    EXPECT_EQ(fifo.load(), Lines{});  // at once: no writer is waited for
    fifo.append("PRINT 1");
    EXPECT_TRUE(std::filesystem::is_fifo(path));

    const std::string foreign = folder + "/notes";
    // The temporary stream closes at the end of the statement, so the text is in the file before a
    // store opens it. Its first line is not the history header, which is why the store must leave
    // it alone.
    std::ofstream(foreign) << "not a history\n";
    HistoryStore notes(foreign, 10);
    EXPECT_EQ(notes.load(), Lines{});
    notes.append("PRINT 1");
    EXPECT_EQ(contents(foreign), "not a history\n");
}

TEST_F(HistoryStoreTest, LinksAreFollowedOnlyToAFileThatIsThere) {
    const std::string target = folder + "/target";
    std::filesystem::create_symlink(target, path);
    HistoryStore dangling(path, 10);
    static_cast<void>(dangling.load());
    dangling.append("PRINT 1");
    // exists looks at the target's path here, so this fails if the append created a file through
    // the link.
    EXPECT_FALSE(std::filesystem::exists(target));

    // An empty file is taken as a history not yet begun: the append below writes the header before
    // its line.
    std::ofstream(target).close();
    ASSERT_EQ(::chmod(target.c_str(), 0644), 0);
    HistoryStore linked(path, 10);
    static_cast<void>(linked.load());
    linked.append("PRINT 1");
    struct stat status {};
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    // A file that was already there keeps its mode; 0600 is only for one the store creates.
    EXPECT_EQ(status.st_mode & 0777U, 0644U);
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_EQ(contents(target), "_HiStOrY_V2_\nPRINT\\0401\n");
}

// A session holds the lock only while it writes: a file held longer is no
// session's, and an append that cannot have the lock passes the file over
// rather than write beside the holder, also once the holder lets go.
TEST_F(HistoryStoreTest, AnAppendWritesOnlyUnderTheLock) {
    HistoryStore store(path, 10);
    static_cast<void>(store.load());
    store.append("PRINT 1");
    // A flock lock belongs to the open file description, so this second open conflicts with the
    // store's even within one process.
    const int holder = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    store.append("PRINT 2");
    EXPECT_EQ(HistoryStore(path, 10).load(), Lines{});  // a reader waits for it too
    ASSERT_EQ(::flock(holder, LOCK_UN), 0);
    ::close(holder);
    store.append("PRINT 3");
    EXPECT_EQ(contents(path), "_HiStOrY_V2_\nPRINT\\0401\n");
}

TEST_F(HistoryStoreTest, ANewFileIsForItsOwnerAlone) {
    HistoryStore store(path, 10);
    static_cast<void>(store.load());
    store.append("PRINT 1");
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777U, 0600U);
}

}  // namespace
}  // namespace blocklang
