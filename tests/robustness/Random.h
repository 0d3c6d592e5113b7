#pragma once
// Seeded random inputs for the readers of outside input. Every run uses the same seed, so a
// failure is reproduced by running the test again; the iteration counts keep each test far
// below a second, sanitizers included.
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace orvane::test {

class Random {
  public:
    explicit Random(std::uint32_t seed) : gen_(seed) {}

    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen_); }
    bool OneIn(int n) { return Int(0, n - 1) == 0; }
    std::uint8_t Byte() { return static_cast<std::uint8_t>(Int(0, 255)); }

    // length characters drawn from alphabet.
    std::string From(std::string_view alphabet, std::size_t length) {
        std::string s(length, '\0');
        for (char& c : s) c = alphabet[static_cast<std::size_t>(Int(0, int(alphabet.size()) - 1))];
        return s;
    }
    std::string Bytes(std::size_t length) {
        std::string s(length, '\0');
        for (char& c : s) c = static_cast<char>(Byte());
        return s;
    }
    // A copy of s with a few bytes replaced, inserted or removed, or cut short.
    std::string Mutate(std::string s) {
        const int edits = Int(1, 4);
        for (int i = 0; i < edits; ++i) {
            const std::size_t at =
                s.empty() ? 0 : static_cast<std::size_t>(Int(0, int(s.size()) - 1));
            switch (Int(0, 4)) {
                case 0:
                    if (!s.empty()) s[at] = static_cast<char>(Byte());
                    break;
                case 1:
                    s.insert(at, 1, static_cast<char>(Byte()));
                    break;
                case 2:
                    if (!s.empty()) s.erase(at, 1);
                    break;
                case 3:
                    s.resize(at);
                    break;
                default:
                    if (!s.empty()) s[at] = static_cast<char>(s[at] ^ (1 << Int(0, 7)));
                    break;
            }
        }
        return s;
    }

  private:
    std::mt19937 gen_;
};

}  // namespace orvane::test
