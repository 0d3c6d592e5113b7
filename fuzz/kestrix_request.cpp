// kestrixd's end of the socket: any byte stream from a client. The request header decoder
// accepts exactly what encoding gives; the host answers every stream with well-formed replies
// (or a hang-up) and goes on serving the next client. The driver behind it runs on a port whose
// lines answer every poll at once, so that a stream's cost is its requests, not their waits.
#include <cstring>
#include <thread>

#include "ddc/I2cEngine.h"
#include "ddc/kestrix/ControlCodes.h"
#include "ddc/kestrix/KestrixDriver.h"
#include "ddc/kestrix/KestrixServer.h"
#include "fuzz/FuzzSocket.h"
#include "platform/PortIo.h"

using namespace orvane;

namespace {

// SDA and SCL both high on one read and both low on the next: every wait of the engine for a
// line level ends on its first or second poll.
class QuickPort final : public PortIo {
  public:
    std::uint8_t In(std::uint16_t port) override {
        high_ = !high_;
        return port == ddc::kStatusPort ? (high_ ? 0x88 : 0x00) : 0xFF;
    }
    void Out(std::uint16_t, std::uint8_t) override {}

  private:
    bool high_ = false;
};

// The host, started once and kept for the whole run (its thread ends with the process).
struct Host {
    QuickPort port;
    kestrix::KestrixDriver driver{port};
    kestrix::KestrixServer server{driver, nullptr};
    std::string socket = fuzz::Scratch() / "kestrix.sock";
    int stop[2] = {-1, -1};  // never written: the host serves until the end
};

const std::string& HostSocket() {
    static Host* const host = [] {
        auto* h = new Host;
        h->server.SetRequestTimeoutMs(300);
        std::string error;
        FUZZ_CHECK(h->server.Listen(h->socket, &error));
        FUZZ_CHECK(::pipe(h->stop) == 0);
        std::thread([h] {
            fuzz::BlockSignalsInThisThread();
            h->server.Serve(h->stop[0]);
        }).detach();
        return h;
    }();
    return host->socket;
}

// Codes whose work grows with a number in the request: a minute of bus time teaches nothing.
bool Slow(std::uint32_t code) {
    return code == kestrix::ioctl::kMsDelay || code == kestrix::ioctl::kSlaveClockedRead;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> stream(data, data + size);
    // Walk the stream as the host will: every header it accepts re-encodes to its bytes.
    for (std::size_t at = 0; at + wire::kHeaderSize <= size;) {
        const std::span<const std::uint8_t, wire::kHeaderSize> raw(data + at, wire::kHeaderSize);
        wire::RequestHeader h;
        if (wire::DecodeRequest(raw, &h) != wire::HeaderError::None) break;
        FUZZ_CHECK(h.inLen <= kMaxDeviceBuffer && h.outLen <= kMaxDeviceBuffer);
        const auto again = wire::EncodeRequest(h);
        FUZZ_CHECK(std::memcmp(again.data(), raw.data(), wire::kHeaderSize) == 0);
        if (h.kind == DeviceRequestKind::DeviceControl && Slow(h.controlCode)) return 0;
        at += wire::kHeaderSize + h.inLen;
    }

    const int fd = fuzz::ConnectUnix(HostSocket());
    bool reset = false;
    const std::vector<std::uint8_t> replies = fuzz::Exchange(fd, stream, &reset);
    ::close(fd);
    // Every reply is well formed; only a reset may cut the last one short.
    std::size_t at = 0;
    while (at + wire::kHeaderSize <= replies.size()) {
        const std::span<const std::uint8_t, wire::kHeaderSize> raw(replies.data() + at,
                                                                   wire::kHeaderSize);
        wire::ReplyHeader h;
        FUZZ_CHECK(wire::DecodeReply(raw, kMaxDeviceBuffer, &h) == wire::HeaderError::None);
        at += wire::kHeaderSize + h.information;
    }
    FUZZ_CHECK(at == replies.size() || reset);
    return 0;
}
