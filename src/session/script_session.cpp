// SPDX-License-Identifier: MIT
#include "session/script_session.h"

#include <unistd.h>  // ::close, STDIN_FILENO

#include <cerrno>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/gnu_sink.h"
#include "console/out_of_memory.h"
#include "console/source_file.h"
#include "driver/line_loop.h"
#include "driver/line_reader.h"

namespace blocklang {
namespace {

// Runs the program in fd and returns the exit status; the run and its
// reader are made here, so that they are gone when memory runs out.
int runProgram(const Options& options, int fd, Console& console) {
    const std::string shownName = options.file == "-" ? "<stdin>" : options.file;
    GnuSink sink(console.output(), console.diagnosticStyle(), !options.check);
    sink.nameFile(shownName);
    Run run(sink);
    sink.suggestNamesFrom(run.table());
    LineReader input(fd);
    if (looksBinary(input.readAhead())) {
        reportBinaryFile("run", shownName);
        return 2;
    }
    static_cast<void>(
        pullLines(run, input, InputRules{.interpreterLine = true, .printHint = true}));
    int status = sink.reportedError() ? 1 : 0;
    console.output().flush();
    if (input.readError() != 0) {
        reportFileProblem("read", shownName, input.readError());
        status = 2;
    }
    return status;
}

}  // namespace

int runScript(const Options& options) {
    const bool fromStandardInput = options.file == "-";
    const int fd = fromStandardInput ? STDIN_FILENO : openSource(options.file);
    if (fd < 0) {
        reportFileProblem("open", options.file, errno);
        return 2;
    }
    Console console;
    int status =
        unlessOutOfMemory(console.output(), [&] { return runProgram(options, fd, console); });
    if (console.finish() != 0) {
        status = 2;
    }
    if (!fromStandardInput) {
        ::close(fd);
    }
    return status;
}

}  // namespace blocklang
