#pragma once
// What the log says when the bus device cannot be opened or its host goes away, naming the
// cause: the socket tried and why it refused, or how the host left. A dead kestrixd is not a
// cable fault, and a permission the user lacks is not cured by re-installing the driver.
#include <string>

#include "bus/BusAccess.h"

namespace orvane::bus {

// Why the last open of the driver device failed, e.g. "no kestrixd is serving \\.\KESTRIX at
// /run/kestrix.sock (No such file or directory): ...". Empty when it did not fail.
std::string DriverOpenCause(const BusAccess& bus);
// The open failure is a permission the user lacks: re-installing the driver cannot cure it.
bool DriverOpenDenied(const BusAccess& bus);

// How the bus host went away in the middle of an operation, e.g. "the bus host went away:
// kestrixd at /run/kestrix.sock closed the connection (it stopped or crashed)". Empty while
// it is there (and always on the direct path).
std::string HostGoneCause(const BusAccess& bus);

// The station's log lines for them.
std::string DriverOpenLogLine(const BusAccess& bus);
std::string HostGoneLogLine(const BusAccess& bus);

}  // namespace orvane::bus
