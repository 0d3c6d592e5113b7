// The main screen's model: log box rules, verdict codes, the repaint table, mirrored boxes.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "station/LogBox.h"
#include "station/MainScreen.h"
#include "station/Verdicts.h"

namespace orvane {
namespace {

// Exercises the parts of the main screen without a window: the log box, the layout of a verdict,
// the repaint rows and the state of the mirrored boxes, grid and panel. The log and screen objects
// keep state between calls, so their checks depend on the calls before them. LayoutVerdict,
// MismatchCaptionText and RepaintTable are instead checked purely from the arguments they are
// given. The boolean results matter too: Append tells that the box was emptied, the Mirror calls
// that a box changed.
TEST(LogBox, EmptiesItselfOnThe257thLine) {
    LogBox box;
    for (int i = 1; i <= 256; ++i) {
        EXPECT_FALSE(box.Append("line " + std::to_string(i), true)) << i;
    }
    EXPECT_EQ(box.LineCount(), 256);
    EXPECT_TRUE(box.Append("line 257", true));
    EXPECT_EQ(box.Text(), "line 257\r\n");
    EXPECT_EQ(box.LineCount(), 1);
}

TEST(LogBox, TextWithoutBreakContinuesTheLine) {
    LogBox box;
    box.Append("[DDC] Write Port 1", false);
    box.Append(": Good!!!", true);
    box.Append("[DDC] Verify", false);
    EXPECT_EQ(box.Text(), "[DDC] Write Port 1: Good!!!\r\n[DDC] Verify");
    // The first two calls build one line, since only true ends it with a line break. The open
    // "[DDC] Verify" is counted as the second.
    EXPECT_EQ(box.LineCount(), 2);
    // A started line counts, so 255 full lines and a started one reach the limit too.
    LogBox full;
    // 255 ended lines plus the open "progress" make 256, so the next append empties the box,
    // although its text would only have continued the open line.
    for (int i = 0; i < 255; ++i) full.Append("x", true);
    full.Append("progress", false);
    EXPECT_TRUE(full.Append("next", true));
    EXPECT_EQ(full.Text(), "next\r\n");
}

TEST(Verdict, CodesTextsAndShares) {
    const Rect client{0, 0, 513, 102};  // shrunk: 1..511 x 9..101, height 92
    struct Case {
        int code;
        MenuLanguage language;
        const char* text;
        Rgb colour;
        // A percentage of the area's height of 92, rounded down: 80 percent is 73.6 and gives 73,
        // 90 percent is 82.8 and gives 82, 50 percent gives 46.
        int fontHeight;
        bool top;
    };
    const Case cases[] = {
        {1, MenuLanguage::English, "DDC OK", colour::kGreen, 92, false},
        {2, MenuLanguage::English, "", colour::kWhite, 92, false},
        {3, MenuLanguage::Korean, "DDC NG", colour::kRed, 92, false},
        {6, MenuLanguage::English, "S/No Out of Range", colour::kRed, 73, false},
        {6, MenuLanguage::Korean, "S/No 범위가 틀림", colour::kRed, 73, false},
        {9, MenuLanguage::Korean, "대기중..", colour::kCyan, 92, false},
        {11, MenuLanguage::English, "DDC OK!!\nRead BOX Label", colour::kYellow, 46, true},
        {13, MenuLanguage::English, "S/N Match Error!!", colour::kRed, 82, false},
        {17, MenuLanguage::Korean, "파일 열기 실패", colour::kRed, 82, false},
        {17, MenuLanguage::English, "File Open Error", colour::kRed, 82, false},
    };
    for (const Case& c : cases) {
        const VerdictDrawing d = LayoutVerdict(c.code, c.language, client);
        SCOPED_TRACE(c.code);
        EXPECT_EQ(d.area, (Rect{1, 9, 511, 101}));
        EXPECT_EQ(d.text, c.text);
        EXPECT_EQ(d.colour, c.colour);
        EXPECT_EQ(d.fontHeight, c.fontHeight);
        EXPECT_EQ(d.topAligned, c.top);
    }
    EXPECT_EQ(VerdictTable().size(), 17u);
}

TEST(Verdict, UnknownCodesDrawAnEmptyBlackBox) {
    // 0 and 18 lie just outside the codes 1 to 17, and -1 covers a negative one. The area is still
    // worked out from the client: left + 1, top + 9, right - 2, bottom - 1.
    for (int code : {0, 18, -1}) {
        const VerdictDrawing d = LayoutVerdict(code, MenuLanguage::English, {0, 0, 300, 100});
        EXPECT_EQ(d.text, "") << code;
        EXPECT_EQ(d.fontHeight, 0) << code;
        EXPECT_EQ(d.area, (Rect{1, 9, 298, 99})) << code;
    }
}

TEST(FieldTexts, MismatchCaption) {
    struct Case {
        MismatchMode mode;
        const char* buyer;
        const char* caption;
    };
    // All ignores the buyer and None gives no caption whoever it is. In between the name must
    // match, not just its beginning: "IBM(KR)" counts as IBM, but "DELL(K)" gets nothing. Trailing
    // blanks do not count.
    const Case cases[] = {
        {MismatchMode::All, "SUN", "ALL Model Mismatch Check"},
        {MismatchMode::CompaqDellIbm, "IBM", "IBM Mismatch Check"},
        {MismatchMode::CompaqDellIbm, "IBM(KR)", "IBM Mismatch Check"},
        {MismatchMode::CompaqDellIbm, "COMPAQ", "COMPAQ Mismatch Check"},
        {MismatchMode::CompaqDellIbm, "DELL", "DELL Mismatch Check"},
        {MismatchMode::CompaqDellIbm, "DELL(K)", ""},
        // The buyer table's names as the load gives them, padded with blanks.
        {MismatchMode::CompaqDellIbm, "DELL     ", "DELL Mismatch Check"},
        {MismatchMode::CompaqDellIbm, "IBM      ", "IBM Mismatch Check"},
        {MismatchMode::CompaqDellIbm, "         ", ""},
        {MismatchMode::None, "DELL", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(MismatchCaptionText(c.mode, c.buyer), c.caption);
}

TEST(RepaintTable, EveryFieldInOrder) {
    ScreenSources s;
    s.stationType = StationType::Write;
    s.fileNames = {"A.ddc", "B.ddc", ""};
    s.lastInput = "AB123";
    s.workingImage.assign(256, 0);
    // The checksum field shows the last byte of the image, here cell 255 of 256.
    s.workingImage[255] = 0x7F;
    const auto table = RepaintTable(s);
    // Stops the test on a wrong size, because front() and back() are undefined on an empty table.
    ASSERT_EQ(table.size(), 29u);
    EXPECT_EQ(table.front().fieldId, field::kStationName);
    EXPECT_EQ(table.front().text, "Write Station");
    EXPECT_EQ(table.back().fieldId, field::kMismatchCaption);
    auto find = [&](int id) {
        for (const FieldPaint& p : table)
            if (p.fieldId == id) return p;
        // A lambda that returns a value cannot use ASSERT, so a missing field is recorded as a
        // failure and an empty FieldPaint lets the remaining checks run.
        ADD_FAILURE() << id;
        return FieldPaint{};
    };
    EXPECT_EQ(find(field::kFile2).text, "B.ddc");
    const FieldPaint sum = find(field::kChecksum);
    EXPECT_EQ(sum.text, "0x7F");
    EXPECT_EQ(sum.height, 28);
    EXPECT_EQ(sum.textColour, colour::kRed);
    EXPECT_EQ(sum.background, colour::kTeal);
    const FieldPaint sn = find(field::kSn);
    // The zeroed image has no serial number descriptor, which EDID marks with the tag 0xFF, so the
    // field falls back to "Null".
    EXPECT_EQ(sn.text, "Null");
    EXPECT_EQ(sn.height, 52);
    EXPECT_EQ(sn.background, colour::kLightYellow);
    EXPECT_EQ(find(field::kInput).height, 45);
    EXPECT_EQ(find(field::kChecksumLabel).height, 15);
}

TEST(ScreenState, MirrorsOnlyChanges) {
    MainScreen screen;
    // Guards the indexing below, which would otherwise read outside a shorter list.
    ASSERT_EQ(screen.InputBoxes().size(), 8u);
    EXPECT_TRUE(screen.InputBoxes()[0].enabled);
    EXPECT_FALSE(screen.InputBoxes()[1].enabled);
    EXPECT_TRUE(screen.InputBoxes()[4].visible);
    EXPECT_FALSE(screen.InputBoxes()[5].visible);
    EXPECT_TRUE(screen.OutputBoxes()[3].enabled);
    // Enabled and visible are separate states: output box 4 is disabled but still shown.
    EXPECT_FALSE(screen.OutputBoxes()[4].enabled);
    EXPECT_TRUE(screen.OutputBoxes()[4].visible);

    EXPECT_TRUE(screen.MirrorInputs(0x01));
    EXPECT_TRUE(screen.InputBoxes()[0].checked);
    EXPECT_FALSE(screen.MirrorInputs(0x01));
    // Bit n drives box n, so 0x06 checks boxes 1 and 2 and leaves box 0 alone.
    EXPECT_TRUE(screen.MirrorOutputs(0x06));
    EXPECT_FALSE(screen.OutputBoxes()[0].checked);
    EXPECT_TRUE(screen.OutputBoxes()[1].checked);
    EXPECT_TRUE(screen.OutputBoxes()[2].checked);
    // Bit 7 has no box of its own.
    EXPECT_FALSE(screen.MirrorOutputs(0x86));
    EXPECT_FALSE(screen.OutputBoxes()[7].checked);
}

TEST(ScreenState, RecentGridAndTolvaPanel) {
    MainScreen screen;
    // Row 0 is the heading. Rows 1 to 15 carry their number in column 0 and a file name in column
    // 1.
    EXPECT_EQ(screen.GridCell(0, 1), "Recent DDC File");
    EXPECT_EQ(screen.GridCell(1, 0), "1");
    EXPECT_EQ(screen.GridCell(15, 0), "15");
    EXPECT_EQ(screen.GridCell(16, 0), "");
    screen.SetRecentRow(15, "LHWDEL41F43D6C.ddc");
    // A row past 15 is ignored; it neither fails nor spills into row 15, which is read next.
    screen.SetRecentRow(16, "lost");
    EXPECT_EQ(screen.GridCell(15, 1), "LHWDEL41F43D6C.ddc");
    screen.ClearRecentRows();
    EXPECT_EQ(screen.GridCell(15, 1), "");

    EXPECT_FALSE(screen.TolvaPanelVisible());
    // The counter has its text even while the panel is hidden, whereas the title is filled in by
    // showing the panel and emptied by hiding it.
    EXPECT_EQ(screen.TolvaCounter(), "0 / 0");
    screen.SetTolvaPanel(true);
    EXPECT_EQ(screen.TolvaTitle(), "[ TOLVA Inform. Diplay ]");
    screen.SetTolvaPanel(false);
    EXPECT_EQ(screen.TolvaTitle(), "");
}

}  // namespace
}  // namespace orvane
