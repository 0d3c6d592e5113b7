// With the infrared jig the routines keep their order and logs and hand every transfer to
// the infrared link.
#include <gtest/gtest.h>

#include <map>

#include "core/Texts.h"
#include "tests/ops/Bench.h"

namespace orvane::test {
namespace {

// An adapter in front of one monitor per port.
class FakeAdapter final : public bus::IrDdcLink {
  public:
    int IrWrite(int jigPort, bool firstSlot, int length, const EdidImage& image) override {
        writes.push_back({jigPort, firstSlot});
        if (answer != bus::kIrAck) return answer;
        memory[jigPort].assign(image.begin(), image.begin() + length);
        return bus::kIrAck;
    }
    int IrRead(int jigPort, int length, EdidImage& destination) override {
        const std::vector<int>& m = memory[jigPort];
        if (int(m.size()) < length) return bus::kIrError;
        std::copy_n(m.begin(), length, destination.begin());
        if (flipAt >= 0) destination[flipAt] ^= 0x01;
        return bus::kIrAck;
    }
    bool IrCommand(std::span<const std::uint8_t>, int, int, std::span<std::uint8_t>) override {
        return false;
    }

    int answer = bus::kIrAck;
    int flipAt = -1;                         // a byte that always reads back wrong
    std::map<int, std::vector<int>> memory;  // by jig port
    std::vector<std::pair<int, bool>> writes;
};

struct IrBench : Bench {
    IrBench() : Bench(InterfaceType::IR) {
        env.ir = &adapter;
        Load(1, SampleImage(kSample128));
        Load(2, SampleImage(kSample256));
        loadedPortSet = 0x11000;
    }
    FakeAdapter adapter;
};

TEST(InfraredSeam, WriteAndVerifyGoThroughTheAdapter) {
    IrBench b;
    EXPECT_TRUE(b.ops.EepromWriteVerify()) << b.ui.log;
    const std::vector<std::pair<int, bool>> writes = {{1, true}, {2, false}};
    EXPECT_EQ(b.adapter.writes, writes);
    EXPECT_FALSE(b.ui.LogContains("Protection Off"));
    EXPECT_TRUE(b.ui.LogContains("[DDC] #2 PORT: Digital EDID Read/Verify...: Good!!!"));
}

TEST(InfraredSeam, AdapterAnswersNameTheCause) {
    for (const auto& [answer, text] : {std::pair{bus::kIrError, bus::Connection::Infrared},
                                       std::pair{bus::kIrNoMonitor, bus::Connection::NoMonitor}}) {
        IrBench b;
        b.adapter.answer = answer;
        EXPECT_FALSE(b.ops.EepromWriteVerify());
        EXPECT_EQ(b.ui.LogLines().back(), bus::ConnectionText(text));
    }
    // No adapter attached at all: a communication error, never a crash.
    Bench bare(InterfaceType::IR);
    bare.Load(1, SampleImage(kSample128));
    bare.loadedPortSet = 0x10000;
    EXPECT_FALSE(bare.ops.EepromWriteVerify());
    EXPECT_EQ(bare.ui.LogLines().back(), bus::ConnectionText(bus::Connection::Infrared));
}

TEST(InfraredSeam, AByteThatReadsBackWrongThreeTimesFailsTheVerify) {
    IrBench b;
    b.loadedPortSet = 0x10000;
    b.adapter.flipAt = 30;
    b.edid.Slot(1).workingImage[12] = 0x42;  // this unit's serial
    const int w = b.edid.Slot(1).workingImage[30];
    EXPECT_FALSE(b.ops.EepromWriteVerify());
    const std::vector<std::string> lines = b.ui.LogLines();
    ASSERT_GE(lines.size(), 5u) << b.ui.log;
    const std::string retry = Format(": Retry(0)!!! Address(30): Write(%X), Read(%X)", w, w ^ 1);
    EXPECT_EQ(lines[lines.size() - 5], "[DDC] #1 PORT: Analog EDID Read/Verify..." + retry);
    EXPECT_EQ(lines[lines.size() - 4], retry);
    EXPECT_EQ(lines[lines.size() - 3],
              Format(": Error!!! Address(30): Write(%X), Read(%X)", w, w ^ 1));
    EXPECT_EQ(lines.back(), bus::ConnectionText(bus::Connection::Infrared));
    EXPECT_EQ(b.edid.Slot(1).workingImage, b.edid.Slot(1).savedImage);
}

}  // namespace
}  // namespace orvane::test
