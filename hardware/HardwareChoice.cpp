/*
 * Turns the command line's hardware options into one object holding the port access, the
 * in-process driver and the digital I/O library that go together. The constructor does the
 * choosing: a host port, a simulated bench, or no ports at all. A failed open leaves null ports
 * and a message instead of throwing. BoardPorts is asked later, once the board's base address is
 * known, and on the bench it also moves the simulated board there.
 */
#include "hardware/HardwareChoice.h"

#include "core/Texts.h"
#include "platform/DevPortIo.h"
#include "platform/PpdevPortIo.h"

namespace orvane::hardware {

namespace {

constexpr int kLastBoardBase = 0xFFFE;  // the board's two registers stay on the bus

// The highest base is 0xFFFE, whose second register is 0xFFFF. Callers check this before casting
// to 16 bits, where 0x10000 would wrap to 0.
bool OnTheBus(int base) {
    return base >= 0 && base <= kLastBoardBase;
}

// The real port named on the command line, opened; null with *error when it cannot be.
std::unique_ptr<PortIo> OpenHostPorts(const std::string& device, std::string* error) {
    // Matches by prefix, so /dev/parport0 goes to ppdev, and any other name, /dev/port included,
    // to DevPortIo.
    if (device.rfind("/dev/parport", 0) == 0) {
        auto port = std::make_unique<PpdevPortIo>();
        if (!port->Open(device, error)) return nullptr;
        return port;
    }
    auto port = std::make_unique<DevPortIo>();
    if (!port->Open(device, error)) return nullptr;
    return port;
}

// The library of a station with no data-acquisition back end: every call fails.
class NoDioLibrary final : public DioLibrary {
  public:
    // A result other than 0 makes DioBoard::Open show its failure box and set the start method to
    // None.
    int DeviceOpen(unsigned long, DioHandle*) override { return kNoDevice; }
    int DioReadPortByte(DioHandle, std::uint16_t, std::uint16_t*) override { return kNoDevice; }
    int DioWritePortByte(DioHandle, std::uint16_t, std::uint16_t, std::uint16_t) override {
        return kNoDevice;
    }
    int DeviceClose(DioHandle*) override { return kNoDevice; }

  private:
    static constexpr int kNoDevice = -1;
};

NoDioLibrary noLibrary;  // stateless

}  // namespace

// The simulated board comes with the bench, or alone when asked for. With a port device on the
// direct path the bench is never opened, even if driverInProcess is set.
ChosenHardware::ChosenHardware(const HardwareOptions& options)
    : simulatedBoard_(options.simulatedBoard || options.driverInProcess ||
                      (options.directPortAccess && options.portDevice.empty())) {
    if (!simulatedBoard_) {
        noLibraryWhy_ =
            options.directPortAccess && !options.portDevice.empty()
                ? Format(
                      "no data-acquisition library for a digital I/O board on %s (only the "
                      "PCL-725 by port I/O); --simulated-board uses the simulated one",
                      options.portDevice.c_str())
                : "no data-acquisition library for a digital I/O board beside kestrixd's jig "
                  "(only the PCL-725 on the direct path, by port I/O); --simulated-board uses "
                  "the simulated one";
    }
    if (options.directPortAccess && !options.portDevice.empty()) {
        deviceName_ = options.portDevice;
        hostPorts_ = OpenHostPorts(options.portDevice, &portsError_);
        ports_ = hostPorts_.get();
        return;
    }
    if (!options.directPortAccess && !options.driverInProcess) return;  // kestrixd's jig
    // On failure the ports and the driver both stay null and portsError_ holds the reason.
    bench_ = sim::SimulatedHardware::Open(options.simulationDir, &portsError_);
    if (!bench_) return;
    if (options.directPortAccess) ports_ = &bench_->Io();
    if (options.driverInProcess) driver_ = std::make_unique<kestrix::KestrixDriver>(bench_->Io());
}

// The board is never simulated here. The message reads deviceName_, as the parameter has already
// been moved from.
ChosenHardware::ChosenHardware(std::unique_ptr<PortIo> hostPorts, std::string deviceName)
    : hostPorts_(std::move(hostPorts)), deviceName_(std::move(deviceName)) {
    ports_ = hostPorts_.get();
    noLibraryWhy_ =
        Format("no data-acquisition library for a digital I/O board on %s", deviceName_.c_str());
}

ChosenHardware::~ChosenHardware() = default;

DioLibrary& ChosenHardware::Dio() {
    if (simulatedBoard_) return library_;
    return noLibrary;
}

std::string ChosenHardware::DioUnavailable() const {
    return simulatedBoard_ ? std::string() : noLibraryWhy_;
}

// Returns the ports through which a board at base can be used, or null with the reason in *why,
// which may itself be null.
PortIo* ChosenHardware::BoardPorts(int base, bool nonIsolatedInputs, std::string* why) {
    if (ports_ == nullptr) {
        if (why) *why = "no port I/O in this process";
        return nullptr;
    }
    if (bench_ && ports_ == &bench_->Io()) {
        // The simulated board goes where the settings put it (and leaves where it was). A base
        // off the bus maps nothing; the board then reads as no board would.
        sim::IoSpace& space = bench_->Io();
        // The old place is cleared first, so a changed setting leaves no second board behind.
        // Going from 0x2C0 to 0x300 unmaps 0x2C0 and leaves placedAt_ at 0x300; going to 0x10000
        // leaves it at -1.
        if (placedAt_ >= 0) space.Unmap(static_cast<std::uint16_t>(placedAt_));
        placedAt_ = -1;
        if (OnTheBus(base)) {
            const auto at = static_cast<std::uint16_t>(base);
            space.Unmap(at);
            sim::MapPcl725(space, at, board_, nonIsolatedInputs);
            placedAt_ = base;
        }
        return ports_;
    }
    // A real board answers at its own address, when this port access reaches it at all.
    if (OnTheBus(base) && (!ports_->Reaches(static_cast<std::uint16_t>(base)) ||
                           !ports_->Reaches(static_cast<std::uint16_t>(base + 1)))) {
        if (why)
            *why = Format(
                "the PCL-725 at 0x%X is out of reach of %s, which reaches only the "
                "parallel port's own registers",
                base, deviceName_.c_str());
        return nullptr;
    }
    return ports_;
}

// Without a bench there is nothing to write, so *error stays untouched.
bool ChosenHardware::Save(std::string* error) {
    return !bench_ || bench_->Save(error);
}

std::unique_ptr<ChosenHardware> ChooseHardware(const HardwareOptions& options) {
    return std::make_unique<ChosenHardware>(options);
}

}  // namespace orvane::hardware
