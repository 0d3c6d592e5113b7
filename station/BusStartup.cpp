/*
 * Brings the bus up by one of two paths, picked by typed.ntFlag: the driver, or direct I/O on
 * ports the hardware object already holds. OpenBus comes first, since SelectAndResetBus works on
 * the bus it opened. Both bool functions leave it to the caller to act on false.
 */
#include "station/BusStartup.h"

#include "bus/DriverCheck.h"
#include "core/Texts.h"
#include "station/Station.h"

namespace orvane {

bool OpenBus(Station& station) {
    bus::BusOpenOptions options;
    options.useDriver = station.typed.ntFlag;
    if (!options.useDriver) {
        // The ports were chosen with the hardware; a port that could not be opened ends here.
        options.directIo = station.hardware.Ports();
        if (options.directIo == nullptr) {
            station.Ui().MessageBox("Direct port access: " + station.hardware.PortsError(),
                                    kStationBoxTitle, MsgButtons::Ok);
            return false;
        }
    } else {
        options.inProcessDriver = station.hardware.DriverInProcess();
    }
    // The installer is handed over as a callback, so bus.Open settles whether and in which mode it
    // runs.
    return station.bus.Open(options, station.Ui(), [&station](int mode) {
        bus::InstallDriver(mode, station.Ui(), *station.commandRunner,
                           station.Options().workingDir);
    });
}

bool CheckDriverVersion(Station& station) {
    const TypedSettings& t = station.typed;
    if (!bus::DriverCheckNeeded(t.ntFlag, t.interfaceType)) return true;
    return bus::DriverVersionCheck(bus::kRequiredDriverVersion, station.appProfile, station.Ui(),
                                   *station.commandRunner, station.Options().workingDir);
}

void SelectAndResetBus(Station& station) {
    station.bus.SelectPort(1, 0, station.typed.interfaceType);
    station.bus.Reset();
}

}  // namespace orvane
