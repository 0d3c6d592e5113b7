/*
 * Finds port sets by linear search in one constant table, by value or by dialog option, and turns
 * a jig port number into its hexadecimal digit. Returned pointers stay valid for the whole run
 * because the table is static.
 */
#include "edid/LoadedPortSet.h"

#include <array>

namespace orvane {

namespace {

constexpr std::array<PortSetInfo, 14> kPortSets{{
    {0x10000, 1021, "#1"},
    {0x01000, 1022, "#2"},
    {0x00100, 1023, "#3"},
    {0x00010, 1024, "#4"},
    {0x00001, 1025, "#5"},
    {0x11000, 1026, "#1,2"},
    {0x10100, 1027, "#1,3"},
    {0x01100, 1028, "#2,3"},
    {0x10010, 1029, "#1,4"},
    {0x01010, 1030, "#2,4"},
    {0x00011, 1031, "#4,5"},
    {0x11100, 1032, "#1,2,3"},
    {0x11010, 1033, "#1,2,4"},
    {0x10011, 1034, "#1,4,5"},
}};

constexpr int kTwoDviButton = 1035;

}  // namespace

std::span<const PortSetInfo> PortSetTable() {
    return kPortSets;
}

const PortSetInfo* FindPortSet(unsigned value) {
    for (const PortSetInfo& set : kPortSets)
        if (set.value == value) return &set;
    return nullptr;
}

const PortSetInfo* FindPortSetByOption(int optionId) {
    if (optionId == kTwoDviButton) return FindPortSet(port::k2 + port::k3);
    for (const PortSetInfo& set : kPortSets)
        if (set.optionId == optionId) return &set;
    return nullptr;
}

unsigned PortValue(int jigPort) {
    if (jigPort < 1 || jigPort > 5) return 0;
    // Each port moves the digit one hexadecimal place down: port 3 shifts 0x10000 right by 8 bits,
    // giving 0x100.
    return 0x10000u >> (4 * (jigPort - 1));
}

}  // namespace orvane
