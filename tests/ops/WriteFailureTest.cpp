// How a write fails: the line that names the cause, and the image left for the next unit.
#include <gtest/gtest.h>

#include "core/Texts.h"
#include "tests/ops/Bench.h"

namespace orvane::test {
namespace {

using sim::DdcLine;

// A second master on the line: after every STOP it takes the clock and holds SCL low for
// 30 ms. Long enough that no START gets through, short enough for the line check to pass.
class ClockHog final : public sim::LineDevice {
  public:
    void Lines(bool scl, bool sda, std::uint64_t nowNs) override {
        if (holding_ && nowNs >= untilNs_) holding_ = false;
        if (!holding_ && scl && sclWas_ && sda && !sdaWas_) {
            holding_ = true;
            untilNs_ = nowNs + 30'000'000;
        }
        sclWas_ = scl;
        sdaWas_ = sda;
    }
    std::uint64_t NextEventNs() const override { return holding_ ? untilNs_ : UINT64_MAX; }
    bool PullsScl() const override { return holding_; }
    bool PullsSda() const override { return false; }

  private:
    bool holding_ = false, sclWas_ = true, sdaWas_ = true;
    std::uint64_t untilNs_ = 0;
};

// Slot 1 holds the unit's stamped image; its saved copy is the file's.
void LoadStamped(Bench& b, int port) {
    const std::vector<int> image = SampleImage(kSample128);
    b.Load(1, image);
    b.edid.Slot(1).workingImage[12] = 0x42;  // this unit's serial
    b.loadedPortSet = PortBit(port);
}

void ExpectRestored(const Bench& b) {
    EXPECT_EQ(b.edid.Slot(1).workingImage, b.edid.Slot(1).savedImage);
}

TEST(WriteFailure, ConnectionTextNamesTheCause) {
    struct Case {
        const char* what;
        std::function<void(Bench&)> setUp;
        bus::Connection text;
    };
    const Case cases[] = {
        {"no monitor", [](Bench&) {}, bus::Connection::NoMonitor},
        {"bus held by another master",
         [](Bench& b) { b.jig->Attach(1, DdcLine::Analog, std::make_shared<ClockHog>()); },
         bus::Connection::Arbitration},
        {"SCL held low on the jig",
         [](Bench& b) {
             sim::MonitorConfig c;
             c.faults.sclHeldLow = true;
             b.Plug(1, DdcLine::Analog, c);
         },
         bus::Connection::Jig},
        {"dead jig", [](Bench& b) { b.UnplugJig(); }, bus::Connection::Jig},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bench b;
        c.setUp(b);
        LoadStamped(b, 1);
        EXPECT_FALSE(b.ops.EepromWriteVerify());
        const std::vector<std::string> lines = b.ui.LogLines();
        ASSERT_GE(lines.size(), 3u);
        // The first page fails after three attempts; the routine stops there.
        EXPECT_EQ(lines[lines.size() - 3],
                  "[DDC] #1 PORT: Analog EDID Writing(128 byte)...@(0)@(0): Error !!!! Address: 0  "
                  " Retry(0)");
        EXPECT_EQ(lines[lines.size() - 2], LogSeparator());
        EXPECT_EQ(lines.back(), bus::ConnectionText(c.text));
        ExpectRestored(b);
    }
}

TEST(WriteFailure, OneWrongByteThreeTimesFailsTheVerifyWithoutConnectionText) {
    Bench b;
    sim::MonitorConfig c;
    c.faults.flipAddress = 37;
    c.faults.flipMask = 0x10;
    c.faults.flipReads = 3;
    b.Plug(1, DdcLine::Analog, c);
    LoadStamped(b, 1);
    const int w = b.edid.Slot(1).workingImage[37];
    const int r = w ^ 0x10;

    EXPECT_FALSE(b.ops.EepromWriteVerify());
    const std::vector<std::string> lines = b.ui.LogLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3],
              "[DDC] #1 PORT: Analog EDID Read/Verify..." +
                  Format(": Retry(1)!!! Address(37): Write(%X), Read(%X)", w, r));
    EXPECT_EQ(lines[lines.size() - 2],
              Format(": Retry(2)!!! Address(37): Write(%X), Read(%X)", w, r));
    EXPECT_EQ(lines.back(), Format(": Error!!! Address(37): Write(%X), Read(%X)", w, r));
    EXPECT_FALSE(b.ui.LogContains("[DDC Connection]"));
    ExpectRestored(b);
}

TEST(WriteFailure, TwoWrongReadsOfAByteAreRetriedAndPass) {
    Bench b;
    sim::MonitorConfig c;
    c.faults.flipAddress = 100;
    c.faults.flipReads = 2;
    b.Plug(1, DdcLine::Analog, c);
    LoadStamped(b, 1);
    EXPECT_TRUE(b.ops.EepromWriteVerify()) << b.ui.log;
    EXPECT_TRUE(b.ui.LogContains(": Retry(2)!!! Address(100)"));
    EXPECT_EQ(b.ui.LogLines().back(), ": Good!!!");
}

TEST(WriteFailure, MonitorGoneDuringVerifyIsNeverAMatch) {
    // A read that fails leaves its cell 0; byte 0 of the header is 0 too, and must not pass.
    Bench b;
    sim::Monitor& m = b.Plug(1);
    LoadStamped(b, 1);
    int pages = 0;
    m.onChange = [&](sim::MonitorMemory) {
        if (++pages == 16) m.Faults().nackAtByte = 0;  // nothing answers after the last page
    };
    EXPECT_FALSE(b.ops.EepromWriteVerify());
    const std::vector<std::string> lines = b.ui.LogLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3], "@(0)@(0): Error!!! Address(0): Write(0), Read(0)");
    EXPECT_EQ(lines.back(), bus::ConnectionText(bus::Connection::NoMonitor));
    ExpectRestored(b);
}

TEST(WriteFailure, SaveKindTwoRetriesAPageThatReadsBackWrong) {
    Bench b;
    sim::MonitorConfig c;
    c.faults.flipAddress = 13;
    c.faults.flipReads = 2;
    sim::Monitor& m = b.Plug(1, DdcLine::Analog, c);
    LoadStamped(b, 1);
    b.model.saveKind = SaveKind::Both;

    EXPECT_TRUE(b.ops.EepromWriteVerify()) << b.ui.log;
    EXPECT_TRUE(b.ui.LogContains(": Retry(1) !!!! Address: 13\r\n"));
    EXPECT_TRUE(b.ui.LogContains(": Retry(2) !!!! Address: 13\r\n"));
    EXPECT_FALSE(b.ui.LogContains("Delay 1.2 sec"));  // no settling pause for these models
    EXPECT_EQ(m.Seen().eepromWrites, 16 + 2);         // page 1 written three times
}

TEST(WriteFailure, SaveKindTwoPageCheckNeverTakesAFailedReadAsAMatch) {
    // Byte 0 of the image is 0, which is also what a read that got no answer leaves.
    Bench b;
    sim::Monitor& m = b.Plug(1);
    LoadStamped(b, 1);
    b.model.saveKind = SaveKind::Both;
    bool first = true;
    m.onChange = [&](sim::MonitorMemory) {
        if (!first) return;
        first = false;
        m.Faults().nackAtByte = 0;  // the three attempts of the first check read
        m.Faults().nackTimes = 3;
    };
    EXPECT_TRUE(b.ops.EepromWriteVerify()) << b.ui.log;
    EXPECT_TRUE(b.ui.LogContains(": Retry(1) !!!! Address: 0\r\n")) << b.ui.log;
    EXPECT_EQ(m.Seen().eepromWrites, 16 + 1);  // page 0 written again
}

TEST(WriteFailure, SaveKindTwoGivesUpAfterFivePageRetries) {
    Bench b;
    sim::MonitorConfig c;
    c.faults.flipAddress = 13;
    c.faults.flipReads = 100;
    b.Plug(1, DdcLine::Analog, c);
    LoadStamped(b, 1);
    b.model.saveKind = SaveKind::Both;

    EXPECT_FALSE(b.ops.EepromWriteVerify());
    EXPECT_EQ(b.ui.LogLines().back(), ": Error !!!! Address: 13   Retry(5) ret=1");
    EXPECT_TRUE(b.ui.LogContains(": Retry(4) !!!! Address: 13"));
    EXPECT_FALSE(b.ui.LogContains("[DDC Connection]"));
    ExpectRestored(b);
}

}  // namespace
}  // namespace orvane::test
