// The reading stations: read back, compare field by field, and the QC station's adoption of
// the monitor's own serial.
#include <gtest/gtest.h>

#include "bus/CompareReadBack.h"
#include "core/Texts.h"
#include "tests/ops/Bench.h"

namespace orvane::test {
namespace {

using sim::DdcLine;

void Program(sim::Monitor& m, const std::vector<int>& image) {
    for (std::size_t i = 0; i < image.size(); ++i)
        m.Eeprom()[i] = static_cast<std::uint8_t>(image[i]);
}

TEST(ReadCompare, PreparedMonitorsPassOnEveryPort) {
    for (InterfaceType board :
         {InterfaceType::ZAR2055, InterfaceType::ZUV2058, InterfaceType::RAD2059}) {
        for (const char* sample : {kSample128, kSample256}) {
            for (int port = 1; port <= PortsOf(board); ++port) {
                SCOPED_TRACE(Format("board %d port %d %s", int(board), port, sample));
                Bench b(board, StationType::Read);
                const std::vector<int> image = SampleImage(sample);
                Program(b.Plug(port), image);
                b.Load(1, image);
                b.loadedPortSet = PortBit(port);
                EXPECT_TRUE(b.ops.EepromReadCompare()) << b.ui.log;
                const bool digital = (image[20] & 0x80) != 0;
                const bool hdmi = port >= 4 && board == InterfaceType::RAD2059;
                const std::string kind = !digital ? "Analog EDID Verfy"
                                         : hdmi   ? "HDMI EDID Verify"
                                                  : "Digital EDID Verify";
                EXPECT_EQ(b.ui.log, Format("[DDC READ] #%d PORT: %s(%zu byte)...: Good !!!\r\n",
                                           port, kind.c_str(), image.size()));
                EXPECT_EQ(b.edid.Slot(1).readBackImage, b.edid.Slot(1).workingImage);
            }
        }
    }
}

TEST(ReadCompare, DifferentSerialIsReportedFromTheSecondRetry) {
    Bench b(InterfaceType::RAD2059, StationType::Read);
    const std::vector<int> image = SampleImage(kSample128);
    sim::Monitor& m = b.Plug(1);
    Program(m, image);
    m.Eeprom()[13] ^= 0x01;
    b.Load(1, image);
    b.loadedPortSet = 0x10000;

    EXPECT_FALSE(b.ops.EepromReadCompare());
    const std::string report = Format(
        "[DDC Result] SERIAL NO error:  Orig.(0x%.2X 0x%.2X 0x%.2X 0x%.2X) != Read(0x%.2X 0x%.2X "
        "0x%.2X 0x%.2X)",
        image[12], image[13], image[14], image[15], image[12], image[13] ^ 1, image[14], image[15]);
    const std::string block = ": NG !!!\r\n" + report + "\r\n" + LogSeparator() + "\r\n";
    // Four comparisons; the last two, at retry counts 2 and 3, report.
    EXPECT_EQ(b.ui.log, "[DDC READ] #1 PORT: Analog EDID Verfy(128 byte)..." + block + block);
}

TEST(ReadCompare, QcStationAdoptsTheMonitorsSerial) {
    Bench b(InterfaceType::RAD2059, StationType::QC);
    std::vector<int> image = SampleImage(kSample128);
    sim::Monitor& m = b.Plug(1);
    Program(m, image);
    m.Eeprom()[12] = 0x99;
    m.Eeprom()[127] = (m.Eeprom()[127] + image[12] - 0x99) & 0xFF;  // the monitor's own checksum
    b.Load(1, image);
    b.loadedPortSet = 0x10000;

    EXPECT_TRUE(b.ops.EepromReadCompare()) << b.ui.log;
    EXPECT_EQ(b.edid.Slot(1).workingImage[12], 0x99);
    EXPECT_EQ(b.edid.Slot(1).savedImage[12], image[12]);  // the file's serial, for the next unit
}

TEST(ReadCompare, QcStationThatFindsADifferenceLeavesTheFileImageForTheNextUnit) {
    Bench b(InterfaceType::RAD2059, StationType::QC);
    const std::vector<int> image = SampleImage(kSample128);
    sim::Monitor& m = b.Plug(1);
    Program(m, image);
    m.Eeprom()[12] = 0x99;  // its own serial, adopted before the comparison
    m.Eeprom()[20] ^= 0x01;
    b.Load(1, image);
    b.loadedPortSet = 0x10000;

    EXPECT_FALSE(b.ops.EepromReadCompare());
    EXPECT_TRUE(b.ui.LogContains("Etc. Data ERROR"));
    EXPECT_EQ(b.Working(1), image);
}

TEST(ReadCompare, QcWeekByBarcodeOnlyForDellWithAutomaticWeek) {
    struct Case {
        int buyer;
        AutoModelChangeMode mode;
        bool weekFix;
        bool runs;
    };
    const Case cases[] = {{5, AutoModelChangeMode::ModelAndWeek, false, true},
                          {7, AutoModelChangeMode::ModelAndWeek, false, true},
                          {4, AutoModelChangeMode::ModelAndWeek, false, false},
                          {6, AutoModelChangeMode::ModelOnly, false, false},
                          {6, AutoModelChangeMode::ModelAndWeek, true, false}};
    for (const Case& c : cases) {
        Bench b(InterfaceType::RAD2059, StationType::QC);
        const std::vector<int> image = SampleImage(kSample128);
        Program(b.Plug(1), image);
        b.Load(1, image);
        b.loadedPortSet = 0x10000;
        b.serial.buyerIndex = c.buyer;
        b.settings.autoModelChange = c.mode;
        b.settings.snWeekFix = c.weekFix;
        int runs = 0;
        b.env.weekByBarcode = [&] { ++runs; };
        EXPECT_TRUE(b.ops.EepromReadCompare());
        EXPECT_EQ(runs, c.runs ? 1 : 0) << c.buyer;
    }
}

TEST(ReadCompare, ReadFailuresNameTheirCause) {
    {
        Bench b(InterfaceType::RAD2059, StationType::Read);
        b.Load(1, SampleImage(kSample128));
        b.loadedPortSet = 0x10000;
        EXPECT_FALSE(b.ops.EepromReadCompare());
        const std::vector<std::string> lines = b.ui.LogLines();
        EXPECT_EQ(lines[0],
                  "[DDC READ] #1 PORT: Analog EDID Verfy(128 byte)...@(0)@(0): Read Error!!!");
        EXPECT_EQ(lines.back(), bus::ConnectionText(bus::Connection::NoMonitor));
    }
    {
        Bench b(InterfaceType::RAD2059, StationType::Read);
        b.Plug(1);  // blank EEPROM: all 0xFF
        b.Load(1, SampleImage(kSample128));
        b.loadedPortSet = 0x10000;
        EXPECT_FALSE(b.ops.EepromReadCompare());
        EXPECT_EQ(b.ui.log,
                  "[DDC READ] #1 PORT: Analog EDID Verfy(128 byte)...: Head Error!!!\r\n");
    }
}

TEST(CompareReadBack, FirstDifferingFieldIsReported) {
    struct Case {
        int byte;
        const char* report;  // the start of the report line
        const char* outcome;
    };
    const Case cases[] = {
        {9, "[DDC Result] MANUFACTURE error:  Orig.(", ": NG !!!"},
        {11, "[DDC Result] PRODUCT code error:  Orig.(", ": NG !!!"},
        {15, "[DDC Result] SERIAL NO error:  Orig.(0x", ": NG !!!"},
        {17, "[DDC Result] YEAR/WEEK error:  Orig.:(", ": NG! !!"},
        {20, "[DDC Result]  ........... Etc. Data ERROR ............!!", ": NG !!!"},
        {127, "[DDC Result]  ........... CheckSUM  ERROR ............!!", ": NG !!!"},
        {126, "[DDC Result]  ........... Etc. Data ERROR ............!!", ": NG !!!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.byte);
        EdidState edid;
        EdidSlot& s = edid.Slot(2);
        s.imageSize = 128;
        for (int i = 0; i < 128; ++i) s.workingImage[i] = s.readBackImage[i] = i;
        s.readBackImage[c.byte] ^= 0x40;
        ScriptedSurface quiet, loud;
        EXPECT_FALSE(CompareReadBack(edid, 1, false, quiet));
        EXPECT_EQ(quiet.log, "");
        EXPECT_FALSE(CompareReadBack(edid, 1, true, loud));
        const std::vector<std::string> lines = loud.LogLines();
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0], c.outcome);
        EXPECT_EQ(lines[1].rfind(c.report, 0), 0u) << lines[1];
        EXPECT_EQ(lines[2], LogSeparator());
    }
}

TEST(CompareReadBack, ValuesAndLengths) {
    EdidState edid;
    EdidSlot& s = edid.Slot(1);
    s.imageSize = 256;
    s.workingImage[16] = 12, s.workingImage[17] = 13;
    s.readBackImage = s.workingImage;
    ScriptedSurface ui;
    EXPECT_TRUE(CompareReadBack(edid, 0, true, ui));
    s.readBackImage[127] = 1;  // the base checksum sits inside the other data of a 256-byte image
    s.readBackImage[255] = 1;
    s.readBackImage[16] = 40;
    EXPECT_FALSE(CompareReadBack(edid, 0, true, ui));
    EXPECT_EQ(ui.LogLines()[1], "[DDC Result] YEAR/WEEK error:  Orig.:(12 13) != Read((40 13)");
    s.readBackImage[16] = 12;
    ui.log.clear();
    CompareReadBack(edid, 0, true, ui);
    EXPECT_EQ(ui.LogLines()[1], "[DDC Result]  ........... Etc. Data ERROR ............!!");
    s.readBackImage[127] = 0;
    ui.log.clear();
    CompareReadBack(edid, 0, true, ui);
    EXPECT_EQ(ui.LogLines()[1], "[DDC Result]  ........... CheckSUM  ERROR ............!!");
}

}  // namespace
}  // namespace orvane::test
