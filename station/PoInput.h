#pragma once
// The input cycle's P/O step: a scanned P/O number changes the loaded model.
#include <string>

namespace orvane {

class Station;

// The input cycle's P/O step: true when the input was a P/O number and the model change
// (or its refusal) has run, so the cycle ends here.
bool CheckPoInput(Station& station, const std::string& input);

}  // namespace orvane
