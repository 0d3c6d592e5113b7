#pragma once
// What every fuzz target shares: a check that stops the run with the condition that failed
// (libFuzzer keeps the input that did it), and a private scratch directory for readers that
// take a path. A target is one file, fuzz/NAME.cpp, defining LLVMFuzzerTestOneInput; the same
// file is built with libFuzzer (./run fuzz) and into a replay program for ./run test.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#define FUZZ_CHECK(condition)                                                                  \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (0)

namespace orvane::fuzz {

inline std::string AsText(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// An input of several parts (files, keys, replies), separated by the byte 0xFF, which no text
// the readers take gives a meaning: always count parts, the missing ones empty and the last
// one holding the rest (0xFF bytes included).
inline std::vector<std::string> SplitParts(const std::string& text, std::size_t count) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (parts.size() + 1 < count) {
        const std::size_t mark = text.find('\xFF', from);
        if (mark == std::string::npos) break;
        parts.push_back(text.substr(from, mark - from));
        from = mark + 1;
    }
    parts.push_back(from <= text.size() ? text.substr(from) : std::string());
    parts.resize(count);
    return parts;
}

// A directory of this process, removed when the process ends normally.
class ScratchDir {
  public:
    ScratchDir() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/orvane-fuzz-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("orvane fuzz: mkdtemp");
            std::abort();
        }
        path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    // Writes a file of the directory whole (a failure is the machine's, not the input's).
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream out(*this / name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        FUZZ_CHECK(out.good());
    }
    // Empties the directory.
    void Clear() const {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(path_, ec))
            std::filesystem::remove_all(entry.path(), ec);
    }

  private:
    std::string path_;
};

inline ScratchDir& Scratch() {
    static ScratchDir dir;
    return dir;
}

}  // namespace orvane::fuzz
