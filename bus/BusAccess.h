#pragma once
// The bus command interpreter and its two paths to the I2C engine:
//
//  - driver path (the default, an ordinary user): every command becomes one device control
//    request to "\\.\KESTRIX", i.e. to kestrixd over its socket, which runs the engine;
//  - direct path (chosen explicitly: the station's --direct, for a station with port I/O
//    rights or on the in-process simulated jig): the engine runs in this process.
//
// The path is chosen once, at start-up, and never changes while the station runs.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "bus/BusCommands.h"
#include "core/Enums.h"
#include "ddc/I2cEngine.h"
#include "platform/DeviceHandle.h"
#include "platform/OperatorSurface.h"
#include "platform/PortIo.h"

namespace orvane::bus {

inline constexpr std::size_t kAreaSize = 500;

struct BusOpenOptions {
    bool useDriver = true;  // the NT flag
    std::string deviceName = kKestrixDeviceName;
    std::string socketPath;      // non-empty: this socket instead of the name's
    PortIo* directIo = nullptr;  // the direct path's ports (real or simulated)
    // The driver served in this process instead of the device (tests); it must outlive the
    // bus access.
    DeviceDispatch* inProcessDriver = nullptr;
};

class BusAccess {
  public:
    BusAccess();
    ~BusAccess();
    BusAccess(const BusAccess&) = delete;
    BusAccess& operator=(const BusAccess&) = delete;

    // Start-up: chooses the path and opens it, then selects jig port 1, analog lines,
    // interface type 1 and resets the bus. When the driver cannot be opened it logs the cause
    // (the socket tried and why it refused), shows "Driver Open Error" / "Unable to open DDC
    // driver", calls installDriver(1) (not when the device is only held by another client, nor
    // for a permission the user lacks) and returns false: the caller then ends the program with
    // exit code 1.
    bool Open(const BusOpenOptions& options, OperatorSurface& ui,
              const std::function<void(int mode)>& installDriver);

    // The single steps of Open, for tools and tests. They only open; no reset is sent.
    bool OpenDriver(const std::string& deviceName);
    bool OpenDriverSocket(const std::string& socketPath);
    bool OpenDriverInProcess(DeviceDispatch& dispatch);
    void OpenDirect(PortIo& io);
    void Close();

    // Runs a command list ended by kEndMarker; results are written back into it. 1 when every
    // command ran with a clear error byte, 0 when one did not (the list stops there). The
    // span is the list's storage: a slave-clocked reply never writes beyond it.
    int Run(std::span<std::uint32_t> list);
    // A pause of count engine milliseconds.
    int Delay(std::uint32_t count);
    // Sends the bus selection down and resets the bus. Returns 1.
    int Reset();
    void SelectPort(int port, int forceAnalog, InterfaceType interfaceType);

    // The bus selection (jigPort, digitalSelect, interfaceType). The EDID routines set
    // digitalSelect directly before a transfer.
    ddc::BusSelection selection{1, 0, 1};
    int CurrentPort() const { return currentPort_; }

    bool UseDriver() const { return useDriver_; }
    bool IsOpen() const { return useDriver_ ? handle_.IsOpen() : engine_ != nullptr; }
    // The driver's status for the last open or request (ntstatus::kSharingViolation: another
    // client holds the device).
    std::uint32_t DriverStatus() const { return handle_.LastStatus(); }
    // The device's socket, why it did not open, how its host left (bus/HostTexts.h).
    const DeviceHandle& Device() const { return handle_; }
    // The driver's host went away after the device was opened: every request fails from then.
    bool HostGone() const { return useDriver_ && handle_.HostLoss() != DeviceHandle::Loss::None; }
    // Bytes stored by the last slave-clocked read.
    std::uint32_t Count() const { return count_; }
    // The last command's output area and data length (the error byte is at
    // Output()[OutLen()]).
    std::uint32_t OutLen() const { return outLen_; }
    const std::array<std::uint8_t, kAreaSize>& Output() const { return output_; }

  private:
    void Prepare(const RequestSpec& request, std::uint32_t word);
    // Runs one command on the chosen path.
    void Execute(const RequestSpec& request, std::uint32_t word);
    void ExecuteDriver();
    void ExecuteDirect(std::uint8_t opcode, std::uint32_t word);
    std::uint8_t ErrorByte() const { return output_[outLen_]; }

    DeviceHandle handle_;
    std::unique_ptr<ddc::I2cEngine> engine_;
    bool useDriver_ = true;
    std::array<std::uint8_t, kAreaSize> input_{};
    std::array<std::uint8_t, kAreaSize> output_{};
    std::uint32_t inLen_ = 0, outLen_ = 0, controlCode_ = 0, count_ = 0;
    int currentPort_ = 1;
};

}  // namespace orvane::bus
