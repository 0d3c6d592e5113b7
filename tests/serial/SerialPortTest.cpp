// The serial port on Linux: settings texts, COMn names, and a real pseudo-terminal as the line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>

#include "platform/AppProfile.h"
#include "platform/PseudoTerminal.h"
#include "platform/SerialPort.h"
#include "tests/support/TempDir.h"

namespace orvane::test {
namespace {

// Covers the serial port from text to line: parsing a settings text, turning a COM name into a
// device path, then opening, waiting, reading and writing on a pseudo-terminal. A Line holds the
// terminal's far end and a SerialPort opens its slave path, so what one side writes the other
// reads. WaitReadable reports that a Read is worth making, and Read takes what is there without
// blocking. Failures are told by return values, with the reason for a failed Open in LastError.
TEST(SerialSettingsText, ReadsWhatTheSettingsPagesWrite) {
    struct Case {
        const char* text;
        int baud;
        char parity;
        int dataBits, stopBits;
    };
    // The third case has blanks around each part and a small letter: blanks are skipped and the
    // parity is stored as the capital 'E'.
    for (const Case& c :
         {Case{"9600,N,8,2", 9600, 'N', 8, 2}, Case{"9600,N,8,1", 9600, 'N', 8, 1},
          Case{" 19200 , e , 7 , 1 ", 19200, 'E', 7, 1}, Case{"115200,O,5,2", 115200, 'O', 5, 2},
          Case{"1200,M,8,1", 1200, 'M', 8, 1}}) {
        SerialSettings s;
        std::string error;
        ASSERT_TRUE(ParseSerialSettings(c.text, &s, &error)) << c.text << ": " << error;
        EXPECT_EQ(s.baud, c.baud) << c.text;
        EXPECT_EQ(s.parity, c.parity) << c.text;
        EXPECT_EQ(s.dataBits, c.dataBits) << c.text;
        EXPECT_EQ(s.stopBits, c.stopBits) << c.text;
    }
}

TEST(SerialSettingsText, AMalformedTextIsRefusedWithItsReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // Each text breaks one rule. "96OO" holds letters in place of zeros, a minus sign is not taken
    // as part of a number, and 14400 is a number but not a supported rate. "1.5" has a reason of
    // its own, apart from the general one for "3".
    for (const Case& c :
         {Case{"", "expected baud,parity"}, Case{"9600,N,8", "expected baud,parity"},
          Case{"9600,N,8,2,1", "expected baud,parity"}, Case{"96OO,N,8,2", "is not a number"},
          Case{"-9600,N,8,2", "is not a number"}, Case{"14400,N,8,2", "14400 is not supported"},
          Case{"9600,X,8,2", "parity"}, Case{"9600,,8,2", "parity"},
          Case{"9600,N,9,2", "data bits"}, Case{"9600,N,4,2", "data bits"},
          Case{"9600,N,8,1.5", "1.5 stop bits"}, Case{"9600,N,8,3", "stop bits"}}) {
        SerialSettings s;
        // A marker value: if the parser stored the parts it had read before meeting the bad one,
        // 1234 would be overwritten.
        s.baud = 1234;
        std::string error;
        EXPECT_FALSE(ParseSerialSettings(c.text, &s, &error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << ": " << error;
        EXPECT_NE(error.find(std::string("\"") + c.text + "\""), std::string::npos) << error;
        EXPECT_EQ(s.baud, 1234) << "a refused text changes nothing";
    }
}

TEST(SerialPortName, ComPortsMapToTheirDevicesOrTheProfile) {
    TempDir dir;
    AppProfile profile(dir / "profile.ini");
    ASSERT_TRUE(profile.WriteString(kSerialPortSection, "COM3", "/dev/ttyUSB0"));
    std::string error;
    // A null profile is allowed and leaves the plain rule, number less one. COM8 has no entry and
    // follows the same rule, while the entry for COM3 replaces /dev/ttyS2.
    EXPECT_EQ(SerialDevicePath("COM1", nullptr, &error), "/dev/ttyS0");
    EXPECT_EQ(SerialDevicePath("COM8", &profile, &error), "/dev/ttyS7");
    EXPECT_EQ(SerialDevicePath("COM3", &profile, &error), "/dev/ttyUSB0");
    // The name must be COM and a number with nothing before or after it: no zero, no leading zero,
    // nothing as high as 256. A device path is not accepted as a name either.
    for (const char* bad : {"", "COM", "COM0", "COM03", "LPT1", "COM1x", "COM256", "/dev/ttyS0"}) {
        // Cleared so that a message left by the previous name cannot satisfy the check.
        error.clear();
        EXPECT_EQ(SerialDevicePath(bad, &profile, &error), "") << bad;
        EXPECT_NE(error.find("is not a serial port name"), std::string::npos) << bad;
    }
}

struct Line {
    Line() {
        std::string error;
        EXPECT_TRUE(pty.Open(&error)) << error;
    }
    // Waits waitMs for the first bytes but only 50 ms for each later piece, and stops at the first
    // read that brings nothing. A reply split into pieces is thus collected whole without a long
    // wait at the end.
    std::string Drain(int waitMs = 500) {
        std::string got;
        unsigned char b[256];
        for (long n; (n = pty.ReadSome(b, sizeof b, waitMs)) > 0;) {
            got.append(reinterpret_cast<char*>(b), static_cast<std::size_t>(n));
            waitMs = 50;
        }
        return got;
    }
    PseudoTerminal pty;
};

TEST(SerialPortLine, BytesPassBothWaysAndWaitsEndOnTime) {
    Line line;
    SerialPort port;
    ASSERT_TRUE(port.Open(line.pty.SlavePath(), SerialSettings{}, FlowControl::None))
        << port.LastError();

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(port.WaitReadable(60), WaitResult::Timeout);
    // The bound is 55 and not 60, to leave room for timer rounding.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(55));
    std::uint8_t buffer[16];
    EXPECT_EQ(port.Read(buffer, sizeof buffer), 0) << "nothing waits: no block, no failure";

    const unsigned char hello[] = {0x02, 'A', 0x00, 0x7E, 0x03};  // binary passes untouched
    ASSERT_TRUE(line.pty.WriteAll(hello, sizeof hello));
    EXPECT_EQ(port.WaitReadable(1000), WaitResult::Ready);
    // Ready promises only that something has arrived, so this waits up to about 100 ms until all
    // five bytes are there for the single Read below.
    for (int i = 0; i < 50 && port.Available() < sizeof hello; ++i) usleep(2000);
    EXPECT_EQ(port.Available(), sizeof hello);
    ASSERT_EQ(port.Read(buffer, sizeof buffer), static_cast<long>(sizeof hello));
    EXPECT_EQ(0, std::memcmp(buffer, hello, sizeof hello));

    const std::uint8_t reply[] = {'\r', '\n', 0x11, 0x13, 0xFF};  // no CR/LF or XON/XOFF games
    EXPECT_EQ(port.Write(reply, sizeof reply, 1000), sizeof reply);
    EXPECT_EQ(line.Drain(), std::string(reinterpret_cast<const char*>(reply), sizeof reply));

    // Interrupt comes before the wait, so the request has to be remembered. With -1 there is no
    // time limit, and a forgotten interrupt would leave the test hanging.
    port.Interrupt();
    EXPECT_EQ(port.WaitReadable(-1), WaitResult::Interrupted) << "even without a limit";
}

TEST(SerialPortLine, AHeldPortCannotBeOpenedAgainUntilItIsClosed) {
    Line line;
    TempDir dir;
    const std::string link = dir / "COM5.link";
    std::string error;
    ASSERT_TRUE(line.pty.Link(link, &error)) << error;

    SerialPort first, second;
    ASSERT_TRUE(first.Open(link, SerialSettings{}, FlowControl::None)) << first.LastError();
    // The first port was opened through the link, but the slave path is refused as well: the hold
    // is on the device, not on the name used to reach it.
    for (const std::string& path : {line.pty.SlavePath(), link}) {
        EXPECT_FALSE(second.Open(path, SerialSettings{}, FlowControl::None)) << path;
        EXPECT_NE(second.LastError().find("in use by another program"), std::string::npos)
            << second.LastError();
        EXPECT_FALSE(second.IsOpen());
    }
    first.Close();
    EXPECT_TRUE(second.Open(link, SerialSettings{}, FlowControl::RtsCts)) << second.LastError();
}

TEST(SerialPortLine, WhatIsNotASerialDeviceIsNamedAsSuch) {
    TempDir dir;
    dir.Write("plain.txt", "x");
    SerialPort port;
    // Two different failures: a missing path gives the system's own error text, while a plain file
    // exists but is turned down for not being a terminal.
    EXPECT_FALSE(port.Open(dir / "missing", SerialSettings{}, FlowControl::None));
    EXPECT_NE(port.LastError().find("No such file or directory"), std::string::npos)
        << port.LastError();
    EXPECT_FALSE(port.Open(dir / "plain.txt", SerialSettings{}, FlowControl::None));
    EXPECT_NE(port.LastError().find("not a serial device"), std::string::npos) << port.LastError();
    EXPECT_FALSE(port.IsOpen());
}

TEST(SerialPortLine, ALineWhoseFarEndWentAwayReportsAnError) {
    // Held by pointer so that the far end can be destroyed in mid-test while the port stays open.
    auto line = std::make_unique<Line>();
    SerialPort port;
    ASSERT_TRUE(port.Open(line->pty.SlavePath(), SerialSettings{}, FlowControl::None));
    line.reset();  // the peer is gone
    // A hang-up counts as readable, so the wait answers Ready and the loss shows in the Read that
    // follows: -1, where a quiet line gives 0.
    EXPECT_EQ(port.WaitReadable(1000), WaitResult::Ready);
    std::uint8_t b[4];
    EXPECT_EQ(port.Read(b, sizeof b), -1);
}

}  // namespace
}  // namespace orvane::test
