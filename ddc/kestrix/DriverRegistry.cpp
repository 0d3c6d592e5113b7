/*
 * Picks one of eight numbered Ports class keys and writes the driver's id and version there. A
 * first pass looks for a key that already names the driver, so recording again updates that key
 * instead of taking another.
 */
#include "ddc/kestrix/DriverRegistry.h"

#include <cstdio>

#include "ddc/kestrix/KestrixDriver.h"

namespace orvane::kestrix {

namespace {
constexpr const char* kPortsClass =
    "SYSTEM\\CurrentControlSet\\Control\\Class\\{4d36e978-e325-11ce-bfc1-08002be10318}";
constexpr int kKeys = 8;

std::string KeyAt(int index) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "\\%.4d", index);
    return std::string(kPortsClass) + suffix;
}
}  // namespace

bool RecordDriverVersion(AppProfile& registry, const std::string& version, std::string* key) {
    int chosen = -1;
    for (int i = 0; i < kKeys && chosen < 0; ++i) {
        std::string id;
        if (registry.ReadRegistryValue(KeyAt(i), "MatchingDeviceId", &id) &&
            id == kMatchingDeviceId) {
            chosen = i;
        }
    }
    // A key whose id cannot be read counts as free. If \0000 and \0001 name other drivers and
    // \0002 has no id, chosen becomes 2.
    for (int i = 0; i < kKeys && chosen < 0; ++i) {
        std::string id;
        if (!registry.ReadRegistryValue(KeyAt(i), "MatchingDeviceId", &id)) chosen = i;
    }
    if (chosen < 0) return false;
    *key = KeyAt(chosen);
    return registry.WriteRegistryValue(*key, "MatchingDeviceId", kMatchingDeviceId) &&
           registry.WriteRegistryValue(*key, "DriverVersion", version);
}

}  // namespace orvane::kestrix
