// SPDX-License-Identifier: MIT
// The entry point: asks for the source file, runs it, and waits for one key.
// Only this file talks to the user's terminal beyond the run's own output,
// opens the file and ends the process.
#include <fcntl.h>   // ::open
#include <unistd.h>  // ::close

#include <cerrno>
#include <csignal>  // std::signal, SIGPIPE
#include <cstdlib>  // std::exit
#include <cstring>  // std::strerror
#include <iostream>
#include <string>
#include <string_view>

#include "driver/block_runner.h"
#include "driver/line_reader.h"
#include "storage/symbol_table.h"

namespace {

constexpr std::int32_t tableBuckets = 10;

void reportFileProblem(std::string_view action, const std::string& fileName, int error) {
    std::cerr << "blocklang: cannot " << action << " '" << fileName << "': " << std::strerror(error)
              << '\n';
}

// A name with a NUL byte cannot be passed to the system whole; opening the
// part before the NUL would open a file other than the one named.
int openSource(const std::string& fileName) {
    if (fileName.find('\0') != std::string::npos) {
        errno = ENOENT;
        return -1;
    }
    int fd = -1;
    do {
        fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

}  // namespace

int main() {
    std::ios::sync_with_stdio(false);
    // A reader that goes away must not end the run with a signal: writes then
    // fail quietly and the exit status stays 0.
    std::signal(SIGPIPE, SIG_IGN);

    std::cout << "Enter filename of source code: " << std::flush;
    std::string fileName;
    std::getline(std::cin, fileName);

    blocklang::SymbolTable table(tableBuckets);
    const int fd = openSource(fileName);
    if (fd < 0) {
        reportFileProblem("open", fileName, errno);
    }
    blocklang::LineReader input(fd);
    if (blocklang::runBlock(table, input) == blocklang::RunOutcome::declarationFailed) {
        std::exit(0);  // flushes what was written; the table is left as it is
    }
    if (input.readError() != 0) {
        reportFileProblem("read", fileName, input.readError());
    }
    if (fd >= 0) {
        ::close(fd);
    }

    char finalKey = 0;
    std::cin >> finalKey;
    return 0;
}
