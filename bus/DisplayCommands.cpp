// Display controller commands: short DDC/CI messages to 0x6E, replies from 0x6F.
#include "bus/DisplayCommands.h"

#include <algorithm>
#include <vector>

#include "bus/DdcTransaction.h"
#include "core/Texts.h"

namespace orvane::bus {

namespace {

constexpr std::uint8_t kDisplayAddress = 0x6E;
constexpr std::uint8_t kReplyAddress = 0x6F;
constexpr std::uint8_t kHostAddress = 0x50;  // the reply checksum starts from it
constexpr int kCiAttempts = 5;
constexpr int kOsdSendAttempts = 3;
constexpr int kOsdChecks = 4;
constexpr int kOsdDigitRetries = 7;
constexpr std::size_t kMaxOsdCharacters = 125;  // the length byte holds n + 2 in 7 bits

void Push(std::vector<std::uint32_t>& list, std::uint8_t opcode, std::uint32_t operand = 0) {
    list.push_back(Command(opcode, operand));
}

// START and the message's bytes, the opening of every display command list.
std::vector<std::uint32_t> MessageWords(std::span<const std::uint8_t> message) {
    std::vector<std::uint32_t> list;
    Push(list, kOpStart);
    for (std::uint8_t byte : message) Push(list, kOpSend, byte);
    return list;
}

}  // namespace

std::uint8_t DisplayController::ModelSource() const {
    return EepromModel() ? 0x51 : 0x50;
}

// Payload beyond 127 bytes is cut off, which keeps the message inside its 131-byte buffer and the
// count inside the low 7 bits of the length byte. Two payload bytes give 0x82 and a MessageLength
// of 6. The checksum cell stays 0 until FinishMessage runs.
void DisplayController::SetMessage(std::uint8_t source, std::span<const std::uint8_t> payload) {
    const std::size_t n = std::min(payload.size(), kMessageCapacity - 4);
    message.fill(0);
    message[0] = kDisplayAddress;
    message[1] = source;
    message[2] = static_cast<std::uint8_t>(0x80 | n);
    std::copy_n(payload.begin(), n, message.begin() + 3);
}

// XORs everything before the checksum cell, so a second call on the same message gives the same
// result. For the controller-type query, 6E 51 82 01 C8 gives 0x74.
void DisplayController::FinishMessage() {
    const std::size_t n = message[2] & 0x7F;
    std::uint8_t sum = 0;
    for (std::size_t i = 0; i < 3 + n; ++i) sum ^= message[i];
    message[3 + n] = sum;
}

// SetMessage must come first. Each of the five attempts sends the whole message again; the first
// good one returns kTransactionDone, and after the last the caller gets the result of
// ProbeAndReset. A reply with a wrong checksum is asked for again at once, without the reset and
// waits that a failed list gets.
int DisplayController::DdcCiTransaction(int waitMs) {
    FinishMessage();
    const auto failDelays = [this] {
        env_.bus.Delay(50);
        RunReset(env_.bus);
        env_.bus.Delay(300);
    };

    for (int attempt = 1; attempt <= kCiAttempts; ++attempt) {
        if (attempt > 1) env_.LogPart(Format("@[%02X]", message[4] & 0x7F));
        // Cleared on each attempt, so that a list which fails leaves zeros and not the bytes of an
        // earlier reply.
        reply.fill(0);
        replyLength = 0;

        if (waitMs == 0) {
            if (SendMessageOnce()) return kTransactionDone;
            env_.bus.Delay(50);
            continue;
        }
        // Built afresh on each attempt, because RunList is given writable words and the received
        // bytes are read out of the same list.
        std::vector<std::uint32_t> list = MessageWords(std::span(message.data(), MessageLength()));

        if (EepromModel()) {
            // The station reads the reply as bus master: header first, then the rest by its length.
            Push(list, kOpStop);
            Push(list, kOpDelay, std::uint32_t(waitMs) & 0xFFFF);
            Push(list, kOpStart);
            Push(list, kOpSend, kReplyAddress);
            Push(list, kOpReceiveAck);
            Push(list, kOpReceiveAck);
            list.push_back(kEndMarker);
            if (RunList(list) != 1) {
                failDelays();
                continue;
            }
            // The list ends with two receive words and the end marker, so size - 3 is the first
            // received byte. A two-byte payload makes a list of 14 words, with the bytes at 11 and
            // 12.
            const std::size_t head = list.size() - 3;
            const std::uint8_t b1 = ByteOf(list[head]), b2 = ByteOf(list[head + 1]);
            const std::size_t payload = b2 & 0x7F;
            std::vector<std::uint32_t> rest;
            // The first list ended without a STOP, so this one goes on with the same read. The
            // payload bytes are acknowledged; the checksum gets the NACK that ends the transfer.
            for (std::size_t i = 0; i < payload; ++i) Push(rest, kOpReceiveAck);
            Push(rest, kOpReceiveNack);
            Push(rest, kOpStop);
            rest.push_back(kEndMarker);
            if (RunList(rest) != 1) {
                failDelays();
                continue;
            }
            reply[0] = kReplyAddress;
            reply[1] = b1;
            reply[2] = b2;
            // Runs to payload inclusive to take the checksum too: 8 payload bytes fill reply[3] to
            // reply[11], and replyLength becomes 12.
            for (std::size_t i = 0; i <= payload; ++i) reply[3 + i] = ByteOf(rest[i]);
            replyLength = 4 + payload;  // a final 0 follows, outside the checksum
        } else {
            // The monitor clocks its reply out itself; the words after the read receive it.
            Push(list, kOpSlaveClockedRead, std::uint32_t(waitMs) & 0xFFFF);
            const std::size_t first = list.size();
            list.resize(first + kReplyCapacity, 0);
            list.push_back(kEndMarker);
            const int ran = RunList(list);
            const std::size_t count = std::min<std::size_t>(env_.bus.Count(), kReplyCapacity);
            if (ran != 1 || count == 0) {
                failDelays();
                continue;
            }
            for (std::size_t i = 0; i < count; ++i) reply[i] = ByteOf(list[first + i]);
            replyLength = count;
        }

        // The reply's own checksum is part of the loop, so an intact reply brings the XOR to 0;
        // reply[0] stays out and 0x50 takes its place. For 6E 82 A1 00 the XOR is 0x1D, and a last
        // byte of 0x1D cancels it.
        std::uint8_t check = kHostAddress;
        for (std::size_t i = 1; i < replyLength; ++i) check ^= reply[i];
        // EEPROM models have always taken whatever came back.
        if (check == 0 || EepromModel()) return kTransactionDone;
    }
    env_.bus.Delay(50);
    return ProbeAndReset(env_.bus, kDisplayAddress);
}

// Puts the model's own source byte over the one SetMessage got, so the checksum has to be worked
// out after that. Without an adapter the result is false and the reply all zero. replyLength stays
// 0 on this route, so callers go by fixed positions in reply.
bool DisplayController::IrMessage(int expectedLength, int waitMs) {
    message[0] = kDisplayAddress;
    message[1] = ModelSource();
    FinishMessage();
    reply.fill(0);
    replyLength = 0;
    if (!env_.ir) return false;
    return env_.ir->IrCommand(std::span(message.data(), MessageLength()), expectedLength, waitMs,
                              std::span(reply.data(), reply.size()));
}

int DisplayController::Exchange(int irReplyLength, int waitMs) {
    if (!env_.Infrared()) return DdcCiTransaction(waitMs);
    return IrMessage(irReplyLength, waitMs) ? kTransactionDone : kTransactionFailed;
}

bool DisplayController::DisplayCommand(DisplayCommandKind kind) {
    // A failed transaction never counts as an answer, whatever the reply buffer holds.
    switch (kind) {
        case DisplayCommandKind::StatusReply:
            return Exchange(5, 800) == kTransactionDone && reply[4] != 0xEE;
        case DisplayCommandKind::McuWrite:
            return Exchange(5, 230) == kTransactionDone && reply[3] == 0x53 &&
                   reply[4] == message[4];
        case DisplayCommandKind::SendOnly:
            break;
    }
    DdcCiTransaction(0);
    return true;
}

bool DisplayController::SendVcp(int value) {
    const std::uint8_t payload[] = {static_cast<std::uint8_t>(value)};
    SetMessage(ModelSource(), payload);
    return DisplayCommand(DisplayCommandKind::StatusReply);
}

bool DisplayController::UserDelete() {
    env_.LogPart("[DDC] User Delete ... ");
    const bool ok = SendVcp(0x50);
    env_.Log(ok ? ": Good !!!" : ": Fail !!!");
    return ok;
}

// Sends once and reads nothing back. It does not compute the checksum, so FinishMessage must have
// run on the message before.
bool DisplayController::SendMessageOnce() {
    std::vector<std::uint32_t> list = MessageWords(std::span(message.data(), MessageLength()));
    Push(list, kOpStop);
    list.push_back(kEndMarker);
    return RunList(list) == 1;
}

void DisplayController::ProtectionOff() {
    if (!EepromModel()) return;
    // Set VCP feature 0xE5 to 0x0001.
    static constexpr std::uint8_t kPayload[] = {0x03, 0xE5, 0x00, 0x01};
    SetMessage(0x51, kPayload);
    FinishMessage();
    env_.Log("[DDC] DDC Protection Off ... ");
    RunReset(env_.bus);
    // All three rounds run whatever the outcome; a send that went through is followed by 200 ms, a
    // failed one by 50 ms and a reset.
    for (int i = 0; i < 3; ++i) {
        if (SendMessageOnce()) {
            env_.bus.Delay(200);
        } else {
            env_.bus.Delay(50);
            RunReset(env_.bus);
            env_.Log("[DDC] DDC Protection Off ...Ini ");
        }
    }
}

// The 12 reply bytes are three of header, eight of payload and the checksum, so reply[10] is the
// last payload byte.
void DisplayController::QueryControllerType() {
    // Get VCP feature 0xC8; the low byte of its current value is the controller type.
    static constexpr std::uint8_t kPayload[] = {0x01, 0xC8};
    SetMessage(0x51, kPayload);
    const int r = Exchange(12, 110);
    // A query that got no answer leaves the type unknown rather than reading an empty reply.
    if (r == kTransactionDone) controllerType = reply[10];
}

// Two command bytes and at most 125 characters fill the 127-byte payload. The shortened text is
// returned so that the later check compares just what was sent.
std::string DisplayController::BuildOsdSerialMessage() {
    const std::string input = env_.inputBuffer.substr(0, kMaxOsdCharacters);
    std::vector<std::uint8_t> payload = {0xC4, 0x09};
    payload.insert(payload.end(), input.begin(), input.end());
    SetMessage(0x51, payload);
    FinishMessage();
    return input;
}

bool DisplayController::WriteOsdMessage() {
    if (env_.Infrared()) return IrMessage(2, 30);
    return SendMessageOnce();
}

// Returns true without touching the bus when the model has no such step. Only user-delete models
// query the controller type; the others go by the value already held, where 0 leads to UserDelete
// and anything else, -1 included, to the OSD write and its check.
bool DisplayController::WriteOsdSerial() {
    if (!EepromModel()) return true;
    if (!env_.model.serialToOsd && !env_.model.userDelete) return true;
    if (env_.model.userDelete) QueryControllerType();

    env_.bus.Delay(200);
    if (controllerType == 0) return UserDelete();

    const bool ir = env_.Infrared();
    env_.LogPart("[DDC] Write SerialNo to OSD for GenesisGm52xx scaler");
    if (!ir) RunReset(env_.bus);

    const std::string input = BuildOsdSerialMessage();

    bool sent = false;
    for (int attempt = 1; attempt <= kOsdSendAttempts; ++attempt) {
        if (WriteOsdMessage()) {
            sent = true;
            break;
        }
        env_.bus.Delay(90);
        if (!ir) RunReset(env_.bus);
        env_.LogPart(":");
    }
    if (!sent) {
        env_.Log(": Error !!!");
        controllerType = -1;
        return false;
    }
    env_.Log(": OK !!!");
    env_.bus.Delay(200);

    env_.LogPart("[DDC] Verify SerialNo from OSD for GenesisGm52xx scaler: ");
    for (int check = 1;; ++check) {
        if (ReadOsdSerial(0xC5, 1, int(input.size()), input)) {
            env_.Log(" -> OK !!!");
            return true;
        }
        // The fourth failed read gives up, which is three retries after the first read, hence the
        // fixed 3 in the log.
        if (check >= kOsdChecks) {
            env_.Log(Format(": Error !!!  Retry(%d)", 3));
            controllerType = -1;
            return false;
        }
        env_.bus.Delay(90);
        if (!ir) RunReset(env_.bus);
    }
}

bool DisplayController::ReadOsdSerial(int command, int mode, int count,
                                      const std::string& expected) {
    const int n = std::clamp(count, 0, int(kMaxOsdCharacters));
    const std::uint8_t payload[] = {static_cast<std::uint8_t>(command),
                                    static_cast<std::uint8_t>(mode == 1 ? 0x09 : 0x89),
                                    static_cast<std::uint8_t>(n)};
    SetMessage(0x51, payload);
    if (env_.Infrared()) {
        IrMessage(n + 6, 210);
    } else {
        DdcCiTransaction(110);
    }
    // An answer repeats the command as its first payload byte; the characters start two places
    // later, at reply[5]. An infrared reply is therefore n + 6 bytes long: three of header, two
    // before the text, n characters and the checksum.
    if (reply[3] != static_cast<std::uint8_t>(command)) return false;
    for (int i = 0; i < n; ++i) {
        const char want = i < int(expected.size()) ? expected[std::size_t(i)] : '\0';
        if (reply[std::size_t(5 + i)] != static_cast<std::uint8_t>(want)) {
            env_.Log(Format("\r\n%d digit error... !!!", i + 1));
            return false;
        }
        env_.LogPart(Format("%c", want));
    }
    return true;
}

int DisplayController::ReadOsdByte(int command, int address, int mode, int device) {
    const std::uint8_t payload[] = {
        static_cast<std::uint8_t>(command), static_cast<std::uint8_t>(mode == 1 ? 0x09 : 0x89),
        static_cast<std::uint8_t>(device), static_cast<std::uint8_t>(address)};
    SetMessage(0x51, payload);
    const int r = Exchange(10, 110);
    // No answer: a value no digit can have.
    return r == kTransactionDone ? reply[7] : -1;
}

bool DisplayController::VerifyOsdDigits() {
    const EdidSlot& slot1 = env_.edid.slots[0];
    std::vector<int> expected;
    // Colour data mode takes bytes 12 to 17 of the read-back image, six values. Otherwise the
    // serial descriptor is located in the working image, but its first ten text characters come
    // from the read-back image, so the OSD is compared with what was read from the monitor.
    if (env_.serial.colourDataMode) {
        expected.assign(slot1.readBackImage.begin() + 12, slot1.readBackImage.begin() + 18);
    } else {
        const int start = SerialDescriptorStart(slot1.workingImage);
        if (start >= 0) {
            const auto text = slot1.readBackImage.begin() + start + kDescriptorTextOffset;
            expected.assign(text, text + 10);
        }
    }
    env_.LogPart("[DDC] Verify SerialNo on OSD ... ");
    if (expected.empty()) {
        // Nothing to compare the OSD with: the image carries no serial number text.
        env_.Log(": No SerialNo in EDID. Error!!!");
        return false;
    }
    for (int i = 0; i < int(expected.size()); ++i) {
        int misses = 0;
        // The address is i - 13 in one byte, so the first digit is read at 0xF3 and the tenth at
        // 0xFC. Misses are counted per digit: the seventh ends the check, and a read without an
        // answer (-1) is a miss too.
        while (ReadOsdByte(0xC1, (i - 13) & 0xFF, 1, 0xA0) != expected[std::size_t(i)]) {
            if (++misses >= kOsdDigitRetries) {
                env_.Log(Format(": %d digit. Error!!!", i + 1));
                return false;
            }
        }
    }
    env_.Log(": Good !!!");
    return true;
}

}  // namespace orvane::bus
