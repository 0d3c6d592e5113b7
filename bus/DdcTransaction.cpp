/*
 * Carries out one DDC transfer: the mode picks a template, the template is translated into a
 * command list with offset, data and checksum filled in, and the bus runs that list in place.
 * Received bytes come back in the words that asked for them, and their tags tell which belong to
 * the value. A failed attempt is followed by a pause, a reset and a second pause; after the last
 * one a probe of the device supplies the cause. Reading back a slot repeats the byte read for each
 * offset.
 */
#include "bus/DdcTransaction.h"

#include <algorithm>
#include <array>

#include "bus/ConnectionTexts.h"
#include "core/Texts.h"

namespace orvane::bus {

namespace {
constexpr std::uint32_t kStartWord = Command(kOpStart);
constexpr std::uint32_t kStopWord = Command(kOpStop);

// The three templates, laid out as the bytes go on the wire.
// clang-format off
constexpr std::array<std::uint32_t, 13> kPageWrite{
    kStartWord, 0xA0, kTplOffset,                     // the EEPROM, at the offset:
    kTplData, kTplData, kTplData, kTplData,           //   the page's eight bytes
    kTplData, kTplData, kTplData, kTplData,
    kStopWord, kEndMarker};

// The checksum is the XOR of the bytes since START: 0x6E to 0x01 give 0x73, so offset 0x10 sends
// 0x63. Byte words after kTplReceive become receive commands, so 0x6F to 0x01 hold places in the
// reply and are not sent.
constexpr std::array<std::uint32_t, 22> kMcuRead{
    kStartWord, 0x6E, 0x50, 0x84, 0xC1, 0x09, 0x01,  // the request to the display controller,
    kTplOffset, kTplChecksum,                         //   its offset and checksum
    kTplReceive, Command(kOpSlaveClockedRead), 100,   // the reply, clocked out within 100 ms:
    0x6F, 0x6E, 0x85, 0xC1, 0x09, 0x01, kTplOffset,   //   its positions up to the offset,
    kTplData,                                         //   then the value
    kStopWord, kEndMarker};

constexpr std::array<std::uint32_t, 9> kByteRead{
    kStartWord, 0xA0, kTplOffset,                     // the EEPROM's address pointer,
    kStartWord, 0xA1, kTplReceive, kTplData,          //   then one byte read from there
    kStopWord, kEndMarker};
// clang-format on

// Recovery between attempts.
constexpr std::uint32_t kRetryPauseBefore = 50;
constexpr std::uint32_t kRetryPauseAfter = 20;

std::size_t FirstEndMarker(std::span<const std::uint32_t> list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == kEndMarker) return i;
    }
    return list.size();
}

// Tags 4 and 3 of the executed receive words give the value's low and high byte.
std::uint32_t AssembleValue(std::span<const std::uint32_t> list) {
    std::uint32_t value = 0;
    for (std::uint32_t word : list) {
        if (word == kEndMarker) break;
        // Only receive words count: 0x83000312 and 0x84000434 give 0x1234, while a sent data word,
        // opcode 0x85 with tag 4, is passed over.
        const std::uint32_t top = word >> 16;
        if (top != 0x8300 && top != 0x8400) continue;
        if (TagOf(word) == 4) value |= ByteOf(word);
        if (TagOf(word) == 3) value |= std::uint32_t(ByteOf(word)) << 8;
    }
    return value;
}
}  // namespace

void RunReset(BusAccess& bus) {
    std::array<std::uint32_t, 2> list{Command(kOpReset), kEndMarker};
    bus.Run(list);
}

int ProbeAndReset(BusAccess& bus, std::uint8_t address) {
    std::array<std::uint32_t, 2> probe{Command(kOpProbe, address), kEndMarker};
    bus.Run(probe);
    // The probe's result byte takes the address's place in the list word, so the cause is read
    // from there and not from Run's return value.
    const std::uint8_t why = ByteOf(probe[0]);
    RunReset(bus);
    if (why == ddc::kProbeStartFailed) return kTransactionStartFailed;
    if (why == ddc::kProbeNoAck) return kTransactionNoAck;
    return kTransactionFailed;
}

std::span<const std::uint32_t> TemplateFor(std::uint8_t mode) {
    if (mode == kModePageWrite) return kPageWrite;
    if (mode == kModeMcuRead) return kMcuRead;
    return kByteRead;
}

std::size_t TranslateTemplate(std::span<const std::uint32_t> tmpl, std::uint32_t offset,
                              const std::uint32_t* value, std::uint8_t mode,
                              std::span<std::uint32_t> out) {
    bool receive = false;
    std::uint8_t checksum = 0;
    const std::uint32_t* data = value;
    std::size_t n = 0;
    // Each pass emits at most one word, so stopping at room leaves the last cell for the end
    // marker; a longer template is cut there.
    const std::size_t room = out.empty() ? 0 : out.size() - 1;  // the end marker's place

    for (std::size_t i = 0; i < tmpl.size() && tmpl[i] != kEndMarker && n < room; ++i) {
        const std::uint32_t word = tmpl[i];
        const std::uint32_t next = (i + 1 < tmpl.size()) ? tmpl[i + 1] : kEndMarker;
        int tag = -1;  // a data word to emit: its tag and byte
        std::uint8_t byte = 0;
        switch (word) {
            case kStartWord:
                out[n++] = word;
                checksum = 0;
                continue;
            case kStopWord:
                out[n++] = word;
                continue;
            case Command(kOpSlaveClockedRead):
            case Command(kOpDelay):
                // The count shares the command's word: 0x86000000 and 100 become 0x86000064.
                // Without the skip below, 100 would be emitted again as a data byte.
                out[n++] = word | next;
                ++i;  // the count is consumed
                continue;
            case kTplReceive:
                receive = true;
                continue;
            case kTplSend:
                receive = false;
                continue;
            case kTplOffset:
                tag = 2, byte = static_cast<std::uint8_t>(offset);
                break;
            case kTplOffsetHigh:
                tag = 1, byte = static_cast<std::uint8_t>(offset >> 8);
                break;
            case kTplData:
                tag = 4;
                byte = data != nullptr ? static_cast<std::uint8_t>(*data) : 0;
                // The page write takes a new word for each byte, so value must point to eight;
                // other modes stay on one word, which supplies both low and high byte.
                if (mode == kModePageWrite && data != nullptr) ++data;
                break;
            case kTplDataHigh:
                tag = 3;
                byte = data != nullptr ? static_cast<std::uint8_t>(*data >> 8) : 0;
                break;
            case kTplZero:
                tag = 6, byte = 0;
                break;
            case kTplChecksum:
                tag = 5, byte = checksum;
                break;
            default:
                if (word <= 0xFF) {
                    tag = 0, byte = static_cast<std::uint8_t>(word);
                } else {
                    out[n++] = word;  // any other command word is taken as it stands
                    continue;
                }
        }
        std::uint8_t opcode = kOpSend;
        // The receive just before STOP answers with NACK, which tells an I2C device to stop
        // sending so that STOP can follow.
        if (receive) opcode = (next == kStopWord) ? kOpReceiveNack : kOpReceiveAck;
        out[n++] = Command(opcode, std::uint32_t(tag) << 8 | byte);
        checksum ^= byte;
    }
    if (!out.empty()) out[n] = kEndMarker;
    return n;
}

int DdcTransaction(BusAccess& bus, OperatorSurface& ui, std::uint32_t offset, std::uint32_t* value,
                   std::uint8_t mode) {
    const std::span<const std::uint32_t> tmpl = TemplateFor(mode);
    std::array<std::uint32_t, kListCapacity> list{};
    int ran = 0;
    for (int attempt = 1; attempt <= kTransactionAttempts; ++attempt) {
        if (attempt > 1) ui.AppendLog(Format("@(%d)", static_cast<int>(offset)), false);
        // The list is rebuilt for each attempt because the previous run wrote its results, and
        // perhaps a long reply, into it.
        list.fill(0);
        const std::size_t end = TranslateTemplate(tmpl, offset, value, mode, list);
        ran = bus.Run(list);
        // A slave-clocked reply of the wrong length moves the end marker.
        if (ran == 1 && FirstEndMarker(list) == end) break;
        // This recovery also follows the last attempt, so the probe starts on a bus just reset.
        // The probe takes its device from list[1], the address word that follows START in each
        // template.
        bus.Delay(kRetryPauseBefore);
        RunReset(bus);
        bus.Delay(kRetryPauseAfter);
    }

    if (ran == 1) {
        // A page write leaves the caller's words as they were, and a null value discards the byte
        // read.
        if (mode != kModePageWrite && value != nullptr) *value = AssembleValue(list);
        return kTransactionDone;
    }

    // Why did it fail? Probe the device the list addressed.
    return ProbeAndReset(bus, ByteOf(list[1]));
}

bool ReadBackEeprom(BusAccess& bus, OperatorSurface& ui, EdidSlot& slot) {
    // A size of 0 or less reads nothing and returns true; 256 ends at offset 255, the highest that
    // the single offset byte can name.
    const int size = std::clamp(slot.imageSize, 0, 256);
    for (int i = 0; i < size; ++i) {
        slot.readBackImage[i] = 0;
        std::uint32_t value = 0;
        const int result = DdcTransaction(bus, ui, std::uint32_t(i), &value, kModeByteRead);
        if (result != kTransactionDone) {
            ui.AppendLog(": Read Error!!!", true);
            LogTransactionFailure(ui, result, bus);
            return false;
        }
        slot.readBackImage[i] = int(value & 0xFF);
    }
    return true;
}

}  // namespace orvane::bus
