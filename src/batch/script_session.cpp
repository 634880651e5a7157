// SPDX-License-Identifier: MIT
#include "batch/script_session.h"

#include <unistd.h>  // ::close, STDIN_FILENO

#include <cerrno>
#include <cstring>  // std::strerror
#include <string>
#include <string_view>

#include "console/gnu_sink.h"
#include "console/output.h"
#include "console/source_file.h"
#include "console/terminal.h"
#include "driver/line_loop.h"
#include "driver/line_reader.h"
#include "report/gnu_format.h"

namespace blocklang {

int runScript(const Options& options) {
    const bool fromStandardInput = options.file == "-";
    const std::string shownName = fromStandardInput ? "<stdin>" : options.file;
    const int fd = fromStandardInput ? STDIN_FILENO : openSource(options.file);
    if (fd < 0) {
        reportFileProblem("open", options.file, errno);
        return 2;
    }
    Output out(STDOUT_FILENO,
               isTerminal(STDOUT_FILENO) ? Output::Flush::eachLine : Output::Flush::whenFull);
    const GnuStyle style{isTerminal(STDERR_FILENO), colourWanted(STDERR_FILENO)};
    GnuSink sink(out, style, !options.check);
    sink.nameFile(shownName);
    Run run(sink);
    LineReader input(fd);
    static_cast<void>(pullLines(run, input, InputRules{.interpreterLine = true}));
    int status = sink.reportedError() ? 1 : 0;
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
    if (!fromStandardInput) {
        ::close(fd);
    }
    return status;
}

}  // namespace blocklang
