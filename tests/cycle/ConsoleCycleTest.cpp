// The cycle at the console, in process: scans as lines, the sequence dialog answered by the
// next line, what the operator reads.
#include <gtest/gtest.h>

#include <sstream>

#include "console/ConsoleSession.h"
#include "console/ConsoleSurface.h"
#include "station/Verdicts.h"
#include "tests/cycle/CycleRig.h"

namespace orvane::test {
namespace {

// A started station with a model loaded, driven through the console session; answers is the text
// that dialogs read their replies from, while scans go straight to HandleLine.
struct ConsoleCycle {
    explicit ConsoleCycle(const std::string& answers)
        : in(answers), surface(input, out, clock, [this](int code) {
              // The callback looks station up when it is called, because surface is constructed
              // before the body creates the station.
              const VerdictStyle* style = FindVerdict(code);
              return std::string(style ? style->text.In(station->Language()) : "");
          }) {
        dir.Write("Orvane.ini", "[DDC System Initialize]\r\n" + CycleSettings{}.Ini());
        ModelInfoTable table;
        table.records.push_back({0, 0x10AC, 0xD8A0, 0, 0, ""});
        SaveModelInfo(table, dir / kModelInfoFileName);
        StationOptions options;
        options.workingDir = dir.Path().string();
        options.profilePath = dir / "profile.ini";
        options.directPortAccess = true;
        station = std::make_unique<Station>(options, clock, *hardware);
        station->Attach(surface);
        session = std::make_unique<console::ConsoleSession>(*station, surface, input);
        session->Attach();
        EXPECT_TRUE(StartStation(*station));
        station->worker.reset();
        session->ShowMainWindow();
        EXPECT_TRUE(LoadModel(*station, dir.Path(), {CopyDemoFile(dir.Path(), kDellDvi)}, 0x1000));
        // Drops what start-up and model loading printed, so that Shows sees only what the scans
        // cause.
        out.str("");
    }
    // The session refers to the station and the surface, so it goes first. The station must be
    // detached here because surface, declared later, is destroyed before it.
    ~ConsoleCycle() {
        session.reset();
        StopStation(*station);
        station->Detach();
    }
    // Matches up to the line's end but not from its start, so the tail of a longer line would also
    // count.
    bool Shows(const std::string& line) const {
        return out.str().find(line + "\n") != std::string::npos;
    }

    // Declaration order matters: input reads from in, and surface takes input, out and clock, so
    // these come before it.
    TempDir dir;
    VirtualClock clock;
    std::unique_ptr<hardware::ChosenHardware> hardware = TestHardware(true);
    std::unique_ptr<Station> station;
    std::istringstream in;
    console::LineInput input{in};
    std::ostringstream out;
    console::ConsoleSurface surface;
    std::unique_ptr<console::ConsoleSession> session;
};

// Two consecutive labels pass without a dialog; the duplicate and the gap then use up one "no"
// each.
TEST(ConsoleCycle, ConsecutiveLabelsDuplicatesAndGapsAtTheConsole) {
    ConsoleCycle c("no\nno\n");  // the answers of the two dialogs to come
    c.session->HandleLine("CN0T4X00AB65");
    c.session->HandleLine("CN0T4X00AC65");
    for (const char* line :
         {"[PAINT] 1096 CN0T4X00AB65", "[PAINT] 1095 CN0T4X00AB65", "[PAINT] 1094 00AB",
          "[PAINT] 1095 CN0T4X00AC65", "[PAINT] 1094 00AC", "[VERDICT] 1 DDC OK"})
        EXPECT_TRUE(c.Shows(line)) << line << "\n" << c.out.str();

    // Cleared before each further scan, or lines from the previous one could satisfy the checks.
    c.out.str("");
    c.session->HandleLine("CN0T4X00AC65");  // the same label again
    for (const char* line :
         {"[VERDICT] 8 Warning!!", "[DDC] !! Check : Serial no. Duplicate !!",
          "[DIALOG] 150 Serial Number Sequence Error!!", "[FIELD] 1127: Serial No. Duplicate!!",
          "[FIELD] 1129: Duplicate!!", "[FIELD] Current S/N: CN0T4X00AC65",
          "[DIALOG-END] 150 cancel", "[VERDICT] 4 Barcode NG"})
        EXPECT_TRUE(c.Shows(line)) << line << "\n" << c.out.str();

    c.out.str("");
    // The last label that passed ended in AC65, so AD65 is expected and AF65 skips two.
    c.session->HandleLine("CN0T4X00AF65");  // out of sequence
    for (const char* line :
         {"[FIELD] 1127: Serial No. Out Of Sequence!!", "[FIELD] Estimate S/N: CN0T4X00AD65",
          "[FIELD] Current S/N: CN0T4X00AF65", "[VERDICT] 4 Barcode NG"})
        EXPECT_TRUE(c.Shows(line)) << line << "\n" << c.out.str();
    // The refused AF65 has not replaced the last good label, which the next scan would be measured
    // against.
    EXPECT_EQ(c.station->lastInput, "CN0T4X00AC65");
}

}  // namespace
}  // namespace orvane::test
