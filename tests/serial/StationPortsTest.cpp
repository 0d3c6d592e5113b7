// Opening and closing the station's TOLVA line and infrared channel, with their log lines.
#include <gtest/gtest.h>

#include <chrono>

#include "links/StationLinks.h"
#include "links/StationPorts.h"
#include "platform/AppProfile.h"
#include "platform/PseudoTerminal.h"
#include "tests/support/TempDir.h"

namespace orvane::test {
namespace {

// Drives OpenStationPorts over two pseudo-terminals and checks which of the TOLVA line and the
// infrared channel it opens or closes, and what it logs. The bench maps COM2 and COM3 to the
// terminals, and Run hands over the typed settings and returns the log lines in order. Tests
// change the typed settings between runs, because each call reads them afresh. The last test does
// without the bench and sends requests over lines that were not opened.
struct PortsBench {
    PortsBench() : profile(dir / "profile.ini") {
        std::string error;
        EXPECT_TRUE(tolvaPty.Open(&error) && irPty.Open(&error)) << error;
        profile.WriteString(kSerialPortSection, "COM2", tolvaPty.SlavePath());
        profile.WriteString(kSerialPortSection, "COM3", irPty.SlavePath());
        typed.tolvaHardware = TolvaHardware::OldRs422;
        typed.tolvaPort = 2;
        typed.irPort = 3;
        typed.interfaceType = InterfaceType::IR;
    }
    std::vector<std::string> Run(bool open, const std::string& settings = "9600,N,8,2") {
        std::vector<std::string> lines;
        // The result is true even when a port cannot be opened, as the failure test below shows,
        // so only the lines tell success from failure.
        EXPECT_TRUE(OpenStationPorts(open, typed, settings, tolva, ir,
                                     [&](const std::string& l) { lines.push_back(l); }));
        return lines;
    }

    TempDir dir;
    AppProfile profile;
    PseudoTerminal tolvaPty, irPty;
    TypedSettings typed;
    RealClock clock;
    // Both lines refer to members declared above them, the clock and the profile, which must
    // therefore come first.
    TolvaLine tolva{clock, &profile};
    SerialChannel ir{&profile};
};

using Lines = std::vector<std::string>;

TEST(StationPorts, OpenAndCloseBothLines) {
    PortsBench b;
    // The settings text applies to the TOLVA line alone; the infrared channel reports 9600,N,8,1
    // although 9600,N,8,2 was passed.
    EXPECT_EQ(b.Run(true), (Lines{"[Port Open] TOLVA Port: (2,9600,N,8,2) [ OK ]",
                                  "[Port Open] IR Port: (3,9600,N,8,1) [ OK ]"}));
    EXPECT_TRUE(b.tolva.IsOpen());
    // The hardware kind decides the handshake: the old RS-422 type uses RTS, the new RS-232 type
    // below uses none.
    EXPECT_EQ(b.tolva.Handshaking(), kHandshakeRts);
    EXPECT_TRUE(b.ir.Connected());
    EXPECT_EQ(b.Run(false), (Lines{"[Port Close] TOLVA Port: (2,9600,N,8,2)",
                                   "[Port Close] IR Port: (3,9600,N,8,1)"}));
    EXPECT_FALSE(b.tolva.IsOpen());
    EXPECT_EQ(b.tolva.Port(), 0);
    EXPECT_FALSE(b.ir.Connected());
    // A Save closes and opens again: the ports were released.
    b.typed.tolvaHardware = TolvaHardware::NewRs232;
    EXPECT_EQ(b.Run(true).size(), 2u);
    EXPECT_EQ(b.tolva.Handshaking(), kHandshakeNone);
    EXPECT_TRUE(b.ir.Connected());
}

TEST(StationPorts, PortsNotInUseAreNotOpened) {
    PortsBench b;
    // Port number 0 means that the line is not in use, which is no error.
    b.typed.tolvaPort = 0;
    b.typed.irPort = 0;
    EXPECT_EQ(b.Run(true), Lines{}) << "nothing opened, nothing said";
    b.typed.irPort = 3;
    b.typed.interfaceType = InterfaceType::RAD2059;  // the wired jig: the adapter's port stays shut
    EXPECT_EQ(b.Run(true), Lines{});
    EXPECT_FALSE(b.ir.Connected());
}

TEST(StationPorts, ALineThatCannotOpenIsLoggedWithItsCause) {
    PortsBench b;
    SerialChannel holder(&b.profile);
    // Takes COM3 first, so the infrared channel finds its port held.
    ASSERT_TRUE(holder.Open("COM3", 9600, 0));
    b.typed.tolvaPort = 9;
    const Lines lines = b.Run(true);
    // Each failed line logs two entries, the settings that were tried and then the cause. The
    // infrared channel is still tried after the TOLVA line has failed.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "[Port Open Error] TOLVA Port: Check Com Port(9), 9600,N,8,2");
    EXPECT_EQ(lines[1], "[Port Open Error] COM9 is not a TOLVA port (COM1 .. COM8)");
    EXPECT_EQ(lines[2], "[Port Open Error] IR Port: Check Com Port(3), 9600,N,8,1");
    EXPECT_EQ(lines[3], "[Port Open Error] " + b.irPty.SlavePath() + ": in use by another program");
    EXPECT_FALSE(b.ir.Connected());

    b.typed.tolvaPort = 2;
    // With the infrared port out of use, the two lines that follow both belong to the TOLVA line.
    b.typed.irPort = 0;
    const Lines malformed = b.Run(true, "9600,X,8,2");
    ASSERT_EQ(malformed.size(), 2u);
    EXPECT_EQ(malformed[0], "[Port Open Error] TOLVA Port: Check Com Port(2), 9600,X,8,2");
    EXPECT_NE(malformed[1].find("\"9600,X,8,2\": the parity must be one of N, E, O, M, S"),
              std::string::npos)
        << malformed[1];
    EXPECT_FALSE(b.tolva.IsOpen());
}

// A station whose lines never opened: every request fails at once, none waits for a deadline.
TEST(StationPorts, LinesThatNeverOpenedFailAtOnce) {
    RealClock clock;
    StationLinks links(clock, nullptr);
    TypedSettings typed;
    typed.tolvaHardware = TolvaHardware::OldRs422;
    typed.tolvaReply = TolvaReply::All;
    SerialState serial;
    TolvaEnvironment env;
    env.line = &links.tolvaLine;
    // Bound by address, so the hardware kind changed after Bind is the one the second request goes
    // by.
    env.settings = &typed;
    env.serial = &serial;
    env.clock = &clock;
    links.tolva.Bind(env);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(links.tolva.Enqueue("UNIT01", kTolvaPlain, true));
    typed.tolvaHardware = TolvaHardware::NewRs232;
    EXPECT_FALSE(links.tolva.Enqueue("UNIT02", kTolvaPlain, true));
    // A failed request is not taken off: both units are still pending in the queue.
    EXPECT_EQ(links.tolva.Queue().Pending(), 2);
    EdidImage image{};
    EXPECT_EQ(links.ir.IrWrite(1, true, 128, image), bus::kIrError);
    EXPECT_EQ(links.ir.IrRead(1, 128, image), bus::kIrError);
    std::array<std::uint8_t, 16> reply{};
    EXPECT_FALSE(
        links.ir.IrCommand(std::vector<std::uint8_t>{0x6E, 0x51, 0x81, 0x50, 0x8E}, 5, 30, reply));
    // One limit for all five requests together, so a single one that waited out a long deadline
    // would break it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
}

}  // namespace
}  // namespace orvane::test
