/*
 * Finds the installed bus driver's version in the registry and runs the installer when that
 * version is too low. DriverVersionCheck gets the text from InstalledDriverVersion, which walks
 * the Ports class keys; if it sorts below the required one, the operator is told, InstallDriver
 * runs and the result is false. DriverCheckNeeded is the separate test of whether a station has to
 * be checked at all.
 */
#include "bus/DriverCheck.h"

#include <cstring>
#include <filesystem>

#include "core/Texts.h"

namespace orvane::bus {

namespace {
constexpr std::size_t kValueBuffer = 255;
constexpr const char* kInstallTitle = "DDC Driver Install";
constexpr const char* kNeedUpdate =
    "Need Update DDC Driver(%s) \r\n\r\n Now new version install...";
constexpr const char* kInstallFail = "Driver Install Fail..... Can't find < fastinst.exe >";
constexpr const char* kInstaller = "fastinst.exe";
constexpr const char* kInformationFile = "kestrix.inf";
}  // namespace

std::string PortsClassKey(int index) {
    // Four digits with leading zeros: index 3 gives a key ending in 0003.
    return Format("%s\\%.4d", kPortsClassKey, index);
}

bool DriverCheckNeeded(bool ntFlag, InterfaceType interfaceType) {
    return ntFlag &&
           (interfaceType == InterfaceType::ZUV2058 || interfaceType == InterfaceType::RAD2059);
}

// The first key whose device id matches decides: if it has no version, the result is empty and no
// later key is tried. Keys without an id, or with another one, are passed over.
std::string InstalledDriverVersion(const AppProfile& registry) {
    for (int i = 0; i < kPortsClassKeys; ++i) {
        std::string id;
        if (!registry.ReadRegistryValue(PortsClassKey(i), "MatchingDeviceId", &id, kValueBuffer)) {
            continue;
        }
        if (id != kKestrixDeviceId) continue;
        std::string version;
        if (!registry.ReadRegistryValue(PortsClassKey(i), "DriverVersion", &version,
                                        kValueBuffer)) {
            return {};
        }
        return version;
    }
    return {};
}

bool DriverVersionCheck(const std::string& required, const AppProfile& registry,
                        OperatorSurface& ui, CommandRunner& runner, const std::string& workingDir) {
    // An empty text sorts before every non-empty version, so a driver that is not found leads to
    // the installer as well.
    const std::string installed = InstalledDriverVersion(registry);
    // Compared as byte strings, as the station always has: "2.4.10.0" sorts before "2.4.6.0".
    if (std::strcmp(installed.c_str(), required.c_str()) >= 0) return true;
    ui.MessageBox(Format(kNeedUpdate, required.c_str()), kInstallTitle, MsgButtons::Ok);
    InstallDriver(0, ui, runner, workingDir);
    return false;
}

bool InstallDriver(int mode, OperatorSurface& ui, CommandRunner& runner,
                   const std::string& workingDir) {
    const std::string dir = workingDir.empty() ? std::string(".") : workingDir;
    // A path, not a bare name: only the working directory's installer may run. Absolute,
    // because the runner enters the working directory before it starts the program.
    const std::filesystem::path installer =
        (std::filesystem::absolute(dir) / kInstaller).lexically_normal();
    const std::vector<std::string> argv{installer.string(), kInformationFile,
                                        mode == 0 ? "0" : "1"};
    if (runner.Run(argv, dir) == 0) return true;
    ui.MessageBox(kInstallFail, kStationBoxTitle, MsgButtons::Ok);
    return false;
}

}  // namespace orvane::bus
