// "Select Model Code ...": the files and ports it reads from a load entry, the codes it offers,
// its painted fields, and choosing by click, key, selection, wheel and double-click.
#include <gtest/gtest.h>

#include "models/SelectModelCodeDlg.h"
#include "tests/support/TempDir.h"

namespace orvane {
namespace {

using Dlg = CSelectModelCodeDlg;
using Texts = std::array<std::string, 3>;

struct Rig {
    test::TempDir dir;
    std::string modelCode = "before";
    std::vector<std::string> log;
    std::unique_ptr<Dlg> dlg;

    explicit Rig(const std::string& table = "") {
        if (!table.empty()) dir.Write("ddc_modelcode.txt", table);
    }
    Dlg& Open(const std::string& entry) {
        dlg = std::make_unique<Dlg>(entry, dir.Path().string(), modelCode,
                                    [this](const std::string& line) { log.push_back(line); });
        dlg->OnInitDialog();
        return *dlg;
    }
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (int r = 1; r < dlg->RowsInUse(); ++r) rows.push_back(dlg->CodeAt(r));
        return rows;
    }
};

TEST(SelectModelCode, EntryFilesAndTheirPorts) {
    const struct {
        const char* entry;
        Texts paths, captions;
    } cases[] = {
        {"#1: A.DDC,#2: B.DDC", {"A.DDC", "B.DDC", ""}, {"Port #1", "Port #2", ""}},
        // The single-file entries: the "---" items have no port.
        {"#1: A.DDC,#2 -------", {"A.DDC", "", ""}, {"Port #1", "", ""}},
        {"#1: -------------------- ,#2: B.DDC", {"", "B.DDC", ""}, {"", "Port #2", ""}},
        {"#1: -------, #2: ------- ,#4: K.DDC", {"", "", "K.DDC"}, {"", "", "Port #4"}},
        // Three-file entries carry no extensions.
        {"#1: X,#2: Y,#3: Z", {"X.DDC", "Y.DDC", "Z.DDC"}, {"Port #1", "Port #2", "Port #3"}},
        // A first file on port 5 is the entry's only one.
        {"#5: Q.DDC,#2: R.DDC", {"Q.DDC", "", ""}, {"Port #5", "", ""}},
        // A 2 DVI-I pair: each item holds "#2" first.
        {"#23:FA.DDC,#23:FB.DDC", {"FA.DDC", "FB.DDC", ""}, {"Port #2", "Port #2", ""}},
        // A directory goes in front of every file.
        {"lines/#1: A.DDC,#3: B.DDC",
         {"lines/A.DDC", "lines/B.DDC", ""},
         {"Port #1", "Port #3", ""}},
        {"C:\\DDC\\#1: A.DDC,#2 -------", {"C:\\DDC\\A.DDC", "", ""}, {"Port #1", "", ""}},
    };
    for (const auto& c : cases) {
        Rig rig("X A.DDC \n");
        const Dlg& dlg = rig.Open(c.entry);
        EXPECT_EQ(dlg.FilePaths(), c.paths) << c.entry;
        EXPECT_EQ(dlg.PortCaptions(), c.captions) << c.entry;
    }
}

TEST(SelectModelCode, CodesOfTheFirstFileEachOnceThenNotRegistered) {
    Rig rig(
        "; model codes\n"
        "M1                  A.DDC,B.DDC \n"
        "M2                  B.DDC,A.DDC \n"
        "m1                  a.ddc \n"  // the line is read in upper case
        "; M9                A.DDC \n"
        "M3                  C.DDC \n");
    Dlg& dlg = rig.Open("#1: A.DDC,#2: B.DDC");
    EXPECT_EQ(rig.Rows(), (std::vector<std::string>{"M1", "M2", "Not Registered"}));
    EXPECT_EQ(dlg.ChosenModelCode(), "M1");
    EXPECT_EQ(dlg.GridRowCount(), 129);
    EXPECT_TRUE(rig.log.empty());

    // The painted fields, in paint order: captions only where a port is, empty paths grey.
    const std::vector<Dlg::Paint> paints = dlg.Paints();
    ASSERT_EQ(paints.size(), 7u);
    EXPECT_EQ(paints[0].id, 1158);
    EXPECT_EQ(paints[0].text, "Model Code");
    EXPECT_EQ(paints[0].height, 22);
    EXPECT_EQ(paints[1].id, 1160);
    EXPECT_EQ(paints[1].text, "M1");
    EXPECT_EQ(paints[1].height, 40);
    EXPECT_EQ(paints[1].textColour, (Rgb{255, 0, 0}));
    EXPECT_EQ(paints[1].background, (Rgb{200, 230, 255}));
    EXPECT_EQ(paints[2].id, 1152);
    EXPECT_EQ(paints[3].id, 1153);
    EXPECT_EQ(paints[3].background, (Rgb{225, 225, 225}));
    EXPECT_EQ(paints[4].id, 1155);
    EXPECT_EQ(paints[4].textColour, (Rgb{0, 0, 255}));
    EXPECT_EQ(paints[4].background, (Rgb{200, 230, 255}));
    EXPECT_EQ(paints[6].id, 1157);
    EXPECT_EQ(paints[6].text, "");
    EXPECT_EQ(paints[6].background, (Rgb{192, 192, 192}));

    // The grid grows for a factory whose table names the file more often than it had rows.
    std::string many;
    for (int i = 0; i < 200; ++i) many += "C" + std::to_string(i) + " A.DDC \n";
    Rig big(many);
    big.Open("#1: A.DDC,#2 -------");
    EXPECT_EQ(big.dlg->RowsInUse(), 202);
    EXPECT_EQ(big.dlg->GridRowCount(), 202);
    EXPECT_EQ(big.dlg->CodeAt(201), "Not Registered");
}

TEST(SelectModelCode, WithoutTheTableOrACodeOkIsNotRegistered) {
    Rig missing;
    Dlg& dlg = missing.Open("#1: A.DDC,#2 -------");
    EXPECT_EQ(missing.log, std::vector<std::string>{"[Error]: Not Found ddc_modelcode.txt File"});
    EXPECT_EQ(dlg.RowsInUse(), 1);
    EXPECT_EQ(dlg.ChosenModelCode(), "");
    dlg.Act(action::ClickCell(Dlg::kGridId, 1, 1));  // no row to choose
    EXPECT_EQ(dlg.Act(action::Click(kIdOk)).result, DialogResult::Ok);
    EXPECT_EQ(missing.modelCode, "Not Registered");

    Rig unknown("M1 B.DDC \n");
    unknown.Open("#1: A.DDC,#2 -------");
    EXPECT_EQ(unknown.Rows(), std::vector<std::string>{"Not Registered"});
    EXPECT_EQ(unknown.dlg->ChosenModelCode(), "Not Registered");
}

TEST(SelectModelCode, ChoosingByClickKeySelectionAndDoubleClick) {
    Rig rig("M1 A.DDC \nM2 A.DDC \nM3 A.DDC \n");
    Dlg& dlg = rig.Open("#1: A.DDC,#2 -------");
    const auto act = [&](const DialogAction& a) { return dlg.Act(a); };
    act(action::ClickCell(Dlg::kGridId, 2, 1));
    EXPECT_EQ(dlg.ChosenModelCode(), "M2");
    act(action::ClickCell(Dlg::kGridId, 0, 1));  // the heading row: the current row stays
    EXPECT_EQ(dlg.ChosenModelCode(), "M2");
    act(action::Key("Down"));
    EXPECT_EQ(dlg.ChosenModelCode(), "M3");
    act(action::Select(Dlg::kGridId, 4));
    EXPECT_EQ(dlg.ChosenModelCode(), "Not Registered");
    EXPECT_EQ(dlg.ModelCodePaint().text, "Not Registered");
    EXPECT_FALSE(act(action::Select(Dlg::kGridId, 5)).taken);  // past the rows in use
    EXPECT_EQ(rig.modelCode, "before");                        // nothing is taken before OK

    const ActionOutcome closed = act(action::DoubleClickCell(Dlg::kGridId, 1, 1));
    EXPECT_TRUE(closed.closed);
    EXPECT_EQ(closed.result, DialogResult::Ok);
    EXPECT_EQ(rig.modelCode, "M1");

    // Cancel leaves the model code as it was.
    Rig again("M1 A.DDC \n");
    Dlg& other = again.Open("#1: A.DDC,#2 -------");
    EXPECT_EQ(other.Act(action::Key("Escape")).result, DialogResult::Cancel);
    EXPECT_EQ(again.modelCode, "before");
    EXPECT_FALSE(other.Act(action::Click(kIdOk)).taken);  // closed
}

TEST(SelectModelCode, WheelMovesOneRowAndKeepsFourRowsAboveIt) {
    std::string table;
    for (int i = 1; i <= 12; ++i) table += "M" + std::to_string(i) + " A.DDC \n";
    Rig rig(table);
    Dlg& dlg = rig.Open("#1: A.DDC,#2 -------");
    const auto wheel = [&](int turns, int steps) {
        for (int i = 0; i < turns; ++i) dlg.Act(action::Scroll(Dlg::kGridId, steps));
    };
    wheel(1, +1);  // away from the user at row 1: stays
    EXPECT_EQ(dlg.CurrentRow(), 1);
    wheel(5, -1);  // towards the user: one row a message, the grid scrolls past row 5
    EXPECT_EQ(dlg.CurrentRow(), 6);
    EXPECT_EQ(dlg.TopRow(), 2);
    EXPECT_EQ(dlg.ChosenModelCode(), "M6");
    wheel(2, +1);
    EXPECT_EQ(dlg.CurrentRow(), 4);
    EXPECT_EQ(dlg.TopRow(), 1);
    wheel(20, -1);  // to "Not Registered" and no further
    EXPECT_EQ(dlg.CurrentRow(), 13);
    EXPECT_EQ(dlg.ChosenModelCode(), "Not Registered");
    EXPECT_EQ(dlg.TopRow(), 9);
}

}  // namespace
}  // namespace orvane
