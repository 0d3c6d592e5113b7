/*
 * Builds the adapter's request frames and runs its three exchanges over the channel. An exchange
 * empties the receive ring, sends one frame and then polls the ring until the answer is complete
 * or the deadline passes. The frame builders return an empty frame for a value that does not fit,
 * and Send turns that into a failure before anything reaches the line. The exchanges block their
 * caller and share the one ring, so they must run one after another.
 */
#include "links/IrLink.h"

#include <algorithm>
#include <cstdio>

namespace orvane {

namespace {

constexpr std::uint8_t kStx = 0x02;
constexpr std::uint8_t kEtx = 0x03;
constexpr std::uint8_t kAck = 0x06;
constexpr std::uint8_t kEot = 0x04;
constexpr std::uint8_t kNak = 0x15;
constexpr std::uint8_t kReplySource = 0x6E;
constexpr std::uint8_t kReplyAddress = 0x6F;

// Pads with zeros to a fixed width, so 7 becomes "007". The terminating null is not copied, and a
// value out of range leaves the frame as it was.
bool ThreeDigits(int value, std::vector<std::uint8_t>* frame) {
    if (value < 0 || value > 999) return false;
    char text[4];
    std::snprintf(text, sizeof text, "%03d", value);
    frame->insert(frame->end(), text, text + 3);
    return true;
}

// Covers what the frame holds so far except the STX at index 0, so it has to be called before the
// ETX is appended.
std::uint8_t XorFrom1(const std::vector<std::uint8_t>& frame) {
    std::uint8_t x = 0;
    for (std::size_t i = 1; i < frame.size(); ++i) x ^= frame[i];
    return x;
}

bool PortDigit(int jigPort) {
    return jigPort >= 0 && jigPort <= 9;
}

}  // namespace

std::vector<std::uint8_t> IrLink::WriteFrame(int jigPort, bool firstSlot, int length,
                                             const EdidImage& image) {
    // The length check also bounds the copy loop below, which indexes the image without a check of
    // its own.
    if (!PortDigit(jigPort) || length < 0 || length > static_cast<int>(image.size()) - 1) return {};
    std::vector<std::uint8_t> f = {kStx, 0xB0, static_cast<std::uint8_t>('0' + jigPort),
                                   static_cast<std::uint8_t>(firstSlot ? '1' : '0')};
    ThreeDigits(length, &f);
    for (int i = 0; i < length; ++i) f.push_back(static_cast<std::uint8_t>(image[i]));
    f.push_back(XorFrom1(f));
    f.push_back(kEtx);
    return f;
}

std::vector<std::uint8_t> IrLink::ReadFrame(int jigPort, int length) {
    if (!PortDigit(jigPort)) return {};
    std::vector<std::uint8_t> f = {kStx, 0xB1, static_cast<std::uint8_t>('0' + jigPort)};
    if (!ThreeDigits(length, &f)) return {};
    f.push_back(kEtx);
    return f;
}

std::vector<std::uint8_t> IrLink::CommandFrame(std::span<const std::uint8_t> message,
                                               int replyLength, int waitMs) {
    std::vector<std::uint8_t> f = {kStx, 0xB2};
    // The 11 is the STX, the command byte and the three 3-digit fields, so the field gives the
    // position of the XOR byte: a 5-byte message sends "016". The longest message that fits is 988
    // bytes.
    if (!ThreeDigits(static_cast<int>(message.size()) + 11, &f) || !ThreeDigits(replyLength, &f) ||
        !ThreeDigits(waitMs, &f))
        return {};
    f.insert(f.end(), message.begin(), message.end());
    f.push_back(XorFrom1(f));
    f.push_back(kEtx);
    return f;
}

bool IrLink::Send(const std::vector<std::uint8_t>& frame) {
    // A short write counts as a failure, since the adapter would then hold only part of a frame.
    return !frame.empty() && channel_.Write(frame.data(), frame.size()) == frame.size();
}

int IrLink::IrWrite(int jigPort, bool firstSlot, int length, const EdidImage& image) {
    ReceiveRing& ring = channel_.Ring();
    // Bytes left from an earlier exchange could otherwise be taken for this answer.
    ring.Clear();
    if (!Send(WriteFrame(jigPort, firstSlot, length, image))) return bus::kIrError;
    const std::uint64_t deadline = clock_.NowMs() + static_cast<std::uint64_t>(timings_.replyMs);
    for (;;) {
        std::uint8_t b = 0;
        if (ring.Pop(&b)) {
            if (b == kAck) return bus::kIrAck;
            if (b == kEot) return bus::kIrNoMonitor;
            if (b == kNak) return bus::kIrError;
            continue;  // the STX before the answer, and anything else
        }
        // Looked at only when the ring is empty, so an answer that has already arrived is used
        // even after the deadline.
        if (clock_.NowMs() >= deadline) break;
        clock_.SleepMs(static_cast<std::uint32_t>(timings_.pollMs));
    }
    ring.Clear();
    return bus::kIrError;
}

int IrLink::IrRead(int jigPort, int length, EdidImage& destination) {
    ReceiveRing& ring = channel_.Ring();
    ring.Clear();
    // The last byte of destination is never written. A negative length makes room negative and is
    // refused on the next line.
    const int room = std::min(length, static_cast<int>(destination.size()) - 1);
    if (room < 0 || !Send(ReadFrame(jigPort, length))) return bus::kIrError;
    clock_.SleepMs(static_cast<std::uint32_t>(timings_.readSettleMs));
    std::uint64_t deadline = clock_.NowMs() + static_cast<std::uint64_t>(timings_.replyMs);
    int stored = 0;
    bool stxSkipped = false;
    for (;;) {
        // A reply is taken once it can be whole: at first the full image must be waiting,
        // after a batch only what is still missing (a reply that came in two pieces).
        const std::size_t need = static_cast<std::size_t>(std::max(1, length - stored));
        // With length 128, the first batch waits for 128 bytes: the STX and 127 image bytes. Then
        // need is 1, which lets in the last image byte and the closing 03.
        if (ring.Count() >= need) {
            std::uint8_t b = 0;
            while (ring.Pop(&b)) {
                // 02 is a legal image byte, so once the STX is skipped and a byte is stored, it
                // counts as data.
                if (b == kStx && (!stxSkipped || stored == 0)) {
                    stxSkipped = true;
                    continue;
                }
                // Bytes beyond room are still counted, so the end of the reply is found even when
                // destination is too small for it.
                if (stored < room) destination[static_cast<std::size_t>(stored)] = b;
                ++stored;
                // An 03 before the full length is image data. If the last image byte is itself 03,
                // the read ends there, and the closing 03 stays in the ring until the next
                // exchange clears it.
                if (stored >= length && b == kEtx) return bus::kIrAck;
            }
            deadline = clock_.NowMs() + static_cast<std::uint64_t>(timings_.replyMs);
            continue;
        }
        if (clock_.NowMs() >= deadline) break;
        clock_.SleepMs(static_cast<std::uint32_t>(timings_.pollMs));
    }
    // After a timeout destination may already hold the first part of an image, so its content
    // counts only with kIrAck.
    ring.Clear();
    return bus::kIrError;
}

bool IrLink::IrCommand(std::span<const std::uint8_t> message, int replyLength, int waitMs,
                       std::span<std::uint8_t> reply) {
    ReceiveRing& ring = channel_.Ring();
    ring.Clear();
    if (!Send(CommandFrame(message, replyLength, waitMs))) return false;
    std::uint64_t deadline = clock_.NowMs() + static_cast<std::uint64_t>(timings_.replyMs);
    std::size_t stored = 0;
    bool stxSkipped = false;
    auto store = [&](std::uint8_t b) {
        // Counts past the end of reply without writing there, so a small buffer cuts the reply
        // short but does not stop the exchange.
        if (stored < reply.size()) reply[stored] = b;
        ++stored;
    };
    for (;;) {
        if (ring.Count() > 0) {
            std::uint8_t b = 0;
            while (ring.Pop(&b)) {
                if (b == kStx && (!stxSkipped || stored == 0)) {
                    stxSkipped = true;
                    continue;
                }
                // The reply as if read from 6F: the address byte first.
                if (stored == 0 && b == kReplySource) store(kReplyAddress);
                store(b);
                // The added 6F and the closing 03 both count: with replyLength 12, an 03 that
                // follows the 6F and ten more bytes ends the reply.
                if (stored >= static_cast<std::size_t>(std::max(replyLength, 0)) && b == kEtx)
                    return true;
            }
            deadline = clock_.NowMs() + static_cast<std::uint64_t>(timings_.replyMs);
            continue;
        }
        if (clock_.NowMs() >= deadline) break;
        clock_.SleepMs(static_cast<std::uint32_t>(timings_.pollMs));
    }
    ring.Clear();
    return false;
}

}  // namespace orvane
