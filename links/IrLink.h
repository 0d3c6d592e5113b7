#pragma once
// The infrared adapter (VUZ-E6100) in place of the wired jig: three request frames on the
// serial channel, each answered through the channel's receive ring.
//
//   write   02 B0 '0'+port '0'+first "%03d"length <image> <XOR of bytes 1..> 03
//   read    02 B1 '0'+port "%03d"length 03
//   relay   02 B2 "%03d"(message+11) "%03d"reply "%03d"wait <message> <XOR of bytes 1..> 03
//
// The adapter answers a write with 06 (done), 04 (no monitor) or 15 (error), a read with
// 02 <image> 03, a relay with 02 <the display's reply from 6E on> 03.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "bus/IrDdcLink.h"
#include "links/SerialChannel.h"
#include "platform/Clock.h"

namespace orvane {

struct IrTimings {
    int replyMs = 1000;      // for an answer, restarted after every batch of a reply
    int readSettleMs = 500;  // after a read request, before the reply is looked at
    int pollMs = 2;          // how often the ring is looked at
};

class IrLink final : public bus::IrDdcLink {
  public:
    IrLink(RingChannel& channel, Clock& clock, IrTimings timings = {})
        : channel_(channel), clock_(clock), timings_(timings) {}

    int IrWrite(int jigPort, bool firstSlot, int length, const EdidImage& image) override;
    int IrRead(int jigPort, int length, EdidImage& destination) override;
    bool IrCommand(std::span<const std::uint8_t> message, int replyLength, int waitMs,
                   std::span<std::uint8_t> reply) override;

    // The request frames; empty when a value does not fit its field.
    static std::vector<std::uint8_t> WriteFrame(int jigPort, bool firstSlot, int length,
                                                const EdidImage& image);
    static std::vector<std::uint8_t> ReadFrame(int jigPort, int length);
    static std::vector<std::uint8_t> CommandFrame(std::span<const std::uint8_t> message,
                                                  int replyLength, int waitMs);

  private:
    bool Send(const std::vector<std::uint8_t>& frame);

    RingChannel& channel_;
    Clock& clock_;
    IrTimings timings_;
};

}  // namespace orvane
