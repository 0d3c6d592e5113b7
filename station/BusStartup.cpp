#include "station/BusStartup.h"

#include "bus/DriverCheck.h"
#include "core/Texts.h"
#include "platform/DevPortIo.h"
#include "platform/PpdevPortIo.h"
#include "station/Station.h"

namespace orvane {

namespace {

// The direct path's ports: the real port named in the options, else the simulated bench.
PortIo* DirectPorts(Station& station, std::string* error) {
    const std::string& device = station.Options().portDevice;
    if (!device.empty()) {
        if (device.rfind("/dev/parport", 0) == 0) {
            auto port = std::make_unique<PpdevPortIo>();
            if (!port->Open(device, error)) return nullptr;
            station.directPorts = std::move(port);
        } else {
            auto port = std::make_unique<DevPortIo>();
            if (!port->Open(device, error)) return nullptr;
            station.directPorts = std::move(port);
        }
        station.portIo = station.directPorts.get();
        return station.portIo;
    }
    station.simulatedBench = sim::SimulatedHardware::Open(station.Options().simulationDir, error);
    if (!station.simulatedBench) return nullptr;
    station.simulatedPorts = &station.simulatedBench->Io();  // the board maps itself in too
    return station.simulatedPorts;
}

}  // namespace

bool OpenBus(Station& station) {
    bus::BusOpenOptions options;
    options.useDriver = station.typed.ntFlag;
    if (!options.useDriver) {
        std::string error;
        options.directIo = DirectPorts(station, &error);
        if (options.directIo == nullptr) {
            station.Ui().MessageBox("Direct port access: " + error, kStationBoxTitle,
                                    MsgButtons::Ok);
            return false;
        }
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
