// Both viewers under random operator actions over random images: any control id, any index,
// any cell, any wheel turn. The dialogs stay within their radios, tabs, rows and grids.
#include <gtest/gtest.h>

#include "edid/DdcInfoDlg.h"
#include "edid/HexViewDlg.h"
#include "tests/robustness/Random.h"
#include "tests/support/TempDir.h"

namespace orvane {
namespace {

// Draws one action, often one that does not fit its control. The control list mixes ids the
// dialogs use with ids such as 9999, and the index ranges go below zero and past the last cell or
// tab on purpose.
DialogAction AnyAction(test::Random& r) {
    const int controls[] = {0, 1, 2, 611, 612, 1021, 1022, 1023, 1041, 1042, 1051, 1072, 9999};
    // Int includes both of its ends, hence the minus one for the last index.
    const int control = controls[r.Int(0, int(std::size(controls)) - 1)];
    switch (r.Int(0, 4)) {
        case 0:
            return action::ClickCell(control, r.Int(-2, 18), r.Int(-2, 18));
        case 1:
            return action::Select(control, r.Int(-2, 5));
        case 2:
            return action::Scroll(control, r.Int(-20, 20));
        case 3:
            return action::Check(control, r.OneIn(2));
        default:
            // Escape closes a dialog and ends its run, so it is the rarer key.
            return action::Key(r.OneIn(4) ? "Escape" : "x");
    }
}

EdidState AnyState(test::Random& r) {
    EdidState state;
    for (EdidSlot& slot : state.slots) {
        // A skipped slot keeps its defaults, as if no model had been loaded there.
        if (r.OneIn(3)) continue;
        slot.fileName = r.From("AB.C", std::size_t(r.Int(0, 6)));
        // About a quarter of the sizes are arbitrary, from -5 to 300, so negative sizes and sizes
        // beyond the 256-byte image occur too.
        slot.imageSize = r.OneIn(4) ? r.Int(-5, 300) : (r.OneIn(2) ? 128 : 256);
        for (int i = 0; i < 256; ++i) {
            slot.workingImage[std::size_t(i)] = r.Byte();
            slot.readBackImage[std::size_t(i)] = r.OneIn(8) ? r.Byte() : slot.workingImage[i];
        }
    }
    return state;
}

TEST(ViewerRandomActions, EveryStateStaysWithinTheDialog) {
    // A fixed seed repeats the same sequence on each run, so a failure can be reproduced.
    test::Random r(0x8E1);
    test::TempDir dir;
    for (int run = 0; run < 200; ++run) {
        const EdidState state = AnyState(r);
        int slot = r.Int(0, 2);
        CDdcInfoDlg info(state, {}, slot);
        info.Open();
        CHexViewDlg hex(state, dir.Path().string());
        for (int i = 0; i < 30; ++i) {
            const DialogAction a = AnyAction(r);
            if (info.Act(a).closed) break;
            const DdcInfoContent& c = info.Content();
            // These two stop the test on failure because the index is used on radios next.
            ASSERT_GE(c.slotIndex, 0);
            ASSERT_LE(c.slotIndex, 2);
            EXPECT_TRUE(c.radios[std::size_t(c.slotIndex)].enabled);
            EXPECT_EQ(slot, c.slotIndex);
            ASSERT_GE(c.tab, 0);
            ASSERT_LE(c.tab, 3);
            EXPECT_FALSE(info.Fields().empty());
        }
        for (int i = 0; i < 30; ++i) {
            if (hex.Act(AnyAction(r)).closed) break;
            const HexViewContent& c = hex.Content();
            ASSERT_GE(c.topRow, hex_view::kFirstTopRow);
            ASSERT_LE(c.topRow, hex_view::kLastTopRow);
            ASSERT_GE(c.tab, 0);
            // Also requires at least one tab text, even when no slot is loaded.
            ASSERT_LT(c.tab, int(c.tabTexts.size()));
            // The count cannot pass the 256 bytes of an image, even for a slot whose size says
            // 300.
            EXPECT_LE(c.comparison.differences, 256);
            EXPECT_FALSE(hex.Fields().empty());
        }
    }
}

}  // namespace
}  // namespace orvane
