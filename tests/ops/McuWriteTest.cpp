// The microcontroller write and its read-back.
#include <gtest/gtest.h>

#include "core/Texts.h"
#include "tests/ops/Bench.h"

namespace orvane::test {
namespace {

using sim::DdcLine;

sim::MonitorConfig McuMonitor(int eepromBytes) {
    sim::MonitorConfig c;
    c.microcontroller = true;
    c.eepromBytes = eepromBytes;
    return c;
}

void Prepare(Bench& b, SaveKind saveKind, std::uint32_t address, int port = 1) {
    b.Load(1, SampleImage(kSample128));
    b.loadedPortSet = PortBit(port);
    b.model.saveKind = saveKind;
    b.model.mcuAddress = address;
    b.ops.walk.EdidPortSelect();
}

TEST(McuWrite, EightChunksFromTheSaveAddressAndAVerifyFromTheMicrocontroller) {
    for (InterfaceType board :
         {InterfaceType::ZAR2055, InterfaceType::ZUV2058, InterfaceType::RAD2059}) {
        for (int port = 1; port <= PortsOf(board); ++port) {
            SCOPED_TRACE(Format("board %d port %d", int(board), port));
            Bench b(board);
            sim::Monitor& m = b.Plug(port, DdcLine::Digital, McuMonitor(256));
            Prepare(b, SaveKind::Both, 0x80, port);

            ASSERT_TRUE(b.ops.McuWrite()) << b.ui.log;
            const std::vector<int> image = b.Working(1);
            for (int i = 0; i < 128; ++i) {
                EXPECT_EQ(m.Microcontroller()[0x80 + i], image[i]) << i;
                EXPECT_EQ(m.Microcontroller()[i], 0xFF) << i;  // below the save address
            }
            EXPECT_EQ(
                b.ui.log,
                "[DDC] MCU Writing ...: Finish !!!\r\n[DDC] MCU Read/Verify ...: Good!!!\r\n");
        }
    }
}

TEST(McuWrite, ChunkAddressesWrapAroundTheByte) {
    Bench b;
    sim::Monitor& m = b.Plug(1, DdcLine::Analog, McuMonitor(256));
    Prepare(b, SaveKind::Both, 0xC0);
    b.ops.McuWrite();  // the read-back of 128..255 then differs; only the placement counts here
    const std::vector<int> image = b.Working(1);
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(m.Microcontroller()[0xC0 + i], image[i]);
        EXPECT_EQ(m.Microcontroller()[i], image[64 + i]);
    }
}

TEST(McuWrite, MicrocontrollerModelsVerifyThroughTheEepromAddress) {
    // No EEPROM: the microcontroller presents its EDID at 0xA0.
    Bench b;
    sim::MonitorConfig c = McuMonitor(0);
    c.faults.flipAddress = 21;  // past the header, which is checked first
    c.faults.flipReads = 3;
    b.Plug(1, DdcLine::Analog, c);
    Prepare(b, SaveKind::Mcu, 0x00);
    b.edid.Slot(1).workingImage[12] = 0x42;  // stamped for this unit
    const int w = b.edid.Slot(1).workingImage[21];

    EXPECT_FALSE(b.ops.McuWrite());
    const std::vector<std::string> lines = b.ui.LogLines();
    ASSERT_GE(lines.size(), 3u) << b.ui.log;
    EXPECT_EQ(lines[lines.size() - 3],
              "[DDC] EEPROM Read/Verify ..." +
                  Format(": Retry(1) Verify !!!! Address(21): W[%.2X], R[%.2X]", w, w ^ 1));
    EXPECT_EQ(lines[lines.size() - 2],
              Format(": Retry(2) Verify !!!! Address(21): W[%.2X], R[%.2X]", w, w ^ 1));
    EXPECT_EQ(lines.back(), Format(": Verify Error!!! Address(21): W[%.2X], R[%.2X]", w, w ^ 1));
    EXPECT_EQ(b.edid.Slot(1).workingImage, b.edid.Slot(1).savedImage);
}

TEST(McuReadVerify, QcStationAdoptsTheMonitorsSerialAndChecksTheHeader) {
    struct Case {
        const char* what;
        int at;  // the microcontroller cell changed, 0x80 + EDID address
        int value;
        bool ok;
        const char* log;
    };
    const Case cases[] = {
        {"own serial", 0x80 + 12, 0x99, true, "[DDC] MCU Read/Verify ...: Good!!!\r\n"},
        {"no header", 0x80 + 0, 0x12, false, "[DDC] MCU Read/Verify ...: Head Error!!!\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bench b(InterfaceType::RAD2059, StationType::QC);
        sim::Monitor& m = b.Plug(1, DdcLine::Analog, McuMonitor(256));
        Prepare(b, SaveKind::Both, 0x80);
        const std::vector<int> image = b.Working(1);
        for (int i = 0; i < 128; ++i) m.Microcontroller()[0x80 + i] = std::uint8_t(image[i]);
        m.Microcontroller()[c.at] = std::uint8_t(c.value);
        // The monitor's own block is consistent: its checksum follows its serial.
        m.Microcontroller()[0x80 + 127] = std::uint8_t((image[127] + image[c.at - 0x80] - c.value));

        EXPECT_EQ(b.ops.McuReadVerify(), c.ok);
        EXPECT_EQ(b.ui.log, c.log);
        if (c.ok) {
            EXPECT_EQ(b.edid.Slot(1).workingImage[12], 0x99);     // what the comparison expected
            EXPECT_EQ(b.edid.Slot(1).savedImage[12], image[12]);  // the file's, for the next unit
        }
    }
}

TEST(McuWrite, NoMicrocontrollerFailsTheFirstChunk) {
    Bench b;
    b.Plug(1, DdcLine::Analog, sim::MonitorConfig{});  // a monitor without one
    Prepare(b, SaveKind::Mcu, 0x80);
    b.edid.Slot(1).workingImage[12] = 0x42;
    EXPECT_FALSE(b.ops.McuWrite());
    EXPECT_EQ(b.ui.LogLines().back().substr(0, 20), "[DDC] MCU Writing ..");
    EXPECT_NE(b.ui.LogLines().back().find(": Error!!"), std::string::npos);
    EXPECT_EQ(b.edid.Slot(1).workingImage, b.edid.Slot(1).savedImage);
}

}  // namespace
}  // namespace orvane::test
