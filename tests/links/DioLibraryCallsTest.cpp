// What the data-acquisition library is asked: device 0, port 0, and every output written as a
// whole byte under mask 0xFF, whichever board and family go through it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "links/DioBoard.h"
#include "sim/SimDioBoard.h"
#include "tests/support/ScriptedSurface.h"

namespace orvane {
namespace {

// Answers with 0 and keeps the arguments of opens and writes for the test to compare. The open
// hands out 7, so a write that carries 7 shows that the board passes on the handle it was given.
class RecordingLibrary final : public DioLibrary {
  public:
    struct Write {
        DioHandle handle;
        std::uint16_t port, mask, state;
        bool operator==(const Write&) const = default;
    };
    int DeviceOpen(unsigned long device, DioHandle* handle) override {
        opened.push_back(device);
        *handle = 7;
        return 0;
    }
    // Reads come back as 0, so an output bit in a later write can't have come from the port; the
    // board must remember it.
    int DioReadPortByte(DioHandle, std::uint16_t, std::uint16_t* value) override {
        *value = 0;
        return 0;
    }
    int DioWritePortByte(DioHandle handle, std::uint16_t port, std::uint16_t mask,
                         std::uint16_t state) override {
        writes.push_back({handle, port, mask, state});
        return 0;
    }
    int DeviceClose(DioHandle* handle) override {
        *handle = 0;
        return 0;
    }
    std::vector<unsigned long> opened;
    std::vector<Write> writes;
};

TEST(DioLibraryCalls, OutputsGoToDeviceZeroPortZeroUnderTheWholeMask) {
    const struct {
        StartMethod method;
        bool nt;
    } cases[] = {{StartMethod::PCI1761, false},
                 {StartMethod::PCI1761, true},
                 {StartMethod::PCL725, true},
                 {StartMethod::PCL725NonIsolated, true}};
    for (const auto& c : cases) {
        // A new library for each case starts with empty records. The board gets a pointer to it
        // and is declared last, so it is destroyed first.
        RecordingLibrary library;
        test::ScriptedSurface ui;
        DioBoard board;
        board.SetLibrary(&library);
        board.Configure(c.method, 0x2A8, c.nt);
        ASSERT_TRUE(board.Open(ui, MenuLanguage::English));
        board.WriteOutputs(0xA5);
        // The lamp is merged into the byte written before: 0xA5 | 0x02 = 0xA7. A write of the lamp
        // bit alone would show up as 0x02 here.
        board.SetOutputBit(kDioOkLamp, true);
        EXPECT_EQ(library.opened, std::vector<unsigned long>{0});
        const std::vector<RecordingLibrary::Write> expected = {{7, 0, 0xFF, 0xA5},
                                                               {7, 0, 0xFF, 0xA7}};
        EXPECT_EQ(library.writes, expected) << int(c.method) << " nt " << c.nt;
    }
}

TEST(DioLibraryCalls, EveryOutputBitOfTheSimulatedBoardFollowsTheWrites) {
    auto model = std::make_shared<sim::DioBoardModel>();
    sim::SimDioLibrary library(model);
    test::ScriptedSurface ui;
    DioBoard board;
    board.SetLibrary(&library);
    board.Configure(StartMethod::PCI1761, 0x2A8, true);
    ASSERT_TRUE(board.Open(ui, MenuLanguage::English));
    // 0x5A and 0xA5 are complements, so between them the eight bits are seen both set and cleared.
    for (std::uint16_t value : {0xFF, 0x5A, 0xA5, 0x00}) {
        board.WriteOutputs(value);
        EXPECT_EQ(model->Outputs(), value);
    }
}

}  // namespace
}  // namespace orvane
