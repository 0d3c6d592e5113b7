#pragma once
// One DDC transfer with retries and diagnosis: a short template (EEPROM page write, EEPROM
// byte read, microcontroller byte read) is translated into a command list, run up to three
// times with a reset between attempts, and after the last failure the device address is
// probed to tell why.
#include <cstddef>
#include <cstdint>
#include <span>

#include "bus/BusAccess.h"
#include "edid/EdidState.h"
#include "platform/OperatorSurface.h"

namespace orvane::bus {

// Template words beside the plain bytes 0x00..0xFF and the copied opcodes.
enum TemplateWord : std::uint32_t {
    kTplChecksum = 0xF4000000,    // the running XOR of the data bytes, tag 5
    kTplSend = 0xF7000000,        // switch to send mode
    kTplReceive = 0xF8000000,     // switch to receive mode
    kTplData = 0xFA000000,        // low byte of the value word, tag 4
    kTplDataHigh = 0xFB000000,    // bits 8-15 of the value word, tag 3
    kTplOffset = 0xFC000000,      // low byte of the offset, tag 2
    kTplOffsetHigh = 0xFD000000,  // bits 8-15 of the offset, tag 1
    kTplZero = 0xFE000000,        // byte 0, tag 6
};

enum TransactionMode : std::uint8_t {
    kModeByteRead = 0,  // any mode other than 2 and 3
    kModePageWrite = 2,
    kModeMcuRead = 3,
};

enum TransactionResult : int {
    kTransactionDone = 1,
    kTransactionFailed = 0,        // the jig, or unexplained
    kTransactionNoAck = -1,        // the device does not acknowledge
    kTransactionStartFailed = -2,  // START impossible
};

inline constexpr int kTransactionAttempts = 3;
// Room for the longest list (22 words) and a reply that runs long.
inline constexpr std::size_t kListCapacity = 64;

// The templates of the three modes.
std::span<const std::uint32_t> TemplateFor(std::uint8_t mode);

// Translates a template into a command list in out (ended by kEndMarker). value points to one
// word, or to eight for the page write. Returns the index of the end marker.
std::size_t TranslateTemplate(std::span<const std::uint32_t> tmpl, std::uint32_t offset,
                              const std::uint32_t* value, std::uint8_t mode,
                              std::span<std::uint32_t> out);

// offset: low byte = EEPROM or microcontroller address. Logs "@(%d)" before a retry.
int DdcTransaction(BusAccess& bus, OperatorSurface& ui, std::uint32_t offset, std::uint32_t* value,
                   std::uint8_t mode);

// A one-command list that resets the bus.
void RunReset(BusAccess& bus);

// After a transfer has failed for good: probes address, resets the bus and says why
// (kTransactionStartFailed, kTransactionNoAck, else kTransactionFailed).
int ProbeAndReset(BusAccess& bus, std::uint8_t address);

// The slot's imageSize bytes (at most 256) read from the EEPROM into its read-back image, each
// cell cleared before its read, so that a failed read leaves no byte of an earlier one. False,
// with ": Read Error!!!" and the failure's cause logged, when a read fails.
bool ReadBackEeprom(BusAccess& bus, OperatorSurface& ui, EdidSlot& slot);

}  // namespace orvane::bus
