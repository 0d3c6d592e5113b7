#pragma once
// The infrared adapter's side of the DDC routines: with interface type 3 the station has no
// wired jig, and these three requests carry the transfers instead. The infrared link
// implements it; until one is attached, every request counts as a communication error.
#include <cstdint>
#include <span>

#include "edid/EdidState.h"

namespace orvane::bus {

// Adapter answers.
inline constexpr int kIrAck = 6;
inline constexpr int kIrNoMonitor = 4;  // EOT: no monitor answered
inline constexpr int kIrError = 21;     // NAK, or no answer in time

class IrDdcLink {
  public:
    virtual ~IrDdcLink() = default;
    // Writes length bytes of image to the monitor on jigPort. firstSlot: the first slot of
    // this cycle. Returns kIrAck, kIrNoMonitor or kIrError.
    virtual int IrWrite(int jigPort, bool firstSlot, int length, const EdidImage& image) = 0;
    // Reads length bytes into destination. Same answers.
    virtual int IrRead(int jigPort, int length, EdidImage& destination) = 0;
    // Relays a complete display control message (checksum included) and stores the reply,
    // starting like a reply read from 0x6F, in reply. True when a reply came back.
    virtual bool IrCommand(std::span<const std::uint8_t> message, int replyLength, int waitMs,
                           std::span<std::uint8_t> reply) = 0;
};

}  // namespace orvane::bus
