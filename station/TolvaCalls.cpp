// Until the TOLVA link is wired into the station, no text is one of its labels and no unit is
// reported.
#include "station/TolvaCalls.h"

namespace orvane {

bool TolvaCheckLabel(Station&, const std::string&) {
    return false;
}

void TolvaReportUnit(Station&) {}

}  // namespace orvane
