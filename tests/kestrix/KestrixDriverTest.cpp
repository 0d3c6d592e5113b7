// The driver's dispatch on one system buffer: served codes, refusals, the error byte and the
// state that outlives requests and handles.
#include <gtest/gtest.h>

#include <vector>

#include "ddc/kestrix/KestrixDriver.h"
#include "platform/DeviceHandle.h"
#include "platform/KestrixWire.h"
#include "tests/kestrix/FakePort.h"

namespace orvane::kestrix {
namespace {

using test::FakePort;

// Calls KestrixDriver through RunBuffered, with no socket between, and reads the effect from the
// reply and from a FakePort that counts accesses and keeps the last values written. The input
// length is taken from the vector, while the output length is the caller's to choose, so a test
// can make either one too short or too long. Refusals must leave the access count at zero; served
// requests put the bus error flag in the last output byte. The driver tests each build their own
// port and driver, because that flag and the data shadow live in the driver. The wire header test
// at the end needs neither.
DeviceReply Control(KestrixDriver& d, std::uint32_t code, std::vector<std::uint8_t> in,
                    std::uint32_t outLen) {
    return RunBuffered(d, DeviceRequestKind::DeviceControl, code, in.data(),
                       static_cast<std::uint32_t>(in.size()), outLen);
}

TEST(KestrixDriver, CreateAndCloseSucceedWithoutTouchingTheBus) {
    FakePort port;
    KestrixDriver driver(port);
    DeviceHandle handle;
    ASSERT_TRUE(handle.OpenInProcess(driver));
    handle.Close();
    EXPECT_FALSE(handle.IsOpen());
    EXPECT_EQ(port.accesses, 0);
    // Zero is the shadow of an engine that has not driven the port yet; a bus reset would have
    // made it 0x27.
    EXPECT_EQ(driver.Engine().dataShadow(), 0);
}

TEST(KestrixDriver, RefusesCodesItDoesNotServeWithNoBytes) {
    FakePort port;
    KestrixDriver driver(port);
    for (std::uint32_t code : {ioctl::kUnserved809, 0xC350202Cu, 0xC3501FFCu, 0u}) {
        // These buffers would do for a bus reset, which takes three bytes in and one out, so the
        // refusal comes from the code and not from a length.
        DeviceReply r = Control(driver, code, {1, 0, 1}, 4);
        EXPECT_EQ(r.status, ntstatus::kInvalidParameter) << std::hex << code;
        EXPECT_TRUE(r.output.empty());
    }
    EXPECT_EQ(port.accesses, 0);
}

TEST(KestrixDriver, RefusesBuffersTooShortForTheCode) {
    struct Case {
        std::uint32_t code;
        std::uint32_t inLen, outLen;
    };
    // Rows fall short on the input side, the output side or both. A kBusReset with 3 in and 0 out
    // has its whole selection but no room for the error byte; a kBusStart with 2 in lacks the
    // third selection byte.
    const Case cases[] = {
        {ioctl::kReadStatus, 0, 0},       {ioctl::kWriteData, 0, 1},
        {ioctl::kSlaveClockedRead, 2, 1}, {ioctl::kSlaveClockedRead, 1, 499},
        {ioctl::kSendByte, 1, 0},         {ioctl::kReceiveByte, 0, 2},
        {ioctl::kBusStart, 2, 1},         {ioctl::kBusStop, 0, 0},
        {ioctl::kMsDelay, 1, 1},          {ioctl::kBusReset, 3, 0},
        {ioctl::kProbeAddress, 0, 2},
    };
    FakePort port;
    KestrixDriver driver(port);
    for (const Case& c : cases) {
        std::vector<std::uint8_t> in(c.inLen, 1);
        DeviceReply r = Control(driver, c.code, in, c.outLen);
        EXPECT_EQ(r.status, ntstatus::kBufferTooSmall) << std::hex << c.code << " " << c.inLen;
        EXPECT_TRUE(r.output.empty());
    }
    EXPECT_EQ(port.accesses, 0);
}

TEST(KestrixDriver, OversizedRequestsNeverReachTheDriver) {
    FakePort port;
    KestrixDriver driver(port);
    // One byte over the limit, tried first as input and then as output length. The status differs
    // from the kBufferTooSmall given for short buffers.
    std::vector<std::uint8_t> big(kMaxDeviceBuffer + 1, 0);
    EXPECT_EQ(Control(driver, ioctl::kBusReset, big, 1).status, ntstatus::kInvalidBufferSize);
    EXPECT_EQ(Control(driver, ioctl::kBusStop, {}, kMaxDeviceBuffer + 1).status,
              ntstatus::kInvalidBufferSize);
    EXPECT_EQ(port.accesses, 0);
}

TEST(KestrixDriver, BusResetWithPortOneAnalogZuvLeavesTheIdlePattern) {
    FakePort port;
    KestrixDriver driver(port);
    DeviceReply r = Control(driver, ioctl::kBusReset, {1, 0, 1}, 1);
    ASSERT_EQ(r.status, ntstatus::kSuccess);
    ASSERT_EQ(r.output.size(), 1u);  // information = the output length
    EXPECT_EQ(r.output[0], 0);       // error byte
    // FakePort keeps just the last value written to each register, so these are the levels the
    // reset ends with, not the steps on the way.
    EXPECT_EQ(port.dataValue, 0x27);
    EXPECT_NE(port.dataValue & 0x20, 0);
    EXPECT_EQ(port.controlValue, 0x0B);
    EXPECT_EQ(driver.Engine().Selection().jigPort, 1u);
    EXPECT_EQ(driver.Engine().Selection().interfaceType, 1u);
}

TEST(KestrixDriver, ErrorByteIsTheLastByteAndStaysSetUntilABusReset) {
    FakePort port;
    KestrixDriver driver(port);
    port.status = 0x00;  // SCL held low: the start fails even after its own reset
    DeviceReply start = Control(driver, ioctl::kBusStart, {1, 0, 1}, 1);
    // A bus failure is not a failed request: the status is kSuccess and the failure shows in the
    // error byte alone.
    ASSERT_EQ(start.status, ntstatus::kSuccess);
    EXPECT_EQ(start.output.back(), 1);

    port.status = 0x88;  // the lines are free again, but the flag is sticky
    EXPECT_EQ(Control(driver, ioctl::kBusStop, {}, 1).output.back(), 1);
    DeviceReply status = Control(driver, ioctl::kReadStatus, {}, 2);
    // With two bytes asked for, the port's status comes first and the error byte moves to the end.
    EXPECT_EQ(status.output[0], 0x88);
    EXPECT_EQ(status.output[1], 1);
    // A start that finds the clock free does not reset the bus: still reported.
    EXPECT_EQ(Control(driver, ioctl::kBusStart, {1, 0, 1}, 1).output.back(), 1);

    // A new handle sees the same state: nothing belongs to a handle.
    DeviceHandle handle;
    ASSERT_TRUE(handle.OpenInProcess(driver));
    std::uint8_t out[2] = {0xEE, 0xEE};
    std::uint32_t returned = 0;
    ASSERT_TRUE(handle.IoControl(ioctl::kBusStop, nullptr, 0, out, 1, &returned));
    EXPECT_EQ(returned, 1u);
    EXPECT_EQ(out[0], 1);

    const std::uint8_t sel[3] = {1, 0, 1};
    ASSERT_TRUE(handle.IoControl(ioctl::kBusReset, sel, 3, out, 1, &returned));
    EXPECT_EQ(out[0], 0);
    // The same stop gave 1 before the reset and gives 0 now, so the flag itself was cleared, not
    // just left out of the reset's own reply.
    ASSERT_TRUE(handle.IoControl(ioctl::kBusStop, nullptr, 0, out, 1, &returned));
    EXPECT_EQ(out[0], 0);
}

TEST(KestrixDriver, WriteDataLeavesTheShadowAlone) {
    FakePort port;
    KestrixDriver driver(port);
    // Brings the port and the shadow to 0x27 together. The 0x5A written next then moves the port
    // while the shadow stays behind.
    Control(driver, ioctl::kBusReset, {1, 0, 1}, 1);
    DeviceReply r = Control(driver, ioctl::kWriteData, {0x5A}, 1);
    EXPECT_EQ(r.status, ntstatus::kSuccess);
    EXPECT_EQ(port.dataValue, 0x5A);
    EXPECT_EQ(driver.Engine().dataShadow(), 0x27);
}

TEST(KestrixDriver, RefusesEverythingOnceRemovalBegins) {
    FakePort port;
    KestrixDriver driver(port);
    driver.BeginRemove();
    // The same reset succeeds on a driver that is not being removed, so the status is due to
    // BeginRemove alone.
    EXPECT_EQ(Control(driver, ioctl::kBusReset, {1, 0, 1}, 1).status, ntstatus::kDeletePending);
    DeviceHandle handle;
    EXPECT_FALSE(handle.OpenInProcess(driver));
    EXPECT_EQ(port.accesses, 0);
}

TEST(KestrixWire, HeadersRoundTripAndGarbageIsNamed) {
    wire::RequestHeader in{DeviceRequestKind::DeviceControl, ioctl::kSlaveClockedRead, 2, 499};
    auto bytes = wire::EncodeRequest(in);
    wire::RequestHeader out;
    ASSERT_EQ(wire::DecodeRequest(bytes, &out), wire::HeaderError::None);
    EXPECT_EQ(out.controlCode, in.controlCode);
    EXPECT_EQ(out.inLen, 2u);
    EXPECT_EQ(out.outLen, 499u);

    struct Case {
        std::size_t index;
        std::uint8_t value;
        wire::HeaderError expected;
    };
    // Lengths are stored low byte first, inLen from index 12 and outLen from 16. Outlen 499 is
    // 0x01F3, so 0x10 at index 17 makes it 0x10F3, or 4339; 0x01 at index 14 adds 65536 to an
    // inLen of 2.
    const Case cases[] = {
        {0, 'X', wire::HeaderError::BadMagic},    {4, 2, wire::HeaderError::BadVersion},
        {6, 1, wire::HeaderError::BadVersion},    {5, 0x03, wire::HeaderError::BadKind},
        {17, 0x10, wire::HeaderError::Oversized},  // outLen 4096 + 499 ...
        {14, 0x01, wire::HeaderError::Oversized},  // inLen 65538
    };
    for (const Case& c : cases) {
        // Each case spoils a fresh copy of the valid header, so one byte alone accounts for the
        // error.
        auto bad = bytes;
        bad[c.index] = c.value;
        EXPECT_EQ(wire::DecodeRequest(bad, &out), c.expected) << c.index;
    }

    auto reply = wire::EncodeReply({DeviceRequestKind::DeviceControl, 0, 10});
    wire::ReplyHeader rh;
    // The second argument is the number of bytes asked for; a reply of exactly that many is still
    // accepted.
    EXPECT_EQ(wire::DecodeReply(reply, 10, &rh), wire::HeaderError::None);
    // A reply claiming more bytes than were asked for is garbled.
    EXPECT_EQ(wire::DecodeReply(reply, 9, &rh), wire::HeaderError::Oversized);
}

}  // namespace
}  // namespace orvane::kestrix
