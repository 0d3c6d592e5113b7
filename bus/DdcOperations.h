#pragma once
// The station's EDID operations on the jig: writing the loaded images into the monitors'
// EEPROMs and proving them (write stations), reading them back and comparing (read and QC
// stations), the display controller commands and the microcontroller write. Every routine
// walks the loaded jig ports in one fixed order, starting from slot 1.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "bus/BusAccess.h"
#include "bus/IrDdcLink.h"
#include "bus/LoadedModel.h"
#include "core/TypedSettings.h"
#include "edid/EdidContext.h"
#include "serials/SerialFields.h"

namespace orvane::bus {

// Where the operations find the station's state. Bound once by the Station.
struct DdcEnvironment {
    BusAccess* bus = nullptr;
    EdidState* edid = nullptr;
    LoadedModel* model = nullptr;
    // The jig ports that hold a file, one hexadecimal digit per port: 1 = 0x10000 ... 5 = 0x1.
    const unsigned* loadedPortSet = nullptr;
    SerialState* serial = nullptr;
    const TypedSettings* settings = nullptr;
    std::function<OperatorSurface&()> ui;
    const std::string* inputBuffer = nullptr;  // the operator's serial input (OSD serial)
    IrDdcLink* ir = nullptr;                   // the infrared adapter, once attached
    // The QC station's week-by-barcode step, run before a monitor's serial is adopted.
    std::function<void()> weekByBarcode;
};

enum class PortPhase { Write, Verify, Read };
enum class NextPortResult { Continue, Done, Error };

inline constexpr int kConnectionJig = 0;
inline constexpr int kConnectionNoMonitor = 1;
inline constexpr int kConnectionArbitration = 2;
inline constexpr int kConnectionSeparator = 3;
inline constexpr int kConnectionInfrared = 4;

// The five connection texts (index 3 is the separator).
const std::string& ConnectionText(int index);

// The first jig port of a loaded port set; 0 when the set is not one the jig knows.
int FirstPortOf(std::uint32_t loadedPortSet);

// The port name of the log lines: "[DDC] #n PORT:" or, at reading stations, "[DDC READ] #n PORT:".
std::string PortName(int jigPort, bool readingStation);

// Room for the longest display control message: header, 127 payload bytes, checksum.
inline constexpr std::size_t kMessageCapacity = 3 + 127 + 1;
inline constexpr std::size_t kReplyCapacity = 512;

class DdcOperations {
  public:
    DdcOperations() = default;
    explicit DdcOperations(DdcEnvironment env) : env_(std::move(env)) {}
    void Bind(DdcEnvironment env) { env_ = std::move(env); }
    // Services that join later: the infrared adapter's link and the week-by-barcode step.
    void AttachInfrared(IrDdcLink* link) { env_.ir = link; }
    void SetWeekByBarcode(std::function<void()> step) { env_.weekByBarcode = std::move(step); }

    // --- port walk ---
    // Selects the jig port of slot 1 and sets the slot index to 0.
    void EdidPortSelect();
    // Moves to the next loaded slot after the current one.
    NextPortResult NextPort(PortPhase phase);
    int SlotIndex() const { return slotIndex_; }
    int JigPort() const;
    // Appends the separator and connection text index, each as a line.
    void LogConnectionError(int index);

    // --- EEPROM ---
    bool EepromWriteVerify();
    bool EepromReadCompare();

    // --- microcontroller ---
    bool McuWrite();
    bool McuReadVerify();

    // --- display controller ---
    int DdcCiTransaction(int waitMs);
    bool DisplayCommand(int kind);
    bool SendVcp(int value);
    bool UserDelete();
    void ProtectionOff();
    void QueryControllerType();
    bool WriteOsdSerial();
    bool ReadOsdSerial(int command, int mode, int count, const std::string& expected);
    int ReadOsdByte(int command, int address, int mode, int device);
    bool VerifyOsdDigits();

    // The display controller type last reported by the monitor; -1 until queried.
    int controllerType = -1;

    // The message of the current display command: [0] 0x6E, [1] source, [2] 0x80 | n,
    // [3 .. 2+n] payload, [3+n] checksum. The reply as read, [0] = 0x6F.
    std::array<std::uint8_t, kMessageCapacity> message{};
    std::array<std::uint8_t, kReplyCapacity> reply{};
    std::size_t replyLength = 0;

    // Fills the message buffer (checksum is added by the transaction).
    void SetMessage(std::uint8_t source, std::span<const std::uint8_t> payload);
    // The source byte of the loaded model: 0x51 for an EEPROM model, 0x50 otherwise.
    std::uint8_t ModelSource() const;
    // Bytes on the wire for the current message: n + 4.
    std::size_t MessageLength() const { return (message[2] & 0x7F) + 4u; }
    // The OSD serial write message of the operator's input; returns the characters it carries.
    std::string BuildOsdSerialMessage();

  private:
    // Shared steps.
    OperatorSurface& Ui() const { return env_.ui(); }
    void Log(const std::string& text) const { Ui().AppendLog(text, true); }
    void LogPart(const std::string& text) const { Ui().AppendLog(text, false); }
    BusAccess& Bus() const { return *env_.bus; }
    EdidSlot& CurrentSlot() const { return env_.edid->slots[static_cast<std::size_t>(slotIndex_)]; }
    bool Infrared() const;
    bool QcStation() const;
    int SaveKind() const { return env_.model->saveKind; }
    void ApplyDigitalSelect();
    bool SlotIsDigital() const;
    std::string SlotKindText() const;  // "HDMI", "Digital" or "Analog" for the current slot
    void RestoreCurrentSlot();
    int RunList(std::span<std::uint32_t> list) { return Bus().Run(list); }
    EdidContext MakeEdidContext() const;
    void FinishMessage();  // the checksum after the payload

    // EEPROM steps.
    bool WriteSlotPages();
    bool VerifySlotBytes();
    int ReadSlotBytes();  // 1, or the failing read's result
    // The fixed 8-byte EDID header at the start of image.
    static bool HeaderPresent(const EdidImage& image);
    // The first of length cells where a and b differ; -1 when none.
    static int FirstDifference(const EdidImage& a, const EdidImage& b, int length);

    // Display controller steps.
    // The current message and its reply, on the wired jig or through the infrared adapter
    // (which expects irReplyLength bytes back).
    int Exchange(int irReplyLength, int waitMs);
    bool SendMessageOnce();
    bool WriteOsdMessage();

    // The infrared branches (interface type 3).
    bool IrWriteSlot(bool firstSlot);
    bool IrVerifySlot();
    bool IrMessage(int expectedLength, int waitMs);

    DdcEnvironment env_;
    int slotIndex_ = 0;
};

}  // namespace orvane::bus
