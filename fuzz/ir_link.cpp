// The infrared adapter's answers of any bytes, in any pieces, to the link's three requests
// (write an image, read one back, relay a display command): each request ends with one of
// its result codes before the adapter's silence has lasted a reply time, a read fills no cell
// past the length asked (nor the image's spare cell), and a relayed reply stays inside the span
// it was given.
//
// Input: byte 0 chooses the request (0 write, 1 read, 2 relay) and the length (bit 2: 256
// bytes, else 128); byte 1 the relay's reply length (0..63) and span (1..64); the rest are
// the adapter's pieces, separated by 0xFF, pushed into the receive ring one per look at the
// clock the way the channel's watch thread pushes each read of the port.
#include "fuzz/FuzzSupport.h"
#include "links/IrLink.h"

using namespace orvane;

namespace {

class Adapter final : public Clock, public RingChannel {
  public:
    std::uint64_t NowMs() const override { return now_; }
    void SleepMs(std::uint32_t ms) override {
        now_ += ms;
        if (next < pieces.size()) {
            const std::string& piece = pieces[next++];
            (void)PushBurst(ring_, reinterpret_cast<const std::uint8_t*>(piece.data()),
                            piece.size());
        }
    }
    std::size_t Write(const std::uint8_t* bytes, std::size_t n) override {
        FUZZ_CHECK(n >= 5 && bytes[0] == 0x02 && bytes[n - 1] == 0x03);
        return n;
    }
    ReceiveRing& Ring() override { return ring_; }

    std::vector<std::string> pieces;
    std::size_t next = 0;

  private:
    std::uint64_t now_ = 0;
    ReceiveRing ring_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    Adapter adapter;
    adapter.pieces = fuzz::SplitParts(fuzz::AsText(data + 2, size - 2), 64);
    while (!adapter.pieces.empty() && adapter.pieces.back().empty()) adapter.pieces.pop_back();
    const IrTimings timings;
    IrLink link(adapter, adapter, timings);
    const int length = data[0] & 4 ? 256 : 128;
    // Every piece may restart the reply time once; then silence ends the request.
    const std::uint64_t limit =
        timings.readSettleMs + (adapter.pieces.size() + 2) * (timings.replyMs + timings.pollMs);

    EdidImage image{};
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<int>(i * 7 % 256);
    switch (data[0] % 3) {
        case 0: {
            const int r = link.IrWrite(1 + data[1] % 3, data[1] & 0x80, length, image);
            FUZZ_CHECK(r == bus::kIrAck || r == bus::kIrNoMonitor || r == bus::kIrError);
            break;
        }
        case 1: {
            EdidImage read{};
            read.fill(0x5A);
            const int r = link.IrRead(1, length, read);
            FUZZ_CHECK(r == bus::kIrAck || r == bus::kIrError);
            FUZZ_CHECK(read[256] == 0x5A);  // the spare cell
            for (std::size_t i = static_cast<std::size_t>(length); i < read.size(); ++i)
                FUZZ_CHECK(read[i] == 0x5A);
            break;
        }
        default: {
            const int replyLength = data[1] % 64;
            const std::size_t span = 1 + (data[1] >> 2) % 64;
            std::array<std::uint8_t, 80> reply{};
            reply.fill(0xA5);
            const std::uint8_t message[] = {0x6E, 0x51, 0x81, 0x50, 0x8E};
            (void)link.IrCommand(message, replyLength, 110, std::span(reply.data(), span));
            for (std::size_t i = span; i < reply.size(); ++i) FUZZ_CHECK(reply[i] == 0xA5);
            break;
        }
    }
    FUZZ_CHECK(adapter.NowMs() <= limit);
    return 0;
}
