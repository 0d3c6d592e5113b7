// Loading a model at the station: File-Open through the load dialog, "Select Model Code ..."
// and the week dialog onto the main screen, the recent list across a restart, a .ddc named on
// the command line, and files a factory copied over from a case-insensitive file system. The
// station runs on the simulated bench with the demo's real EDIDs, model table and model codes.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "edid/LoadEdidFileDlg.h"
#include "edid/WeekInputDlg.h"
#include "models/SelectModelCodeDlg.h"
#include "station/Commands.h"
#include "station/RepaintTable.h"
#include "station/Startup.h"
#include "station/Station.h"
#include "tests/support/ScriptedSurface.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestHardware.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

const fs::path kDemo = fs::path(ORVANE_SOURCE_DIR) / "demo-files";

constexpr int kLoadDlg = CLoadEdidFileDlg::kTemplateId;
constexpr int kSelectCode = CSelectModelCodeDlg::kTemplateId;
constexpr int kWeekDlg = WeekInputDlg::kTemplateId;

std::string Settings(int stationType, int jig) {
    return "[DDC System Initialize]\r\nDDC Station Type (0:Write, 1:Read, 2:QC, 3:Service)=" +
           std::to_string(stationType) +
           "\r\nDDC Interface Type (0:ZAR-2055(2-Port), 1:ZUV-2058(3-Port)=" + std::to_string(jig) +
           "\r\n";
}

// A station in a working directory holding the demo's files; it can be stopped and started
// again on the same directory and profile, as an operator restarts it.
struct LoadRig {
    test::TempDir dir;
    VirtualClock clock;
    test::ScriptedSurface ui;
    std::unique_ptr<hardware::ChosenHardware> hardware = test::TestHardware(true);
    std::unique_ptr<Station> station;

    LoadRig() {
        for (const auto& e : fs::directory_iterator(kDemo))
            if (e.is_regular_file())  // a stray log/ of a console run stays behind
                fs::copy_file(e.path(), dir.Path() / e.path().filename());
        dir.Write("Orvane.ini", Settings(0, 2));
        // The operator's answers: the first model code, the week of 2024-06-11.
        ui.Answer(kSelectCode, {action::Click(kIdOk)});
        ui.Answer(kWeekDlg,
                  {action::Select(WeekInputDlg::kCalendarId, "2024-06-11"), action::Click(kIdOk)});
    }
    ~LoadRig() { Stop(); }
    bool Start(const std::vector<std::string>& files = {}) {
        StationOptions options;
        options.workingDir = dir.Path().string();
        options.profilePath = dir / "profile.ini";
        options.directPortAccess = true;
        station = std::make_unique<Station>(options, clock, *hardware);
        station->Attach(ui);
        return StartStation(*station, files);
    }
    void Stop() {
        if (station) StopStation(*station);
        station.reset();
    }
    Station& S() { return *station; }
    std::string Painted(int field) const {
        const auto* p = ui.LastPaint(field);
        return p ? p->text : "<not painted>";
    }
    std::string Recent(int row) const {
        return AppProfile(dir / "profile.ini")
            .GetString("DDC System Initialize", "File" + std::to_string(row), "");
    }
    void Choose(const std::string& name) { ui.fileChoices.push_back({dir / name}); }
};

TEST(StationLoad, FileOpenAtTheFivePortJigLoadsTwoFilesAndTheRecentRowReplaysAfterARestart) {
    LoadRig rig;
    ASSERT_TRUE(rig.Start());
    Station& s = rig.S();
    // A range left from an earlier P/O is forgotten by a manual load.
    s.serial.range = {"CN0JVA000134", "CN0JVA010034", false};
    s.typed.snRangeCheck = true;

    // "&Two EDID" with a DVI and an HDMI file: the kinds choose ports 2 and 4.
    rig.ui.Answer(kLoadDlg, {action::Click(CLoadEdidFileDlg::kTwoEdid), action::Click(kIdOk)});
    rig.Choose("S2421HD.DDC");
    rig.Choose("S2421HH.DDC");
    ASSERT_EQ(ExecuteCommand(s, CommandId::FileOpen), CommandResult::Done);

    EXPECT_EQ(rig.ui.dialogsShown, (std::vector<int>{kLoadDlg, kSelectCode, kWeekDlg}));
    EXPECT_EQ(s.loadedPortSet, 0x01010u);
    EXPECT_TRUE(s.edid.fileLoaded);
    EXPECT_TRUE(s.edid.fileValid);
    EXPECT_EQ(s.serial.range.start, "");
    EXPECT_FALSE(s.typed.snRangeCheck);
    const struct {
        int field;
        const char* text;
    } shown[] = {
        {field::kPortNo, "#2,4"},       {field::kWritedIn, "EEPROM"},
        {field::kBuyer, "DELL     "},   {field::kMfr, "DEL"},
        {field::kProdCode, "F441"},     {field::kWeek, "24th of 2024"},
        {field::kModelCode, "S2421HS"}, {field::kFile1, "S2421HD.DDC"},
        {field::kFile2, "S2421HH.DDC"}, {field::kOsdSerial, "No"},
    };
    for (const auto& f : shown) EXPECT_EQ(rig.Painted(f.field), f.text) << f.field;
    EXPECT_EQ(rig.Recent(1), "#2: S2421HD.DDC,#4: S2421HH.DDC");
    EXPECT_EQ(s.screen.GridCell(1, 1), "#2: S2421HD.DDC,#4: S2421HH.DDC");

    // After a restart the row is still there, and a double-click loads it again.
    rig.Stop();
    rig.ui = {};
    rig.ui.Answer(kWeekDlg, {action::Click(kIdOk)});
    ASSERT_TRUE(rig.Start());
    EXPECT_EQ(rig.S().screen.GridCell(1, 1), "#2: S2421HD.DDC,#4: S2421HH.DDC");
    EXPECT_FALSE(rig.S().edid.fileLoaded);
    ASSERT_EQ(OpenRecentRow(rig.S(), 1), CommandResult::Done);
    EXPECT_TRUE(rig.S().edid.fileLoaded);
    EXPECT_EQ(rig.S().loadedPortSet, 0x01010u);
    EXPECT_EQ(rig.Painted(field::kPortNo), "#2,4");
    EXPECT_EQ(rig.Painted(field::kModelCode), "Manaul Select");
    EXPECT_EQ(rig.Painted(field::kFile2), "S2421HH.DDC");
    EXPECT_EQ(rig.Recent(1), "#2: S2421HD.DDC,#4: S2421HH.DDC");
}

TEST(StationLoad, TwoDviPairLightsTheFramesIndicator) {
    LoadRig rig;
    rig.dir.Write("Orvane.ini", Settings(0, 1));
    ASSERT_TRUE(rig.Start());
    rig.ui.Answer(kLoadDlg, {action::Click(CLoadEdidFileDlg::kTwoDviButton), action::Click(kIdOk)});
    rig.Choose("FPD17A.DDC");
    rig.Choose("FPD17D.DDC");
    ExecuteCommand(rig.S(), CommandId::FileOpen);
    EXPECT_EQ(rig.S().loadedPortSet, 0x01100u);
    EXPECT_TRUE(rig.S().loadedModel.twoDviLoaded);
    EXPECT_TRUE(rig.S().frame.TwoDviOn());
    EXPECT_EQ(rig.Painted(field::kWritedIn), "EEPROM(2DVII)");
    EXPECT_EQ(rig.Painted(field::kPortNo), "#2,3");
    EXPECT_EQ(rig.Recent(1), "#23:FPD17A.DDC,#23:FPD17D.DDC");

    // A one-file load after it puts the indicator out.
    rig.ui.Answer(kLoadDlg, {action::Click(1021), action::Click(kIdOk)});
    rig.Choose("W2007A.DDC");
    ExecuteCommand(rig.S(), CommandId::FileOpen);
    EXPECT_EQ(rig.S().loadedPortSet, 0x10000u);
    EXPECT_FALSE(rig.S().frame.TwoDviOn());
}

TEST(StationLoad, CancelledDialogsLoadNothing) {
    LoadRig rig;
    ASSERT_TRUE(rig.Start());
    // The load dialog cancelled (or closed without a button): the cancel lines, nothing loaded.
    rig.ui.Answer(kLoadDlg, {action::Key("Escape")});
    ExecuteCommand(rig.S(), CommandId::FileOpen);
    EXPECT_TRUE(rig.ui.LogContains("[Load] The File....  Cancel !!!"));
    rig.ui.dialogs[kLoadDlg] = [](DialogLogic&) { return DialogResult::Cancel; };
    rig.ui.log.clear();
    ExecuteCommand(rig.S(), CommandId::FileOpen);
    EXPECT_TRUE(rig.ui.LogContains("[Load] The File....  Cancel !!!"));

    // "Select Model Code ..." cancelled: nothing loaded, the recent list as it was.
    rig.ui.Answer(kLoadDlg, {action::Click(1021), action::Click(kIdOk)});
    rig.ui.Answer(kSelectCode, {action::Click(kIdCancel)});
    rig.Choose("W2007A.DDC");
    ExecuteCommand(rig.S(), CommandId::FileOpen);
    EXPECT_FALSE(rig.S().edid.fileLoaded);
    EXPECT_EQ(rig.Recent(1), "");
    EXPECT_EQ(rig.S().edid.Slot(1).fileName, "");
}

TEST(StationLoad, SelectModelCodeOffersEveryCodeOfTheFileAndTheChosenOneIsShown) {
    LoadRig rig;
    // P2217D.DDC is named by three lines of the demo's ddc_modelcode.txt.
    std::vector<std::string> rows;
    std::array<std::string, 3> captions;
    rig.ui.dialogs[kSelectCode] = [&](DialogLogic& d) {
        auto& dlg = dynamic_cast<CSelectModelCodeDlg&>(d);
        for (int r = 1; r < dlg.RowsInUse(); ++r) rows.push_back(dlg.CodeAt(r));
        captions = dlg.PortCaptions();
        EXPECT_EQ(dlg.ChosenModelCode(), "P2217H");
        dlg.Act(action::ClickCell(CSelectModelCodeDlg::kGridId, 3, 1));
        return dlg.Act(action::Click(kIdOk)).result;
    };
    // A document on the command line, at a 3-port jig: a digital file goes to port 2.
    rig.dir.Write("Orvane.ini", Settings(0, 1));
    ASSERT_TRUE(rig.Start({rig.dir / "P2217D.DDC"}));
    EXPECT_EQ(rows,
              (std::vector<std::string>{"P2217H", "P2217H-DVI", "P2217H-DA", "Not Registered"}));
    EXPECT_EQ(captions, (std::array<std::string, 3>{"", "Port #2", ""}));
    EXPECT_EQ(rig.S().load.modelCodeText, "P2217H-DA");
    EXPECT_EQ(rig.Painted(field::kModelCode), "P2217H-DA");
    EXPECT_EQ(rig.S().loadedPortSet, 0x01000u);
    EXPECT_EQ(rig.Recent(1), "#1: -------------------- ,#2: P2217D.DDC");
}

// A .ddc on the command line is loaded once the model information table is read: the port of
// its kind, the model's remarks known. A file that cannot be loaded is said and skipped.
TEST(StationLoad, CommandLineDocumentsLoadAfterTheModelFile) {
    const struct {
        const char* file;
        int jig;
        unsigned ports;     // 0: refused
        const char* shown;  // a box the operator sees
    } cases[] = {
        {"W2007A.DDC", 2, 0x10000, ""},
        {"S2421HH.DDC", 2, 0x00010, ""},  // HDMI at the 5-port jig: port 4
        {"S2421HH.DDC", 1, 0x01000, ""},  // elsewhere HDMI counts as digital
        // A 2 DVI-I model's file needs its pair: the model table says so.
        {"FPD17D.DDC", 2, 0, "If You want 2 DVI-I, Select 2 DVI-I button"},
        {"NOSUCH.DDC", 2, 0, "Can't Find File!!"},
    };
    for (const auto& c : cases) {
        LoadRig rig;
        rig.dir.Write("Orvane.ini", Settings(0, c.jig));
        ASSERT_TRUE(rig.Start({rig.dir / c.file})) << c.file;
        EXPECT_EQ(rig.S().edid.fileLoaded, c.ports != 0) << c.file;
        EXPECT_EQ(rig.S().loadedPortSet, c.ports) << c.file;
        std::string boxes;
        for (const auto& b : rig.ui.boxes) boxes += b.text + "\n";
        EXPECT_NE(boxes.find(c.shown), std::string::npos) << c.file << ": " << boxes;
    }
}

TEST(StationLoad, FilesCopiedFromACaseInsensitiveSystemAreFound) {
    LoadRig rig;
    // The factory's folder with its names in lower case: settings, model file, tables, EDIDs.
    fs::rename(rig.dir / "Orvane.ini", rig.dir / "orvane.ini");
    fs::rename(rig.dir / "Model_Inform.mif", rig.dir / "MODEL_INFORM.MIF");
    fs::rename(rig.dir / "ddc_modelcode.txt", rig.dir / "DDC_MODELCODE.TXT");
    fs::rename(rig.dir / "S2421HD.DDC", rig.dir / "s2421hd.ddc");
    ASSERT_TRUE(rig.Start());
    EXPECT_EQ(rig.S().typed.interfaceType, InterfaceType::RAD2059);  // orvane.ini was read

    // A stored entry names S2421HD.DDC; the lower-case file answers, and the codes are found.
    AppProfile(rig.dir / "profile.ini")
        .WriteString("DDC System Initialize", "File1", "#1: -------------------- ,#2: S2421HD.DDC");
    ASSERT_EQ(OpenRecentRow(rig.S(), 1), CommandResult::Done);
    EXPECT_TRUE(rig.S().edid.fileLoaded);
    EXPECT_EQ(rig.S().edid.Slot(1).fileName, "S2421HD.DDC");
    EXPECT_EQ(rig.S().loadedPortSet, 0x01000u);

    // Two names that differ only in case, neither the one asked for: the file counts as missing.
    fs::copy_file(rig.dir / "s2421hd.ddc", rig.dir / "S2421hd.ddc");
    rig.ui.boxes.clear();
    OpenRecentRow(rig.S(), 1);
    ASSERT_FALSE(rig.ui.boxes.empty());
    EXPECT_EQ(rig.ui.boxes.front().text, "Can't Find File!!\n\n" + rig.dir / "S2421HD.DDC");
    EXPECT_EQ(rig.Recent(1), "");  // the row that failed is removed
}

}  // namespace
}  // namespace orvane
