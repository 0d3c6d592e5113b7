// The recent-file list: rows moved up by a commit or a replay, removed by a failed replay, the
// oldest pushed out; the jig's port refusals; the 2 DVI-I checks of stored entries.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "edid/Loader.h"
#include "edid/RecentFiles.h"
#include "tests/loading/LoadFixture.h"

namespace orvane::test {
namespace {

class RecentListTest : public LoadFixture {
  protected:
    // Rows 1..15 hold "ROW1" .. "ROW15" (stored as Windows and Linux paths alike).
    void FillRows() {
        for (int row = 1; row <= 15; ++row)
            SetRow(row, (row % 2 ? "C:\\DDC\\ROW" : "/srv/ddc/ROW") + std::to_string(row));
    }
    std::vector<std::string> Rows() const {
        const auto rows = RecentRows(profile);
        return {rows.begin(), rows.end()};
    }
};

TEST_F(RecentListTest, GridShowsTheNameAfterTheLastSlashOrBackslash) {
    FillRows();
    const auto rows = Rows();
    EXPECT_EQ(rows[0], "ROW1");
    EXPECT_EQ(rows[1], "ROW2");
    EXPECT_EQ(RecentRowText("#1: A.DDC,#2 -------"), "#1: A.DDC,#2 -------");
}

TEST_F(RecentListTest, CommittedEntryMovesUpOrPushesTheOldestOut) {
    Write("A.DDC");
    for (int row = 1; row <= 15; ++row) SetRow(row, "R" + std::to_string(row));
    SetRow(5, "/srv/ddc/#1: A.DDC,#2 -------");
    ASSERT_TRUE(CommitLoad(ctx, "A.DDC", "", "", 0x10000, 0));
    EXPECT_EQ(Rows(),
              (std::vector<std::string>{"#1: A.DDC,#2 -------", "R1", "R2", "R3", "R4", "R6", "R7",
                                        "R8", "R9", "R10", "R11", "R12", "R13", "R14", "R15"}));

    Write("B.DDC", {.kind = Kind::Digital});
    ASSERT_TRUE(CommitLoad(ctx, "B.DDC", "", "", 0x01000, 0));
    const auto rows = Rows();
    EXPECT_EQ(rows[0], "#1: -------------------- ,#2: B.DDC");
    EXPECT_EQ(rows[1], "#1: A.DDC,#2 -------");
    EXPECT_EQ(rows[14], "R14");  // R15 is gone
}

TEST_F(RecentListTest, ReplayMovesItsRowUpAndAFailedOneRemovesIt) {
    Write("A.DDC");
    FillRows();
    SetRow(4, "#1: A.DDC,#2 -------");
    model.twoDviLoaded = true;
    OpenRecentEntry(ctx, 4);
    EXPECT_EQ(Rows()[0], "#1: A.DDC,#2 -------");
    EXPECT_EQ(Rows()[3], "ROW3");
    EXPECT_EQ(Rows()[4], "ROW5");
    EXPECT_EQ(load.modelCodeText, "Manaul Select");
    EXPECT_EQ(state.Slot(1).fileName, "A.DDC");
    EXPECT_FALSE(model.twoDviLoaded);
    EXPECT_EQ(indicator, std::vector<bool>{false});
    EXPECT_EQ(recentRefreshes, 1);

    // ROW3 is no entry: the row goes, the rows below move up, row 15 is empty.
    range = {"S1", "S9", true};
    rangeCheckOn = true;
    ui.boxes.clear();
    OpenRecentEntry(ctx, 4);
    EXPECT_TRUE(ui.boxes.empty());  // no ',': nothing to load, nothing to say
    EXPECT_EQ(Rows()[3], "ROW5");
    EXPECT_EQ(Rows()[13], "ROW15");
    EXPECT_EQ(Rows()[14], "");
    EXPECT_FALSE(rangeCheckOn);
    EXPECT_EQ(range.start, "");
}

TEST_F(RecentListTest, JigWithoutThePortsRefusesTheEntry) {
    struct Case {
        InterfaceType jig;
        const char* entry;
        const char* box;  // nullptr: the jig has the ports
    };
    const Case cases[] = {
        {InterfaceType::ZUV2058, "#1: -------, #2: ------- ,#4: K.DDC",
         "Current DDC Interface Type: ZOV-2058(3-Port)\n\nCan NOT open 4~5port (K.DDC)"},
        {InterfaceType::ZUV2058, "#1: A,#4: B,#5: C",
         "Current DDC Interface Type: ZOV-2058(3-Port)\n\nCan NOT open 4~5port (C)"},
        {InterfaceType::ZAR2055, "#1: X,#2: Y,#3: Z",
         "Current DDC Interface Type: VED-2055(2-Port)\n\nCan NOT open 3 ~ 5port (Z)"},
        {InterfaceType::IR, "#1: -------, #2: ------- ,#3: K.DDC",
         "Current DDC Interface Type: VED-2055(2-Port)\n\nCan NOT open 3 ~ 5port (K.DDC)"},
        {InterfaceType::ZUV2058, "#1: X,#2: Y,#3: Z", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        ctx.interfaceType = c.jig;
        SetRow(1, c.entry);
        ui.boxes.clear();
        OpenRecentEntry(ctx, 1);
        if (c.box) {
            EXPECT_EQ(ui.BoxTexts(), std::vector<std::string>{c.box});
            EXPECT_EQ(Row(1), c.entry);  // a refusal keeps the row
        } else {
            EXPECT_EQ(ui.BoxTexts(),
                      std::vector<std::string>{"Can't Find File!!\n\n" + Path("X.DDC")});
        }
    }
    ctx.interfaceType = InterfaceType::ZAR2055;
    ctx.edid.language = MenuLanguage::Korean;
    SetRow(1, "#1: X,#2: Y,#3: Z");
    ui.boxes.clear();
    OpenRecentEntry(ctx, 1);
    EXPECT_EQ(ui.BoxTexts(),
              std::vector<std::string>{
                  "현재 DDC Interface 설정: ZAR-2055(2-Port)\n\n3~5포트 열기 실패 (Z)"});
}

TEST_F(RecentListTest, StoredTwoDviPairsAreChecked) {
    Write("P.DDC", {.product = kTwoDviProduct});
    Write("Q.DDC", {.kind = Kind::Digital, .product = kTwoDviProduct});
    Write("A.DDC");
    Write("D.DDC", {.kind = Kind::Digital});
    struct Case {
        const char* entry;
        bool loads;
        bool box;  // the 2 DVI-I error box
    };
    const Case cases[] = {
        {"#23:P.DDC,#23:Q.DDC", true, false},
        {"#23:A.DDC,#23:D.DDC", false, false},  // not a 2 DVI-I model
        {"#2: P.DDC,#3: Q.DDC", false, true},   // a 2 DVI-I model's files, untagged
        {"#23:P.DDC,#3: Q.DDC", true, true},    // half-tagged: only a 2 DVI-I model's file goes on
        {"#23:A.DDC,#3: D.DDC", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        SetRow(1, c.entry);
        ui.boxes.clear();
        OpenRecentEntry(ctx, 1);
        EXPECT_EQ(Row(1) == c.entry, c.loads);
        EXPECT_EQ(!ui.boxes.empty() && ui.boxes[0].text.starts_with("ERROR !!!"), c.box);
    }
    SetRow(1, "#23:P.DDC,#23:Q.DDC");
    OpenRecentEntry(ctx, 1);
    EXPECT_TRUE(model.twoDviLoaded);
    EXPECT_EQ(loadedPortSet, 0x01100u);
    EXPECT_TRUE(indicator.back());
}

TEST_F(RecentListTest, ModelCodeIsAskedAtAutomaticModelChange) {
    Write("A.DDC");
    SetRow(1, "#1: A.DDC,#2 -------");
    int asked = 0;
    ctx.selectModelCode = [&](const std::string& entry) {
        EXPECT_EQ(entry, "#1: A.DDC,#2 -------");
        ++asked;
        return false;
    };
    for (AutoModelChangeMode mode :
         {AutoModelChangeMode::ModelAndWeek, AutoModelChangeMode::ModelOnly}) {
        load.modelCodeText = "PO-MODEL";
        ctx.autoModelChange = mode;
        OpenRecentEntry(ctx, 1);
        EXPECT_EQ(load.modelCodeText,
                  mode == AutoModelChangeMode::ModelAndWeek ? "PO-MODEL" : "Manaul Select");
    }
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(state.Slot(1).imageSize, 0);  // cancelled: nothing loaded
    EXPECT_EQ(Row(1), "#1: A.DDC,#2 -------");

    ctx.autoModelChange = AutoModelChangeMode::None;
    OpenRecentEntry(ctx, 1);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(state.Slot(1).fileName, "A.DDC");
}

TEST_F(RecentListTest, SnWeekFixShowsTheFileWeekAfterAReplay) {
    Write("A.DDC");
    ctx.edid.snWeekFix = true;
    SetRow(2, "#1: A.DDC,#2 -------");
    OpenRecentEntry(ctx, 2);
    EXPECT_EQ(Row(1), "#1: A.DDC,#2 -------");
    EXPECT_EQ(state.weekFieldText, "16th of 2016");  // the sample's own week
    EXPECT_EQ(weekDialogs, 0);
}

TEST_F(RecentListTest, UnwritableProfileIsReportedOnceAndTheLoadStands) {
    Write("A.DDC");
    std::filesystem::create_directories(dir.Path() / "profile.ini" / "keep");
    ASSERT_TRUE(CommitLoad(ctx, "A.DDC", "", "", 0x10000, 0));
    EXPECT_TRUE(state.fileLoaded);
    int reports = 0;
    for (const std::string& line : ui.LogLines())
        if (line == "[ERROR] Can't write the recent file list: " + profile.Path()) ++reports;
    EXPECT_EQ(reports, 1);
}

// A hand-edited row that reads but cannot be written back (a bare CR in its value) keeps the
// list as it was: no row is lost or doubled by a move that could only be half written.
TEST_F(RecentListTest, ARowThatCannotBeWrittenBackLeavesTheListWhole) {
    Write("A.DDC");
    FillRows();
    SetRow(7, "#1: A.DDC,#2 -------");
    const std::string profileText = dir.Read("profile.ini");
    const std::string damaged = "File6=/srv/ddc/ROW6";
    std::string edited = profileText;
    edited.replace(edited.find(damaged), damaged.size(), "File6=#1: B\r.DDC,#2 ---");
    dir.Write("profile.ini", edited);
    const std::vector<std::string> before = Rows();
    ASSERT_EQ(before[5], "#1: B\r.DDC,#2 ---");

    OpenRecentEntry(ctx, 3);  // ROW3 is not there: removing it would move row 6 up
    EXPECT_EQ(Rows(), before);
    OpenRecentEntry(ctx, 7);  // loads, but moving it up would move row 6 down
    EXPECT_TRUE(state.fileLoaded);
    EXPECT_EQ(Rows(), before);
    EXPECT_TRUE(ui.LogContains("[ERROR] Can't write the recent file list: " + profile.Path()));
}

// Stored entries come from a profile that anyone may have edited: garbled ones load nothing
// or real files, and never read past their text.
TEST_F(RecentListTest, GarbledEntriesNeverLoadWhatIsNotThere) {
    Write("A.DDC");
    Write("D.DDC", {.kind = Kind::Digital});
    const char* pieces[] = {"#",   "1", "2",  "3", "4", "5",    "23",   ":",    " ",    ",",    "-",
                            "---", "/", "\\", "A", "D", ".DDC", ".ddc", "#1: ", "#2: ", "#23:", ""};
    std::mt19937 random(0x10AD);
    for (int i = 0; i < 400; ++i) {
        std::string entry;
        const int count = static_cast<int>(random() % 12);
        for (int k = 0; k < count; ++k) entry += pieces[random() % std::size(pieces)];
        SCOPED_TRACE(entry);
        state = EdidState{};
        if (LoadEntryFiles(ctx, entry, random() % 2 == 0)) {
            for (const EdidSlot& slot : state.slots)
                EXPECT_TRUE(slot.fileName.empty() || slot.fileName == "A.DDC" ||
                            slot.fileName == "D.DDC");
        }
    }
    for (const char* row : {"#", "#3", "#4:", "ab", ""}) {
        SetRow(1, row);
        OpenRecentEntry(ctx, 1);  // too short to name a file: nothing to load
    }
    OpenRecentEntry(ctx, 0);
    OpenRecentEntry(ctx, 16);
}

}  // namespace
}  // namespace orvane::test
