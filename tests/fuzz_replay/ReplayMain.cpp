// The replay runner: a fuzz target's entry point over files and directories (searched
// recursively), as libFuzzer runs it over a corpus, for builds without libFuzzer. A directory
// that does not exist counts as empty (a target's regressions/ appears with its first
// finding); no input at all is an error, since every target has seeds.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    // Paths are made absolute before any input runs: a target may change directory.
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const fs::path path = fs::absolute(argv[i]);
        std::error_code ec;
        if (fs::is_regular_file(path, ec)) {
            inputs.push_back(path);
        } else if (fs::is_directory(path, ec)) {
            for (const auto& entry : fs::recursive_directory_iterator(
                     path, fs::directory_options::follow_directory_symlink, ec))
                if (entry.is_regular_file(ec)) inputs.push_back(entry.path());
        } else {
            std::printf("%s: not there (no inputs)\n", path.c_str());
        }
    }
    std::sort(inputs.begin(), inputs.end());
    if (inputs.empty()) {
        std::fprintf(stderr, "replay: no inputs (every fuzz target needs fuzz/seeds/NAME/)\n");
        return 2;
    }
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    for (const fs::path& input : inputs) {
        std::ifstream in(input, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                      std::istreambuf_iterator<char>());
        if (!in.eof() && in.fail()) {
            std::fprintf(stderr, "replay: cannot read %s\n", input.c_str());
            return 2;
        }
        // Named before it runs: a crash's output ends with the input that caused it.
        std::printf("replay: %s (%zu bytes)\n", input.c_str(), bytes.size());
        std::fflush(stdout);
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("replay: %zu inputs, no failure\n", inputs.size());
    return 0;
}
