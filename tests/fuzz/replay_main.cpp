// SPDX-License-Identifier: MIT
// A main for the fuzz target that runs it once on each stored input, so that
// every test build, with any compiler, replays what the fuzzer has kept:
//
//   blocklang_fuzz_replay PATH...
//
// A PATH that is a folder stands for the regular files in it, in name order,
// not those of its subfolders. A fault shows as a crash or a sanitizer report
// of the target. The replay fails when a path cannot be read or a folder
// holds no input, since replaying nothing proves nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

bool readWhole(const fs::path& file, std::string& bytes) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    if (error || !in) {
        return false;
    }
    bytes.resize(size);
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    return in.gcount() == static_cast<std::streamsize>(size);
}

// Appends the inputs that `given` stands for; false, with a message, when
// there are none or they cannot be listed.
bool collectInputs(const fs::path& given, std::vector<fs::path>& inputs) {
    std::error_code error;
    if (!fs::is_directory(given, error)) {
        inputs.push_back(given);
        return true;
    }
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(given, error)) {
        if (entry.is_regular_file(error)) {
            files.push_back(entry.path());
        }
    }
    if (error || files.empty()) {
        std::cerr << "blocklang_fuzz_replay: no input in " << given << ": "
                  << (error ? error.message() : "the folder is empty") << '\n';
        return false;
    }
    std::sort(files.begin(), files.end());
    inputs.insert(inputs.end(), files.begin(), files.end());
    return true;
}

bool replay(const fs::path& input) {
    std::string bytes;
    if (!readWhole(input, bytes)) {
        std::cerr << "blocklang_fuzz_replay: cannot read " << input << '\n';
        return false;
    }
    // The target takes bytes as libFuzzer hands them over.
    static_cast<void>(
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: blocklang_fuzz_replay PATH...\n";
        return 2;
    }
    std::vector<fs::path> inputs;
    bool complete = true;
    for (int index = 1; index < argc; ++index) {
        complete = collectInputs(argv[index], inputs) && complete;
    }
    std::size_t replayed = 0;
    for (const fs::path& input : inputs) {
        if (replay(input)) {
            ++replayed;
        } else {
            complete = false;
        }
    }
    std::cout << "replayed " << replayed << " of " << inputs.size() << " inputs\n";
    return complete ? 0 : 1;
}
