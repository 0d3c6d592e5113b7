#pragma once
// The station cycle's two calls of the TOLVA link.
#include <string>

namespace orvane {

class Station;

// True when the TOLVA link took the text as one of its labels (P/O or control label).
bool TolvaCheckLabel(Station& station, const std::string& input);
// The unit just passed, reported to TOLVA (Write/Read/QC rules inside).
void TolvaReportUnit(Station& station);

}  // namespace orvane
