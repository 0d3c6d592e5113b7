// The holder of the device against everything else at kestrixd's door: newcomers are refused
// without the holder ever waiting for them, and the shared page offered with the create reply
// carries the same requests and the same refusals as the socket.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "ddc/kestrix/ControlCodes.h"
#include "ddc/kestrix/KestrixDriver.h"
#include "ddc/kestrix/KestrixServer.h"
#include "platform/DeviceHandle.h"
#include "platform/KestrixChannel.h"
#include "platform/KestrixWire.h"
#include "tests/kestrix/FakePort.h"
#include "tests/support/TempDir.h"

namespace orvane::kestrix {
namespace {

using Header = std::array<std::uint8_t, wire::kHeaderSize>;

// An in-process kestrixd with the refusal time the test chooses.
class Host {
  public:
    explicit Host(int refusalTimeoutMs) {
        server_.SetRefusalTimeoutMs(refusalTimeoutMs);
        std::string error;
        EXPECT_TRUE(server_.Listen(path, &error)) << error;
        EXPECT_EQ(::pipe(stop_), 0);
        thread_ = std::thread([this] { server_.Serve(stop_[0]); });
    }
    ~Host() {
        ::write(stop_[1], "x", 1);
        thread_.join();
        ::close(stop_[0]);
        ::close(stop_[1]);
    }

    int Connect() const {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strcpy(addr.sun_path, path.c_str());
        EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        timeval limit{5, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        return fd;
    }

    test::TempDir dir;
    std::string path = dir / "kestrix.sock";
    test::FakePort port;

  private:
    KestrixDriver driver_{port};
    KestrixServer server_{driver_, nullptr};
    int stop_[2] = {-1, -1};
    std::thread thread_;
};

bool Send(int fd, const Header& h) {
    return ::send(fd, h.data(), h.size(), MSG_NOSIGNAL) == ssize_t(h.size());
}

// The status of a reply on the socket; 0xFFFFFFFF when none came.
std::uint32_t SocketStatus(int fd) {
    Header raw{};
    if (::recv(fd, raw.data(), raw.size(), MSG_WAITALL) != ssize_t(raw.size())) return ~0u;
    wire::ReplyHeader h;
    return wire::DecodeReply(raw, 0, &h) == wire::HeaderError::None ? h.status : ~0u;
}

bool HungUp(int fd) {
    char c;
    return ::recv(fd, &c, 1, 0) == 0;
}

TEST(KestrixServerDoor, IdleNewcomersNeverMakeTheHolderWait) {
    Host host(10000);  // a newcomer that says nothing is hung up only after ten seconds
    DeviceHandle holder;
    ASSERT_TRUE(holder.OpenSocket(host.path));
    std::vector<int> idle;
    for (int i = 0; i < 5; ++i) idle.push_back(host.Connect());
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the host takes them in

    // The holder's requests are served while the newcomers are still at the door: twenty
    // requests take microseconds, where waiting even half a second for each newcomer would
    // take seconds.
    const std::uint8_t selection[3] = {1, 0, 1};
    std::uint8_t out = 0xEE;
    std::uint32_t n = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(holder.IoControl(ioctl::kBusReset, selection, 3, &out, 1, &n)) << i;
        EXPECT_EQ(out, 0);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    for (int fd : idle) {
        char c;
        EXPECT_EQ(::recv(fd, &c, 1, MSG_DONTWAIT), -1);  // not refused yet: nobody waited
        EXPECT_EQ(errno, EAGAIN);
    }

    // A newcomer that asks is refused at once, as the reply to its request.
    for (int fd : idle) {
        ASSERT_TRUE(Send(fd, wire::EncodeRequest({DeviceRequestKind::Create, 0, 0, 0})));
        EXPECT_EQ(SocketStatus(fd), ntstatus::kSharingViolation);
        EXPECT_TRUE(HungUp(fd));
        ::close(fd);
    }
    EXPECT_TRUE(holder.IoControl(ioctl::kReadStatus, nullptr, 0, &out, 1, &n));
}

TEST(KestrixServerDoor, ANewcomerThatSaysNothingIsRefusedWhenItsTimeIsUp) {
    Host host(100);
    DeviceHandle holder;
    ASSERT_TRUE(holder.OpenSocket(host.path));
    const int fd = host.Connect();
    EXPECT_EQ(SocketStatus(fd), ntstatus::kSharingViolation);
    EXPECT_TRUE(HungUp(fd));
    ::close(fd);
    std::uint8_t out = 0;
    std::uint32_t n = 0;
    EXPECT_TRUE(holder.IoControl(ioctl::kReadStatus, nullptr, 0, &out, 1, &n));
}

TEST(SharedPage, TheHandleTakesItAndCanDoWithoutIt) {
    Host host(500);
    for (bool accept : {true, false}) {
        DeviceHandle h;
        h.AcceptSharedPage(accept);
        ASSERT_TRUE(h.OpenSocket(host.path));
        EXPECT_EQ(h.UsesSharedPage(), accept);
        const std::uint8_t selection[3] = {1, 0, 1};
        std::uint8_t out[2] = {0xEE, 0xEE};
        std::uint32_t n = 0;
        ASSERT_TRUE(h.IoControl(ioctl::kBusReset, selection, 3, out, 1, &n));
        EXPECT_EQ(n, 1u);
        EXPECT_EQ(host.port.dataValue, 0x27);  // the reset ran on the port
        // The driver's own refusals come back the same way.
        EXPECT_FALSE(h.IoControl(ioctl::kUnserved809, nullptr, 0, out, 1, &n));
        EXPECT_EQ(h.LastStatus(), ntstatus::kInvalidParameter);
        h.Close();
    }
}

// A raw client that takes the page and writes into it what it likes.
struct PageClient {
    explicit PageClient(const Host& host) : fd(host.Connect()) {
        const Header create = wire::EncodeRequest({DeviceRequestKind::Create, 0, 0, 0});
        EXPECT_TRUE(Send(fd, create));
        std::vector<int> fds;
        Header raw{};
        std::size_t got = 0;
        while (got < raw.size()) {
            const long r = wire::ReceiveSome(fd, raw.data() + got, raw.size() - got, &fds);
            if (r <= 0) break;
            got += static_cast<std::size_t>(r);
        }
        page = wire::Channel::Adopt(fds);
    }
    ~PageClient() {
        page.reset();
        ::close(fd);
    }
    // Posts n raw bytes as a request; the reply's status, or 0xFFFFFFFF when none came.
    std::uint32_t Post(const std::vector<std::uint8_t>& bytes) {
        std::memcpy(page->RequestArea(), bytes.data(), bytes.size());
        page->Post();
        if (page->AwaitReply(fd, 5000) != wire::Channel::Wait::Replied) return ~0u;
        Header raw;
        std::memcpy(raw.data(), page->ReplyArea(), raw.size());
        wire::ReplyHeader h;
        return wire::DecodeReply(raw, 0, &h) == wire::HeaderError::None ? h.status : ~0u;
    }
    int fd;
    std::unique_ptr<wire::Channel> page;
};

std::vector<std::uint8_t> Bytes(const Header& h) {
    return {h.begin(), h.end()};
}

TEST(SharedPage, GarbageOnThePageIsRefusedLikeGarbageOnTheSocket) {
    Host host(500);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::uint32_t status;
    } cases[] = {
        {"garbage", std::vector<std::uint8_t>(wire::kHeaderSize, 'g'),
         ntstatus::kInvalidDeviceRequest},
        {"oversized",
         Bytes(wire::EncodeRequest({DeviceRequestKind::DeviceControl, ioctl::kBusStop, 5000, 1})),
         ntstatus::kInvalidBufferSize},
    };
    for (const Case& c : cases) {
        PageClient client(host);
        ASSERT_NE(client.page, nullptr) << c.what;
        EXPECT_EQ(client.Post(c.bytes), c.status) << c.what;
        EXPECT_TRUE(HungUp(client.fd)) << c.what;  // the connection cannot be trusted after it
    }
    EXPECT_EQ(host.port.accesses, 0);

    // The next holder is served as usual.
    DeviceHandle h;
    ASSERT_TRUE(h.OpenSocket(host.path));
    std::uint8_t out = 0;
    std::uint32_t n = 0;
    EXPECT_TRUE(h.IoControl(ioctl::kReadStatus, nullptr, 0, &out, 1, &n));
    EXPECT_TRUE(h.UsesSharedPage());
}

}  // namespace
}  // namespace orvane::kestrix
