#pragma once
// The station cycle's two calls on the TOLVA link: whether a scanned text is one of the link's
// own labels, and the report of a unit that has just passed.
#include <string>

namespace orvane {

class Station;

// True when the TOLVA link took the text as one of its labels (P/O or control label).
bool TolvaCheckLabel(Station& station, const std::string& input);

// The unit just passed, reported to TOLVA (Write/Read/QC rules inside).
void TolvaReportUnit(Station& station);

}  // namespace orvane
