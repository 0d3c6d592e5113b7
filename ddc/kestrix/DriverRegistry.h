#pragma once
// What the installer records about the driver in the registry stand-in: the Ports class key
// naming the driver ("MatchingDeviceId" = root\kestrix) and its "DriverVersion".
#include <string>

#include "platform/AppProfile.h"

namespace orvane::kestrix {

// Writes the driver's key: the one that already names the driver, else the first free one
// of \0000..\0007. False when all eight are taken or the file cannot be written.
bool RecordDriverVersion(AppProfile& registry, const std::string& version, std::string* key);

}  // namespace orvane::kestrix
