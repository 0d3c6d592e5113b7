#pragma once
// The station's serial lines (the TOLVA line, the infrared adapter's line): opened at the
// view's first update when the scanner, TOLVA or IR port is set, closed and opened again
// around the Save of the Scanner, TOLVA && DIO page, with their log lines. The scanner port
// is never opened: labels arrive as typed characters.
namespace orvane {

class Station;

void OpenStationPorts(Station& station);
void CloseStationPorts(Station& station);
// After F9 chose the infrared adapter: the toggle leaves the ports as they are, so when the
// adapter's line is not open the log says so (every transfer would otherwise fail as a mere
// communication error).
void NoteClosedIrLine(Station& station);
// At shutdown: both lines closed without log lines (the infrared channel's watch thread has
// ended when this returns).
void ReleaseStationPorts(Station& station);

}  // namespace orvane
