// kestrixd's socket from both ends when the other end speaks nonsense. The host answers every
// garbled stream with a well-formed refusal or a hang-up and goes on serving the next client;
// the station never takes more bytes than it asked for, whatever the host sends.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "ddc/kestrix/ControlCodes.h"
#include "ddc/kestrix/KestrixDriver.h"
#include "ddc/kestrix/KestrixServer.h"
#include "platform/DeviceHandle.h"
#include "platform/KestrixWire.h"
#include "tests/kestrix/FakePort.h"
#include "tests/robustness/Random.h"
#include "tests/support/TempDir.h"

namespace orvane {
namespace {

using Header = std::array<std::uint8_t, wire::kHeaderSize>;

// Gives exactly kHeaderSize bytes: about one in five wholly random, the rest a valid header that
// has been mutated. Starting from a valid one matters, because purely random bytes would seldom
// pass the decoder and the checks on accepted headers would hardly run.
std::vector<std::uint8_t> RandomHeaderBytes(test::Random& random, bool request) {
    Header h = request ? wire::EncodeRequest(
                             {DeviceRequestKind::DeviceControl, kestrix::ioctl::kReadStatus, 0, 2})
                       : wire::EncodeReply({DeviceRequestKind::DeviceControl, 0, 2});
    std::string s(h.begin(), h.end());
    s = random.OneIn(5) ? random.Bytes(wire::kHeaderSize) : random.Mutate(s);
    // Mutate may change the length, so the result is cut or padded with zeros. Callers build
    // fixed-size views on it and would read past the end of a shorter one.
    s.resize(wire::kHeaderSize, '\0');
    return {s.begin(), s.end()};
}

TEST(KestrixWireRobustness, AcceptedHeadersAreExactlyWhatEncodingGives) {
    test::Random random(0x4B1);
    for (int i = 0; i < 3000; ++i) {
        // Even rounds test requests, odd rounds replies.
        const bool request = i % 2 == 0;
        const auto bytes = RandomHeaderBytes(random, request);
        const std::span<const std::uint8_t, wire::kHeaderSize> view(bytes.data(),
                                                                    wire::kHeaderSize);
        if (request) {
            wire::RequestHeader h;
            // A refusal is a correct outcome here, so the round ends; the checks below concern
            // accepted headers.
            if (wire::DecodeRequest(view, &h) != wire::HeaderError::None) continue;
            EXPECT_LE(h.inLen, kMaxDeviceBuffer);
            EXPECT_LE(h.outLen, kMaxDeviceBuffer);
            const Header again = wire::EncodeRequest(h);
            // Encoding the decoded fields must give back the same bytes. If the decoder ignored a
            // damaged byte, the two would differ at that place.
            EXPECT_TRUE(std::equal(again.begin(), again.end(), bytes.begin()));
        } else {
            // The limit varies from 0 to 8. With 0 asked, an accepted reply has to claim 0 bytes.
            const std::uint32_t asked = static_cast<std::uint32_t>(random.Int(0, 8));
            wire::ReplyHeader h;
            if (wire::DecodeReply(view, asked, &h) != wire::HeaderError::None) continue;
            EXPECT_LE(h.information, asked);
            const Header again = wire::EncodeReply(h);
            EXPECT_TRUE(std::equal(again.begin(), again.end(), bytes.begin()));
        }
    }
}

// Control codes whose work grows with a number in the request; a garbled stream must not
// turn into a minute of bus time on the fake port.
bool Slow(std::uint32_t code) {
    return code == kestrix::ioctl::kMsDelay || code == kestrix::ioctl::kSlaveClockedRead;
}

// One client's bytes: a few requests (a create first, mostly), garbled now and then.
std::vector<std::uint8_t> RandomStream(test::Random& random) {
    // Neither code named in Slow is listed, so one can appear only through damage or through
    // random bytes being read as a header.
    static constexpr std::uint32_t kCodes[] = {
        kestrix::ioctl::kReadStatus,   kestrix::ioctl::kWriteData,   kestrix::ioctl::kSendByte,
        kestrix::ioctl::kReceiveByte,  kestrix::ioctl::kBusStop,     kestrix::ioctl::kBusStart,
        kestrix::ioctl::kProbeAddress, kestrix::ioctl::kUnserved809, 0x12345678};
    for (;;) {
        std::string s;
        const int requests = random.Int(1, 4);
        for (int r = 0; r < requests; ++r) {
            wire::RequestHeader h;
            // The first request is a create about three times in four. Otherwise, and for all
            // later requests, about one in six is a close and the rest are device controls, so
            // some streams use a device that was not opened.
            h.kind = r == 0 && !random.OneIn(4) ? DeviceRequestKind::Create
                     : random.OneIn(6)          ? DeviceRequestKind::Close
                                                : DeviceRequestKind::DeviceControl;
            h.controlCode = kCodes[random.Int(0, int(std::size(kCodes)) - 1)];
            h.inLen = static_cast<std::uint32_t>(random.OneIn(8) ? random.Int(0, 5000)
                                                                 : random.Int(0, 12));
            h.outLen = static_cast<std::uint32_t>(random.OneIn(8) ? random.Int(0, 5000)
                                                                  : random.Int(0, 12));
            const Header bytes = wire::EncodeRequest(h);
            s.append(bytes.begin(), bytes.end());
            // About one body in three has a length unrelated to inLen, which shifts all that
            // follows. With inLen 4 and 10 bytes sent, the last 6 are taken as the start of the
            // next header.
            s += random.Bytes(random.OneIn(3) ? random.Int(0, 16) : h.inLen);
        }
        if (random.OneIn(2)) s = random.Mutate(s);
        // Walk the stream as the host will and keep only streams without slow work in them.
        bool slow = false;
        // Ends when fewer bytes than a whole header remain. A claimed inLen larger than the rest
        // moves the position past the end, which also stops the loop.
        for (std::size_t at = 0; at + wire::kHeaderSize <= s.size();) {
            std::array<std::uint8_t, wire::kHeaderSize> raw;
            std::memcpy(raw.data(), s.data() + at, raw.size());
            wire::RequestHeader h;
            // No further request can be located after a header that does not decode, so the walk
            // ends there.
            if (wire::DecodeRequest(raw, &h) != wire::HeaderError::None) break;
            slow |= Slow(h.controlCode);
            // The step follows the length the header claims, not the length that was generated,
            // because the claim is all the receiver can see.
            at += wire::kHeaderSize + h.inLen;
        }
        // A stream with slow work is dropped and the outer loop draws another.
        if (!slow) return {s.begin(), s.end()};
    }
}

// Returns a connected socket that the caller must close, or -1 after closing it here.
int ConnectTo(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strcpy(addr.sun_path, path.c_str());
    // Receives give up after five seconds, so a silent host shows up as a failed assertion instead
    // of a test that hangs.
    timeval limit{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

TEST(KestrixWireRobustness, TheHostAnswersGarbledStreamsAndServesTheNextClient) {
    test::TempDir dir;
    const std::string path = dir / "kestrix.sock";
    test::FakePort port;
    kestrix::KestrixDriver driver(port);
    kestrix::KestrixServer server(driver, nullptr);
    // Kept far below the five seconds that ConnectTo allows, so the host gives up on an incomplete
    // request before the client stops waiting.
    server.SetRequestTimeoutMs(300);
    std::string error;
    // Listening starts before the thread does, so the first client cannot arrive too early.
    ASSERT_TRUE(server.Listen(path, &error)) << error;
    // Serve is given the read end; a byte written to the other end at the close of the test tells
    // it to return.
    int stop[2];
    ASSERT_EQ(::pipe(stop), 0);
    std::thread host([&] { server.Serve(stop[0]); });

    test::Random random(0x4B2);
    for (int i = 0; i < 150; ++i) {
        const int fd = ConnectTo(path);
        ASSERT_GE(fd, 0);
        const auto stream = RandomStream(random);
        ::send(fd, stream.data(), stream.size(), MSG_NOSIGNAL);
        ::shutdown(fd, SHUT_WR);  // a hang-up after the bytes: nothing is left to wait for
        // Every reply the host sends is well formed, and then it hangs up.
        for (;;) {
            Header raw{};
            // MSG_WAITALL asks for a whole header. A short count means the host hung up in
            // mid-header, and a timeout gives -1; both fail the assertion below.
            const ssize_t n = ::recv(fd, raw.data(), raw.size(), MSG_WAITALL);
            // The host hangs up; with bytes of ours still unread that is a reset.
            if (n == 0 || (n < 0 && errno == ECONNRESET)) break;
            ASSERT_EQ(n, ssize_t(raw.size())) << "iteration " << i << ": " << std::strerror(errno)
                                              << ", " << stream.size() << " bytes sent";
            wire::ReplyHeader h;
            // The test does not track how much each garbled request asked for, so the limit is the
            // largest buffer allowed.
            ASSERT_EQ(wire::DecodeReply(raw, kMaxDeviceBuffer, &h), wire::HeaderError::None);
            std::vector<std::uint8_t> body(h.information);
            if (!body.empty()) {
                // The body has to be taken off the socket completely, or its bytes would be read
                // as the next reply header.
                ASSERT_EQ(::recv(fd, body.data(), body.size(), MSG_WAITALL), ssize_t(body.size()));
            }
        }
        ::close(fd);
    }

    // After all the garbled clients, an ordinary one must still get its two status bytes from the
    // same host.
    DeviceHandle handle;
    ASSERT_TRUE(handle.OpenSocket(path));
    std::uint8_t out[2] = {};
    std::uint32_t returned = 0;
    EXPECT_TRUE(handle.IoControl(kestrix::ioctl::kReadStatus, nullptr, 0, out, 2, &returned));
    EXPECT_EQ(returned, 2u);
    handle.Close();

    ::write(stop[1], "x", 1);
    // Joined before the pipe is closed, because Serve is using the read end until it returns.
    host.join();
    ::close(stop[0]);
    ::close(stop[1]);
}

TEST(KestrixWireRobustness, TheStationTakesNoMoreThanItAskedForFromAGarbledHost) {
    test::TempDir dir;
    const std::string path = dir / "rogue.sock";
    const int listenFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strcpy(addr.sun_path, path.c_str());
    ASSERT_EQ(::bind(listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // The socket listens before the host thread exists, so the station can connect even while
    // accept has not been reached.
    ASSERT_EQ(::listen(listenFd, 1), 0);

    constexpr int kRounds = 200;
    test::Random random(0x4B3);
    std::vector<std::vector<std::uint8_t>> replies;
    for (int i = 0; i < kRounds; ++i) {
        // All replies are prepared before the thread starts. From then on only the main thread
        // draws from random, which keeps the sequence repeatable and free of a data race.
        auto reply = RandomHeaderBytes(random, false);
        // The tail is chosen without looking at the header, so the data may be shorter or longer
        // than the header claims.
        const int tail = random.Int(0, 12);
        for (int b = 0; b < tail; ++b) reply.push_back(random.Byte());
        replies.push_back(reply);
    }
    // The host: a proper create reply, then one garbled reply per connection.
    std::thread host([&] {
        for (const auto& reply : replies) {
            const int fd = ::accept(listenFd, nullptr, nullptr);
            if (fd < 0) return;
            Header raw{};
            ::recv(fd, raw.data(), raw.size(), MSG_WAITALL);
            // The create is answered properly so that OpenSocket succeeds and the garbled reply
            // meets the IoControl that follows.
            const Header created = wire::EncodeReply({DeviceRequestKind::Create, 0, 0});
            ::send(fd, created.data(), created.size(), MSG_NOSIGNAL);
            ::recv(fd, raw.data(), raw.size(), MSG_WAITALL);
            ::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(fd);
        }
    });

    for (int i = 0; i < kRounds; ++i) {
        DeviceHandle handle;
        ASSERT_TRUE(handle.OpenSocket(path)) << i;
        // Eight bytes are the most that is asked for; the last four are a guard that no reply may
        // touch.
        std::uint8_t out[8 + 4];
        std::memset(out, 0xEE, sizeof out);
        const std::uint32_t asked = static_cast<std::uint32_t>(random.Int(0, 8));
        // Starts above any amount asked for, so a call that leaves it unset fails the check below.
        std::uint32_t returned = 99;
        const bool ok =
            handle.IoControl(kestrix::ioctl::kReadStatus, nullptr, 0, out, asked, &returned);
        // With 3 bytes asked and a good reply, bytes 3 to 11 must still hold 0xEE; after a
        // failure, all twelve must.
        EXPECT_LE(returned, asked);
        // A failed request leaves the buffer as it was; a good one fills no more than asked.
        for (std::size_t b = ok ? asked : 0; b < sizeof out; ++b) EXPECT_EQ(out[b], 0xEE) << i;
        if (!ok) {
            EXPECT_EQ(returned, 0u);
        }
    }
    // The host accepts once per prepared reply and the loop above opens one handle for each, so
    // the thread runs out of work and ends.
    host.join();
    ::close(listenFd);
}

}  // namespace
}  // namespace orvane
