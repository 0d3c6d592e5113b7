#pragma once
// The KESTRIX driver: one device whose ten control codes each run one operation of the I2C
// engine on the request's system buffer. The engine's state (data shadow, busError, bus
// selection) belongs to the driver, not to a handle: it carries over between requests and
// between handles. kestrixd hosts one of these; tests dispatch to it in-process.
#include <cstdint>

#include "ddc/I2cEngine.h"
#include "ddc/kestrix/ControlCodes.h"
#include "platform/DeviceIo.h"
#include "platform/PortIo.h"

namespace orvane::kestrix {

inline constexpr const char* kDeviceObjectName = "\\Device\\KESTRIX0";
inline constexpr const char* kSymbolicLinkName = "\\DosDevices\\KESTRIX";
inline constexpr std::uint32_t kDeviceTypeNull = 0x15;
// The version the installer records for this driver.
inline constexpr const char* kDriverVersion = "2.4.6.0";
inline constexpr const char* kMatchingDeviceId = "root\\kestrix";

// What a served code needs of its buffer: input bytes it reads, output length for the
// bytes it writes (at least the error byte at buf[len - 1]).
struct CodeLimits {
    std::uint32_t controlCode;
    std::uint32_t minIn;
    std::uint32_t minOut;
};
// nullptr for a code the driver does not serve (0xC3502024 among them).
const CodeLimits* ServedCode(std::uint32_t controlCode);

class KestrixDriver final : public DeviceDispatch {
  public:
    explicit KestrixDriver(PortIo& io);

    // Create and close succeed and touch nothing; device control runs a served code (status
    // success, information = output length) or refuses:
    //   code not served            -> 0xC000000D, nothing done, no bytes
    //   buffer below the code's needs -> 0xC0000023 (buffer too small), nothing done, no bytes
    //   device being removed       -> 0xC0000056 (delete pending), nothing done
    std::uint32_t Dispatch(DeviceRequestKind kind, std::uint32_t controlCode, std::uint8_t* buffer,
                           std::uint32_t inLen, std::uint32_t outLen,
                           std::uint32_t* information) override;

    // The host is shutting down: later requests are refused.
    void BeginRemove() { removing_ = true; }

    ddc::I2cEngine& Engine() { return engine_; }

  private:
    void RunCode(std::uint32_t controlCode, std::uint8_t* buf, std::uint32_t len);

    ddc::I2cEngine engine_;
    bool removing_ = false;
};

}  // namespace orvane::kestrix
