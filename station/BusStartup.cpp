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
    return station.bus.Open(options, station.Ui(), [&station](int mode) {
        bus::InstallDriver(mode, station.Ui(), *station.commandRunner,
                           station.Options().workingDir);
    });
}

void AttachBusHooks(Station& station) {
    StationHooks& h = station.hooks;
    if (!h.openBus) h.openBus = [&station] { return OpenBus(station); };
    if (!h.driverVersionCheck) {
        h.driverVersionCheck = [&station](const std::string& required) {
            return bus::DriverVersionCheck(required, station.appProfile, station.Ui(),
                                           *station.commandRunner, station.Options().workingDir);
        };
    }
    if (!h.selectAndResetBus) {
        h.selectAndResetBus = [&station] {
            station.bus.SelectPort(1, 0, station.typed.interfaceType);
            station.bus.Reset();
        };
    }
    if (!h.closeBus) h.closeBus = [&station] { station.bus.Close(); };
}

}  // namespace orvane
