// The station's side of the socket when the host misbehaves: a garbled or missing reply is a
// failed request (never bytes taken as a result), and the bus reports it as a failed command.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <thread>

#include "bus/BusAccess.h"
#include "bus/HostTexts.h"
#include "platform/DeviceHandle.h"
#include "platform/KestrixWire.h"
#include "tests/support/TempDir.h"

namespace orvane {
namespace {

// A host that answers the create request properly (offering `offer` as its shared page) and
// the next request with `second`.
class RogueHost {
  public:
    RogueHost(const std::string& path, std::vector<std::uint8_t> second,
              std::vector<int> offer = {}) {
        listen_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strcpy(addr.sun_path, path.c_str());
        ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listen_, 1);
        thread_ = std::thread([this, second, offer] {
            int fd = ::accept(listen_, nullptr, nullptr);
            std::array<std::uint8_t, wire::kHeaderSize> raw{};
            ::recv(fd, raw.data(), raw.size(), MSG_WAITALL);
            auto ok = wire::EncodeReply({DeviceRequestKind::Create, 0, 0});
            wire::SendAll(fd, ok.data(), ok.size(), offer);
            for (int offered : offer) ::close(offered);
            ::recv(fd, raw.data(), raw.size(), MSG_WAITALL);  // the next request's header
            wire::RequestHeader h;
            wire::DecodeRequest(raw, &h);
            std::vector<std::uint8_t> body(h.inLen);
            if (!body.empty()) ::recv(fd, body.data(), body.size(), MSG_WAITALL);
            if (!second.empty()) ::send(fd, second.data(), second.size(), MSG_NOSIGNAL);
            ::close(fd);  // and hang up
        });
    }
    ~RogueHost() {
        thread_.join();
        ::close(listen_);
    }

  private:
    int listen_ = -1;
    std::thread thread_;
};

std::vector<std::uint8_t> Bytes(const std::array<std::uint8_t, wire::kHeaderSize>& h,
                                std::vector<std::uint8_t> tail = {}) {
    std::vector<std::uint8_t> v(h.begin(), h.end());
    v.insert(v.end(), tail.begin(), tail.end());
    return v;
}

TEST(DeviceHandle, AGarbledOrMissingReplyIsAFailedRequest) {
    const DeviceRequestKind control = DeviceRequestKind::DeviceControl;
    using Loss = DeviceHandle::Loss;
    struct Case {
        const char* what;
        std::vector<std::uint8_t> reply;
        Loss loss;  // how the host is gone, when the connection was dropped
        const char* cause = "";
    };
    const Case cases[] = {
        {"hang-up", {}, Loss::Closed, "closed the connection (it stopped or crashed)"},
        {"garbage", std::vector<std::uint8_t>(40, 'z'), Loss::Garbled,
         "sent a reply that is not one"},
        {"more bytes than asked for", Bytes(wire::EncodeReply({control, 0, 5}), {1, 2, 3, 4, 5}),
         Loss::Garbled},
        {"cut off", Bytes(wire::EncodeReply({control, 0, 2}), {0x55}), Loss::Closed},
        {"another kind", Bytes(wire::EncodeReply({DeviceRequestKind::Close, 0, 2}), {0x55, 0}),
         Loss::Garbled},
        // Well formed, but without the error byte: no result can be read from it.
        {"fewer bytes than asked for", Bytes(wire::EncodeReply({control, 0, 1}), {0x55}),
         Loss::None},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        RogueHost host(dir / "r.sock", c.reply);
        bus::BusAccess bus;
        ASSERT_TRUE(bus.OpenDriverSocket(dir / "r.sock")) << c.what;
        std::array<std::uint32_t, 2> list{bus::Command(bus::kOpReceiveNack, 0x0400),
                                          bus::kEndMarker};
        EXPECT_EQ(bus.Run(list), 0) << c.what;
        EXPECT_EQ(list[0], 0x84000400u) << c.what;  // no byte taken from a bad reply
        EXPECT_EQ(bus.Output()[bus.OutLen()], 1) << c.what;
        // A garbled stream cannot be trusted: the host counts as gone, and the log says so.
        EXPECT_EQ(bus.IsOpen(), c.loss == Loss::None) << c.what;
        EXPECT_EQ(bus.Device().HostLoss(), c.loss) << c.what;
        EXPECT_EQ(bus.HostGone(), c.loss != Loss::None) << c.what;
        const std::string cause = bus::HostGoneCause(bus);
        if (c.loss != Loss::None) {
            EXPECT_EQ(cause.rfind("the bus host went away: kestrixd at " + dir / "r.sock", 0), 0u)
                << cause;
            EXPECT_NE(cause.find(c.cause), std::string::npos) << cause;
        }
    }
}

TEST(DeviceHandle, AnOfferedPageThatIsNoneStaysUnusedAndTheSocketServes) {
    test::TempDir dir;
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const int devNull = ::open("/dev/null", O_RDWR);
    const DeviceRequestKind control = DeviceRequestKind::DeviceControl;
    RogueHost host(dir / "r.sock", Bytes(wire::EncodeReply({control, 0, 2}), {0x55, 0}),
                   {pipeFds[0], pipeFds[1], devNull});
    bus::BusAccess bus;
    ASSERT_TRUE(bus.OpenDriverSocket(dir / "r.sock"));
    std::array<std::uint32_t, 2> list{bus::Command(bus::kOpReceiveNack, 0x0400), bus::kEndMarker};
    EXPECT_EQ(bus.Run(list), 1);
    EXPECT_EQ(list[0], 0x84000455u);  // answered on the socket
}

}  // namespace
}  // namespace orvane
