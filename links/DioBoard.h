#pragma once
// The digital I/O board: start switch in, scanner trigger and OK/NG lamps out. Two boards:
// the ISA PCL-725 at the DIO base address (start method 1 isolated inputs, 3 non-isolated,
// active-low inputs) and the PCI-1761 (start method 2). On the direct family the PCL-725 is
// driven by port I/O; the PCI-1761, and the PCL-725 on the driver family, go through the
// data-acquisition library's device 0.
//
// ReadInputs runs on the start-switch worker and on the UI thread, WriteOutputs on both; the
// state they share is atomic, and a change of the outputs (the shadow and the board together)
// is one step under the outputs' lock, so that the worker's scanner pulse and the UI thread's
// lamp pulses never undo each other's bit.
#include <atomic>
#include <cstdint>
#include <mutex>

#include "core/Enums.h"
#include "core/Texts.h"
#include "platform/DioLibrary.h"
#include "platform/OperatorSurface.h"
#include "platform/PortIo.h"

namespace orvane {

// Signal names by bit, as the screens show them.
inline constexpr const char* kDioInputLabels[8] = {"Start", "", "", "", "", "", "", ""};
inline constexpr const char* kDioOutputLabels[8] = {"Scan#1", "OK", "Error", "Scan#2",
                                                    "",       "",   "",      ""};
// Output bits.
inline constexpr int kDioScannerTrigger = 0;
inline constexpr int kDioOkLamp = 1;
inline constexpr int kDioNgLamp = 2;
// Input bit of the start switch.
inline constexpr int kDioStartSwitch = 0;

class DioBoard {
  public:
    // The board's two ways out: the library, and the port I/O that reaches a PCL-725 on the
    // direct family. Either may be null; a board whose way out is missing does not open.
    void SetLibrary(DioLibrary* library) { library_ = library; }
    void SetPorts(PortIo* ports) { ports_ = ports; }

    // Takes the start method, the DIO base address (output port; input port = base + 1) and the
    // NT flag (true: the library for every board).
    void Configure(StartMethod method, int baseAddress, bool ntFlag);

    // Opens device 0 where the library is used; a PCL-725 by port I/O needs port I/O that
    // reaches it. On failure the start method becomes 0 and the operator is told so (the
    // board's open error); returns false.
    bool Open(OperatorSurface& ui, MenuLanguage language);
    std::uint16_t ReadInputs();
    void WriteOutputs(std::uint16_t value);
    void SetOutputBit(int bit, bool on);
    std::uint16_t Outputs() const { return shadow_.load(); }
    // True when the outputs are as at the previous call; otherwise remembers them, false.
    bool OutputsUnchanged();
    void Close();

    StartMethod Method() const { return static_cast<StartMethod>(method_.load()); }
    int OutputPort() const { return outputPort_.load(); }
    // 32-bit wrapping, as the station's integer did: an address from a hand-edited settings
    // file may be the largest int, and its input port is then out of range, not a trap.
    int InputPort() const {
        return static_cast<int>(static_cast<unsigned>(outputPort_.load()) + 1u);
    }
    bool DeviceOpen() const { return opened_.load(); }
    // True when the configured board is reached through the library (the PCI-1761, and every
    // board on the NT family).
    bool UsesLibrary() const;

  private:
    void WriteOutputsLocked(std::uint16_t value);

    // Atomic: the worker reads while a settings Save re-opens the board on the UI thread.
    std::atomic<DioLibrary*> library_{nullptr};
    std::atomic<PortIo*> ports_{nullptr};
    std::atomic<int> method_{0};
    std::atomic<int> outputPort_{0x2A8};
    std::atomic<bool> ntFlag_{true};
    std::atomic<DioHandle> handle_{0};
    std::atomic<bool> opened_{false};
    std::atomic<std::uint16_t> shadow_{0};
    std::atomic<std::uint16_t> previous_{0};
    std::mutex outputMutex_;  // WriteOutputs and SetOutputBit, shadow and board together
};

// The board message when device 0 cannot be opened.
inline constexpr BiText kDioOpenFailed{"PCI-1761를 찾을수 없습니다. !!",
                                       "Can't find PCI-1761 Digital I/O !!"};

}  // namespace orvane
