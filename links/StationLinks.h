#pragma once
// The station's serial links in one place: the TOLVA line and link, the infrared adapter's
// channel and the infrared link on it. The Station owns one for the whole run.
//
// lineClock paces the lines' deadlines and must run in real time whenever a real device or
// a peer process is on the far end (a virtual clock would time every exchange out at once).
#include "links/IrLink.h"
#include "links/SerialChannel.h"
#include "links/StationPorts.h"
#include "links/TolvaLine.h"
#include "links/TolvaLink.h"

namespace orvane {

struct StationLinks {
    StationLinks(Clock& lineClock, const AppProfile* profile)
        : tolvaLine(lineClock, profile), irChannel(profile), ir(irChannel, lineClock) {}
    StationLinks(const StationLinks&) = delete;
    StationLinks& operator=(const StationLinks&) = delete;

    TolvaLine tolvaLine;
    TolvaLink tolva;
    SerialChannel irChannel;
    IrLink ir;
};

}  // namespace orvane
