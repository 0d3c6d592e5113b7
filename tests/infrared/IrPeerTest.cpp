// The infrared link end to end: the station's channel on a pseudo-terminal, the simulated
// adapter (tools/ir-peer) on the other side, doing the transfers on the simulated monitors of
// a simulation directory.
#include <gtest/gtest.h>

#include <filesystem>

#include "links/IrLink.h"
#include "platform/AppProfile.h"
#include "sim/SimulatedHardware.h"
#include "tests/ops/Bench.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/TempDir.h"

namespace orvane::test {
namespace {

// Runs the station's IrLink against a separate adapter process and checks both the link's answers
// and the EEPROM bytes that end up on disk. The bench is built in a fixed order: it creates the
// simulation directory, starts the process that works on it, maps COM3 to the terminal path in the
// profile, and then opens the channel by that name. Tests call the link directly or through a
// whole station. Each bench has its own directory and process, so no state passes from one bench
// to another.
struct IrPeerBench {
    explicit IrPeerBench(std::vector<std::string> faults = {}, IrTimings timings = {})
        : profile(dir / "profile.ini"), link(channel, clock, timings) {
        std::string error;
        EXPECT_TRUE(sim::SimulatedHardware::Open(simDir, &error)) << error;  // the default bench
        std::vector<std::string> argv = {
            IR_PEER, "--simulate", simDir, "--link", dir / "ir.pty", "--log", dir / "ir-peer.log"};
        argv.insert(argv.end(), faults.begin(), faults.end());
        EXPECT_TRUE(peer.Start(argv, &ready)) << ready;
        profile.WriteString(kSerialPortSection, "COM3", dir / "ir.pty");
        EXPECT_TRUE(channel.Open("COM3", 9600, 0)) << channel.LastError();
    }
    // The monitor's EEPROM as the simulation directory holds it now.
    std::vector<int> Eeprom(int port, std::size_t n) {
        std::string error;
        // Opened afresh so that the bytes come from the files the adapter's process wrote. A
        // failed open or a missing monitor gives an empty vector, which then fails the caller's
        // comparison.
        auto bench = sim::SimulatedHardware::Open(simDir, &error);
        std::vector<int> bytes;
        if (!bench) return bytes;
        sim::Monitor* m = bench->MonitorAt(port, sim::DdcLine::Analog);
        if (!m) return bytes;
        for (std::size_t i = 0; i < n && i < m->Eeprom().size(); ++i)
            bytes.push_back(m->Eeprom()[i]);
        return bytes;
    }

    // Members are built in this order and destroyed in reverse. The paths need dir, channel takes
    // profile's address, and link takes channel and clock, so none may move above what it uses.
    TempDir dir;
    std::string simDir = dir / "sim";
    AppProfile profile;
    RealClock clock;
    SerialChannel channel{&profile};
    IrLink link;
    PeerProcess peer;
    std::string ready;
};

EdidImage ImageOf(const std::vector<int>& bytes) {
    EdidImage image{};
    std::copy(bytes.begin(), bytes.end(), image.begin());
    return image;
}

TEST(IrPeer, AnImageWrittenIsReadBackFromTheSimulatedMonitor) {
    IrPeerBench b;
    EXPECT_NE(b.ready.find("ir-peer: adapter on /dev/pts/"), std::string::npos) << b.ready;
    const std::vector<int> sample = SampleImage(kSample256);
    ASSERT_EQ(sample.size(), 256u);
    EXPECT_EQ(b.link.IrWrite(2, true, 256, ImageOf(sample)), bus::kIrAck);
    EXPECT_EQ(b.Eeprom(2, 256), sample) << "on disk in the simulation directory";
    EdidImage back{};
    EXPECT_EQ(b.link.IrRead(2, 256, back), bus::kIrAck);
    EXPECT_EQ(std::vector<int>(back.begin(), back.begin() + 256), sample);
    EXPECT_EQ(back[256], 0);
}

TEST(IrPeer, AWholeWriteAndVerifyOfTheStationGoesThroughTheAdapter) {
    IrPeerBench b;
    Bench station(InterfaceType::IR);
    station.env.ir = &b.link;
    station.Load(1, SampleImage(kSample128));
    station.Load(2, SampleImage(kSample256));
    station.loadedPortSet = 0x11000;
    EXPECT_TRUE(station.ops.EepromWriteVerify()) << station.ui.log;
    EXPECT_TRUE(station.ui.LogContains("[DDC] #2 PORT: Digital EDID Read/Verify...: Good!!!"))
        << station.ui.log;
    EXPECT_EQ(b.Eeprom(1, 128), SampleImage(kSample128));
    EXPECT_EQ(b.Eeprom(2, 256), SampleImage(kSample256));
}

TEST(IrPeer, ADisplayMessageIsRelayedToTheMonitor) {
    IrPeerBench b;
    // The last byte is the XOR of the five before it: 0x6E ^ 0x51 = 0x3F, ^ 0x82 = 0xBD, ^ 0x01 =
    // 0xBC, ^ 0xC8 = 0x74.
    const std::vector<std::uint8_t> query = {0x6E, 0x51, 0x82,
                                             0x01, 0xC8, 0x6E ^ 0x51 ^ 0x82 ^ 0x01 ^ 0xC8};
    std::array<std::uint8_t, 64> reply{};
    ASSERT_TRUE(b.link.IrCommand(query, 12, 110, reply));
    EXPECT_EQ(reply[0], 0x6F);
    EXPECT_EQ(reply[1], 0x6E);
    // The length byte: 0x80 plus 8 payload bytes, which fill indexes 3 to 10. The checksum follows
    // at 11, so index 12 lies past the message itself.
    EXPECT_EQ(reply[2], 0x88);
    EXPECT_EQ(reply[3], 0x02);
    EXPECT_EQ(reply[5], 0xC8);
    EXPECT_EQ(reply[10], 1) << "the simulated controller's type";
    EXPECT_EQ(reply[12], 0x03);
}

TEST(IrPeer, TheAdaptersFaultsReachTheStationAsItsAnswers) {
    const IrTimings quick{300, 500, 2};
    struct Case {
        const char* fault;
        int write;  // IrWrite's answer under the fault
    };
    for (const Case& c : {Case{"nak", bus::kIrError}, Case{"eot", bus::kIrNoMonitor},
                          Case{"silence", bus::kIrError}}) {
        // The fault lasts for two requests. The first write and the read use it up, so the third
        // call on the same bench is acknowledged.
        IrPeerBench b({"--fault", c.fault, "--fault-times", "2"}, quick);
        const EdidImage image = ImageOf(SampleImage(kSample128));
        EXPECT_EQ(b.link.IrWrite(1, true, 128, image), c.write) << c.fault;
        EdidImage back{};
        // A read gives kIrError even under "eot", which the write above reports as kIrNoMonitor.
        EXPECT_EQ(b.link.IrRead(1, 128, back), bus::kIrError)
            << c.fault << ": a read that times out";
        EXPECT_EQ(b.link.IrWrite(1, true, 128, image), bus::kIrAck)
            << c.fault << ": the fault has passed";
    }
}

TEST(IrPeer, AReadAnsweredInPiecesIsTakenWhole) {
    // At 24 bytes a piece, 258 bytes make ten full pieces and one of 18. The ten gaps of 80 ms add
    // up to 0.8 s, which the default timings have to bridge.
    IrPeerBench pieces({"--fault", "pieces", "--piece-bytes", "24", "--piece-ms", "80"});
    const std::vector<int> sample = SampleImage(kSample256);
    EXPECT_EQ(pieces.link.IrWrite(1, true, 256, ImageOf(sample)), bus::kIrAck);
    EdidImage back{};
    EXPECT_EQ(pieces.link.IrRead(1, 256, back), bus::kIrAck) << "258 bytes in 11 pieces over 0.8 s";
    EXPECT_EQ(std::vector<int>(back.begin(), back.begin() + 256), sample);
}

TEST(IrPeer, NoMonitorOnThePortIsEot) {
    IrPeerBench b;
    // The files go while the adapter is already running, so the answer depends on the directory at
    // the time of the write. Removing a name that does not exist is no error.
    for (const char* name : {"port3-analog", "port3-digital"})
        for (const char* ext : {".ini", ".eeprom.hex", ".mcu.hex", ".osd.hex", ".osd-serial.txt"})
            std::filesystem::remove(b.simDir + "/" + name + ext);
    EXPECT_EQ(b.link.IrWrite(3, true, 128, ImageOf(SampleImage(kSample128))), bus::kIrNoMonitor);
}

}  // namespace
}  // namespace orvane::test
