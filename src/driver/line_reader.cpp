// SPDX-License-Identifier: MIT
#include "driver/line_reader.h"

#include <unistd.h>  // ::read, of the descriptor the front end opened

#include <algorithm>
#include <cerrno>
#include <cstring>  // std::memchr, std::memcpy, std::memmove
#include <new>      // std::nothrow

#include "base/lines.h"

namespace blocklang {

// Cuts lines from the front of unread, the window of bytes not yet handed out. When the window
// holds no line feed, nextLine calls readMore, which has makeRoom clear space behind the window
// and then reads into it. That may move or replace the buffer, so a line read from a descriptor
// must be used before the next call. Input from a text, or from a negative descriptor, starts at
// its end, so no read is tried.
LineReader::LineReader(int file) : fd(file), atEnd(file < 0) {
}

LineReader::LineReader(std::string_view text) : fd(-1), unread(text), atEnd(true) {
}

bool LineReader::nextLine(std::string_view& line) {
    while (true) {
        if (const char* feed = findLineFeed(); feed != nullptr) {
            const auto length = static_cast<std::size_t>(feed - unread.data());
            line = textBeforeFeed(unread.substr(0, length));
            unread.remove_prefix(length + 1);
            scanned = 0;
            return true;
        }
        // These bytes hold no line feed, so the next search starts at the new ones; a long line
        // that arrives in many reads is not searched from its start each time.
        scanned = unread.size();
        if (atEnd || !readMore()) {
            break;
        }
    }
    if (unread.empty()) {
        return false;
    }
    line = textOfLine(unread);  // the last line, which ends without a line feed
    unread = {};
    scanned = 0;
    return true;
}

std::string_view LineReader::readAhead() {
    // A buffer size of 0 means nothing was read yet, so repeated calls read at most once. The
    // bytes stay in unread for nextLine.
    if (!atEnd && bufferSize == 0) {
        static_cast<void>(readMore());
    }
    return unread;
}

bool looksBinary(std::string_view firstBytes) {
    constexpr std::size_t lookedAt = std::size_t{8} * 1024;
    return firstBytes.substr(0, lookedAt).find('\0') != std::string_view::npos;
}

const char* LineReader::findLineFeed() const {
    if (scanned >= unread.size()) {
        return nullptr;
    }
    return static_cast<const char*>(
        std::memchr(unread.data() + scanned, '\n', unread.size() - scanned));
}

bool LineReader::readMore() {
    if (!makeRoom()) {
        // A line too long for the memory left cannot be read whole: the
        // input ends here, without that line, as after a failed read.
        error = ENOMEM;
        atEnd = true;
        unread = {};
        return false;
    }
    const std::size_t kept = unread.size();
    const auto offset = static_cast<std::size_t>(unread.data() - buffer.get());
    char* const destination = buffer.get() + offset + kept;
    const std::size_t room = bufferSize - offset - kept;
    ssize_t count = 0;
    do {
        count = ::read(fd, destination, room);
    } while (count < 0 && errno == EINTR);
    // End of input and a failed read both stop here, but only a failure leaves a nonzero error.
    // Bytes already in unread remain, and nextLine hands them out as the last line.
    if (count <= 0) {
        error = count < 0 ? errno : 0;
        atEnd = true;
        return false;
    }
    unread = std::string_view(unread.data(), kept + static_cast<std::size_t>(count));
    return true;
}

// Leaves at least blockSize free bytes behind the unread ones, by the cheapest means: as they lie,
// moved to the front, or copied to a larger buffer. On failure buffer and unread are unchanged.
bool LineReader::makeRoom() {
    // An empty unread may not point into the buffer, so its offset is taken as 0 rather than
    // computed from its pointer.
    const std::size_t kept = unread.size();
    const std::size_t offset =
        kept == 0 ? 0 : static_cast<std::size_t>(unread.data() - buffer.get());
    if (bufferSize - offset - kept >= blockSize) {
        unread = std::string_view(buffer.get() + offset, kept);
        return true;
    }
    if (bufferSize - kept < blockSize) {
        const std::size_t grown = std::max(bufferSize * 2, kept + 2 * blockSize);
        char* const larger = new (std::nothrow) char[grown];
        if (larger == nullptr) {
            return false;
        }
        // The copy must come before the reset, which frees the memory unread points into.
        if (kept > 0) {
            std::memcpy(larger, unread.data(), kept);
        }
        buffer.reset(larger);
        bufferSize = grown;
    } else if (offset > 0) {
        std::memmove(buffer.get(), buffer.get() + offset, kept);
    }
    unread = std::string_view(buffer.get(), kept);
    return true;
}

}  // namespace blocklang
