// SPDX-License-Identifier: MIT
#include "format_cli/file_text.h"

#include <fcntl.h>     // ::open
#include <sys/stat.h>  // ::fstat, ::fchmod
#include <unistd.h>    // ::read, ::fchown, ::fsync, ::unlink, ::access, ::geteuid

#include <cerrno>
#include <cstdio>   // std::rename
#include <cstdlib>  // ::mkstemp, ::realpath, ::free
#include <memory>   // std::unique_ptr

#include "console/file_descriptor.h"

namespace blocklang {
namespace {

// The path the name resolves to, every link followed; empty with errno set
// when it cannot be resolved.
std::string resolved(const std::string& fileName) {
    if (fileName.find('\0') != std::string::npos) {
        errno = ENOENT;  // the system would see another file's name
        return {};
    }
    const std::unique_ptr<char, decltype(&::free)> path(::realpath(fileName.c_str(), nullptr),
                                                        &::free);
    return path ? std::string(path.get()) : std::string();
}

// Writes text to a new file beside target, with target's mode and owner,
// and returns its name; empty with error set when that fails.
std::string writeBeside(const std::string& target, const struct stat& old, const std::string& text,
                        int& error) {
    const std::size_t slash = target.rfind('/');
    std::string name = target.substr(0, slash + 1) + "." + target.substr(slash + 1) + ".XXXXXX";
    FileDescriptor file(::mkstemp(name.data()));
    if (file.get() < 0) {
        error = errno;
        return {};
    }
    error = writeAll(file.get(), text);
    if (error == 0 && (old.st_uid != ::geteuid() || old.st_gid != ::getegid())) {
        // Only root may give a file away; others keep the file as theirs.
        static_cast<void>(::fchown(file.get(), old.st_uid, old.st_gid));
    }
    if (error == 0 && ::fchmod(file.get(), old.st_mode & 07777) != 0) {
        error = errno;
    }
    if (error == 0 && ::fsync(file.get()) != 0) {
        error = errno;
    }
    const int closed = file.close();
    if (error == 0) {
        error = closed;
    }
    if (error != 0) {
        ::unlink(name.c_str());
        return {};
    }
    return name;
}

}  // namespace

int readRegularFile(const std::string& fileName, std::string& text) {
    if (fileName.find('\0') != std::string::npos) {
        return ENOENT;
    }
    // O_NONBLOCK: a FIFO would wait for a writer before fstat could refuse it.
    FileDescriptor file(::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) {
        return errno;
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        return errno;
    }
    if (!S_ISREG(status.st_mode)) {
        return notRegularFile;
    }
    return readAll(file.get(), text);
}

int rewriteFile(const std::string& fileName, const std::string& text) {
    const std::string target = resolved(fileName);
    if (target.empty()) {
        return errno;
    }
    struct stat old {};
    if (::stat(target.c_str(), &old) != 0) {
        return errno;
    }
    if (!S_ISREG(old.st_mode)) {
        return notRegularFile;
    }
    // The rename would replace a file its owner made read-only.
    if (::access(target.c_str(), W_OK) != 0) {
        return errno;
    }
    int error = 0;
    const std::string temporary = writeBeside(target, old, text, error);
    if (temporary.empty()) {
        return error;
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        error = errno;
        ::unlink(temporary.c_str());
        return error;
    }
    return 0;
}

}  // namespace blocklang
