// The main screen routines over a real Station: what the repaint paints, the DIO mirror.
#include <gtest/gtest.h>

#include <cstring>

#include "edid/DdcFile.h"
#include "edid/EdidState.h"
#include "station/Commands.h"
#include "station/EdidRoutines.h"
#include "station/MainScreen.h"
#include "station/RecentList.h"
#include "station/Station.h"
#include "tests/station/StationFixture.h"

namespace orvane {
namespace {

// Runs the repaint, the TOLVA value painting, the DIO mirror and the recent-file commands against
// a Station whose surface records what is painted, logged and posted. A test sets station state
// directly, calls a routine, then reads the result from the recorded paints, the screen's boxes
// and grid cells, or the log. Painted empties the record before it repaints, so LastPaint
// afterwards speaks of that repaint alone. Work posted to the UI thread stays pending until
// RunPosted is called.
struct Fixture {
    test::StationRig rig;
    // Both references reach into rig, so rig must stay declared above them: members are
    // initialised in declaration order.
    Station& station = rig.S();
    test::ScriptedSurface& ui = rig.ui;
    Fixture() { PrepareSlotsAtStartup(station.edid); }
    std::string Painted(int id) {
        ui.paints.clear();
        RepaintMainScreen(station);
        const auto* p = ui.LastPaint(id);
        // A field painted with empty text gives "", one that was not painted gives the marker, so
        // the two cases stay apart.
        return p ? p->text : "<not painted>";
    }
};

TEST(StationScreen, ChecksumFieldFollowsSlotOne) {
    Fixture f;
    EXPECT_EQ(f.Painted(field::kChecksum), "0x00");  // before any load

    EdidSlot& slot = f.station.edid.Slot(1);
    // The image size picks the checksum byte: 128 shows byte 127, 256 shows byte 255. Both bytes
    // are filled with different values so that reading the wrong one is noticed.
    slot.imageSize = 128;
    slot.workingImage[127] = 0x3C;
    slot.workingImage[255] = 0xEE;
    EXPECT_EQ(f.Painted(field::kChecksum), "0x3C");
    slot.imageSize = 256;
    EXPECT_EQ(f.Painted(field::kChecksum), "0xEE");
    const auto* p = f.ui.LastPaint(field::kChecksum);
    EXPECT_EQ(p->height, 28);
    EXPECT_EQ(p->textColour, colour::kRed);
}

TEST(StationScreen, SerialFieldAndStationName) {
    Fixture f;
    EXPECT_EQ(f.Painted(field::kSn), "Null");
    EdidSlot& slot = f.station.edid.Slot(1);
    const char text[] = "AB 12\n       ";
    // Offset 3 of the descriptor at 72 is its tag, with 0xFF marking a serial number, and the 13
    // text bytes start at offset 5. Of "AB 12\n" and its padding the field shows "AB12": the inner
    // blank goes as well as the line end.
    slot.workingImage[72 + 3] = 0xFF;
    for (int i = 0; i < 13; ++i) slot.workingImage[72 + 5 + i] = text[i];
    EXPECT_EQ(f.Painted(field::kSn), "AB12");
    // The refresh paints the two serial fields only.
    f.ui.paints.clear();
    RefreshSerialFields(f.station);
    ASSERT_EQ(f.ui.paints.size(), 2u);
    EXPECT_EQ(f.ui.paints[1].text, "AB12");

    f.station.typed.stationType = StationType::Service;
    EXPECT_EQ(f.Painted(field::kStationName), "Service");
}

// A real 256-byte monitor EDID in slot 1, as a load leaves it.
TEST(StationScreen, RealMonitorOnPortOne) {
    Fixture f;
    EdidContext ctx = MakeEdidContext(f.station);
    ASSERT_TRUE(ReadDdcFile(ctx, ORVANE_SAMPLES_DIR "/LHWDEL41F43D6C.ddc", 1));
    EdidSlot& slot = f.station.edid.Slot(1);
    ASSERT_EQ(slot.imageSize, 256);
    // The fields are painted from workingImage while the file read fills fileImage, so the copy
    // and the loaded flag are set by hand here.
    slot.workingImage = slot.fileImage;
    f.station.edid.fileLoaded = true;
    EXPECT_EQ(f.Painted(field::kSn), "40R24P3");  // "40R24P3\n  " in its 0xFF descriptor
    EXPECT_EQ(f.ui.LastPaint(field::kChecksum)->text, "0xAC");  // byte 255
    EXPECT_EQ(f.ui.LastPaint(field::kMfr)->text, "DEL");
    EXPECT_EQ(f.ui.LastPaint(field::kProdCode)->text, "F441");
}

TEST(StationScreen, MismatchCaptionShowsAtTheNextRepaint) {
    Fixture f;
    f.station.typed.mismatchMode = MismatchMode::All;
    EXPECT_EQ(f.Painted(field::kMismatchCaption), "");  // refreshed at the end of this repaint
    EXPECT_EQ(f.Painted(field::kMismatchCaption), "ALL Model Mismatch Check");
    const auto* p = f.ui.LastPaint(field::kMismatchCaption);
    EXPECT_EQ(p->background, colour::kBeige);
}

TEST(StationScreen, TolvaValuesOnlyWhileInUse) {
    Fixture f;
    f.Painted(field::kChecksum);
    EXPECT_EQ(f.ui.LastPaint(field::kTolvaValue1), nullptr);
    PaintTolvaValues(f.station, false);  // not in use: nothing painted, nothing remembered
    // The call above passed false, yet the flag is still true: out of use, the routine leaves it
    // alone. The same call below, with TOLVA in use, turns it false.
    EXPECT_TRUE(f.station.screen.TolvaHighlight());
    f.station.typed.tolvaInUse = true;
    f.ui.paints.clear();
    PaintTolvaValues(f.station, false);
    ASSERT_NE(f.ui.LastPaint(field::kTolvaValue2), nullptr);
    EXPECT_EQ(f.ui.LastPaint(field::kTolvaValue2)->textColour, colour::kYellow);
    EXPECT_EQ(f.ui.LastPaint(field::kTolvaValue2)->background, colour::kBlack);
    EXPECT_FALSE(f.station.screen.TolvaHighlight());
    f.Painted(field::kChecksum);  // the repaint highlights
    EXPECT_EQ(f.ui.LastPaint(field::kTolvaValue1)->textColour, colour::kWhite);
}

TEST(StationScreen, MirrorDioFromTheSimulatedBoard) {
    Fixture f;
    f.station.dio.SetLibrary(&f.station.hardware.Dio());
    f.station.dio.Configure(StartMethod::PCI1761, 0x2A8, true);
    ASSERT_TRUE(f.station.dio.Open(f.ui, MenuLanguage::English));
    // MirrorDio goes by this setting as well as by the open board; with None it reads nothing, as
    // the end of the test shows.
    f.station.typed.startMethod = StartMethod::PCI1761;

    f.rig.Board().PressStart();
    f.station.dio.SetOutputBit(1, true);
    MirrorDio(f.station);
    // MirrorDio only posts the change, so the box keeps its old state until RunPosted runs the
    // posted work.
    EXPECT_FALSE(f.station.screen.InputBoxes()[0].checked);  // set on the UI thread
    f.ui.RunPosted();
    EXPECT_TRUE(f.station.screen.InputBoxes()[0].checked);
    EXPECT_EQ(f.station.screen.InputBoxes()[0].label, "Start");
    EXPECT_TRUE(f.station.screen.OutputBoxes()[1].checked);
    EXPECT_EQ(f.station.screen.OutputBoxes()[1].label, "OK");

    // With no board configured nothing is read.
    f.rig.Board().ReleaseStart();
    f.station.typed.startMethod = StartMethod::None;
    MirrorDio(f.station);
    f.ui.RunPosted();
    // The button was released before this call, so a read would have cleared the box. Still
    // checked means that the last mirrored state stands.
    EXPECT_TRUE(f.station.screen.InputBoxes()[0].checked);
}

TEST(StationScreen, RecentGridFromTheProfileAndDeleteAll) {
    Fixture f;
    Station& station = f.station;
    // The grid shows an entry from its "#1" on, without the folder in front. The second entry has
    // no folder and is shown whole.
    station.appProfile.WriteString(kRecentSection, "File1", "C:\\DDC\\MODEL\\#1: A.DDC,#2 -------");
    station.appProfile.WriteString(kRecentSection, "File2", "#2: B.DDC,#3: C.DDC");
    RefreshRecentList(station);
    EXPECT_EQ(station.screen.GridCell(1, 1), "#1: A.DDC,#2 -------");
    EXPECT_EQ(station.screen.GridCell(2, 1), "#2: B.DDC,#3: C.DDC");
    EXPECT_EQ(station.screen.GridCell(3, 1), "");

    station.typed.language = MenuLanguage::Korean;
    EXPECT_EQ(ExecuteCommand(station, CommandId::DeleteAllRecent), CommandResult::Done);
    EXPECT_EQ(f.ui.log, "파일 목록이 삭제되었음.\r\n");
    EXPECT_EQ(station.screen.GridCell(1, 1), "");
    EXPECT_EQ(station.appProfile.GetString(kRecentSection, "File2", "x"), "");
    // File15 was not set in this test, yet it gives "" and not the default "x": the command writes
    // an empty value there too.
    EXPECT_EQ(station.appProfile.GetString(kRecentSection, "File15", "x"), "");
}

TEST(StationScreen, DeleteAllSaysSoWhenTheProfileCannotBeWritten) {
    Fixture f;
    // A folder stands where the profile goes, so it cannot be replaced.
    std::filesystem::create_directories(f.rig.dir.Path() / "profile.ini" / "keep");
    f.station.typed.language = MenuLanguage::English;
    // The command still answers Done when the write fails; the log is where the failure shows.
    EXPECT_EQ(ExecuteCommand(f.station, CommandId::DeleteAllRecent), CommandResult::Done);
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // log's opening words.
    EXPECT_EQ(f.ui.log.rfind("Delete All DDC Recent file list....\r\n[ERROR] ", 0), 0u) << f.ui.log;
    EXPECT_TRUE(f.ui.LogContains(f.station.appProfile.Path())) << f.ui.log;
}

}  // namespace
}  // namespace orvane
