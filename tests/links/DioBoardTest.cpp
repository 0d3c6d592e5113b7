/*
 * Runs DioBoard against a simulated board and checks what it reads, writes and reports for each
 * start method. Tests that need a whole board build a Rig, whose Start configures the board and
 * then opens it. From there calls go through the simulated library or through mapped port
 * addresses, and both lead to one DioBoardModel that the test can press, release and inspect.
 * Other tests use FixedPorts, to feed in exact input bytes or to show that no port was touched. A
 * failed Open leaves the board with no method, so later reads give 0.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "links/DioBoard.h"
#include "sim/SimDioBoard.h"
#include "tests/support/ScriptedSurface.h"

namespace orvane {
namespace {

using test::ScriptedSurface;

constexpr int kBase = 0x2A8;

// Port I/O that answers one fixed byte and records writes.
class FixedPorts final : public PortIo {
  public:
    std::uint8_t value = 0xFF;
    // The -1 start values mean that nothing has been written yet; a real write stores a byte from
    // 0 to 255.
    int reads = 0, lastOutPort = -1, lastOut = -1;
    std::uint8_t In(std::uint16_t) override { return ++reads, value; }
    void Out(std::uint16_t port, std::uint8_t v) override { lastOutPort = port, lastOut = v; }
};

// Member order matters here: the library is built from the model and the space from the clock, so
// those come first. The board holds pointers to the library and the space, and as the last member
// it is destroyed before them.
struct Rig {
    std::shared_ptr<sim::DioBoardModel> model = std::make_shared<sim::DioBoardModel>();
    sim::SimDioLibrary library{model};
    VirtualClock clock;
    sim::IoSpace space{clock};
    ScriptedSurface ui;
    DioBoard board;
    Rig() {
        board.SetLibrary(&library);
        board.SetPorts(&space);
    }
    bool Start(StartMethod method, bool nt, int base = kBase) {
        board.Configure(method, base, nt);
        return board.Open(ui, MenuLanguage::English);
    }
};

TEST(DioBoard, DirectInputsBySignExtensionAndActiveLowForMethod3) {
    // The port byte is widened with its sign, so 0x80 becomes 0xFF80. For the non-isolated type
    // the bits are inverted as well: 0x7F becomes 0x80 and then 0xFF80, while 0xFF, with no input
    // active, becomes 0.
    const struct {
        StartMethod method;
        std::uint8_t port;
        std::uint16_t value;
    } cases[] = {
        {StartMethod::PCL725, 0x01, 0x0001},
        {StartMethod::PCL725, 0x80, 0xFF80},
        {StartMethod::PCL725NonIsolated, 0xFF, 0x0000},
        {StartMethod::PCL725NonIsolated, 0xFE, 0x0001},
        {StartMethod::PCL725NonIsolated, 0x7F, 0xFF80},
    };
    for (const auto& c : cases) {
        FixedPorts ports;
        ports.value = c.port;
        DioBoard board;
        board.SetPorts(&ports);
        // Open is not called: on the port path, Configure and SetPorts are enough for ReadInputs.
        board.Configure(c.method, kBase, /*ntFlag=*/false);
        EXPECT_EQ(board.ReadInputs(), c.value) << int(c.method) << " " << int(c.port);
        EXPECT_EQ(ports.reads, 1);
    }
}

TEST(DioBoard, SimulatedSwitchReadsPressedOnEveryPath) {
    const struct {
        StartMethod method;
        bool nt;
    } cases[] = {{StartMethod::PCL725, false},
                 {StartMethod::PCL725NonIsolated, false},
                 {StartMethod::PCL725, true},
                 {StartMethod::PCI1761, false},
                 {StartMethod::PCI1761, true}};
    for (const auto& c : cases) {
        Rig rig;
        // The last argument makes the simulated ports active low for the non-isolated type, to
        // match the inversion in the board. If the two disagreed, a released switch would read as
        // pressed.
        sim::MapPcl725(rig.space, kBase, rig.model, c.method == StartMethod::PCL725NonIsolated);
        ASSERT_TRUE(rig.Start(c.method, c.nt));
        EXPECT_EQ(rig.board.ReadInputs() & 1, 0) << int(c.method) << c.nt;
        rig.model->PressStart();
        EXPECT_EQ(rig.board.ReadInputs() & 1, 1) << int(c.method) << c.nt;
        rig.model->ReleaseStart();
        EXPECT_EQ(rig.board.ReadInputs() & 1, 0) << int(c.method) << c.nt;
        // The library is used exactly where it should be.
        const bool library = c.method == StartMethod::PCI1761 || c.nt;
        // PCI1761 goes through the library whatever the flag says, PCL725 only when the flag is
        // set.
        EXPECT_EQ(rig.library.OpenCount(), library ? 1 : 0);
    }
}

TEST(DioBoard, SetOutputBitKeepsTheOtherLamps) {
    for (bool nt : {false, true}) {
        Rig rig;
        sim::MapPcl725(rig.space, kBase, rig.model, false);
        ASSERT_TRUE(rig.Start(StartMethod::PCL725, nt));
        rig.board.SetOutputBit(kDioOkLamp, true);
        rig.board.SetOutputBit(kDioNgLamp, true);
        EXPECT_EQ(rig.board.Outputs(), 0x06);
        EXPECT_TRUE(rig.model->Output(kDioOkLamp));
        EXPECT_TRUE(rig.model->Output(kDioNgLamp));
        rig.board.SetOutputBit(kDioOkLamp, false);
        // The two lamps are bits 1 and 2, together 0x06; clearing bit 1 must leave 0x04, not 0.
        EXPECT_EQ(rig.model->Outputs(), 0x04);
    }
}

// The worker pulses the scanner trigger while the user-interface thread pulses a lamp: each
// keeps the other's bit, on the board as in the shadow. Both paths (the library's PCI-1761,
// the PCL-725's ports).
TEST(DioBoard, PulsesFromTwoThreadsKeepEachOthersBits) {
    for (bool library : {true, false}) {
        Rig rig;
        sim::MapPcl725(rig.space, kBase, rig.model, false);
        ASSERT_TRUE(rig.Start(library ? StartMethod::PCI1761 : StartMethod::PCL725, library));
        std::atomic<int> lost{0};
        // Setting one bit means reading the output byte, changing it and writing it back. If two
        // threads interleaved there, one could write back an old byte and undo the other's change.
        // Each thread therefore checks its own bit after each step and counts a mismatch in lost,
        // which is atomic because both threads add to it.
        auto pulse = [&rig, &lost](int bit) {
            for (int i = 0; i < 20000; ++i) {
                rig.board.SetOutputBit(bit, true);
                if (((rig.board.Outputs() >> bit) & 1) == 0) ++lost;
                rig.board.SetOutputBit(bit, false);
                if (((rig.board.Outputs() >> bit) & 1) != 0) ++lost;
            }
            // Each thread ends with its bit set, so the final byte must hold both bits, and a
            // change lost at the very end would still show.
            rig.board.SetOutputBit(bit, true);
        };
        std::thread worker(pulse, kDioScannerTrigger);
        pulse(kDioOkLamp);
        worker.join();
        EXPECT_EQ(lost.load(), 0) << (library ? "PCI-1761" : "PCL-725");
        const unsigned both = (1u << kDioScannerTrigger) | (1u << kDioOkLamp);
        EXPECT_EQ(rig.board.Outputs(), both);
        EXPECT_EQ(rig.model->Outputs(), both);
    }
}

TEST(DioBoard, InputPortZeroReadsAllSetForEveryBoard) {
    // DIO base address "-1" parses as -1, so the input port is 0.
    for (auto method :
         {StartMethod::PCL725, StartMethod::PCI1761, StartMethod::PCL725NonIsolated}) {
        Rig rig;
        ASSERT_TRUE(rig.Start(method, true, -1));
        // The result is 0xFF and not 0xFFFF, so this case skips the sign extension that a port
        // byte of 0xFF would get on the isolated port path.
        EXPECT_EQ(rig.board.ReadInputs(), 0xFF) << int(method);
    }
    FixedPorts ports;
    DioBoard direct;
    direct.SetPorts(&ports);
    direct.Configure(StartMethod::PCL725, -1, false);
    EXPECT_EQ(direct.ReadInputs(), 0xFF);
    direct.WriteOutputs(0x01);  // port -1 does not exist: nothing is written
    // The 0xFF above can't have come from FixedPorts, although its default value is the same: no
    // port was read at all.
    EXPECT_EQ(ports.reads, 0);
    EXPECT_EQ(ports.lastOut, -1);
}

TEST(DioBoard, StartMethodZeroAndUnknownMethodsAreInert) {
    for (int method : {0, 4, 8, -1}) {
        Rig rig;
        // Start succeeds although there is no board to open. Having none is a valid setup, unlike
        // a configured board that can't be found.
        ASSERT_TRUE(rig.Start(static_cast<StartMethod>(method), false));
        rig.model->PressStart();
        EXPECT_EQ(rig.board.ReadInputs(), 0);
        rig.board.SetOutputBit(kDioOkLamp, true);
        rig.board.WriteOutputs(0xFF);
        EXPECT_EQ(rig.board.Outputs(), 0);
        EXPECT_EQ(rig.model->Outputs(), 0);
        EXPECT_EQ(rig.library.OpenCount(), 0);
        EXPECT_EQ(rig.board.Method(), StartMethod::None) << method;
    }
}

TEST(DioBoard, OpenFailureFallsBackToNoBoard) {
    for (auto language : {MenuLanguage::English, MenuLanguage::Korean}) {
        Rig rig;
        rig.model->SetPresent(false);
        rig.board.Configure(StartMethod::PCI1761, kBase, true);
        EXPECT_FALSE(rig.board.Open(rig.ui, language));
        EXPECT_EQ(rig.board.Method(), StartMethod::None);
        ASSERT_EQ(rig.ui.boxes.size(), 1u);
        EXPECT_EQ(rig.ui.boxes[0].text, language == MenuLanguage::English
                                            ? "Can't find PCI-1761 Digital I/O !!"
                                            : "PCI-1761를 찾을수 없습니다. !!");
        EXPECT_EQ(rig.ui.boxes[0].buttons, MsgButtons::Ok);
        rig.model->PressStart();
        EXPECT_EQ(rig.board.ReadInputs(), 0);
    }
    // The PCL-725 by port I/O has nothing to open, so it cannot fail...
    Rig direct;
    direct.model->SetPresent(false);
    EXPECT_TRUE(direct.Start(StartMethod::PCL725, false));
    EXPECT_TRUE(direct.ui.boxes.empty());
    // ... unless no port I/O reaches it: then it is not there, rather than a floating bus
    // that reads as a switch held down (isolated inputs) or never pressed (non-isolated).
    for (auto method : {StartMethod::PCL725, StartMethod::PCL725NonIsolated}) {
        Rig unreachable;
        // This replaces the space that Rig's constructor installed, and has to happen before
        // Start, since Open is where the missing port I/O is noticed.
        unreachable.board.SetPorts(nullptr);
        EXPECT_FALSE(unreachable.Start(method, false));
        EXPECT_EQ(unreachable.board.Method(), StartMethod::None);
        ASSERT_EQ(unreachable.ui.boxes.size(), 1u);
        EXPECT_EQ(unreachable.ui.boxes[0].text, "Can't find PCI-1761 Digital I/O !!");
        EXPECT_EQ(unreachable.board.ReadInputs(), 0);
    }
}

TEST(DioBoard, OutputsUnchangedSeesEachChangeOnce) {
    Rig rig;
    ASSERT_TRUE(rig.Start(StartMethod::PCI1761, true));
    EXPECT_TRUE(rig.board.OutputsUnchanged());
    rig.board.SetOutputBit(kDioScannerTrigger, true);
    // The call that reports a change also takes the current outputs as the new reference, so
    // asking again without another write gives true.
    EXPECT_FALSE(rig.board.OutputsUnchanged());
    EXPECT_TRUE(rig.board.OutputsUnchanged());
}

TEST(DioBoard, CloseReleasesTheDevice) {
    Rig rig;
    ASSERT_TRUE(rig.Start(StartMethod::PCI1761, true));
    EXPECT_EQ(rig.library.OpenCount(), 1);
    ASSERT_TRUE(rig.board.Open(rig.ui, MenuLanguage::English));  // re-open after a Save
    // Opening again must not leave a second handle behind: the count stays at 1, so a single Close
    // is enough to bring it to 0.
    EXPECT_EQ(rig.library.OpenCount(), 1);
    rig.board.Close();
    rig.board.Close();
    EXPECT_EQ(rig.library.OpenCount(), 0);
}

TEST(SimDioBoard, ListenersSeeSwitchAndLamps) {
    sim::DioBoardModel model;
    std::vector<std::pair<int, int>> seen;
    const int id = model.AddListener([&](std::uint8_t in, std::uint8_t out) {
        seen.push_back({in, out});
    });
    model.PressStart();
    model.PressStart();  // no change, no call
    model.WriteOutputs(0x02);
    model.RemoveListener(id);
    model.ReleaseStart();
    // Each pair is the inputs and outputs after a change. The second is {1, 2} because the switch
    // is still held when the lamp byte is written, and the release adds no third pair because the
    // listener was removed first.
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 0}, {1, 2}}));
}

}  // namespace
}  // namespace orvane
