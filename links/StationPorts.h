#pragma once
// Opening and closing the station's two serial lines: the TOLVA line and the infrared
// adapter's channel. The station calls it at the view's first update (open) and around a
// Save of the Scanner, TOLVA && DIO page (close, then open); the scanner port is never opened
// here.
#include <functional>
#include <string>

#include "core/TypedSettings.h"
#include "links/SerialChannel.h"
#include "links/TolvaLine.h"

namespace orvane {

// The infrared adapter's line settings, always.
inline constexpr const char* kIrPortSettings = "9600,N,8,1";
inline constexpr int kIrBaud = 9600;

// open: true to open, false to close. tolvaSettings: the "Port Settings for TOLVA" text.
// logLine: one log box line per call. Always returns true: a line that cannot be opened is
// logged and the station runs without it.
bool OpenStationPorts(bool open, const TypedSettings& typed, const std::string& tolvaSettings,
                      TolvaLine& tolva, SerialChannel& ir,
                      const std::function<void(const std::string&)>& logLine);

}  // namespace orvane
