#pragma once
// The simulation directory's plain files: jig.ini (the board), one portN-<line>.ini per
// monitor (its configuration and faults), and the monitor's memories as hex dumps a person
// can read and edit (portN-<line>.eeprom.hex, .mcu.hex, .osd.hex) with the OSD serial text
// in portN-<line>.osd-serial.txt. Every write is atomic (temporary file, then rename).
#include <cstdint>
#include <string>
#include <vector>

#include "sim/Jig.h"
#include "sim/MonitorConfig.h"

namespace orvane::sim {

class Monitor;

// "port2-digital"
std::string PlaceName(int port, DdcLine line);

// Hex dump: "AA: b0 b1 ... b15" lines, '#' comments. Bytes not listed stay 0xFF.
bool ParseHexDump(const std::string& text, std::size_t size, std::vector<std::uint8_t>* bytes,
                  std::string* error);
std::string FormatHexDump(const std::uint8_t* bytes, std::size_t size, const std::string& title);

bool ParseMonitorIni(const std::string& text, MonitorConfig* config, std::string* error);
std::string FormatMonitorIni(const MonitorConfig& config, const std::string& title);

bool ParseJigIni(const std::string& text, int* ports, std::string* error);
std::string FormatJigIni(int ports);

bool FileExists(const std::string& path);
bool ReadTextFile(const std::string& path, std::string* text, std::string* error);
// Writes path.tmp and renames it over path: the old file stays whole if anything fails.
bool WriteFileAtomic(const std::string& path, const std::string& text, std::string* error);

// A monitor's memories to and from the directory.
bool LoadMonitorMemories(const std::string& dir, const std::string& place, Monitor& monitor,
                         std::string* error);
// which: a MonitorMemory, or -1 = all; onlyMissing: write only files that do not exist yet
// (a prepared file keeps its comments and layout until the memory changes).
bool SaveMonitorMemory(const std::string& dir, const std::string& place, Monitor& monitor,
                       int which, std::string* error, bool onlyMissing = false);

}  // namespace orvane::sim
