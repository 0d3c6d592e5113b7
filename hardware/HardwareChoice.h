#pragma once
// The one place where a program chooses what it runs on, at its start: the window, the console,
// orvane-ddc and the tests all build their hardware here and hand it on (the Station takes it
// as platform/Hardware.h and never learns which one it got).
//
//   the direct path, no port device  the simulated bench (simulationDir, or in memory): the jig
//                                    and monitors in its I/O space, and the simulated PCL-725
//                                    placed at the DIO base address;
//   the direct path, /dev/port       the real ports: every address reaches its device;
//   the direct path, /dev/parportN   ppdev: only the parallel port's own registers, so a
//                                    PCL-725 is out of reach;
//   the driver family                no port in this process (kestrixd owns the jig), or with
//                                    driverInProcess the driver served here on a simulated bench.
//
// The digital I/O boards' library is the simulated board's (device 0) when the jig is simulated
// in this process or the command line asks for the simulated board; its front panel is the
// operator's start switch and lamps. On real ports and on kestrixd's jig there is no
// data-acquisition library yet: the library then opens no device and says why, so that a
// station set to a board never drives lamps that are not there.
#include <memory>
#include <string>

#include "ddc/kestrix/KestrixDriver.h"
#include "platform/Hardware.h"
#include "sim/SimDioBoard.h"
#include "sim/SimulatedHardware.h"

namespace orvane::hardware {

class ChosenHardware final : public Hardware {
  public:
    // Opens what the options name. A port or bench that cannot be opened is not an error here:
    // Ports() is then null and PortsError() says why, for the start-up to show.
    explicit ChosenHardware(const HardwareOptions& options);
    // Real port I/O handed in (deviceName names it in messages).
    ChosenHardware(std::unique_ptr<PortIo> hostPorts, std::string deviceName);
    ~ChosenHardware() override;
    ChosenHardware(const ChosenHardware&) = delete;
    ChosenHardware& operator=(const ChosenHardware&) = delete;

    PortIo* Ports() override { return ports_; }
    const std::string& PortsError() const override { return portsError_; }
    DeviceDispatch* DriverInProcess() override { return driver_.get(); }
    DioLibrary& Dio() override;
    std::string DioUnavailable() const override;
    PortIo* BoardPorts(int base, bool nonIsolatedInputs, std::string* why) override;
    FrontPanel* Panel() override { return simulatedBoard_ ? board_.get() : nullptr; }

    // The simulated bench, when there is one (the direct path's, or the in-process driver's).
    sim::SimulatedHardware* Bench() { return bench_.get(); }
    // The simulated digital I/O board behind Dio() and Panel().
    sim::DioBoardModel& Board() { return *board_; }
    sim::SimDioLibrary& SimLibrary() { return library_; }

    // Writes the bench's memories now; true when there is no bench.
    bool Save(std::string* error);

  private:
    std::unique_ptr<sim::SimulatedHardware> bench_;
    std::unique_ptr<PortIo> hostPorts_;
    std::string deviceName_;
    PortIo* ports_ = nullptr;
    std::string portsError_;
    std::unique_ptr<kestrix::KestrixDriver> driver_;
    std::shared_ptr<sim::DioBoardModel> board_ = std::make_shared<sim::DioBoardModel>();
    sim::SimDioLibrary library_{board_};
    bool simulatedBoard_ = false;
    std::string noLibraryWhy_;
    int placedAt_ = -1;  // where the simulated PCL-725 sits in the bench's space
};

std::unique_ptr<ChosenHardware> ChooseHardware(const HardwareOptions& options);

}  // namespace orvane::hardware
