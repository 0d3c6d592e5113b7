// kestrixd's socket server in this process: the socket's mode, one client at a time, and
// requests that must never reach the bus.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <thread>

#include "bus/BusAccess.h"
#include "ddc/kestrix/KestrixDriver.h"
#include "ddc/kestrix/KestrixServer.h"
#include "platform/DeviceHandle.h"
#include "platform/KestrixWire.h"
#include "tests/kestrix/FakePort.h"
#include "tests/support/ScriptedSurface.h"
#include "tests/support/TempDir.h"

namespace orvane::kestrix {
namespace {

using test::FakePort;

// Runs a KestrixServer on its own thread, listening on a socket in a temporary directory, with a
// FakePort beneath the driver to count what reaches the bus. Tests come in as a DeviceHandle for
// proper requests, or through Connect for raw bytes, and then look at the reply and the access
// count. Serve is given the read end of a pipe; TearDown writes a byte to the other end to stop it
// and then joins the thread. The listening tests after the fixture build their own servers and
// never call Serve.
class ServerFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        path_ = dir_ / "kestrix.sock";
        server_.SetRequestTimeoutMs(200);
        std::string error;
        ASSERT_TRUE(server_.Listen(path_, &error)) << error;
        ASSERT_EQ(::pipe(stop_), 0);
        // Started last, once the socket is listening: a client that connects before Serve gets to
        // accept waits in the backlog instead of being refused.
        thread_ = std::thread([this] { server_.Serve(stop_[0]); });
    }
    void TearDown() override {
        // TearDown also runs when SetUp stopped at a failed assertion. Then there is no thread to
        // stop, and stop_ may still hold -1. The join comes before the closes because Serve uses
        // the pipe until it returns.
        if (thread_.joinable()) {
            ::write(stop_[1], "x", 1);
            thread_.join();
        }
        ::close(stop_[0]);
        ::close(stop_[1]);
    }

    // A raw connection, for bytes a DeviceHandle would never send.
    int Connect() {
        // The caller owns the descriptor and has to close it, or hand it to StatusThenHangUp,
        // which does.
        int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strcpy(addr.sun_path, path_.c_str());
        EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        return fd;
    }
    // Reads the reply header (status) and waits for the server to hang up.
    std::uint32_t StatusThenHangUp(int fd) {
        std::array<std::uint8_t, wire::kHeaderSize> raw{};
        EXPECT_EQ(::recv(fd, raw.data(), raw.size(), MSG_WAITALL), ssize_t(raw.size()));
        wire::ReplyHeader h;
        // Decoded as if no output had been asked for, so a refusal that announced any output bytes
        // would count as Oversized.
        EXPECT_EQ(wire::DecodeReply(raw, 0, &h), wire::HeaderError::None);
        char c;
        EXPECT_EQ(::recv(fd, &c, 1, 0), 0);  // dropped
        ::close(fd);
        return h.status;
    }
    bool StillServes() {
        DeviceHandle h;
        if (!h.OpenSocket(path_)) return false;
        std::uint8_t out = 0xEE;
        std::uint32_t n = 0;
        // Success costs one port access, so tests that expect none check the count before calling
        // this.
        return h.IoControl(ioctl::kReadStatus, nullptr, 0, &out, 1, &n) && n == 1;
    }

    test::TempDir dir_;
    std::string path_;
    FakePort port_;
    KestrixDriver driver_{port_};
    KestrixServer server_{driver_, nullptr};
    int stop_[2] = {-1, -1};
    std::thread thread_;
};

TEST_F(ServerFixture, SocketIsCreatedWithMode0660) {
    struct stat st {};
    ASSERT_EQ(::lstat(path_.c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0660u);
}

TEST_F(ServerFixture, OpenAndCloseOverTheSocketTouchNothing) {
    DeviceHandle h;
    ASSERT_TRUE(h.OpenSocket(path_));
    h.Close();
    EXPECT_EQ(port_.accesses, 0);
    EXPECT_TRUE(StillServes());
}

TEST_F(ServerFixture, ASecondClientIsRefusedWhileTheFirstHoldsTheDevice) {
    DeviceHandle first;
    ASSERT_TRUE(first.OpenSocket(path_));
    DeviceHandle second;
    EXPECT_FALSE(second.OpenSocket(path_));
    EXPECT_EQ(second.LastStatus(), ntstatus::kSharingViolation);

    // The first client is not disturbed, and once it closes the device is free.
    std::uint8_t sel[3] = {1, 0, 1}, out = 0xEE;
    std::uint32_t n = 0;
    ASSERT_TRUE(first.IoControl(ioctl::kBusReset, sel, 3, &out, 1, &n));
    EXPECT_EQ(out, 0);
    first.Close();
    // The handle that was refused is used again, so a failed open must leave it fit for another
    // try.
    EXPECT_TRUE(second.OpenSocket(path_));

    // A station starting while the device is held ends with the box but does not re-install
    // (which would restart the host under the holder).
    bus::BusAccess station;
    test::ScriptedSurface ui;
    std::vector<int> installs;
    bus::BusOpenOptions options;
    options.socketPath = path_;
    // The holder is now second, opened above and still in scope. The callback notes its mode
    // instead of installing, so an empty list means it was not called.
    EXPECT_FALSE(station.Open(options, ui, [&](int mode) { installs.push_back(mode); }));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].title, "Driver Open Error");
    EXPECT_EQ(ui.boxes[0].text, "Unable to open DDC driver");
    EXPECT_TRUE(installs.empty());
}

TEST_F(ServerFixture, BadRequestsAreRefusedAndNeverReachTheBus) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::uint32_t status;
    };
    auto header = [](wire::RequestHeader h) {
        auto b = wire::EncodeRequest(h);
        return std::vector<std::uint8_t>(b.begin(), b.end());
    };
    // Exactly one header long, so the server can decode it and refuse its contents at once, rather
    // than wait for more bytes until the timeout.
    std::vector<std::uint8_t> garbage(wire::kHeaderSize, 'g');
    // The first two are refused for what the header holds. The third is well formed and would be
    // served on an open device; it fails for coming before Create.
    const Case cases[] = {
        {"garbage", garbage, ntstatus::kInvalidDeviceRequest},
        {"oversized", header({DeviceRequestKind::Create, 0, 0, 100000}),
         ntstatus::kInvalidBufferSize},
        {"control before create", header({DeviceRequestKind::DeviceControl, ioctl::kBusStop, 0, 1}),
         ntstatus::kInvalidDeviceRequest},
    };
    for (const Case& c : cases) {
        int fd = Connect();
        ASSERT_EQ(::send(fd, c.bytes.data(), c.bytes.size(), 0), ssize_t(c.bytes.size()));
        EXPECT_EQ(StatusThenHangUp(fd), c.status) << c.what;
    }
    EXPECT_EQ(port_.accesses, 0);
    EXPECT_TRUE(StillServes());
}

TEST_F(ServerFixture, AClientThatLeavesOrStallsMidRequestRunsNothing) {
    auto create = wire::EncodeRequest({DeviceRequestKind::Create, 0, 0, 0});
    auto reset = wire::EncodeRequest({DeviceRequestKind::DeviceControl, ioctl::kBusReset, 3, 1});
    // Variant 0 leaves in the middle of the header, variant 1 in the middle of the input, and
    // variant 2 sends the same bytes as 1 but stays connected and silent.
    for (int variant = 0; variant < 3; ++variant) {
        int fd = Connect();
        ASSERT_EQ(::send(fd, create.data(), create.size(), 0), ssize_t(create.size()));
        std::array<std::uint8_t, wire::kHeaderSize> raw{};
        // Waiting for the reply to the create puts the cut-off reset after it, so that the reset
        // is not refused merely for coming first.
        ASSERT_EQ(::recv(fd, raw.data(), raw.size(), MSG_WAITALL), ssize_t(raw.size()));
        if (variant == 0) {
            ::send(fd, reset.data(), 7, 0);  // half a header
        } else {
            ::send(fd, reset.data(), reset.size(), 0);
            ::send(fd, "\x01", 1, 0);  // one of three input bytes
        }
        if (variant < 2) {
            ::close(fd);  // gone
        } else {
            char c;
            EXPECT_EQ(::recv(fd, &c, 1, 0), 0);  // stalled: dropped after the timeout
            ::close(fd);
        }
    }
    // Opening succeeds only if the dropped clients no longer hold the device.
    EXPECT_TRUE(StillServes());
    EXPECT_EQ(port_.accesses, 1);  // StillServes' own status read, nothing else
}

TEST(KestrixServerListen, ReplacesAStaleSocketButNoOtherFile) {
    test::TempDir dir;
    FakePort port;
    KestrixDriver driver(port);
    std::string error;
    {
        // Serve is not running here: a socket that is listening is enough to count as a live host.
        KestrixServer stale(driver, nullptr);
        ASSERT_TRUE(stale.Listen(dir / "a.sock", &error));
        KestrixServer rival(driver, nullptr);
        EXPECT_FALSE(rival.Listen(dir / "a.sock", &error));  // a live host is serving it
        EXPECT_NE(error.find("already serving"), std::string::npos);
    }
    // A socket file left behind (the host died) is taken over.
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strcpy(addr.sun_path, (dir / "b.sock").c_str());
    // Bound but never listened on. Closing a Unix socket does not remove its file, so the path
    // stays with nobody behind it.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::close(fd);
    KestrixServer server(driver, nullptr);
    EXPECT_TRUE(server.Listen(dir / "b.sock", &error)) << error;

    dir.Write("c.sock", "precious");
    KestrixServer other(driver, nullptr);
    EXPECT_FALSE(other.Listen(dir / "c.sock", &error));
    EXPECT_EQ(dir.Read("c.sock"), "precious");
}

TEST(KestrixServerListen, APathThatDoesNotFitASocketAddressIsRefusedOnBothEnds) {
    const std::size_t room = sizeof(sockaddr_un::sun_path);
    sockaddr_un addr;
    ASSERT_TRUE(wire::SocketAddress(std::string(room - 1, 'x'), &addr));
    EXPECT_EQ(std::string(addr.sun_path), std::string(room - 1, 'x'));

    FakePort port;
    KestrixDriver driver(port);
    // The two lengths just outside the range: empty, and room characters, which leaves no place
    // for the terminating null. With a sun_path of 108 bytes, 107 characters fit and 108 do not.
    for (const std::string& path : {std::string(), "/" + std::string(room - 1, 'x')}) {
        KestrixServer server(driver, nullptr);
        std::string error;
        EXPECT_FALSE(server.Listen(path, &error));
        EXPECT_NE(error.find("empty or too long"), std::string::npos) << error;
        DeviceHandle handle;
        EXPECT_FALSE(handle.OpenSocket(path));
        EXPECT_EQ(handle.LastStatus(), ntstatus::kObjectNameNotFound);
    }
}

}  // namespace
}  // namespace orvane::kestrix
