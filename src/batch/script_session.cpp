// SPDX-License-Identifier: MIT
#include "batch/script_session.h"

#include <unistd.h>  // ::close, STDIN_FILENO

#include <cerrno>
#include <cstring>  // std::strerror
#include <string>
#include <string_view>

#include "console/gnu_sink.h"
#include "console/out_of_memory.h"
#include "console/output.h"
#include "console/source_file.h"
#include "console/terminal.h"
#include "driver/block_runner.h"
#include "report/gnu_format.h"

namespace blocklang {
namespace {

// Runs the program in fd and returns the exit status; the run and its
// reader are made here, so that they are gone when memory runs out.
int runProgram(const Options& options, int fd, Output& out) {
    // This copy is declared before the sink, which keeps only a view of the name, so it is
    // destroyed after it.
    const std::string shownName = options.file == "-" ? "<stdin>" : options.file;
    const GnuStyle style{isTerminal(STDERR_FILENO), colourWanted(STDERR_FILENO)};
    GnuSink sink(out, style, !options.check);
    sink.nameFile(shownName);
    Run run(sink);
    LineReader input(fd);
    if (looksBinary(input.readAhead())) {
        reportBinaryFile(shownName);
        return 2;
    }
    static_cast<void>(runBlock(run, input, LineRule::script));
    // Warnings leave the status at 0. The checks below can only raise it to 2, so a failed read or
    // write outweighs an error in the program.
    int status = sink.reportedError() ? 1 : 0;
    // Values still in the buffer may be the first ones that fail to be written, so out.error()
    // means nothing final until this flush is done.
    out.flush();
    if (input.readError() != 0) {
        reportFileProblem("read", shownName, input.readError());
        status = 2;
    }
    if (out.error() != 0) {
        writeError(std::string("blocklang: cannot write standard output: ") +
                   std::strerror(out.error()) + "\n");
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
    // Made outside unlessOutOfMemory, because its handler flushes this object after the run has
    // been unwound.
    Output out(STDOUT_FILENO,
               isTerminal(STDOUT_FILENO) ? Output::Flush::eachLine : Output::Flush::whenFull);
    const int status = unlessOutOfMemory(out, [&] { return runProgram(options, fd, out); });
    // Reached after a failed allocation too, since that comes back as status 2. Standard input was
    // not opened here and stays open.
    if (!fromStandardInput) {
        ::close(fd);
    }
    return status;
}

}  // namespace blocklang
