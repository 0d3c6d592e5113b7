#include "station/StationPorts.h"

#include "station/Station.h"

namespace orvane {

void OpenStationPorts(Station&) {}

void CloseStationPorts(Station&) {}

}  // namespace orvane
