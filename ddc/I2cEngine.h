#pragma once
// The station's I2C (DDC) bus master: bit-banged on the first parallel port's registers.
// Every clock edge is a write of the data register, every pause and sample a read of the
// status register; there is no timer, no sleep and no allocation, and every wait is bounded.
// The same engine serves the station's direct path and kestrixd.
#include <cstdint>

#include "platform/PortIo.h"

namespace orvane::ddc {

// Fixed register addresses of LPT1.
inline constexpr std::uint16_t kDataPort = 0x378;     // written only
inline constexpr std::uint16_t kStatusPort = 0x379;   // read only; also the time base
inline constexpr std::uint16_t kControlPort = 0x37A;  // written only

// Data register bits (the jig inverts: 1 pulls the line low).
inline constexpr std::uint8_t kSdaDrive = 0x80;
inline constexpr std::uint8_t kSclDrivePort1 = 0x08;
inline constexpr std::uint8_t kSclDrivePort2 = 0x40;
inline constexpr std::uint8_t kSclDrivePort3 = 0x10;
inline constexpr std::uint8_t kSclDrivePort4 = 0x02;
inline constexpr std::uint8_t kSclDrivePort5 = 0x04;  // and any other port value
inline constexpr std::uint8_t kLineSelect = 0x20;
// Status register bits (1 = line high).
inline constexpr std::uint8_t kSdaSense = 0x80;
inline constexpr std::uint8_t kSclSense = 0x08;

// One engine millisecond: this many status reads.
inline constexpr std::uint32_t kReadsPerMs = 667;

// ProbeAddress results.
enum ProbeResult : int {
    kProbeAcknowledged = 0,
    kProbeLinesBad = 1,
    kProbeStartFailed = 2,
    kProbeNoAck = 3,
    kProbeStopFailed = 5,
};

// LineCheck results.
enum LineCheckResult : int {
    kLinesGood = 0,
    kSdaStuckHigh = 1,  // SDA does not go low when pulled
    kSclStuckHigh = 2,  // SCL does not go low when pulled
    kSclStuckLow = 3,   // SCL does not go high when released
    kSdaStuckLow = 4,   // SDA does not go high when released
};

// The bus selection, loaded by the caller before a BusStart or BusReset.
struct BusSelection {
    std::uint32_t jigPort = 0;        // 1..5; anything else drives port 5's SCL bit
    std::uint32_t digitalSelect = 0;  // 1 = digital (DVI) lines of a port other than 1
    std::uint32_t interfaceType = 0;  // 0 ZAR-2055, 1 ZUV-2058, 2 RAD-2059, 3 infrared (as 0)
};

// The one behavioural difference between the two deliverables: the station's own build
// pauses after each acknowledged byte of a slave-clocked read, the driver's does not.
enum class EngineBuild { Program, Driver };

class I2cEngine {
  public:
    explicit I2cEngine(PortIo& io, EngineBuild build = EngineBuild::Program);

    // --- state ---
    std::uint8_t dataShadow() const { return dataShadow_; }
    std::int32_t busError() const { return busError_; }
    // The station's direct path clears the flag at the start of every command list.
    void ClearBusError() { busError_ = 0; }
    const BusSelection& Selection() const { return selection_; }
    void LoadSelection(const BusSelection& selection) { selection_ = selection; }
    EngineBuild Build() const { return build_; }

    // --- raw registers (the driver's status read and data write; the shadow is untouched) ---
    std::uint8_t ReadStatus();
    void WriteData(std::uint8_t value);

    // --- time base ---
    void PortDelay(std::uint32_t count);
    void MsDelay(std::uint16_t count);

    // --- operations ---
    void IdleLines();
    void SelectLines();
    void BusStart();
    void BusStop();
    int SendByte(std::uint8_t byte);     // 0 = ACK, nonzero = NACK (also sets busError)
    std::uint8_t ReceiveByte(int nack);  // nack nonzero for the last byte of a read
    void BusReset();
    int LineCheck();                         // LineCheckResult
    int ProbeAddress(std::uint8_t address);  // ProbeResult; busError must be clear on entry
    // Reads a stream the monitor clocks out itself. *count = complete bytes stored.
    void SlaveClockedRead(std::uint8_t* buffer, std::uint32_t maxLength, std::uint32_t* count,
                          std::uint16_t waitUnits);

    // --- line operations ---
    void SclRelease();
    void SclPull();
    void SdaRelease();
    void SdaPull();
    bool WaitSclHigh();
    bool CheckSdaHigh();
    void SendBit(int bit);
    int ReadBit();
    int ReadAckBit();

    // The SCL drive bit of the selected jig port.
    std::uint8_t SclBit() const;

  private:
    void WriteShadow();
    bool SdaHigh() { return (ReadStatus() & kSdaSense) != 0; }
    bool SclHigh() { return (ReadStatus() & kSclSense) != 0; }

    PortIo& io_;
    EngineBuild build_;
    std::uint8_t dataShadow_ = 0;
    std::int32_t busError_ = 0;
    BusSelection selection_;
};

}  // namespace orvane::ddc
