#pragma once
// The jig ports a load uses: one hexadecimal digit per port, port 1 = 0x10000 ... port 5 = 0x1,
// a set of ports is the sum. Slot 1 belongs to the lowest-numbered port of the set, slot 2 to
// the next, slot 3 to the third. The station knows fourteen sets; each has an option of the
// load dialog and a text on the main screen ("Port no. of DDC manager").
#include <span>

namespace orvane {

namespace port {
inline constexpr unsigned k1 = 0x10000;  // analog
inline constexpr unsigned k2 = 0x01000;  // DVI-1
inline constexpr unsigned k3 = 0x00100;  // DVI-2 (HDMI at jigs without HDMI ports)
inline constexpr unsigned k4 = 0x00010;  // HDMI-1
inline constexpr unsigned k5 = 0x00001;  // HDMI-2
}  // namespace port

struct PortSetInfo {
    unsigned value;
    int optionId;            // the load dialog's option for the set
    const char* screenText;  // "#1", "#1,2" ...
};

// The fourteen sets in option order 1021..1034. The pair 0x01100 is also chosen by the 2 DVI-I
// button 1035, which has no option of its own.
std::span<const PortSetInfo> PortSetTable();

// nullptr for a value the station does not know.
const PortSetInfo* FindPortSet(unsigned value);
// The set of an option 1021..1034 (1035 gives the 2 DVI-I pair 0x01100); nullptr otherwise.
const PortSetInfo* FindPortSetByOption(int optionId);

// The value of jig port 1..5; 0 for any other number.
unsigned PortValue(int jigPort);

}  // namespace orvane
