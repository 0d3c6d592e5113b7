#pragma once
// The station's serial lines (the TOLVA line, the infrared adapter's line, a serial scanner):
// opened at the view's first update when any of their ports is set, closed and opened again
// around the settings page's Save. The TOLVA and infrared links open and close theirs here
// when they join the Station; until then there is no line to open.
namespace orvane {

class Station;

void OpenStationPorts(Station& station);
void CloseStationPorts(Station& station);

}  // namespace orvane
