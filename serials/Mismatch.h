#pragma once
// The rating label and box label check: after a write station has written a unit, the second
// label scanned must belong to the same unit as the first. Where a buyer prints the serial in
// different layouts on the two labels, only the common part is compared.
#include <functional>
#include <string>

#include "core/Enums.h"
#include "platform/OperatorSurface.h"

namespace orvane {

struct MismatchContext {
    MismatchContext(OperatorSurface& surface, MismatchMode checkMode, int buyer, int dashStyle)
        : ui(surface), mode(checkMode), buyerIndex(buyer), ibmDashStyle(dashStyle) {}

    OperatorSurface& ui;
    MismatchMode mode;
    int buyerIndex;
    int ibmDashStyle;  // SerialState::ibmDashStyle
    // Triggers the second scanner (output bit 3, 800 ms); empty when the station has no
    // digital I/O board.
    std::function<void()> pulseSecondScanner;
};

// Logs both labels, triggers the second scanner and compares by mode and buyer. True when
// the labels belong to one unit.
bool CheckMismatch(MismatchContext& ctx, const std::string& firstLabel,
                   const std::string& secondLabel);

}  // namespace orvane
