#pragma once
// What the station runs on, chosen once at the program's start (hardware/HardwareChoice.h) and
// handed to the Station: the direct path's port I/O, the digital I/O boards' library, the port
// I/O that reaches a PCL-725 and, on simulated hardware, the operator's front panel. The
// Station sees only this interface, so a real board or a new back end drops in here.
#include <string>

#include "platform/DeviceIo.h"
#include "platform/DioLibrary.h"
#include "platform/FrontPanel.h"
#include "platform/PortIo.h"

namespace orvane {

// The command line's say in the choice.
struct HardwareOptions {
    // The non-NT family: the bus engine and the PCL-725 run in this process.
    bool directPortAccess = false;
    // The direct path's port: empty = the simulated bench; "/dev/port" or "/dev/parportN" = the
    // real port (needs port I/O rights).
    std::string portDevice;
    // The simulated bench's state; empty = in memory.
    std::string simulationDir;
    // The bus driver served in this process, on the simulated bench, in place of kestrixd (tests
    // that want the driver family without a daemon).
    bool driverInProcess = false;
    // The simulated digital I/O board (device 0, with its front panel) although the jig is not
    // simulated in this process: kestrixd serving a simulated jig, or a bench without a board.
    bool simulatedBoard = false;
};

class Hardware {
  public:
    virtual ~Hardware() = default;

    // The direct path's port I/O; null when it could not be opened (PortsError says why) or on
    // the driver family, where this process drives no port.
    virtual PortIo* Ports() = 0;
    virtual const std::string& PortsError() const = 0;

    // The bus driver when it is served in this process; null: the driver device by its name.
    virtual DeviceDispatch* DriverInProcess() = 0;

    // The digital I/O boards' data-acquisition library (device 0).
    virtual DioLibrary& Dio() = 0;
    // Why Dio() opens no device, when there is no library on this station; empty when there is.
    virtual std::string DioUnavailable() const { return {}; }

    // The port I/O that reaches a PCL-725 at base (output register) and base + 1 (inputs) on the
    // direct path. On a simulated bench the simulated board is placed there first, its inputs
    // active low when nonIsolatedInputs. Null, with *why, when the port access this program was
    // given cannot reach the board: it is then not available, never read as a floating bus.
    virtual PortIo* BoardPorts(int base, bool nonIsolatedInputs, std::string* why) = 0;

    // The operator's front panel of a simulated board; null when the board is a real one.
    virtual FrontPanel* Panel() = 0;
};

}  // namespace orvane
