#pragma once
// The automatic model change: a P/O number looked up in the factory's tables in the working
// directory ("po_model.dat", "ddc_modelcode.txt", "Isdigitalfile.txt"), confirmed by the
// operator, and the model's files loaded onto the ports their kinds belong to, with the P/O's
// production date and serial range. The input cycle reaches it through CheckPoInput
// (station/PoInput.h).
#include <string>

namespace orvane {

class Station;

// The verdicts of a model change.
inline constexpr int kVerdictFileChangeOk = 15;
inline constexpr int kVerdictFileChangeNg = 16;

// Changes the model to the P/O's: 1 when the new model's files were loaded, 0 otherwise (the
// log says why; the files loaded before stay in place).
//
// A P/O whose line has no serial range, or whose range start is the factory's "00000000",
// leaves the range check off: checking the labels against an empty range would refuse every
// unit of the P/O. Every failure leaves the model code text empty, so that the main screen
// never names a model the station did not load.
int ChangeModel(Station& station, const std::string& poNumber);

}  // namespace orvane
