// The real console program on the simulated jig, scripted as a line runs it: the P/O number
// scanned changes the model, the next label inside the P/O's range is written, one outside it
// is refused; and the Service station's "Load File... by Modelcode" from a script.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

#ifdef ORVANE_PROGRAM

namespace orvane {
namespace {

namespace fs = std::filesystem;

struct Line {
    test::TempDir dir;

    // The demo's files and a station of the settings given (Write at the 5-port jig unless
    // told otherwise).
    explicit Line(const std::string& settings) {
        for (const auto& e : fs::directory_iterator(fs::path(ORVANE_SOURCE_DIR) / "demo-files"))
            fs::copy_file(e.path(), dir.Path() / e.path().filename());
        dir.Write("Orvane.ini", "[DDC System Initialize]\r\n" + settings);
    }
    test::ProgramResult Run(const std::string& script) {
        dir.Write("script.txt", script);
        test::ProgramRun run;
        run.argv = {ORVANE_PROGRAM, "--console",        "--virtual-clock", "--direct",
                    "--simulate",   dir / "sim",        "--workdir",       dir.Path().string(),
                    "--profile",    dir / "profile.ini"};
        run.stdinPath = dir / "script.txt";
        run.setEnv = {{"ORVANE_TODAY", "2024-06-11"}, {"XDG_CONFIG_HOME", dir / "config"}};
        run.unsetEnv = {"ORVANE_PROFILE"};
        return test::RunProgram(run);
    }
    // Line 0x10 of a simulated monitor's EEPROM ("10: 0B 22 ..."), "" when not there.
    std::string EepromLine10(const std::string& file) const {
        std::ifstream in(dir / ("sim/" + file));
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("10:", 0) == 0) return line;
        return "";
    }
};

bool Shows(const std::string& out, const std::string& line) {
    return out.find(line + "\n") != std::string::npos;
}

constexpr const char* kWriteStation =
    "DDC Station Type (0:Write, 1:Read, 2:QC, 3:Service)=0\r\n"
    "DDC Interface Type (0:ZAR-2055(2-Port), 1:ZUV-2058(3-Port)=2\r\n";

TEST(PoScanProgram, AScannedPoChangesTheModelAndItsRangeDecidesTheLabels) {
    Line line(std::string(kWriteStation) + "Use Auto model change function?(0:No, 1:Yes)=1\r\n");
    const test::ProgramResult r = line.Run(
        ":# The P/O of a P2217H run: confirmed, then a unit inside its range and one outside.\n"
        "10000001\n"
        "ok\n"
        ":status\n"
        "CN0JVA000234\n"
        ":wait 3000\n"
        "CN0JVA020034\n"
        ":quit\n");
    ASSERT_EQ(r.rc, 0) << r.out;
    for (const char* expected : {
             "[DIALOG] 162 Confirm P/O Number & Model Code...",
             "[FIELD] 1144 P/O Number: 10000001",
             "[FIELD] 1093 Model Code: P2217H",
             "[DIALOG-END] 162 ok",
             "[PAINT] 1093 P2217H",
             "[PAINT] 1204 11st of 2024",
             "[BARCODE] Find S/N Range : CN0JVA000134 ~ CN0JVA010034",
             "[AutoModelChange] Compleate !!! (10000001 : P2217H : P2217A.DDC,P2217D.DDC,)",
             "[VERDICT] 15 File Change OK",
             "[STATUS] DDC Manager Type: 5-Port | Start signal type: No Use | "
             "Check S/N Range:Enable",
             "[STATUS] Loaded model: Files: P2217A.DDC, P2217D.DDC | Port no.: #1,2 | "
             "EDID Writed In: EEPROM | Buyer: DELL | Mfr. Name: DEL | Prod. Code: D8A0 | "
             "Week: 11st of 2024 | Model Code: P2217H | OSD S/No.: No",
             "[VERDICT] 1 DDC OK",
             "[BARCODE] Serial No Out of Range... Check P/O No. !!!   ERROR !!!",
             "[VERDICT] 6 S/No Out of Range",
         })
        EXPECT_TRUE(Shows(r.out, expected)) << expected << "\n" << r.out;
    // The first unit's monitor holds the P/O's week and year (week 11 of 2024).
    EXPECT_EQ(line.EepromLine10("port1-analog.eeprom.hex").substr(0, 9), "10: 0B 22") << r.out;
}

// The console shows the "Check S/N Range" pane whenever the range check changes: on at start-up
// with automatic model change, off once File-Open forgets the P/O's range.
TEST(PoScanProgram, TheConsoleShowsTheSnRangePaneWhenItChanges) {
    Line line(std::string(kWriteStation) + "Use Auto model change function?(0:No, 1:Yes)=1\r\n");
    const test::ProgramResult r = line.Run(":status\n:key F5\ncancel\n:quit\n");
    ASSERT_EQ(r.rc, 0) << r.out;
    const std::size_t status = r.out.find("Check S/N Range:Enable\n");
    const std::size_t off = r.out.find("[STATUS] Check S/N Range:Disable\n");
    EXPECT_NE(status, std::string::npos) << r.out;
    EXPECT_NE(off, std::string::npos) << r.out;
    EXPECT_LT(status, off) << r.out;
}

// The Service station's File-Open through the console's generic presentation of the dialog.
TEST(PoScanProgram, TheServiceStationLoadsByModelCodeFromAScript) {
    Line line(
        "DDC Station Type (0:Write, 1:Read, 2:QC, 3:Service)=3\r\n"
        "DDC Interface Type (0:ZAR-2055(2-Port), 1:ZUV-2058(3-Port)=0\r\n");
    const test::ProgramResult r = line.Run(
        ":key F5\n"
        "select 554 3\n"
        "select 555 0\n"
        "select 557 0\n"
        "click 556\n"
        "type P2217D.DDC\n"
        "ok\n"
        "ok\n"
        "ok\n"
        ":status\n"
        ":quit\n");
    ASSERT_EQ(r.rc, 0) << r.out;
    for (const char* expected : {
             "[DIALOG] 158 Load File... by Modelcode",
             "[FIELD] 554 List: 0: (empty) | 1: (empty) | 2: W2007 | 3: P2217H | 4: P2217H-DVI | "
             "5: P2217H-DA | 6: S2421HS | 7: S2421HS-HDMI | 8: FPD1765-2DVI",
             "[FIELD] 557 Port #3: (disabled)",
             "[FIELD] 554 Model Code: P2217H",
             "[FIELD] 555 List: 0: P2217A.DDC | 1: P2217D.DDC",
             "[FIELD] 555 Port #1: P2217A.DDC",
             "[CONSOLE] The dialog does not know: select 557 0",
             "[FIELD] 556 Port #2: P2217D.DDC",
             "[AutoModelChange] Compleate !!! ( P2217H : P2217A.DDC,P2217D.DDC,)",
             "[DIALOG-END] 158 ok",
             "[STATUS] Loaded model: Files: P2217A.DDC, P2217D.DDC | Port no.: #1,2 | "
             "EDID Writed In: EEPROM | Buyer: DELL | Mfr. Name: DEL | Prod. Code: D8A0 | "
             "Week: 24th of 2024 | Model Code: P2217H | OSD S/No.: No",
         })
        EXPECT_TRUE(Shows(r.out, expected)) << expected << "\n" << r.out;
}

}  // namespace
}  // namespace orvane

#endif
