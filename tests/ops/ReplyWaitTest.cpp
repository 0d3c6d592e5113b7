// How long the display commands give the monitor before they read its reply, and what a reply
// must say: monitors whose reply is ready only just before the command's wait.
#include <gtest/gtest.h>

#include "tests/ops/BusTrace.h"

namespace orvane::test {
namespace {

using sim::DdcLine;

TEST(ReplyWait, EachCommandReadsTheReplyOnlyAfterItsWait) {
    struct Case {
        const char* what;
        int waitMs;        // the command's wait
        bool selfClocked;  // the monitor clocks its reply out itself (microcontroller models)
        std::function<bool(Bench&, sim::Monitor&)> answered;  // read and understood
    };
    const Case cases[] = {
        {"a refusal in a status reply", 800, false,
         [](Bench& b, sim::Monitor&) { return !b.ops.display.SendVcp(0x77); }},
        {"user delete", 800, false,
         [](Bench& b, sim::Monitor& m) {
             return b.ops.display.UserDelete() && m.Seen().repliesRead == 1;
         }},
        {"controller type", 110, false,
         [](Bench& b, sim::Monitor&) {
             b.ops.display.QueryControllerType();
             return b.ops.display.controllerType == 7;
         }},
        {"OSD serial read", 110, false,
         [](Bench& b, sim::Monitor& m) {
             m.OsdSerial() = "ABC";
             return b.ops.display.ReadOsdSerial(0xC5, 1, 3, "ABC");
         }},
        {"OSD byte read", 110, false,
         [](Bench& b, sim::Monitor& m) {
             m.OsdMemory()[0xF3] = 0x41;
             return b.ops.display.ReadOsdByte(0xC1, 0xF3, 1, 0xA0) == 0x41;
         }},
        {"microcontroller write", 230, true,
         [](Bench& b, sim::Monitor& m) {
             const std::uint8_t payload[18] = {0x69, 0x80};
             b.ops.display.SetMessage(b.ops.display.ModelSource(), payload);
             return b.ops.display.DisplayCommand(bus::DisplayCommandKind::McuWrite) &&
                    m.Seen().repliesClocked == 1;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bench b;
        sim::MonitorConfig config;
        config.controllerType = 7;
        config.microcontroller = c.selfClocked;
        if (c.selfClocked) {
            config.replyDelayMs = c.waitMs - 1;
        } else {
            config.replyReadyMs = c.waitMs - 1;
        }
        sim::Monitor& m = b.Plug(1, DdcLine::Analog, config);
        b.bus.SelectPort(1, 0, InterfaceType::RAD2059);
        if (c.selfClocked) b.model.saveKind = SaveKind::Mcu;
        BusTrace trace(b);
        EXPECT_TRUE(c.answered(b, m)) << b.ui.log;
        EXPECT_EQ(m.Seen().repliesNotReady, 0);
        // At the first attempt, after a wait of exactly the command's time.
        EXPECT_EQ(trace.Recovery(), (c.selfClocked ? "W" : "D") + std::to_string(c.waitMs));
        EXPECT_FALSE(b.ui.LogContains("@["));
    }
}

// An adapter that answers every message with the reply it is given, and keeps the reply
// length and wait of each.
class ScriptedAdapter final : public bus::IrDdcLink {
  public:
    int IrWrite(int, bool, int, const EdidImage&) override { return bus::kIrError; }
    int IrRead(int, int, EdidImage&) override { return bus::kIrError; }
    bool IrCommand(std::span<const std::uint8_t>, int replyLength, int waitMs,
                   std::span<std::uint8_t> out) override {
        calls.emplace_back(replyLength, waitMs);
        std::copy(reply.begin(), reply.end(), out.begin());
        return true;
    }
    std::vector<std::uint8_t> reply;
    std::vector<std::pair<int, int>> calls;
};

TEST(ReplyWait, InfraredCommandsAskForTheirReplyLengthAndWait) {
    using Calls = std::vector<std::pair<int, int>>;
    struct Case {
        const char* what;
        std::function<void(Bench&)> run;
        Calls calls;
    };
    const Case cases[] = {
        {"status reply", [](Bench& b) { b.ops.display.SendVcp(0x50); }, {{5, 800}}},
        {"microcontroller write",
         [](Bench& b) {
             const std::uint8_t payload[18] = {0x69, 0x80};
             b.ops.display.SetMessage(0x50, payload);
             b.ops.display.DisplayCommand(bus::DisplayCommandKind::McuWrite);
         },
         {{5, 230}}},
        {"controller type", [](Bench& b) { b.ops.display.QueryControllerType(); }, {{12, 110}}},
        {"OSD byte", [](Bench& b) { b.ops.display.ReadOsdByte(0xC1, 0xF3, 1, 0xA0); }, {{10, 110}}},
        {"OSD serial write and its check",
         [](Bench& b) {
             b.model.serialToOsd = true;
             b.ops.display.controllerType = 1;
             b.input = "ABC";
             EXPECT_TRUE(b.ops.display.WriteOsdSerial()) << b.ui.log;
         },
         {{2, 30}, {3 + 6, 210}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bench b(InterfaceType::IR);
        ScriptedAdapter adapter;
        b.env.ir = &adapter;
        adapter.reply = {0x6F, 0x6E, 0x85, 0xC5, 0x01, 'A', 'B', 'C', 0x00};
        c.run(b);
        EXPECT_EQ(adapter.calls, c.calls);
    }
}

TEST(ReplyWait, MicrocontrollerWriteReplyMustEchoTheTargetAddress) {
    struct Case {
        const char* what;
        std::uint8_t status, address;
        bool ok;
    };
    const Case cases[] = {
        {"'S' and the chunk's address", 0x53, 0x90, true},
        {"'S' for another address", 0x53, 0x80, false},
        {"another status", 0x4E, 0x90, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bench b(InterfaceType::IR);
        ScriptedAdapter adapter;
        b.env.ir = &adapter;
        b.model.saveKind = SaveKind::Mcu;
        adapter.reply = {0x6F, 0x6E, 0x82, c.status, c.address, 0x00};
        const std::uint8_t payload[18] = {0x69, 0x90};
        b.ops.display.SetMessage(b.ops.display.ModelSource(), payload);
        EXPECT_EQ(b.ops.display.DisplayCommand(bus::DisplayCommandKind::McuWrite), c.ok);
    }
}

}  // namespace
}  // namespace orvane::test
