// The week dialog takes whatever date text the operator types: only real calendar dates are
// taken, and any date taken, from year 1 to 9999, stamps bytes a monitor can hold.
#include <gtest/gtest.h>

#include "edid/WeekInputDlg.h"
#include "tests/robustness/Random.h"
#include "tests/support/ScriptedSurface.h"

namespace orvane {
namespace {

TEST(WeekInputRobustness, TypedDatesAreTakenOnlyWhenRealAndStampWholeBytes) {
    test::Random random(0x3EE);
    for (int i = 0; i < 400; ++i) {
        test::ScriptedSurface ui;
        EdidState state;
        EdidContext ctx(state, ui);
        WeekInputDlg dlg(ctx, CalendarDate{2005, 4, 25});
        std::string text;
        if (i % 2) {
            text = std::to_string(random.Int(-20, 10020)) + (random.OneIn(2) ? "-" : "/") +
                   std::to_string(random.Int(-2, 14)) + (random.OneIn(2) ? "-" : "/") +
                   std::to_string(random.Int(-2, 33));
        } else {
            text = random.From("0123456789-/ +x", random.Int(0, 14));
        }
        const bool taken = dlg.Act(action::Select(WeekInputDlg::kCalendarId, text)).taken;
        if (taken) {
            const CalendarDate& d = dlg.Selection();
            EXPECT_TRUE(d.year >= 1 && d.year <= 9999 && d.month >= 1 && d.month <= 12 &&
                        d.day >= 1 && d.day <= 31)
                << text;
        }
        ASSERT_TRUE(dlg.Act(action::Click(kIdOk)).closed);
        for (const EdidSlot& slot : state.slots)
            for (int cell : slot.workingImage) EXPECT_TRUE(cell >= 0 && cell <= 255) << text;
    }
}

}  // namespace
}  // namespace orvane
