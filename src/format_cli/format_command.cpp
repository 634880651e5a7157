// SPDX-License-Identifier: MIT
// Each file is read whole, formatted in memory and then written out,
// rewritten, or compared; a binary file is refused, as script mode refuses
// to run it. A file already in canonical form is never
// rewritten, so its time stamps stay as they were.
#include "format_cli/format_command.h"

#include <unistd.h>  // STDIN_FILENO, STDOUT_FILENO

#include <cerrno>
#include <cstring>  // std::strerror
#include <new>      // std::bad_alloc
#include <stdexcept>
#include <string>

#include "console/file_descriptor.h"
#include "console/output.h"
#include "console/source_file.h"
#include "driver/line_reader.h"
#include "format/formatter.h"
#include "format_cli/file_text.h"

namespace blocklang {
namespace {

void reportProblem(std::string_view action, std::string_view fileName, int error) {
    if (error == notRegularFile) {
        writeError("blocklang: cannot " + std::string(action) + " '" + std::string(fileName) +
                   "': not a regular file\n");
        return;
    }
    reportFileProblem(action, fileName, error);
}

// Reads the program: standard input for "-", a regular file for a rewrite,
// and for the other modes whatever the name opens, as script mode does.
int readProgram(const std::string& file, bool inPlace, std::string& text) {
    if (file == "-") {
        return readAll(STDIN_FILENO, text);
    }
    if (inPlace) {
        return readRegularFile(file, text);
    }
    const int fd = openSource(file);
    if (fd < 0) {
        return errno;
    }
    const int error = readAll(fd, text);
    ::close(fd);
    return error;
}

// Formats one file as options say; returns its exit status.
int formatFile(const Options& options, const std::string& file, Output& out) {
    const std::string shownName = file == "-" ? "<stdin>" : file;
    std::string text;
    if (const int error = readProgram(file, options.inPlace, text); error != 0) {
        reportProblem("read", shownName, error);
        return 2;
    }
    // Refused by the rule that script mode refuses it by: a binary file,
    // rewritten, would no longer be what it was.
    if (looksBinary(text)) {
        reportBinaryFile("format", shownName);
        return 2;
    }
    const std::string formatted = formatProgram(text, FormatStyle{});
    if (options.check) {
        if (formatted == text) {
            return 0;
        }
        out.write(shownName + "\n");
        return 1;
    }
    if (!options.inPlace) {
        out.write(formatted);
        return 0;
    }
    if (formatted == text) {
        return 0;
    }
    if (const int error = rewriteFile(file, formatted); error != 0) {
        reportProblem("rewrite", file, error);
        return 2;
    }
    return 0;
}

}  // namespace

int runFormat(const Options& options) {
    Output out(STDOUT_FILENO, Output::Flush::whenFull);
    int status = 0;
    for (const std::string& file : options.files) {
        int fileStatus = 2;
        try {
            fileStatus = formatFile(options, file, out);
        } catch (const std::bad_alloc&) {
            reportProblem("format", file, ENOMEM);
        } catch (const std::length_error&) {
            reportProblem("format", file, ENOMEM);
        }
        status = std::max(status, fileStatus);
    }
    out.flush();
    if (out.error() != 0) {
        writeError(std::string("blocklang: cannot write standard output: ") +
                   std::strerror(out.error()) + "\n");
        status = 2;
    }
    return status;
}

}  // namespace blocklang
