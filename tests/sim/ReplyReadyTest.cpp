// A monitor whose display controller needs time before its reply can be read: the station that
// reads too early gets the null message, and the reply waits for a read in time.
#include <gtest/gtest.h>

#include "sim/SimFiles.h"
#include "tests/ddc/JigBench.h"

namespace orvane {
namespace {

TEST(ReplyReady, AReadTooEarlyGetsTheNullMessageAndTheReplyWaits) {
    sim::MonitorConfig config;
    std::string error;
    ASSERT_TRUE(
        sim::ParseMonitorIni("reply_ready_ms = 105\ncontroller_type = 55\n", &config, &error))
        << error;
    EXPECT_EQ(config.replyReadyMs, 105);

    testing::JigBench b;
    auto monitor = b.Plug(1, sim::DdcLine::Analog, config);
    b.SendMessage(0x51, {0x01, 0xC8});  // the controller type query
    b.engine.MsDelay(100);
    EXPECT_EQ(b.ReadReply(), (std::vector<std::uint8_t>{0x6F, 0x6E, 0x80, 0xBE}));
    EXPECT_EQ(monitor->Seen().repliesNotReady, 1);

    b.engine.MsDelay(10);  // 110 ms after the message
    const auto reply = b.ReadReply();
    ASSERT_EQ(reply.size(), 12u);
    EXPECT_EQ(reply[10], 55);
    EXPECT_TRUE(testing::JigBench::ReplyValid(reply));
    EXPECT_EQ(monitor->Seen().repliesNotReady, 1);
}

}  // namespace
}  // namespace orvane
