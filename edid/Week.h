#pragma once
// Week and year of manufacture: the station's own week rule, the week text and the stamping of
// bytes 16 and 17 (and the extension date bytes 132..134 where an image carries them).
#include <cstdint>
#include <string>

#include "edid/EdidContext.h"

namespace orvane {

// The station's week of (year, month 1..12, day). Weeks run Monday to Sunday and mostly agree
// with ISO 8601, except that a 1 January on a Sunday is week 0 and a 30/31 December on a Monday
// or Tuesday before a 1 January on a Tuesday or Wednesday is week 53. The week-based year is
// written back into productionDate's year and weekText is set to the week's text. Callers
// compute once per date change: the written-back year can change a second answer.
int WeekOfYear(EdidState& state, std::uint16_t year, std::uint16_t month, std::uint16_t day);

// "%dst of %d" and friends; the suffix follows the last digit alone, so 11st, 12nd, 13rd.
std::string WeekText(int week, int year);

// Days of a month 1..12; February has 29 in every year divisible by 4 (no century rule).
// Any other month gives 0.
int DaysInMonth(int year, int month);

// Stamps the week (below 1: computed from productionDate) and year into all three working
// images, fixes their checksums, shows the week and logs it. With "S/N & Week Fix" on it only
// shows the week stored in slot 1.
void ApplyWeek(EdidContext& ctx, int week);

// The main screen's week field: the text is kept for repaints and painted at once.
void ShowWeekField(EdidContext& ctx, const std::string& text);

}  // namespace orvane
