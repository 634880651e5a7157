// SPDX-License-Identifier: MIT
#include "interactive/history_store.h"

#include <fcntl.h>     // ::open, O_*
#include <sys/file.h>  // ::flock
#include <sys/stat.h>  // ::fstat
#include <unistd.h>    // ::read, ::write, ::close

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>  // std::this_thread::sleep_for
#include <utility>

#include "console/file_descriptor.h"
#include "interactive/history_format.h"

namespace blocklang {
namespace {

constexpr int openFlags = O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

// Opens path with flags; -1 (and the descriptor closed) unless it is a
// regular file.
int openRegular(const std::string& path, int flags, mode_t mode = 0) {
    const int fd = ::open(path.c_str(), flags | openFlags, mode);
    if (fd < 0) {
        return -1;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

// Takes the lock of kind (LOCK_SH or LOCK_EX), trying for about a second:
// another session holds it only while it writes.
bool lock(int fd, int kind) {
    constexpr int tries = 100;
    constexpr auto pause = std::chrono::milliseconds(10);
    for (int attempt = 0; attempt < tries; ++attempt) {
        if (::flock(fd, kind | LOCK_NB) == 0) {
            return true;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            return false;
        }
        std::this_thread::sleep_for(pause);
    }
    return false;
}

bool writeAllAt(int fd, std::string_view bytes, off_t at) {
    while (!bytes.empty()) {
        const ssize_t count = ::pwrite(fd, bytes.data(), bytes.size(), at);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
        at += count;
    }
    return true;
}

// The line feeds in the bytes [from, to) of fd.
std::size_t lineFeedsIn(int fd, off_t from, off_t to) {
    std::size_t count = 0;
    char buffer[1 << 16];
    while (from < to) {
        const auto wanted = static_cast<std::size_t>(std::min<off_t>(to - from, sizeof buffer));
        const ssize_t got = ::pread(fd, buffer, wanted, from);
        if (got <= 0) {
            break;
        }
        count += static_cast<std::size_t>(std::count(buffer, buffer + got, '\n'));
        from += got;
    }
    return count;
}

// The lines of a history file's text, after its first line; false when the
// text is neither empty nor a history file.
bool storedLines(std::string_view text, std::vector<std::string_view>& lines) {
    if (text.empty()) {
        return true;
    }
    const std::size_t end = text.find('\n');
    if (text.substr(0, end) != historyHeader) {
        return false;
    }
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    while (!text.empty()) {
        const std::size_t lineEnd = std::min(text.find('\n'), text.size());
        lines.push_back(text.substr(0, lineEnd));
        text.remove_prefix(std::min(lineEnd + 1, text.size()));
    }
    return true;
}

}  // namespace

HistoryStore::HistoryStore(std::string file, std::size_t lines)
    : path(std::move(file)), limit(lines) {
}

std::vector<std::string> HistoryStore::load() {
    std::vector<std::string> lines;
    if (path.empty()) {
        return lines;
    }
    const FileDescriptor file(openRegular(path, O_RDONLY));
    if (file.get() < 0) {
        if (errno != ENOENT) {
            path.clear();
        }
        return lines;
    }
    std::string text;
    std::vector<std::string_view> stored;
    if (!lock(file.get(), LOCK_SH) || readAll(file.get(), text) != 0 ||
        !storedLines(text, stored)) {
        path.clear();
        return lines;
    }
    linesInFile = stored.size();
    knownSize = static_cast<off_t>(text.size());
    const std::size_t first = stored.size() > limit ? stored.size() - limit : 0;
    for (std::size_t at = first; at < stored.size(); ++at) {
        lines.push_back(decodeHistoryLine(stored[at]));
    }
    return lines;
}

void HistoryStore::append(std::string_view line) {
    if (path.empty()) {
        return;
    }
    waiting += encodeHistoryLine(line);
    waiting += '\n';
    if (!writeWaiting()) {
        path.clear();
        waiting.clear();
    }
}

int HistoryStore::openToWrite() const {
    const int fd = openRegular(path, O_RDWR);
    if (fd >= 0 || errno != ENOENT) {
        return fd;
    }
    // O_EXCL makes nothing at the end of a link, dangling or not.
    constexpr mode_t ownerOnly = 0600;
    return openRegular(path, O_RDWR | O_CREAT | O_EXCL, ownerOnly);
}

bool HistoryStore::writeWaiting() {
    const FileDescriptor file(openToWrite());
    if (file.get() < 0) {
        return false;
    }
    if (!lock(file.get(), LOCK_EX)) {
        return false;  // held by what is no session: not waited for again
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        return false;
    }
    const std::string header = std::string(historyHeader) + '\n';
    std::string start(header.size(), '\0');
    const std::size_t newLines =
        static_cast<std::size_t>(std::count(waiting.begin(), waiting.end(), '\n'));
    if (status.st_size == 0) {
        waiting.insert(0, header);
    } else if (::pread(file.get(), start.data(), start.size(), 0) !=
                   static_cast<ssize_t>(start.size()) ||
               start != header) {
        return false;  // not a history file: not ours to write
    }
    countOthersLines(file.get(), status.st_size);
    if (!writeAllAt(file.get(), waiting, status.st_size)) {
        // A line cut short would spoil the next; the file ends where it did.
        static_cast<void>(::ftruncate(file.get(), status.st_size));
        return false;
    }
    linesInFile += newLines;
    knownSize = status.st_size + static_cast<off_t>(waiting.size());
    waiting.clear();
    if (linesInFile > 2 * limit) {
        trim(file.get());
    }
    return true;
}

void HistoryStore::countOthersLines(int fd, off_t size) {
    if (size == knownSize) {
        return;
    }
    if (size > knownSize && knownSize > 0) {
        linesInFile += lineFeedsIn(fd, knownSize, size);
    } else {
        // Cut back by another session, or never seen: counted afresh, all
        // but the first line.
        const std::size_t lineFeeds = lineFeedsIn(fd, 0, size);
        linesInFile = lineFeeds > 0 ? lineFeeds - 1 : 0;
    }
    knownSize = size;
}

void HistoryStore::trim(int fd) {
    std::string text;
    std::vector<std::string_view> stored;
    if (readAll(fd, text) != 0 || !storedLines(text, stored)) {
        return;
    }
    linesInFile = stored.size();
    knownSize = static_cast<off_t>(text.size());
    if (stored.size() <= limit) {
        return;  // another session has cut it already
    }
    // The kept lines are the end of the text, after the first line.
    const std::string_view firstKept = stored[stored.size() - limit];
    const auto keptFrom = static_cast<std::size_t>(firstKept.data() - text.data());
    std::string kept = std::string(historyHeader) + '\n';
    kept.append(text, keptFrom);
    if (writeAllAt(fd, kept, 0) && ::ftruncate(fd, static_cast<off_t>(kept.size())) == 0) {
        linesInFile = limit;
        knownSize = static_cast<off_t>(kept.size());
    }
}

}  // namespace blocklang
