// The Linux port I/O back ends, as far as they can be tried without a parallel port.
#include <gtest/gtest.h>

#include "platform/DevPortIo.h"
#include "platform/PpdevPortIo.h"
#include "tests/support/TempDir.h"

namespace orvane {
namespace {

TEST(DevPortIo, PortAddressIsTheFileOffset) {
    test::TempDir dir;
    // The file holds 0x400 zero bytes, so the ports used below, up to 0x37A, lie inside it and
    // each read finds a byte at its offset.
    dir.Write("port", std::string(0x400, '\0'));
    DevPortIo io;
    ASSERT_TRUE(io.Open(dir / "port"));
    io.Out(0x378, 0xA5);
    io.Out(0x37A, 0x0B);
    EXPECT_EQ(io.In(0x378), 0xA5);
    EXPECT_EQ(io.In(0x37A), 0x0B);
    // Nothing wrote this offset, so the zero shows that the writes to 0x378 and 0x37A each changed
    // one byte and left the one between them alone.
    EXPECT_EQ(io.In(0x379), 0x00);
    EXPECT_EQ(io.Failures(), 0u);
    io.Close();
    EXPECT_EQ(dir.Read("port")[0x378], char(0xA5));
}

TEST(DevPortIo, UnopenableDeviceIsReportedAndAccessesFailSoftly) {
    DevPortIo io;
    std::string error;
    EXPECT_FALSE(io.Open("/nonexistent/port", &error));
    EXPECT_NE(error.find("/nonexistent/port"), std::string::npos);
    EXPECT_EQ(io.In(0x379), 0xFF);
    io.Out(0x378, 0);
    // The read and the write count one failure each; the failed Open adds none.
    EXPECT_EQ(io.Failures(), 2u);
}

TEST(PpdevPortIo, RegistersOfThePortAtItsBase) {
    EXPECT_EQ(RegisterAt(0x378, 0x378), ParallelRegister::Data);
    EXPECT_EQ(RegisterAt(0x378, 0x379), ParallelRegister::Status);
    EXPECT_EQ(RegisterAt(0x378, 0x37A), ParallelRegister::Control);
    // Data, status and control are base + 0, + 1 and + 2; 0x37B is base + 3 and maps to nothing.
    EXPECT_EQ(RegisterAt(0x378, 0x37B), ParallelRegister::None);
    EXPECT_EQ(RegisterAt(0x278, 0x378), ParallelRegister::None);
    EXPECT_EQ(RegisterAt(0x278, 0x279), ParallelRegister::Status);
}

TEST(PpdevPortIo, OpenFailuresSayWhy) {
    test::TempDir dir;
    dir.Write("not-a-port", "x");
    PpdevPortIo io;
    std::string error;
    EXPECT_FALSE(io.Open("/nonexistent/parport0", &error));
    EXPECT_NE(error.find("cannot be opened"), std::string::npos);
    EXPECT_FALSE(io.Open(dir / "not-a-port", &error));  // a file is no parallel port
    EXPECT_NE(error.find("cannot be claimed"), std::string::npos);
    EXPECT_FALSE(io.IsOpen());
    EXPECT_EQ(io.In(0x379), 0xFF);
    // Only the read counts here, not the two failed calls to Open.
    EXPECT_EQ(io.Failures(), 1u);
}

}  // namespace
}  // namespace orvane
