#pragma once
// The bus access in the station's start-up, its settings Save and its shutdown
// (station/Startup.h calls these in the station's order):
//
//   OpenBus            the path is chosen from the NT flag and opened: the driver device
//                      "\\.\KESTRIX" (kestrixd's socket, or the driver the hardware serves in
//                      this process), or on the direct path the engine in this process on the
//                      hardware's ports; then jig port 1, analog lines, interface type 1 and a
//                      bus reset. When the driver cannot be opened: "Driver Open Error", the
//                      driver re-installed (mode 1); when the ports could not be opened: "Direct
//                      port access: ...". False either way: the program ends with exit code 1;
//   CheckDriverVersion the installed driver's version against the required one, where the
//                      driver family and the interface type call for it;
//   SelectAndResetBus  SelectPort(1, 0) with the interface type setting, then a bus reset;
//   the driver handle is closed with station.bus.Close().
namespace orvane {

class Station;

bool OpenBus(Station& station);

// True when no check is needed or the installed driver will do. Otherwise "DDC Driver Install",
// the installer in mode 0, and false: the program ends with exit code 1.
bool CheckDriverVersion(Station& station);

void SelectAndResetBus(Station& station);

}  // namespace orvane
