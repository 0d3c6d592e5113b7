// The commit step and the loader: entries, missing files, kind checks by port set, validity
// of every file read, the model's save kind and flags, the week step, the log of a load.
#include <gtest/gtest.h>

#include "edid/Checksums.h"
#include "edid/DdcFile.h"
#include "edid/FileKindChecks.h"
#include "edid/LoadEntry.h"
#include "edid/Loader.h"
#include "edid/RecentFiles.h"
#include "edid/Week.h"
#include "edid/WeekInputDlg.h"
#include "tests/loading/LoadFixture.h"

namespace orvane::test {
namespace {

using LoaderTest = LoadFixture;

// A round trip in two halves: BuildLoadEntry turns a port set and names into the stored text, and
// ParseLoadEntry has to get the same ports and names back. The spacing and dash runs differ
// between the forms and are compared exactly, so changing one of them fails here.
TEST(LoadEntries, EveryPortSetWritesAnEntryThatLoadsBackOntoItsPorts) {
    struct Case {
        // One hex digit per port, port 1 leftmost: 0x10100 is ports 1 and 3, and 0x00011 is ports
        // 4 and 5.
        unsigned ports;
        const char* entry;
        // The names expected from the parser, in entry order. Entries with three files are stored
        // without extensions, so "#1: A,#2: B,#3: C" must still give back "A.DDC", "B.DDC" and
        // "C.DDC".
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {0x10000, "#1: A.DDC,#2 -------", {"A.DDC"}},
        {0x01000, "#1: -------------------- ,#2: A.DDC", {"A.DDC"}},
        {0x00100, "#1: -------, #2: ------- ,#3: A.DDC", {"A.DDC"}},
        {0x00010, "#1: -------, #2: ------- ,#4: A.DDC", {"A.DDC"}},
        {0x00001, "#1: -------, #2: ------- ,#5: A.DDC", {"A.DDC"}},
        {0x11000, "#1: A.DDC,#2: B.DDC", {"A.DDC", "B.DDC"}},
        {0x10100, "#1: A.DDC,#3: B.DDC", {"A.DDC", "B.DDC"}},
        {0x01100, "#2: A.DDC,#3: B.DDC", {"A.DDC", "B.DDC"}},
        {0x10010, "#1: A.DDC,#4: B.DDC", {"A.DDC", "B.DDC"}},
        {0x01010, "#2: A.DDC,#4: B.DDC", {"A.DDC", "B.DDC"}},
        {0x00011, "#4: A.DDC,#5: B.DDC", {"A.DDC", "B.DDC"}},
        {0x11100, "#1: A,#2: B,#3: C", {"A.DDC", "B.DDC", "C.DDC"}},
        {0x11010, "#1: A,#2: B,#4: C", {"A.DDC", "B.DDC", "C.DDC"}},
        {0x10011, "#1: A,#4: B,#5: C", {"A.DDC", "B.DDC", "C.DDC"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // Three names are passed for every port set, and those beyond the number of ports must not
        // show up in the text: 0x10000 uses "A.DDC" and drops the other two.
        EXPECT_EQ(BuildLoadEntry(c.ports, "A.DDC", "B.DDC", "C.DDC", false), c.entry);
        const ParsedEntry parsed = ParseLoadEntry(c.entry);
        EXPECT_EQ(parsed.Ports(), c.ports);
        std::vector<std::string> files;
        // A dashed port is still an item, with hasFile false, so it has to be skipped when the
        // names are collected.
        for (const EntryItem& item : parsed.items)
            if (item.hasFile) files.push_back(item.name);
        EXPECT_EQ(files, c.files);
    }
    // With the last argument true, both items carry the tag "#23:". The tag is the same twice, so
    // the order decides the port: the first file is on port 2 and the second on port 3, which
    // gives 0x01100.
    EXPECT_EQ(BuildLoadEntry(0x01100, "A.DDC", "B.DDC", "", true), "#23:A.DDC,#23:B.DDC");
    EXPECT_EQ(ParseLoadEntry("#23:A.DDC,#23:B.DDC").Ports(), 0x01100u);
    // No entry form exists for all five ports at once, so the builder returns no value. CommitLoad
    // meets the same port set in CommitRefusals.
    EXPECT_FALSE(BuildLoadEntry(0x11111, "A", "B", "C", false));
    EXPECT_FALSE(ParseLoadEntry("/srv/ddc,x/#1: A.DDC").hasItems);  // the ',' is in the folder

    // Directories end at the last '/' or '\'.
    const ParsedEntry linux = ParseLoadEntry("/srv/ddc/#1: A.DDC,#2 -------");
    // The directory keeps its closing separator, so a file name can be appended to it directly.
    EXPECT_EQ(linux.directory, "/srv/ddc/");
    EXPECT_EQ(linux.items[0].name, "A.DDC");
    EXPECT_EQ(ParseLoadEntry("C:\\DDC\\#1: A.DDC,#2 -------").directory, "C:\\DDC\\");
}

// A.DDC exists and B.DDC does not. The load must find that out before it reads the first file,
// otherwise slot 1 would already hold half of a new model.
TEST_F(LoaderTest, MissingFileNamesItsPathAndLeavesTheSlots) {
    Write("A.DDC");
    // Old contents are planted so that a slot cleared or overwritten too early shows up in the
    // checks below.
    state.Slot(1).fileName = "OLD.DDC";
    state.Slot(1).workingImage[20] = 0x55;
    EXPECT_FALSE(LoadEntryFiles(ctx, "#1: A.DDC,#2: B.DDC", false));
    const std::string path = dir / "B.DDC";
    EXPECT_EQ(ui.BoxTexts(), std::vector<std::string>{"Can't Find File!!\n\n" + path});
    EXPECT_EQ(ui.LogLines(),
              std::vector<std::string>{"[File Open] Error!!... Can't find File : " + path});
    EXPECT_EQ(state.Slot(1).fileName, "OLD.DDC");
    EXPECT_EQ(state.Slot(1).workingImage[20], 0x55);
    EXPECT_EQ(state.Slot(1).imageSize, 0);  // nothing was read
}

// Text without a ',' gives no items, and the load ends with neither box nor log line. An entry
// that has items but no usable file is treated differently: it logs a warning, as the next test
// shows.
TEST_F(LoaderTest, EntryWithoutItemsLoadsNothingSilently) {
    EXPECT_FALSE(LoadEntryFiles(ctx, "A.DDC", false));
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(ui.log.empty());
}

TEST_F(LoaderTest, EntryThatPutsNoFileOnAPortIsRefusedAndLeavesTheModel) {
    Write("A.DDC");
    state.Slot(1).fileName = "OLD.DDC";
    state.Slot(1).workingImage[20] = 0x55;
    state.fileLoaded = true;
    loadedPortSet = 0x10000;
    // Three ways to end up with no file on a port: items of dashes alone, a name without a port
    // tag ("A,#2 -------"), and a tag whose port is not a number ("#x: A.DDC"). A.DDC is on disk,
    // so the last one is refused for its tag and not for a missing file.
    for (const char* entry : {"#1: -------,#2 -------", "#1: -------, #2: ------- ,#3: ---",
                              "\x01\x01 ----,#2: -----", "A,#2 -------", "#x: A.DDC,#2 ---"}) {
        ui.log.clear();
        EXPECT_FALSE(LoadEntryFiles(ctx, entry, true)) << entry;
        // The whole log is compared, which is why it is cleared for each entry: one refusal writes
        // exactly one line.
        EXPECT_EQ(ui.LogLines(),
                  std::vector<std::string>{"[Load] No selected DATA_FILE....  WARNING!!!!"})
            << entry;
        // The loaded model stays usable after the refusal: its name, its image and the port set
        // that belongs to them must survive together.
        EXPECT_EQ(state.Slot(1).fileName, "OLD.DDC");
        EXPECT_EQ(state.Slot(1).workingImage[20], 0x55);
        EXPECT_EQ(loadedPortSet, 0x10000u);
    }
}

// The kind checks read the files into the slots: a load they refuse puts the slots back, so
// that the model loaded before is still the one the next unit gets (its images, their size
// and the marker a 128-byte file sets).
TEST_F(LoaderTest, ARefusedKindLeavesTheLoadedModelsSlots) {
    Write("A.DDC", {.kind = Kind::Analog, .marker = true});
    Write("H.DDC", {.kind = Kind::Hdmi});
    // The 5-port jig refuses an HDMI file on port 2. At the 3-port jig the same file counts as
    // digital, and the second load would not fail on its kind.
    ctx.interfaceType = InterfaceType::RAD2059;
    ASSERT_TRUE(LoadEntryFiles(ctx, "#1: A.DDC,#2 -------", false));
    // A full copy of the state, taken after the good load and before the refused one, is what each
    // slot is compared with.
    const EdidState loaded = state;
    ASSERT_FALSE(LoadEntryFiles(ctx, "#1: -------------------- ,#2: H.DDC", false));
    EXPECT_EQ(ui.BoxTexts().back(), "[Load File] H.DDC is HDMI File");
    // All slots are compared because a file's slot is not its port number, so damage could show in
    // a slot other than 2.
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        EXPECT_EQ(state.Slot(slot).fileImage, loaded.Slot(slot).fileImage) << slot;
        EXPECT_EQ(state.Slot(slot).workingImage, loaded.Slot(slot).workingImage) << slot;
        EXPECT_EQ(state.Slot(slot).imageSize, loaded.Slot(slot).imageSize) << slot;
        EXPECT_EQ(state.Slot(slot).fileName, loaded.Slot(slot).fileName) << slot;
    }
    EXPECT_EQ(state.mcuMarker, loaded.mcuMarker);
    EXPECT_EQ(state.fileValid, loaded.fileValid);
    EXPECT_TRUE(state.fileLoaded);
}

// The kind a port accepts depends on the station type and the jig as well as on the port set, so
// each case sets both before it loads. The same four-part table covers refusals and loads.
TEST_F(LoaderTest, KindChecksByPortSet) {
    Write("A.DDC", {.kind = Kind::Analog});
    Write("D.DDC", {.kind = Kind::Digital});
    Write("H.DDC", {.kind = Kind::Hdmi});
    struct Case {
        StationType station;
        InterfaceType jig;
        const char* entry;
        const char* refusal;  // nullptr: loads
    };
    // In the cases for one file at the 3-port jig, port 1 refuses a digital file, and ports 2 and
    // 3 refuse an analog one. Entries with several files get one common message that names no
    // file. "#2: D.DDC,#4: H.DDC" loads at the 5-port jig because port 4 takes HDMI, while port 3
    // does not.
    const Case cases[] = {
        {StationType::Write, InterfaceType::ZUV2058, "#1: D.DDC,#2 -------",
         "[Load File Error] D.DDC is Digital File!"},
        {StationType::Write, InterfaceType::ZUV2058, "#1: -------------------- ,#2: A.DDC",
         "[Load File Error] A.DDC is Not Digital File!  \r\n\t You have to select Digital File"},
        {StationType::QC, InterfaceType::ZUV2058, "#1: -------, #2: ------- ,#3: A.DDC",
         "[Load File Error] A.DDC is Not Digital File!  \r\n\t You have to select Digital File"},
        {StationType::Write, InterfaceType::ZUV2058, "#1: -------, #2: ------- ,#3: D.DDC",
         nullptr},
        // An HDMI image is digital at jigs without HDMI ports, and refused on them at the
        // 5-port jig.
        {StationType::Write, InterfaceType::ZUV2058, "#1: A.DDC,#3: H.DDC", nullptr},
        {StationType::Write, InterfaceType::RAD2059, "#1: A.DDC,#3: H.DDC",
         "[Load File] Mismatching both Port No and File.. Error !!! "},
        {StationType::Write, InterfaceType::RAD2059, "#1: -------------------- ,#2: H.DDC",
         "[Load File] H.DDC is HDMI File"},
        {StationType::Write, InterfaceType::RAD2059, "#1: A,#2: D,#3: H",
         "[Load File] Mismatching both Port No and File.. Error !!! "},
        {StationType::Write, InterfaceType::RAD2059, "#2: D.DDC,#4: H.DDC", nullptr},
        // No kind test applies at a Service station.
        {StationType::Service, InterfaceType::ZUV2058, "#1: -------------------- ,#2: A.DDC",
         nullptr},
        {StationType::Service, InterfaceType::ZUV2058, "#1: -------, #2: ------- ,#3: A.DDC",
         nullptr},
        {StationType::Service, InterfaceType::ZUV2058, "#1: D.DDC,#2 -------", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        ctx.stationType = c.station;
        ctx.interfaceType = c.jig;
        ui.boxes.clear();
        ui.log.clear();
        const bool loaded = LoadEntryFiles(ctx, c.entry, false);
        // A null refusal text doubles as the expected result: the load must succeed exactly when
        // the case names no message.
        EXPECT_EQ(loaded, c.refusal == nullptr);
        if (c.refusal) {
            EXPECT_EQ(ui.BoxTexts(), std::vector<std::string>{c.refusal});
            // The box text must match alone, but the log is checked at its end, so lines written
            // before the refusal do not matter. The refusal has to be the last line.
            EXPECT_TRUE(ui.log.ends_with(std::string(c.refusal) + "\r\n"));
        }
    }
}

// The check functions are called directly here, with files that other stations would refuse on
// some port. Each must return 0 and leave no message, box or taken port behind.
TEST_F(LoaderTest, ServiceStationTestsNoKind) {
    ctx.stationType = StationType::Service;
    ctx.interfaceType = InterfaceType::RAD2059;
    Write("D.DDC", {.kind = Kind::Digital});
    Write("H.DDC", {.kind = Kind::Hdmi});
    Write("P.DDC", {.product = kTwoDviProduct});
    Write("Q.DDC", {.kind = Kind::Digital, .product = kTwoDviProduct});
    for (const char* file : {"D.DDC", "H.DDC", "P.DDC"}) {
        SCOPED_TRACE(file);
        // The image is read first because CheckTwoDviFile gets no file name and has to work on
        // what is already loaded.
        ASSERT_TRUE(ReadDdcFile(ctx.edid, Path(file), 1));
        PortNames names;
        // The starting text shows that the checks empty the message themselves: a skipped check
        // must not leave an earlier message for the caller to display.
        std::string message = "untouched";
        EXPECT_EQ(CheckDigitalFile(ctx, names, 1, file, &message, true), 0);
        EXPECT_EQ(CheckHdmiFile(ctx, names, 1, file, &message, true), 0);
        EXPECT_EQ(message, "");
        EXPECT_EQ(CheckTwoDviFile(ctx, 1, 1), 0);
    }
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_FALSE(load.taken.dvi1 || load.taken.hdmi1);

    // A 2 DVI-I model's stored pair loads like any other pair there.
    SetRow(1, "#2: P.DDC,#3: Q.DDC");
    // At other stations this untagged pair is refused with an error box, because files of a 2
    // DVI-I model must be stored with "#23:".
    OpenRecentEntry(ctx, 1);
    // The second file of a pair goes to slot 2 although its port is 3. The pair does not switch
    // the model to 2 DVI-I handling.
    EXPECT_EQ(state.Slot(2).fileName, "Q.DDC");
    EXPECT_FALSE(model.twoDviModel);
    EXPECT_TRUE(ui.boxes.empty());
}

// Slots are filled in file order, not by port. A single file on port 3 lands in slot 1, and the
// port survives in loadedPortSet and in the port text.
TEST_F(LoaderTest, SingleFileOnPortThreeGoesToSlotOne) {
    Write("X.DDC", {.kind = Kind::Digital});
    // A name left from an earlier two-file load must be cleared, or slot 2 would seem to belong to
    // the new model.
    state.Slot(2).fileName = "OLD2.DDC";
    ASSERT_TRUE(LoadEntryFiles(ctx, "#1: -------, #2: ------- ,#3: X.DDC", false));
    EXPECT_EQ(loadedPortSet, 0x00100u);
    EXPECT_EQ(state.Slot(1).fileName, "X.DDC");
    EXPECT_EQ(state.Slot(2).fileName, "");
    EXPECT_EQ(load.texts.portText, "#3");
}

// A bad header does not stop a load: LoadEntryFiles still returns true, and fileValid alone
// carries the result. Callers need to look at both.
TEST_F(LoaderTest, LoadIsValidOnlyWhenEveryFileReadIs) {
    Write("GOOD.DDC", {.kind = Kind::Analog});
    Write("GOOD2.DDC", {.kind = Kind::Digital});
    Write("BAD.DDC", {.kind = Kind::Analog, .badHeader = true});
    Write("BAD2.DDC", {.kind = Kind::Digital, .badHeader = true});
    struct Case {
        const char* entry;
        bool valid;
    };
    // The bad file comes first in one case and second in the other, so neither the first nor the
    // last file may decide alone. The good pair comes last to show that the flag recovers after
    // invalid loads.
    const Case cases[] = {{"#1: BAD.DDC,#2: GOOD2.DDC", false},
                          {"#1: GOOD.DDC,#2: BAD2.DDC", false},
                          {"#1: GOOD.DDC,#2: GOOD2.DDC", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_TRUE(LoadEntryFiles(ctx, c.entry, false));
        EXPECT_EQ(state.fileValid, c.valid);
    }
}

// Manufacturer and product select the model's row, and the marker after the image then helps to
// choose the save kind. Without the marker the first model falls back to the EEPROM at 0xA0 but
// keeps userDelete, so the flags do not depend on the marker.
TEST_F(LoaderTest, SaveKindAndAddressFromTheModelTable) {
    struct Case {
        DdcContent content;
        // Compared as a plain number, which pins the enum values: 0 is EEPROM, 1 is MCU and 2 is
        // both. Reordering the enum would fail here.
        int saveKind;
        std::uint32_t address;
        const char* text;
        bool userDelete, serialToOsd, longDelay;
    };
    const Case cases[] = {
        // The 0xFF pair after a 128-byte image: microcontroller; IBM's address is 0x80 lower.
        {{.manufacturer = kIbm, .product = kIbmMcuProduct, .marker = true},
         1,
         0x20,
         "MCU",
         true,
         false,
         false},
        {{.product = kOsdProduct, .marker = true}, 1, 0x62, "MCU", false, true, true},
        {{.product = kOsdProduct}, 2, 0x62, "EEPROM,MCU", false, true, true},
        {{.manufacturer = kIbm, .product = kIbmMcuProduct}, 0, 0xA0, "EEPROM", true, false, false},
        {{.marker = true}, 0, 0xA0, "EEPROM", false, false, false},  // not in the table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Write("M.DDC", c.content);
        ASSERT_TRUE(LoadEntryFiles(ctx, "#1: M.DDC,#2 -------", false));
        EXPECT_EQ(static_cast<int>(model.saveKind), c.saveKind);
        EXPECT_EQ(model.mcuAddress, c.address);
        EXPECT_EQ(load.texts.saveKindText, c.text);
        EXPECT_EQ(model.userDelete, c.userDelete);
        EXPECT_EQ(model.serialToOsd, c.serialToOsd);
        EXPECT_EQ(model.longDelay, c.longDelay);
        // One text stands for two flags: either userDelete or serialToOsd gives "Yes". The last
        // case has neither and gives "No".
        EXPECT_EQ(load.texts.osdSerialText, c.userDelete || c.serialToOsd ? "Yes" : "No");
    }
    // These belong to the last case, whose file sets neither manufacturer nor product and so shows
    // the sample's defaults.
    EXPECT_EQ(load.texts.manufacturerText, "DEL");
    EXPECT_EQ(load.texts.productCodeText, "1234");
}

TEST_F(LoaderTest, BuyerSeamRunsAfterTheModelIsKnown) {
    Write("M.DDC", {.manufacturer = kIbm, .product = kIbmMcuProduct, .marker = true});
    // The callback sits between two steps: the save kind must already be set when it runs, and the
    // save kind text must be made afterwards. If the text were made earlier it would still say
    // "MCU" after the change to the EEPROM.
    ctx.selectBuyer = [this] {
        EXPECT_EQ(model.saveKind, SaveKind::Mcu);
        model.saveKind = SaveKind::Eeprom;  // a buyer rule may move the model back to the EEPROM
        return std::string("IBM");
    };
    ASSERT_TRUE(LoadEntryFiles(ctx, "#1: M.DDC,#2 -------", false));
    EXPECT_EQ(load.texts.buyerName, "IBM");
    EXPECT_EQ(load.texts.saveKindText, "EEPROM");
}

// With snWeekFix on, a wrong checksum becomes a question to the operator. No abandons the load,
// and Yes corrects the checksum and goes on.
TEST_F(LoaderTest, SnWeekFixRepairsOrRefusesAWrongChecksum) {
    ctx.edid.snWeekFix = true;
    Write("C.DDC", {.badChecksum = true});
    ui.answers = {MsgAnswer::No};
    EXPECT_FALSE(LoadEntryFiles(ctx, "#1: C.DDC,#2 -------", false));
    EXPECT_EQ(ui.LastVerdict(), 17);
    EXPECT_FALSE(state.fileValid);
    EXPECT_EQ(state.Slot(1).fileName, "");
    // The rejected image must not stay in the slot. ASSERT stops at the first byte that is not 0
    // instead of reporting up to 128 failures.
    for (int i = 0; i < 128; ++i) ASSERT_EQ(state.Slot(1).workingImage[i], 0) << i;
    EXPECT_EQ(weekDialogs, 0);

    ui.answers = {MsgAnswer::Yes};
    ASSERT_TRUE(LoadEntryFiles(ctx, "#1: C.DDC,#2 -------", false));
    const EdidSlot& slot = state.Slot(1);
    // Byte 127 closes the 128-byte block and is computed from the bytes before it.
    EXPECT_EQ(slot.workingImage[127], BlockChecksum(slot.workingImage, 0));
    // The repair goes into both images. Otherwise the working image would differ from the file
    // image although nobody edited it.
    EXPECT_EQ(slot.fileImage[127], slot.workingImage[127]);
    EXPECT_TRUE(state.fileValid);
    // Byte 16 is the week and byte 17 the year counted from 1990, so 16 and 26 read as week 16 of
    // 2016.
    EXPECT_EQ(state.weekFieldText, WeekText(slot.workingImage[16], slot.workingImage[17] + 1990));
}

TEST_F(LoaderTest, WeekStepByWeekOptionAndBuyer) {
    Write("A.DDC");
    // 11 June 2003 falls in week 24, a week the sample file does not hold, so finding 24 in byte
    // 16 proves that the date was stamped.
    state.productionDate = {2003, 6, 0, 11};
    struct Case {
        int weekAuto, buyer;
        bool stamped;
    };
    // The week is stamped when weekAuto is 1, except for buyer 15. In the other two cases the
    // operator is asked through the dialog instead, so exactly one of the two happens per load.
    for (const Case& c : {Case{1, 0, true}, Case{1, 15, false}, Case{0, 0, false}}) {
        SCOPED_TRACE(c.buyer);
        load.weekAuto = c.weekAuto;
        buyerIndex = c.buyer;
        weekDialogs = 0;
        ASSERT_TRUE(LoadEntryFiles(ctx, "#1: A.DDC,#2 -------", false));
        EXPECT_EQ(state.Slot(1).workingImage[16] == 24, c.stamped);
        EXPECT_EQ(weekDialogs, c.stamped ? 0 : 1);
        // Each load uses the option up by setting it back to 0, so it has to be set again before
        // the next one.
        EXPECT_EQ(load.weekAuto, 0);
    }

    // The week input dialog itself, as the station runs it.
    ctx.runWeekInput = [this] {
        WeekInputDlg week(ctx.edid, {2004, 3, 10});
        // The dialog result is handed to Finish, which applies the week to the image. Running the
        // dialog alone would leave the result unused.
        week.Finish(ui.RunDialog(week));
    };
    // The simulated operator presses OK without typing, so the date given to the constructor is
    // what gets written.
    ui.dialogs[WeekInputDlg::kTemplateId] = [](DialogLogic&) { return DialogResult::Ok; };
    // weekAuto is still 0 from the loop, so this load goes through the dialog.
    ASSERT_TRUE(LoadEntryFiles(ctx, "#1: A.DDC,#2 -------", false));
    EXPECT_EQ(state.Slot(1).workingImage[16], 11);
    // 2004 - 1990 = 14, and 10 March 2004 is in week 11.
    EXPECT_EQ(state.Slot(1).workingImage[17], 14);
    // Changing bytes 16 and 17 makes the old checksum wrong, so it must be recomputed after both
    // are written.
    EXPECT_EQ(state.Slot(1).workingImage[127], BlockChecksum(state.Slot(1).workingImage, 0));
}

TEST_F(LoaderTest, LogAndFlagsOfACompleteLoad) {
    Write("A.DDC");
    Write("D.DDC", {.kind = Kind::Digital});
    // A pattern that is not zero shows how far the load clears the read-back image.
    state.Slot(1).readBackImage.fill(9);
    range = {"S0001", "S0999", true};
    rangeCheckOn = true;
    serialModel = false;
    ASSERT_TRUE(LoadEntryFiles(ctx, "#1: A.DDC,#3: D.DDC", false));
    // The order is part of the check: the kinds of the files, completion, the serial range, a
    // separator, then the notice that the range check is off.
    EXPECT_EQ(ui.LogLines(),
              (std::vector<std::string>{
                  "[Load File] The Analog File: A.DDC", "[Load File] The Digital File: D.DDC",
                  "[Load File] Compleate....!!!", "[BARCODE] Find S/N Range : S0001 ~ S0999",
                  std::string(122, '-'),
                  "[BARCODE] No S/N Input Model... Disable S/N Range Check Function"}));
    // A range was found and the check was on, but a model without serial input switches it off
    // anyway.
    EXPECT_FALSE(rangeCheckOn);
    EXPECT_TRUE(state.fileLoaded);
    EXPECT_EQ(controllerType, -1);
    EXPECT_FALSE(model.twoDviLoaded);
    EXPECT_EQ(state.Slot(1).workingImage, state.Slot(1).fileImage);
    EXPECT_EQ(state.Slot(1).readBackImage[0], 0);
    // Clearing stops at the size of the 128-byte image, so byte 200 keeps the old pattern.
    EXPECT_EQ(state.Slot(1).readBackImage[200], 9);  // past the image
    // Two files fill slots 1 and 2. Slot 3 stays empty even though the second file is on port 3.
    EXPECT_EQ(state.Slot(3).fileName, "");

    ctx.edid.language = MenuLanguage::Korean;
    serialModel = true;
    range.found = false;
    ui.log.clear();
    ASSERT_TRUE(LoadEntryFiles(ctx, "#1: A.DDC,#3: D.DDC", false));
    EXPECT_EQ(ui.LogLines()[2], "[파일 열기] 완료...!!!!");
    EXPECT_EQ(ui.LogLines()[3], "[BARCODE] S/N범위를 찾을수 없음... S/N 범위 확인기능을 정지함.");
    // One line fewer than the first load, because a model with serial input gets no notice about
    // the disabled check.
    EXPECT_EQ(ui.LogLines().size(), 5u);
}

// A missing extension is worth a warning but does not stop the load. The counts are compared per
// file: E.DDC announces 1 and holds 0, while H.DDC has the one it announces.
TEST_F(LoaderTest, ImageShortOfItsAnnouncedExtensionsIsLogged) {
    Write("E.DDC", {.extensionsAnnounced = 1});
    Write("H.DDC", {.kind = Kind::Hdmi});  // one extension, and it holds it
    ASSERT_TRUE(LoadEntryFiles(ctx, "#1: E.DDC,#3: H.DDC", false));
    EXPECT_EQ(ui.LogLines()[0],
              "[Load File] Warning: E.DDC announces 1 extension block(s) but holds 0... the "
              "monitor keeps its old EEPROM data beyond the image!!!");
    EXPECT_FALSE(ui.LogContains("H.DDC announces"));
}

TEST_F(LoaderTest, CommitRefusals) {
    Write("A.DDC");
    struct Case {
        std::string n1, n2;
        unsigned ports;
        const char* box;  // nullptr: none
        const char* log;
    };
    // The cases are a name without a port, a port without a name, the same name twice when case is
    // ignored, and a port set with no entry form. B.DDC is not on disk, yet the last case shows
    // just the port set's box, so that test comes before the search for files.
    const Case cases[] = {
        {"A.DDC", "", 0, nullptr, "[Load] No selected DATA_FILE....  WARNING!!!!"},
        {"", "", 0x10000, nullptr, "[Load] No selected DATA_FILE....  WARNING!!!!"},
        {"a.ddc", "A.DDC", 0x11000, "Error: The same file name between Analog and Digital",
         "[Load] The File....  Fail !!!!"},
        {"A.DDC", "B.DDC", 0x11111, "Program was wrong !!!!! Call Mr.Tenvik", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ports);
        ui.boxes.clear();
        ui.log.clear();
        std::vector<std::string> dialogLog;
        // The caller's own log must receive the same lines as the main log, and nothing in the
        // case that logs nothing.
        CommitCaller caller{false, [&](const std::string& line) { dialogLog.push_back(line); }};
        EXPECT_FALSE(CommitLoad(ctx, c.n1, c.n2, "", c.ports, 0, caller));
        EXPECT_EQ(ui.BoxTexts(),
                  c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{});
        const std::vector<std::string> logged =
            c.log ? std::vector<std::string>{c.log} : std::vector<std::string>{};
        EXPECT_EQ(ui.LogLines(), logged);
        EXPECT_EQ(dialogLog, logged);
    }
    // A refused commit must leave no entry in the recent list, or the operator could replay
    // something that never loaded.
    EXPECT_EQ(Row(1), "");
    EXPECT_FALSE(state.fileLoaded);
}

TEST_F(LoaderTest, ModelCodeDialogComesFirstAndItsCancelLoadsNothing) {
    Write("A.DDC");
    SetRow(1, "#1: OLD.DDC,#2 -------");
    std::vector<std::string> asked;
    // The callback captures this by reference, so changing it later turns the same callback from
    // cancel into accept.
    bool accept = false;
    ctx.selectModelCode = [&](const std::string& entry) {
        asked.push_back(entry);
        EXPECT_EQ(state.Slot(1).imageSize, 0);  // before any file is read
        if (accept) load.modelCodeText = "M1";
        return accept;
    };
    EXPECT_FALSE(CommitLoad(ctx, "a.ddc", "", "", 0x10000, 0));
    // The dialog is given the finished entry, with the name already in upper case: "a.ddc" arrives
    // as "A.DDC".
    EXPECT_EQ(asked, std::vector<std::string>{"#1: A.DDC,#2 -------"});
    EXPECT_EQ(Row(1), "#1: OLD.DDC,#2 -------");
    EXPECT_FALSE(state.fileLoaded);

    accept = true;
    ASSERT_TRUE(CommitLoad(ctx, "a.ddc", "", "", 0x10000, 0));
    EXPECT_EQ(load.modelCodeText, "M1");
    EXPECT_EQ(Row(1), "#1: A.DDC,#2 -------");
    // The list changes after the code is accepted: the new entry takes row 1 and the old one moves
    // down to row 2.
    EXPECT_EQ(Row(2), "#1: OLD.DDC,#2 -------");

    // Automatic model change that found the P/O range knows the code already.
    ctx.autoModelChange = AutoModelChangeMode::ModelAndWeek;
    range.found = true;
    state.productionDate = {2003, 6, 0, 11};
    asked.clear();
    ASSERT_TRUE(CommitLoad(ctx, "A.DDC", "", "", 0x10000, 1));
    EXPECT_TRUE(asked.empty());
    // The found range counts for this commit alone and is dropped by it, so it cannot answer for a
    // later model.
    EXPECT_FALSE(range.found);
}

TEST_F(LoaderTest, ThreeFilesAreStoredWithoutExtensionsAndReplayed) {
    Write("X.DDC", {.kind = Kind::Analog});
    Write("Y.DDC", {.kind = Kind::Digital});
    Write("Z.DDC", {.kind = Kind::Digital});
    ASSERT_TRUE(CommitLoad(ctx, "x.ddc", "y.ddc", "z.ddc", 0x11100, 0));
    // Names are put in upper case and lose their extensions before they are stored.
    EXPECT_EQ(Row(1), "#1: X,#2: Y,#3: Z");
    EXPECT_EQ(loadedPortSet, 0x11100u);
    EXPECT_EQ(recentRefreshes, 1);

    // Emptying the state makes sure that the names checked below come from the stored text and not
    // from the commit.
    state = EdidState{};
    ASSERT_TRUE(LoadEntryFiles(ctx, Row(1), true));
    EXPECT_EQ(state.Slot(1).fileName, "X.DDC");
    EXPECT_EQ(state.Slot(2).fileName, "Y.DDC");
    EXPECT_EQ(state.Slot(3).fileName, "Z.DDC");
    EXPECT_TRUE(state.fileValid);
}

TEST_F(LoaderTest, DocumentLoadsOnThePortOfItsKind) {
    Write("D.DDC", {.kind = Kind::Digital});
    Write("H.DDC", {.kind = Kind::Hdmi});
    Write("P.DDC", {.product = kTwoDviProduct});
    // A folder that does not hold the files shows that opening a document switches to the
    // document's own folder.
    load.currentFolder = "/nowhere";
    ASSERT_TRUE(OpenDdcDocument(ctx, Path("D.DDC")));
    EXPECT_EQ(loadedPortSet, 0x01000u);
    EXPECT_EQ(Row(1), "#1: -------------------- ,#2: D.DDC");
    EXPECT_EQ(load.currentFolder, dir.Path().string());
    EXPECT_EQ(load.modelCodeText, "Manual Select");

    ctx.interfaceType = InterfaceType::RAD2059;
    // The port follows from the kind and the jig: the digital file went to port 2, and the HDMI
    // file goes to port 4 at the 5-port jig.
    ASSERT_TRUE(OpenDdcDocument(ctx, Path("H.DDC")));
    EXPECT_EQ(loadedPortSet, 0x00010u);

    ui.boxes.clear();
    EXPECT_FALSE(OpenDdcDocument(ctx, Path("P.DDC")));  // needs its pair
    EXPECT_TRUE(ui.boxes.at(0).text.starts_with("ERROR !!!"));
    EXPECT_FALSE(OpenDdcDocument(ctx, Path("NONE.DDC")));
    EXPECT_EQ(ui.BoxTexts().back(), "Can't Find File!!\n\n" + Path("NONE.DDC"));
}

// The document's file is read once to learn its port; a cancelled model code or a refused
// 2 DVI-I file leaves the model loaded before in the slots (its images, size and marker).
TEST_F(LoaderTest, DocumentNotLoadedLeavesTheLoadedModelsSlots) {
    Write("A.DDC", {.kind = Kind::Analog, .marker = true});
    Write("H.DDC", {.kind = Kind::Hdmi});
    Write("P.DDC", {.product = kTwoDviProduct});
    ASSERT_TRUE(LoadEntryFiles(ctx, "#1: A.DDC,#2 -------", false));
    const EdidState loaded = state;
    ctx.interfaceType = InterfaceType::RAD2059;
    // Answers every model code request with cancel, so H.DDC stops there after its kind was read,
    // while P.DDC is stopped for lacking its pair.
    ctx.selectModelCode = [](const std::string&) { return false; };
    for (const char* name : {"H.DDC", "P.DDC"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(OpenDdcDocument(ctx, Path(name)));
        EXPECT_EQ(state.Slot(1).fileImage, loaded.Slot(1).fileImage);
        EXPECT_EQ(state.Slot(1).workingImage, loaded.Slot(1).workingImage);
        EXPECT_EQ(state.Slot(1).imageSize, loaded.Slot(1).imageSize);
        EXPECT_EQ(state.mcuMarker, loaded.mcuMarker);
    }
}

}  // namespace
}  // namespace orvane::test
