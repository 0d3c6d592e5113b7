#pragma once
// The serial range of the running P/O: automatic model change and the TOLVA link find it, the
// label step checks every label against it, a load reports it. Whether the check runs is the
// station's snRangeCheck flag (TypedSettings).
#include <string>

namespace orvane {

struct SerialRange {
    std::string start;  // first serial label of the P/O
    std::string end;    // last serial label of the P/O
    // Automatic model change found the P/O's range (and with it the model code): the load it
    // commits asks for no model code.
    bool found = false;
};

}  // namespace orvane
