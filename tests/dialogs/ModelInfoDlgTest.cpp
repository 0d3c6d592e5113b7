/*
 * Tests the grid editor for the model information table, from single key presses up to the station
 * command that opens it. Edits stay in the dialog's grid until Save and Exit, which rebuilds the
 * table's records, refreshes the version text and writes the file; Cancel drops them. Grid row 0
 * is the header and data rows count from 1, so grid row n shows records[n - 1]. Most tests call
 * the dialog directly, while the last two pass scripted actions through the surface, as an
 * operator's input would come.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "models/ModelInfoDlg.h"
#include "models/ModelInfoTable.h"
#include "station/Commands.h"
#include "station/MainScreen.h"
#include "station/Station.h"
#include "tests/support/ScriptedSurface.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestHardware.h"

namespace orvane {
namespace {

using test::ScriptedSurface;

// The record's number is not set here, because it depends on the table the record ends up in.
ModelInfoRecord Record(int mfr, int prod, int saveIn, int addr, std::string remark) {
    ModelInfoRecord r;
    r.manufacturerId = mfr;
    r.productCode = prod;
    r.saveIn = saveIn;
    r.mcuSaveAddress = addr;
    r.remark = std::move(remark);
    return r;
}

class ModelInfoDlgTest : public ::testing::Test {
  protected:
    // Three models, as the station loads them at start-up.
    void LoadThree() {
        table.records = {Record(0x36D8, 0x5050, 1, 0x80, "L_DELAY 17INCH"),
                         Record(0x4C2D, 0x0123, 0, 0x00, ""),
                         Record(0x10AC, 0xA0D8, 2, 0xA0, "SN_OSD")};
        // Each record carries the count of records in the table, not its own position: 3 for all
        // three here, and 4 once a fourth row is saved.
        for (auto& r : table.records) r.number = 3;
        table.loaded = true;
    }
    // The dialog works on the fixture's own table, which is why tests can look at `table` after a
    // save. The file path lies in the temporary directory, where no file exists until something is
    // saved.
    CModelInfoDlg Dialog() {
        return CModelInfoDlg(table, dir / kModelInfoFileName, ui, MenuLanguage::English);
    }
    std::vector<std::string> Row(const CModelInfoDlg& dlg, int row) {
        std::vector<std::string> cells;
        for (int c = 0; c < CModelInfoDlg::kColumns; ++c) cells.push_back(dlg.Cell(row, c));
        return cells;
    }
    // Sends the keys one by one, as the column rules judge each key against what the cell holds at
    // that moment. A '\b' in the string is the backspace key.
    static void Type(CModelInfoDlg& dlg, const std::string& keys) {
        for (char k : keys) dlg.KeyPress(k);
    }

    test::TempDir dir;
    ScriptedSurface ui;
    ModelInfoTable table;
};

TEST_F(ModelInfoDlgTest, OpensWithHeaderAndFormattedRows) {
    LoadThree();
    CModelInfoDlg dlg = Dialog();
    // The header counts as a row here: 1 + 3 records = 4. DataRows leaves it out.
    EXPECT_EQ(dlg.RowCount(), 4);
    EXPECT_EQ(Row(dlg, 0),
              (std::vector<std::string>{"No.", "Mfr", "Prod", "Save", "Addr", "Remark"}));
    EXPECT_EQ(Row(dlg, 1), (std::vector<std::string>{"0001", "0x36D8", "0x5050", "1", "0x80",
                                                     "L_DELAY 17INCH"}));
    EXPECT_EQ(Row(dlg, 2), (std::vector<std::string>{"0002", "0x4C2D", "0x0123", "0", "0x00", ""}));
    EXPECT_EQ(dlg.CurrentRow(), 1);
}

TEST_F(ModelInfoDlgTest, WithoutTableKeepsOneEmptyRow) {
    // The table is still in its default state, not loaded and without records, yet the grid offers
    // one numbered row to type into.
    CModelInfoDlg dlg = Dialog();
    EXPECT_EQ(Row(dlg, 1), (std::vector<std::string>{"0001", "", "", "", "", ""}));
    EXPECT_EQ(dlg.DataRows(), 1);
}

TEST_F(ModelInfoDlgTest, ClickShowsTheColumnHint) {
    LoadThree();
    CModelInfoDlg dlg = Dialog();
    dlg.ClickCell(2, 3);
    EXPECT_EQ(dlg.CurrentRow(), 2);
    EXPECT_EQ(dlg.Message(), CModelInfoDlg::Columns()[3].hint);
    EXPECT_EQ(dlg.Cell(2, 3), "0");  // a click alone changes nothing
    dlg.ClickCell(3, 0);             // the number column has no hint
    EXPECT_EQ(dlg.Message(), CModelInfoDlg::Columns()[3].hint);
    EXPECT_EQ(dlg.CurrentRow(), 3);
}

// Each case: the cell clicked, the keys typed, the cell afterwards.
struct TypingCase {
    const char* name;
    int col;
    const char* keys;
    const char* shown;
};

// Takes the table and dialog helpers from the fixture and one typing case as its parameter, so
// each case starts from a fresh grid.
class TypingRules : public ModelInfoDlgTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(TypingRules, FirstKeyReplacesThenColumnRuleHolds) {
    LoadThree();
    CModelInfoDlg dlg = Dialog();
    // Row 1 starts as 0x36D8, 0x5050, 1, 0x80 and a remark. A case whose keys are all refused must
    // show that old value again.
    dlg.ClickCell(1, GetParam().col);
    Type(dlg, GetParam().keys);
    EXPECT_EQ(dlg.Cell(1, GetParam().col), GetParam().shown);
}

// The first accepted key replaces the old value and later ones add to it. With "abc\b\bd" the cell
// goes A, AB, ABC, AB, A, AD. With "36d8f" four digits fill the cell and the fifth is dropped. In
// "xz\b" neither letter is a hex digit, so editing has not begun and the backspace leaves 0x36D8
// whole. In the remark, letters become capitals and '|' is accepted, while '}' and '~', the next
// two characters in ASCII, are refused.
INSTANTIATE_TEST_SUITE_P(
    Columns, TypingRules,
    ::testing::Values(TypingCase{"MfrUpperCase", 1, "ab", "AB"},
                      TypingCase{"MfrFifthDigitRefused", 1, "36d8f", "36D8"},
                      TypingCase{"MfrGRefused", 1, "1g2", "12"},
                      TypingCase{"ProdHex", 2, "0a0F", "0A0F"},
                      TypingCase{"SaveThreeRefused", 3, "3",
                                 "1"},  // refused first key: the cell is kept
                      TypingCase{"SaveSecondDigitRefused", 3, "21", "2"},
                      TypingCase{"AddrTwoDigits", 4, "a0f", "A0"},
                      TypingCase{"RemarkUpperCaseAndRange", 5, "2dvi_i }~|", "2DVI_I |"},
                      TypingCase{"BackspaceRemovesLast", 1, "abc\b\bd", "AD"},
                      TypingCase{"NumberColumnTakesNothing", 0, "12\b", "0001"},
                      TypingCase{"StrayFirstKeyKeepsValue", 1, "xz\b", "0x36D8"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModelInfoDlgTest, RemarkStopsAt127Characters) {
    CModelInfoDlg dlg = Dialog();
    dlg.ClickCell(1, 5);
    // 130 keys are sent and the last three are dropped, without disturbing the 127 already in the
    // cell.
    Type(dlg, std::string(130, 'r'));
    EXPECT_EQ(dlg.Cell(1, 5), std::string(127, 'R'));
}

TEST_F(ModelInfoDlgTest, DoubleClickEmptiesTheCellAndKeysAddToIt) {
    LoadThree();
    CModelInfoDlg dlg = Dialog();
    dlg.DoubleClickCell(2, 1);
    EXPECT_EQ(dlg.Cell(2, 1), "");
    EXPECT_EQ(dlg.Message(), CModelInfoDlg::Columns()[1].hint);
    EXPECT_TRUE(dlg.Editing());
    // The double click has already emptied the cell and begun editing, so this first key adds to
    // the cell instead of replacing its value. The click on the same cell below keeps that state,
    // and "4C" grows to "4C2D".
    Type(dlg, "4c");
    dlg.ClickCell(2, 1);  // clicking the same cell does not leave it
    Type(dlg, "2d");
    EXPECT_EQ(dlg.Cell(2, 1), "4C2D");
    // Leaving the cell ends its editing: coming back, the first key replaces it again.
    dlg.ClickCell(2, 2);
    dlg.ClickCell(2, 1);
    Type(dlg, "9");
    EXPECT_EQ(dlg.Cell(2, 1), "9");
    // The number column is never emptied.
    dlg.DoubleClickCell(3, 0);
    EXPECT_EQ(dlg.Cell(3, 0), "0003");
}

TEST_F(ModelInfoDlgTest, InsertRowOnTheLastRowAddsAnEmptyNumberedRow) {
    LoadThree();
    CModelInfoDlg dlg = Dialog();
    // The new row goes in below the current one. Here nothing stood in that place, so even the
    // manufacturer cell starts empty, unlike an insert in the middle.
    dlg.ClickCell(3, 1);
    dlg.InsertRow();
    ASSERT_EQ(dlg.DataRows(), 4);
    EXPECT_EQ(Row(dlg, 4), (std::vector<std::string>{"0004", "", "", "", "", ""}));
    EXPECT_EQ(Row(dlg, 3),
              (std::vector<std::string>{"0003", "0x10AC", "0xA0D8", "2", "0xA0", "SN_OSD"}));
}

TEST_F(ModelInfoDlgTest, InsertRowInTheMiddleShiftsRowsDown) {
    LoadThree();
    CModelInfoDlg dlg = Dialog();
    dlg.ClickCell(1, 2);
    // With row 1 current, the new row becomes row 2; the old rows 2 and 3 move to 3 and 4 and take
    // new numbers.
    dlg.InsertRow();
    ASSERT_EQ(dlg.DataRows(), 4);
    EXPECT_EQ(Row(dlg, 1)[1], "0x36D8");
    // The new row keeps the manufacturer ID that was in its place.
    EXPECT_EQ(Row(dlg, 2), (std::vector<std::string>{"0002", "0x4C2D", "", "", "", ""}));
    EXPECT_EQ(Row(dlg, 3), (std::vector<std::string>{"0003", "0x4C2D", "0x0123", "0", "0x00", ""}));
    EXPECT_EQ(Row(dlg, 4),
              (std::vector<std::string>{"0004", "0x10AC", "0xA0D8", "2", "0xA0", "SN_OSD"}));
}

TEST_F(ModelInfoDlgTest, DeleteRow) {
    LoadThree();
    CModelInfoDlg dlg = Dialog();
    dlg.ClickCell(2, 1);
    dlg.DeleteRow();
    ASSERT_EQ(dlg.DataRows(), 2);
    // The old row 3 has moved up and is renumbered from 0003 to 0002; its other cells are
    // unchanged.
    EXPECT_EQ(Row(dlg, 2),
              (std::vector<std::string>{"0002", "0x10AC", "0xA0D8", "2", "0xA0", "SN_OSD"}));
    // Deleting the last row leaves the current row on the new last one.
    dlg.ClickCell(2, 1);
    dlg.DeleteRow();
    EXPECT_EQ(dlg.DataRows(), 1);
    EXPECT_EQ(dlg.CurrentRow(), 1);
    // With one data row nothing happens.
    dlg.DeleteRow();
    EXPECT_EQ(Row(dlg, 1), (std::vector<std::string>{"0001", "0x36D8", "0x5050", "1", "0x80",
                                                     "L_DELAY 17INCH"}));
}

TEST_F(ModelInfoDlgTest, MouseWheelMovesTheRememberedRowWithinBounds) {
    LoadThree();
    CModelInfoDlg dlg = Dialog();
    // True moves down one row: 1 to 2, then 2 to 3. The top row is one less than the current row
    // after each of these moves, so it ends at 2.
    dlg.MouseWheel(true);
    dlg.MouseWheel(true);
    EXPECT_EQ(dlg.CurrentRow(), 3);
    EXPECT_EQ(dlg.TopRow(), 2);
    dlg.MouseWheel(true);  // already on the last row
    EXPECT_EQ(dlg.CurrentRow(), 3);
    dlg.MouseWheel(false);
    // The first step up goes from row 3 to row 2. The wheel does not go on to row 1, although a
    // click can select it.
    dlg.MouseWheel(false);  // stops at row 2
    EXPECT_EQ(dlg.CurrentRow(), 2);
    EXPECT_EQ(dlg.TopRow(), 1);
    // After a delete the wheel never reaches past the rows left.
    dlg.DeleteRow();
    dlg.MouseWheel(true);
    EXPECT_EQ(dlg.CurrentRow(), 2);
}

// Both parsers read up to the first character that does not fit and give 0 when there is nothing
// to read. "12G4" therefore gives 0x12 and 12, and "0x36D8" read as decimal stops at the x and
// gives 0. The hex parser accepts a cell with or without the 0x prefix, since loaded cells have it
// and typed ones do not. "-1" gives -1 in both, and "0xFFFFFFFF", too large for a 32-bit int,
// gives -1 as hex.
TEST(ModelInfoCells, ParseRules) {
    struct Case {
        const char* text;
        int hex;
        int dec;
    };
    for (const Case& c : {Case{"0x36D8", 0x36D8, 0}, Case{"36d8", 0x36D8, 36}, Case{"", 0, 0},
                          Case{"0X80", 0x80, 0}, Case{"12G4", 0x12, 12}, Case{"-1", -1, -1},
                          Case{"0x-5", -1, 0}, Case{"0xFFFFFFFF", -1, 0}, Case{"2", 2, 2}}) {
        EXPECT_EQ(CModelInfoDlg::ParseHexCell(c.text), c.hex) << c.text;
        EXPECT_EQ(CModelInfoDlg::ParseDecimalCell(c.text), c.dec) << c.text;
    }
}

TEST_F(ModelInfoDlgTest, SaveAndExitRebuildsTheTableAndTheFile) {
    LoadThree();
    CModelInfoDlg dlg = Dialog();
    dlg.ClickCell(3, 1);
    dlg.InsertRow();
    dlg.ClickCell(4, 1);
    // Typed without a prefix, this is still read as hex and gives 0x5A below.
    Type(dlg, "5a");
    dlg.ClickCell(4, 3);
    Type(dlg, "2");
    dlg.ClickCell(4, 5);
    Type(dlg, std::string(120, 'x'));
    ASSERT_TRUE(dlg.SaveAndExit());
    EXPECT_TRUE(ui.boxes.empty());

    ASSERT_EQ(table.records.size(), 4u);
    EXPECT_TRUE(table.loaded);
    // The record's content is unchanged, but its number went from 3 to 4 because the table now has
    // four records.
    EXPECT_EQ(table.records[0], [] {
        auto r = Record(0x36D8, 0x5050, 1, 0x80, "L_DELAY 17INCH");
        r.number = 4;
        return r;
    }());
    const ModelInfoRecord& added = table.records[3];
    EXPECT_EQ(added.manufacturerId, 0x5A);
    EXPECT_EQ(added.productCode, 0);  // empty cells give 0
    EXPECT_EQ(added.saveIn, 2);
    // All 120 characters fit in the grid cell, which takes 127; the saved record keeps only the
    // first kModelRemarkMax of them.
    EXPECT_EQ(added.remark, std::string(kModelRemarkMax, 'X'));
    // The last letter follows the number of records: c for three, d for four.
    EXPECT_EQ(table.versionText, "4.65.0d");

    // Reading the file into a separate table shows that what was written matches the records in
    // memory, remark and number included.
    ModelInfoTable reread;
    ASSERT_TRUE(LoadModelInfo(reread, dir / kModelInfoFileName).ok());
    EXPECT_EQ(reread.records, table.records);
}

TEST_F(ModelInfoDlgTest, SaveThatCannotWriteTellsTheOperator) {
    LoadThree();
    // Nothing creates missing-dir, so the file cannot be written there and SaveAndExit has to
    // return false.
    CModelInfoDlg dlg(table, dir / "missing-dir/Model_Inform.mif", ui, MenuLanguage::English);
    dlg.ClickCell(1, 3);
    Type(dlg, "0");
    EXPECT_FALSE(dlg.SaveAndExit());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "ERROR!!!: Can't save 'MODEL_INFORM.MIF' file");
    // The table in memory follows the grid all the same.
    EXPECT_EQ(table.records[0].saveIn, 0);
}

TEST_F(ModelInfoDlgTest, EditorThroughTheSurface) {
    LoadThree();
    const std::string path = dir / kModelInfoFileName;
    constexpr int kGrid = CModelInfoDlg::kGridId;
    // Cancel touches neither the table nor the file.
    ui.dialogs[CModelInfoDlg::kTemplate] = [&](DialogLogic& d) {
        EXPECT_EQ(d.Title(), "Model Information");
        EXPECT_TRUE(d.Act(action::DoubleClickCell(kGrid, 2, 5)).taken);
        EXPECT_TRUE(d.Act(action::Type("usr")).taken);
        const ActionOutcome escape = d.Act(action::Key("Escape"));
        EXPECT_TRUE(escape.closed);
        return escape.result;
    };
    // False means cancelled. The remark typed into row 2 was only in the grid, so the record's
    // remark is still empty.
    EXPECT_FALSE(RunModelInfoEditor(ui, table, path, MenuLanguage::English));
    EXPECT_EQ(table.records[1].remark, "");
    EXPECT_FALSE(std::filesystem::exists(path));

    ui.dialogs[CModelInfoDlg::kTemplate] = [&](DialogLogic& d) {
        EXPECT_TRUE(d.Act(action::DoubleClickCell(kGrid, 2, 5)).taken);
        // This text goes into row 2, which the next action deletes, so it must not turn up in the
        // row that takes its place.
        EXPECT_TRUE(d.Act(action::Type("user_del")).taken);
        EXPECT_TRUE(d.Act(action::Click(CModelInfoDlg::kDeleteRowId)).taken);  // deletes row 2
        EXPECT_FALSE(d.Act(action::Scroll(kGrid, 0)).taken);
        EXPECT_FALSE(d.Act(action::Key("F1")).taken);
        const auto fields = d.Fields();
        EXPECT_EQ(fields[0], (DialogField{"No.", "Mfr | Prod | Save | Addr | Remark"}));
        // Field 0 is the header, so field 2 is grid row 2, which now holds the former row 3.
        EXPECT_EQ(fields[2].text, "0x10AC | 0xA0D8 | 2 | 0xA0 | SN_OSD");
        const ActionOutcome save = d.Act(action::Click(kIdOk));
        EXPECT_TRUE(save.closed);
        return save.result;
    };
    EXPECT_TRUE(RunModelInfoEditor(ui, table, path, MenuLanguage::English));
    // Three records less the deleted row.
    EXPECT_EQ(table.records.size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(path));
}

// Ctrl+Alt+Shift+Z on the station: Save and Exit writes the working directory's file and the
// DDC Version field follows the new table; Cancel leaves the field alone.
TEST_F(ModelInfoDlgTest, EditorCommandRefreshesTheDdcVersionField) {
    VirtualClock clock;
    StationOptions options;
    options.workingDir = dir.Path().string();
    options.profilePath = dir / "profile.ini";
    const auto hardware = test::TestHardware();
    Station station(options, clock, *hardware);
    station.Attach(ui);
    LoadThree();
    // LoadThree fills the fixture's table, and the station works on its own copy. LoadThree sets
    // no version text, so it is derived here; three records give the letter c.
    station.modelInfo = table;
    station.modelInfo.RefreshVersion();
    ASSERT_EQ(station.modelInfo.versionText, "4.65.0c");

    // The answer is queued before the command runs, because the dialog opens and closes within
    // ExecuteCommand.
    ui.Answer(CModelInfoDlg::kTemplate, {action::Click(kIdCancel)});
    EXPECT_EQ(ExecuteCommand(station, CommandId::ModelInfoEditor), CommandResult::Done);
    // A null result means the field has not been painted at all, so cancelling caused no redraw.
    EXPECT_EQ(ui.LastPaint(field::kDdcVersion), nullptr);

    // Inserting below row 3 makes a fourth record, which moves the version letter from c to d. The
    // new row stays empty, and it is saved and counted all the same.
    ui.Answer(CModelInfoDlg::kTemplate,
              {action::ClickCell(CModelInfoDlg::kGridId, 3, 1),
               action::Click(CModelInfoDlg::kInsertRowId), action::Click(kIdOk)});
    EXPECT_EQ(ExecuteCommand(station, CommandId::ModelInfoEditor), CommandResult::Done);
    ASSERT_NE(ui.LastPaint(field::kDdcVersion), nullptr);
    EXPECT_EQ(ui.LastPaint(field::kDdcVersion)->text, "4.65.0d");
    ModelInfoTable reread;
    ASSERT_TRUE(LoadModelInfo(reread, station.ModelInfoPath()).ok());
    EXPECT_EQ(reread.records.size(), 4u);
    // The surface collects the scripted actions that a dialog did not take; an empty list shows
    // that each click above reached a control.
    EXPECT_TRUE(ui.refusedActions.empty());
}

}  // namespace
}  // namespace orvane
