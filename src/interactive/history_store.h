// SPDX-License-Identifier: MIT
// The history file that sessions share, also sessions at once: each session
// appends its new lines under a lock, as shells that share a history do,
// and never rewrites the lines of another. Once the file holds twice the
// limit, the session that appends cuts it back to the last `limit` lines,
// in place and under the lock, whoever wrote them.
//
// Only a regular file is read or written, opened without waiting (a FIFO
// or a device at the history's place is passed over). A link to a regular
// file is followed, and the file keeps its owner and mode; a missing file
// is made for its owner alone, but never at the end of a dangling link. A
// file that is not a history file is left as it is.
#pragma once

#include <sys/types.h>  // off_t

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace blocklang {

class HistoryStore {
public:
    /// The history in the file at file, of at most lines lines; an empty
    /// file name keeps none.
    HistoryStore(std::string file, std::size_t lines);

    /// The last limit lines of the file, oldest first; none when it is
    /// missing or empty. A file that is no regular file, no history file, or
    /// cannot be read gives none and is never written.
    [[nodiscard]] std::vector<std::string> load();

    /// Appends line to the end of the file. When the file cannot be written,
    /// or its lock cannot be had within a second (a session holds it only
    /// while it writes), it is passed over from then on.
    void append(std::string_view line);

private:
    /// Writes the lines waiting; false when the file is to be passed over.
    [[nodiscard]] bool writeWaiting();
    /// Opens the file to write, making it when it is missing; -1 when it is
    /// to be passed over.
    [[nodiscard]] int openToWrite() const;
    /// Brings linesInFile up to date with the locked file fd of size bytes,
    /// to which other sessions may have added since.
    void countOthersLines(int fd, off_t size);
    /// Cuts the locked file fd back to its last limit lines.
    void trim(int fd);

    std::string path;
    std::size_t limit;
    std::size_t linesInFile = 0;  // the typed lines in the file, as of knownSize
    off_t knownSize = 0;          // the file's size when this session last saw it
    std::string waiting;          // encoded lines, each with its line feed
};

}  // namespace blocklang
