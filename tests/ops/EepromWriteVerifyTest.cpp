// The write station's EEPROM write and verify against simulated monitors.
#include <gtest/gtest.h>

#include "core/Texts.h"
#include "tests/ops/Bench.h"

namespace orvane::test {
namespace {

using sim::DdcLine;

// One board, one port on it and the sample to write there; the sample decides both the page count
// and the wording of the log.
struct PortCase {
    InterfaceType board;
    int port;
    const char* sample;
};

class WriteEveryPort : public ::testing::TestWithParam<PortCase> {};

TEST_P(WriteEveryPort, WritesEveryPageAndVerifies) {
    const PortCase c = GetParam();
    Bench b(c.board);
    sim::MonitorConfig config;
    config.writeProtect = true;  // only the protection-off message opens it
    sim::Monitor& m = b.Plug(c.port, DdcLine::Digital, config);
    const std::vector<int> image = SampleImage(c.sample);
    b.Load(1, image);
    // One bit per port, four apart: port 1 is 0x10000, port 4 is 0x10 and port 5 is 0x1. The write
    // works on the ports in this set.
    b.loadedPortSet = PortBit(c.port);

    ASSERT_TRUE(b.ops.EepromWriteVerify()) << b.ui.log;
    // The EEPROM may be larger than the image, so only the image's length is compared.
    EXPECT_EQ(b.Eeprom(m, image.size()), image);
    EXPECT_EQ(m.Seen().eepromWrites, static_cast<int>(image.size()) / 8);  // 16 or 32 pages

    // Bit 7 of EDID byte 20 marks a digital input. The name in the log follows the image and not
    // the line the monitor hangs on; a digital image is called HDMI on ports 4 and 5 of RAD2059.
    const bool digital = (image[20] & 0x80) != 0;
    const std::string kind =
        !digital ? "Analog"
                 : (c.port >= 4 && c.board == InterfaceType::RAD2059 ? "HDMI" : "Digital");
    const std::string name = Format("[DDC] #%d PORT: ", c.port);
    const std::string expected =
        "[DDC] DDC Protection Off ... \r\n" + name + kind +
        Format(" EDID Writing(%zu byte)...: Finish !!!\r\n", image.size()) +
        "[DDC] Delay 1.2 sec\r\n" + name + kind + " EDID Read/Verify...: Good!!!\r\n";
    // The whole log is compared, so a single retry mark or an extra message fails the test.
    EXPECT_EQ(b.ui.log, expected);
}

// Every port of each board, 2 + 3 + 5 = 10 cases, with both image sizes on each board.
INSTANTIATE_TEST_SUITE_P(Boards, WriteEveryPort,
                         ::testing::Values(PortCase{InterfaceType::ZAR2055, 1, kSample128},
                                           PortCase{InterfaceType::ZAR2055, 2, kSample256},
                                           PortCase{InterfaceType::ZUV2058, 1, kSample256},
                                           PortCase{InterfaceType::ZUV2058, 2, kSample128},
                                           PortCase{InterfaceType::ZUV2058, 3, kSample256},
                                           PortCase{InterfaceType::RAD2059, 1, kSample256},
                                           PortCase{InterfaceType::RAD2059, 2, kSample256},
                                           PortCase{InterfaceType::RAD2059, 3, kSample128},
                                           PortCase{InterfaceType::RAD2059, 4, kSample256},
                                           PortCase{InterfaceType::RAD2059, 5, kSample128}));

}  // namespace
}  // namespace orvane::test

namespace orvane::test {
namespace {

TEST(WriteSettling, LongDelayModelsWaitTwoSecondsBeforeTheVerify) {
    Bench b;
    b.Plug(1);
    b.Load(1, SampleImage(kSample128));
    b.loadedPortSet = 0x10000;
    b.model.longDelay = true;
    std::uint64_t writtenAt = 0, verifyAt = 0;
    // The clock when the two lines around the pause appear.
    struct Watch : ScriptedSurface {
        Bench* bench;
        std::uint64_t *written, *verify;
        void AppendLog(const std::string& text, bool newline) override {
            // This line must match in full, while the verify line below is found by a part of its
            // text because its start names the port and kind.
            if (text == "[DDC] Delay 1.2 sec") *written = bench->clock.NowMs();
            if (text.find("Read/Verify") != std::string::npos) *verify = bench->clock.NowMs();
            // Passed on so that the text is still recorded and LogContains can search it
            // afterwards.
            ScriptedSurface::AppendLog(text, newline);
        }
    } watch;
    watch.bench = &b;
    watch.written = &writtenAt;
    watch.verify = &verifyAt;
    // The operations fetch the surface through this pointer at each use, so changing it after the
    // bench is built takes effect.
    b.surface = &watch;

    EXPECT_TRUE(b.ops.EepromWriteVerify());
    EXPECT_TRUE(
        watch.LogContains("[DDC] Delay 1.2 sec\r\nDelay 2.0 sec for Harlo/Venturo Model\r\n"));
    EXPECT_GE(verifyAt - writtenAt, 2000u);
    // The upper limit shows that the two seconds replace the 1.2 second pause, although its line
    // is still logged: both together would take 3200 ms.
    EXPECT_LT(verifyAt - writtenAt, 2100u);
}

}  // namespace
}  // namespace orvane::test
