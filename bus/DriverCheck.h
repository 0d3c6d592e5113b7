#pragma once
// Making sure the bus driver is installed in the version the station needs, and installing
// it when it is not. The installed version is found in the registry stand-in (AppProfile)
// under the Ports device class, where the installer records it.
#include <string>

#include "core/Enums.h"
#include "platform/AppProfile.h"
#include "platform/CommandRunner.h"
#include "platform/OperatorSurface.h"

namespace orvane::bus {

inline constexpr const char* kRequiredDriverVersion = "2.4.6.0";
inline constexpr const char* kPortsClassKey =
    "SYSTEM\\CurrentControlSet\\Control\\Class\\{4d36e978-e325-11ce-bfc1-08002be10318}";
inline constexpr int kPortsClassKeys = 8;  // \0000 .. \0007
inline constexpr const char* kKestrixDeviceId = "root\\kestrix";

// The Ports class key with this index ("...\%.4d").
std::string PortsClassKey(int index);

// The check runs only with the driver path and a wired jig of type 1 or 2; the two-port board
// and the infrared adapter do not look at the driver version.
bool DriverCheckNeeded(bool ntFlag, InterfaceType interfaceType);

// The installed version text; empty when no key names the driver.
std::string InstalledDriverVersion(const AppProfile& registry);

// True when the installed driver will do. Otherwise shows "DDC Driver Install", runs the
// installer in mode 0 and returns false: the caller then ends the program with exit code 1.
bool DriverVersionCheck(const std::string& required, const AppProfile& registry,
                        OperatorSurface& ui, CommandRunner& runner, const std::string& workingDir);

// Runs "fastinst.exe kestrix.inf <mode>" from the working directory (mode 0 installs,
// 1 re-installs). False (after its message) when the installer failed or is missing.
bool InstallDriver(int mode, OperatorSurface& ui, CommandRunner& runner,
                   const std::string& workingDir);

}  // namespace orvane::bus
