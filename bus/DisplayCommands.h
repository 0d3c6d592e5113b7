#pragma once
// The display controller: short DDC/CI messages to 0x6E with replies from 0x6F, and the commands
// built on them (write protection off, user delete, the controller-type query, the OSD serial
// write and its checks, the microcontroller write message). With the infrared jig the same
// messages travel through the adapter.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "bus/DdcEnvironment.h"

namespace orvane::bus {

// Room for the longest display control message: header, 127 payload bytes, checksum.
inline constexpr std::size_t kMessageCapacity = 3 + 127 + 1;
inline constexpr std::size_t kReplyCapacity = 512;

// What a command expects back (the numbers are the station's own).
enum class DisplayCommandKind : int {
    SendOnly = 0,     // no reply read (any kind the station does not know)
    StatusReply = 1,  // a status reply after 800 ms; 0xEE in payload byte 1 refuses
    McuWrite = 2,     // the microcontroller write's reply after 230 ms: 'S' and the address
};

class DisplayController {
  public:
    explicit DisplayController(DdcEnvironment& env) : env_(env) {}

    // The display controller type last reported by the monitor; -1 until queried.
    int controllerType = -1;

    // The message of the current command: [0] 0x6E, [1] source, [2] 0x80 | n,
    // [3 .. 2+n] payload, [3+n] checksum. The reply as read, [0] = 0x6F.
    std::array<std::uint8_t, kMessageCapacity> message{};
    std::array<std::uint8_t, kReplyCapacity> reply{};
    std::size_t replyLength = 0;

    // Fills the message buffer (the checksum is added by the transaction).
    void SetMessage(std::uint8_t source, std::span<const std::uint8_t> payload);
    // The source byte of the loaded model: 0x51 for an EEPROM model, 0x50 otherwise.
    std::uint8_t ModelSource() const;
    // Bytes on the wire for the current message: n + 4.
    std::size_t MessageLength() const { return (message[2] & 0x7F) + 4u; }
    // The OSD serial write message of the operator's input; returns the characters it carries.
    std::string BuildOsdSerialMessage();

    // The current message on the bus (waitMs 0: sent only); 1 done, else the transaction's
    // failure result.
    int DdcCiTransaction(int waitMs);
    bool DisplayCommand(DisplayCommandKind kind);
    bool SendVcp(int value);
    bool UserDelete();
    void ProtectionOff();
    void QueryControllerType();
    bool WriteOsdSerial();
    bool ReadOsdSerial(int command, int mode, int count, const std::string& expected);
    int ReadOsdByte(int command, int address, int mode, int device);
    bool VerifyOsdDigits();

  private:
    bool EepromModel() const { return env_.model.saveKind == SaveKind::Eeprom; }
    int RunList(std::span<std::uint32_t> list) { return env_.bus.Run(list); }
    void FinishMessage();  // the checksum after the payload
    // The current message and its reply, on the wired jig or through the infrared adapter
    // (which expects irReplyLength bytes back).
    int Exchange(int irReplyLength, int waitMs);
    bool SendMessageOnce();
    bool WriteOsdMessage();
    // The message through the infrared adapter.
    bool IrMessage(int expectedLength, int waitMs);

    DdcEnvironment& env_;
};

}  // namespace orvane::bus
