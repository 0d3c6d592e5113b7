#pragma once
// The bus access in the station's start-up and shutdown. AttachBusHooks fills the hooks that
// start-up calls (station/Startup.h):
//
//   openBus            the path is chosen from the NT flag and opened: the driver device
//                      "\\.\KESTRIX" (kestrixd's socket), or on the direct path the engine in
//                      this process on Options().portDevice, or on the simulated bench;
//                      then jig port 1, analog lines, interface type 1 and a bus reset. When
//                      the driver cannot be opened: "Driver Open Error", the driver
//                      re-installed (mode 1) and the program ends with exit code 1;
//   driverVersionCheck the installed driver's version against the required one;
//   selectAndResetBus  SelectPort(1, 0) with the interface type setting, then a bus reset;
//   closeBus           the driver handle closed.
//
// Hooks already set (a test's own) are kept.
namespace orvane {

class Station;

void AttachBusHooks(Station& station);

// The openBus step itself. False: the program ends (exit code 1).
bool OpenBus(Station& station);

}  // namespace orvane
