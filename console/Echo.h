#pragma once
// What the console says back of a line it did not take: short and printable, whatever came in
// (a 64 KiB line, binary bytes). Valid UTF-8 text (Korean) stays as it is; control characters
// and bytes that are not UTF-8 are shown as \xNN; past `longest` characters the text is cut
// and its length said.
#include <cstddef>
#include <string>
#include <string_view>

namespace orvane::console {

inline constexpr std::size_t kEchoLongest = 60;

std::string Echo(std::string_view text, std::size_t longest = kEchoLongest);

}  // namespace orvane::console
