// The station's end of kestrixd's socket: any bytes as the host's reply to the create request
// or to a device control request. The reply header decoder accepts exactly what encoding
// gives and never more than was asked for; the station's handle takes no more bytes than it
// asked for, leaves its buffer alone when the request fails, and never waits on a host that
// has hung up.
//
// Input: one byte (bit 7: the bytes answer the create request; bits 0-4: the output length
// asked for, 0..31), then the reply bytes.
#include <cstring>
#include <mutex>
#include <thread>

#include "ddc/kestrix/ControlCodes.h"
#include "fuzz/FuzzSocket.h"
#include "platform/DeviceHandle.h"

using namespace orvane;

namespace {

struct Script {
    std::mutex lock;
    std::vector<std::uint8_t> reply;
    bool answersCreate = false;
};

Script& TheScript() {
    static Script script;
    return script;
}

void ReadRequest(int fd) {
    std::array<std::uint8_t, wire::kHeaderSize> raw{};
    if (::recv(fd, raw.data(), raw.size(), MSG_WAITALL) != ssize_t(raw.size())) return;
    wire::RequestHeader h;
    if (wire::DecodeRequest(raw, &h) != wire::HeaderError::None) return;
    std::vector<std::uint8_t> body(h.inLen);
    if (!body.empty()) ::recv(fd, body.data(), body.size(), MSG_WAITALL);
}

// A host that answers each connection as the script says, then hangs up.
const std::string& HostSocket() {
    static const std::string path = [] {
        const std::string socket = fuzz::Scratch() / "rogue.sock";
        const int listenFd = fuzz::ListenUnix(socket);
        std::thread([listenFd] {
            fuzz::BlockSignalsInThisThread();
            for (;;) {
                const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
                if (fd < 0) continue;
                std::vector<std::uint8_t> reply;
                bool answersCreate;
                {
                    std::lock_guard<std::mutex> hold(TheScript().lock);
                    reply = TheScript().reply;
                    answersCreate = TheScript().answersCreate;
                }
                ReadRequest(fd);
                if (!answersCreate) {
                    const auto created = wire::EncodeReply({DeviceRequestKind::Create, 0, 0});
                    wire::SendAll(fd, created.data(), created.size());
                    ReadRequest(fd);
                }
                wire::SendAll(fd, reply.data(), reply.size());
                ::close(fd);
            }
        }).detach();
        return socket;
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const bool answersCreate = (data[0] & 0x80) != 0;
    const std::uint32_t asked = data[0] & 0x1F;
    const std::vector<std::uint8_t> reply(data + 1, data + size);

    if (reply.size() >= wire::kHeaderSize) {
        const std::span<const std::uint8_t, wire::kHeaderSize> raw(reply.data(), wire::kHeaderSize);
        wire::ReplyHeader h;
        if (wire::DecodeReply(raw, asked, &h) == wire::HeaderError::None) {
            FUZZ_CHECK(h.information <= asked);
            const auto again = wire::EncodeReply(h);
            FUZZ_CHECK(std::memcmp(again.data(), raw.data(), wire::kHeaderSize) == 0);
        }
    }

    const std::string& socket = HostSocket();
    {
        std::lock_guard<std::mutex> hold(TheScript().lock);
        TheScript().reply = reply;
        TheScript().answersCreate = answersCreate;
    }
    DeviceHandle handle;
    if (!handle.OpenSocket(socket)) {
        FUZZ_CHECK(!handle.IsOpen());
        return 0;
    }
    FUZZ_CHECK(!answersCreate || !reply.empty());  // no reply at all cannot open the device
    std::uint8_t out[32 + 8];
    std::memset(out, 0xEE, sizeof out);
    std::uint32_t returned = 99;
    const bool ok =
        handle.IoControl(kestrix::ioctl::kReadStatus, nullptr, 0, out, asked, &returned);
    FUZZ_CHECK(returned <= asked);
    if (!ok) FUZZ_CHECK(returned == 0);
    for (std::size_t b = ok ? asked : 0; b < sizeof out; ++b) FUZZ_CHECK(out[b] == 0xEE);
    return 0;
}
