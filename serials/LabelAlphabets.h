#pragma once
// The alphabets printed on the buyers' labels: date letters, check letters and the counter
// alphabets of the serial rules.
#include <string_view>

namespace orvane::labels {

// Own-format year letter at index (EDID byte 17) mod 15: 'Y' is 2005 and 2020, 'A' 2006.
inline constexpr std::string_view kYearLetters = "YABCDFGHJKNRTWX";
// Months 1..12 at index month - 1 (own-format and DELL labels).
inline constexpr std::string_view kMonthLetters = "123456789ABC";
// Days 1..31 at index day - 1 (DELL 20-character labels).
inline constexpr std::string_view kDayLetters = "123456789ABCDEFGHIJKLMNOPQRSTUV";
// VPR labels: months 1..12, and the letters never printed at position 10.
inline constexpr std::string_view kVprMonthLetters = "JFMAYELGPCNR";
inline constexpr std::string_view kVprExcludedLetters = "BDIOSUVZ";
// Check character of 15-character own-format labels, index 0..18.
inline constexpr std::string_view kCheckLetters = "EDYBVJFXAKLMRNPZTWH";

// Counter alphabets of the serial rules.
inline constexpr std::string_view kLetter3 = "ABCDEFGHJKLMNPQRSTUVWXYZ";
inline constexpr std::string_view kBase31 = "0123456789BCDFGHJKLMNPQRSTVWXYZ";
inline constexpr std::string_view kBase34 = "0123456789ABCDEFGHJKLMNPQRSTUVWXYZ";
inline constexpr std::string_view kIbm = "0123456789ABCDFGHKLMNPRTVWXYZ";
inline constexpr std::string_view kVprCounter = "ACEFGHJKLMNPQRTWXY";

// The letter for value 1..n of an alphabet (months, days); '\0' outside it.
inline char LetterOf(std::string_view alphabet, int value) {
    return value >= 1 && value <= static_cast<int>(alphabet.size())
               ? alphabet[static_cast<std::size_t>(value - 1)]
               : '\0';
}

// Value 1..n of a letter in an alphabet; 0 when the letter is not in it.
inline int ValueOf(std::string_view alphabet, char c) {
    const std::size_t at = alphabet.find(c);
    return c != '\0' && at != std::string_view::npos ? static_cast<int>(at) + 1 : 0;
}

}  // namespace orvane::labels
