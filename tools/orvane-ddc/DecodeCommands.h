#pragma once
// orvane-ddc's viewer commands: decode (a .ddc file or the monitor on a port) and dump (the
// hex view's text dump of a .ddc file against what the monitor holds). The jig is main.cpp's;
// these take the monitor's bytes through a reader it gives them.
#include <functional>
#include <string>

#include "edid/EdidState.h"
#include "platform/OperatorSurface.h"

namespace orvane::tool {

inline constexpr const char* kDecodeUsage =
    "  decode FILE.ddc        the decoded base block, one field a line in the station's words\n"
    "                         (no jig needed)\n"
    "  decode PORT            the same for the EDID the monitor on PORT holds\n"
    "  dump PORT FILE.ddc [OUT.txt]\n"
    "                         compare FILE.ddc with what the monitor holds, byte by byte, and\n"
    "                         write both as the station's hex view text dump to OUT.txt\n"
    "                         (default: FILE's name up to its first '.', then .txt, in the\n"
    "                         current directory); exit 1 when they differ\n";

// Reads the first `size` bytes of the port's EEPROM into `into`. False, its reason already
// shown, when the jig or the monitor failed.
using MonitorReader = std::function<bool(EdidImage& into, int size)>;

// Exit statuses as the tool's (tools/orvane-ddc/ImageChecks.h): 0 done, 1 the jig or the
// monitor failed (dump: or differs), 3 a file that cannot be used or an output that could not
// be written.
int DecodeFile(const std::string& path, OperatorSurface& ui);
int DecodePort(const MonitorReader& read);
int DumpPort(const std::string& file, const std::string& out, OperatorSurface& ui,
             const MonitorReader& read);

}  // namespace orvane::tool
