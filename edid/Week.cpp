/*
 * Turns a production date into a week number with its year, and writes both into the EDID images.
 * WeekOfYear leaves the week text and a possibly changed production year in the shared EdidState,
 * and ApplyWeek stamps and shows what it finds there. A caller that passes its own week must
 * therefore have run WeekOfYear on the same state first.
 */
#include "edid/Week.h"

#include <array>

#include "edid/Checksums.h"
#include "edid/EdidTexts.h"

namespace orvane {

namespace {

// Days before each month in a common year.
constexpr std::array<int, 12> kDaysBefore{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr std::array<int, 12> kDaysIn{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

constexpr int kWeekField = 1204;
constexpr int kWeekFieldHeight = 28;
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kTeal{170, 220, 220};

// Weekday of 1 January (0 = Sunday), right for 1993..2099.
int JanuaryFirst(int year) {
    // 365 % 7 is 1, so the weekday advances by one a year; the quotient adds the leap days. For
    // 2005: (3 + 5475 + 2) % 7 = 6, a Saturday.
    return ((year - 1993) / 4 + 365 * (year - 1990) + 2) % 7;
}

int DaysBefore(int month) {
    // Months outside 1..12 are never passed; keep them from reading outside the table.
    return month >= 1 && month <= 12 ? kDaysBefore[static_cast<std::size_t>(month - 1)] : 0;
}

}  // namespace

int WeekOfYear(EdidState& state, std::uint16_t year, std::uint16_t month, std::uint16_t day) {
    const int y0 = year;
    int y = year, m = month, d = day;
    int leap = 0;  // once set it stays set, also after moving to another year
    int week = 0;
    // A date moves to the neighbouring year at most once; the bound only guards odd input.
    for (int pass = 0; pass < 3; ++pass) {
        const int j = JanuaryFirst(y);
        if (m > 2 && y0 % 4 == 0) leap = 1;
        const int n = DaysBefore(m) + j + leap + d;
        // n % 7 is 0 on a Saturday and 1 on a Sunday, which still close the week begun on Monday:
        // n = 8 gives week 1, n = 9 week 2.
        week = (n % 7 == 0 || n % 7 == 1) ? n / 7 : n / 7 + 1;
        if (j == 5 || j == 6) {
            --week;
            // Days before the first Monday belong to the old year's last week. 1 January 2005 has
            // n = 7 and week 1 - 1 = 0; the next pass takes 31 December 2004, n = 334 + 4 + 31 =
            // 369, week 53.
            if (week == 0) {
                --y;
                state.productionDate.year = static_cast<std::uint16_t>(y);
                m = 12;
                d = 31;
                continue;
            }
        } else if (m == 12 && d >= 29 && JanuaryFirst(y + 1) == 4) {
            // The next year opens on a Thursday, so its week 1 starts on 29 December: 29 December
            // 2003 is counted as 1 January 2004.
            ++y;
            state.productionDate.year = static_cast<std::uint16_t>(y);
            m = 1;
            d = 1;
            continue;
        }
        break;
    }
    // The year is written above only when the date moves, so the caller must already have put the
    // year it passes into productionDate.
    state.weekText = WeekText(week, state.productionDate.year);
    return week;
}

std::string WeekText(int week, int year) {
    switch (week % 10) {
        case 1:
            return Format("%dst of %d", week, year);
        case 2:
            return Format("%dnd of %d", week, year);
        case 3:
            return Format("%drd of %d", week, year);
        default:
            return Format("%dth of %d", week, year);
    }
}

int DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) return 0;
    if (month == 2 && year % 4 == 0) return 29;
    return kDaysIn[static_cast<std::size_t>(month - 1)];
}

void ShowWeekField(EdidContext& ctx, const std::string& text) {
    ctx.edid.weekFieldText = text;
    ctx.ui.PaintField(kWeekField, text, kWeekFieldHeight, kBlack, kTeal);
}

void ApplyWeek(EdidContext& ctx, int week) {
    EdidState& state = ctx.edid;
    if (ctx.snWeekFix) {
        const EdidImage& image = state.Slot(1).workingImage;
        ShowWeekField(ctx, WeekText(image[16], image[17] + 1990));
        return;
    }

    SystemTime& date = state.productionDate;
    // This must come before the year bytes are stamped: WeekOfYear may change date.year, which
    // they read.
    const int w = week >= 1 ? week : WeekOfYear(state, date.year, date.month, date.day);
    for (int slot = kSlotCount; slot >= 1; --slot) state.Slot(slot).workingImage[16] = w & 0xFF;
    for (int slot = kSlotCount; slot >= 1; --slot)
        state.Slot(slot).workingImage[17] = (date.year - 1990) & 0xFF;
    ShowWeekField(ctx, state.weekText);

    // Images marked with bits 7 and 6 of byte 131 carry the full date in the extension too.
    for (EdidSlot& slot : state.slots) {
        EdidImage& image = slot.workingImage;
        if ((image[131] & 0xC0) != 0xC0) continue;
        image[132] = image[17];
        image[133] = date.month & 0xFF;
        image[134] = date.day & 0xFF;
    }
    // Checksums follow the last byte change, the extension date included; fixed earlier, they
    // would be stale.
    FixChecksums(state, 3);
    if (ctx.repaintMainScreen) ctx.repaintMainScreen();
    ctx.ui.AppendLog(Format(edid_texts::kWeekApplied.In(ctx.language), state.weekText.c_str(),
                            date.month, date.day),
                     true);
}

}  // namespace orvane
