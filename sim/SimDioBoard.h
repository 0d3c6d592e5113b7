#pragma once
// The simulated digital I/O board: one board model with a start switch that the operator (or a
// test) presses and releases, and eight outputs (scanner trigger, OK lamp, NG lamp, ...) that
// can be watched. The model is reached two ways, as the real boards are:
//   - Pcl725Board: the ISA board's registers in the simulated I/O space (output register at the
//     base address, input register at base + 1). With non-isolated inputs the input register
//     reads active low, as the real board's wiring does.
//   - SimDioLibrary: the data-acquisition library's view of device 0 (inputs active high).
// The model is the operator's front panel of the simulated board as well.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "platform/DioLibrary.h"
#include "platform/FrontPanel.h"
#include "sim/IoSpace.h"

namespace orvane::sim {

class DioBoardModel final : public FrontPanel {
  public:
    // Start switch = input bit 0.
    void PressStart() override { SetInput(0, true); }
    void ReleaseStart() override { SetInput(0, false); }
    bool StartPressed() const { return (Inputs() & 0x01) != 0; }

    void SetInput(int bit, bool on);
    std::uint8_t Inputs() const override;  // bit set = signal present
    std::uint8_t Outputs() const override;
    bool Output(int bit) const { return (Outputs() >> bit) & 1; }
    void WriteOutputs(std::uint8_t value);

    // An absent board: the library cannot open it and its registers float (read 0xFF).
    void SetPresent(bool present);
    bool Present() const;

    int AddListener(Listener listener) override;
    void RemoveListener(int id) override;

  private:
    void Notify();

    mutable std::mutex mutex_;
    std::uint8_t inputs_ = 0;
    std::uint8_t outputs_ = 0;
    bool present_ = true;
    int nextListener_ = 1;
    std::map<int, Listener> listeners_;
};

// The PCL-725 registers: offset 0 relay outputs (reads back the last value), offset 1 inputs.
class Pcl725Board final : public IoDevice {
  public:
    Pcl725Board(std::shared_ptr<DioBoardModel> model, bool nonIsolatedInputs)
        : model_(std::move(model)), nonIsolated_(nonIsolatedInputs) {}
    std::uint8_t In(std::uint16_t offset) override;
    void Out(std::uint16_t offset, std::uint8_t value) override;

  private:
    std::shared_ptr<DioBoardModel> model_;
    bool nonIsolated_;
};

// Maps a PCL-725 on model at base (two ports) in space.
void MapPcl725(IoSpace& space, std::uint16_t base, std::shared_ptr<DioBoardModel> model,
               bool nonIsolatedInputs);

// The library's device 0 is the board model; other device numbers do not exist.
class SimDioLibrary final : public DioLibrary {
  public:
    explicit SimDioLibrary(std::shared_ptr<DioBoardModel> model) : model_(std::move(model)) {}
    int DeviceOpen(unsigned long deviceNumber, DioHandle* handle) override;
    int DioReadPortByte(DioHandle handle, std::uint16_t port, std::uint16_t* value) override;
    int DioWritePortByte(DioHandle handle, std::uint16_t port, std::uint16_t mask,
                         std::uint16_t state) override;
    int DeviceClose(DioHandle* handle) override;

    int OpenCount() const { return openCount_; }  // devices currently open

  private:
    std::shared_ptr<DioBoardModel> model_;
    int openCount_ = 0;
};

}  // namespace orvane::sim
