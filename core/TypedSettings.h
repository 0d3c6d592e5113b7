#pragma once
// The typed copies of the settings items that the rest of the station reads. They are set
// from the items at start-up and by the settings pages' Save buttons; the F9 toggle and the
// TOLVA connect commands change them for the current run only. They belong to the
// user-interface thread: the start-switch worker decides with its own copy of the four it
// needs (the station type, the scanner type, the S/N & week fix mode, the TOLVA link in use),
// which station/ProcessCycle.h's PublishSwitchSettings refreshes after a change.
#include <atomic>

#include "core/Enums.h"

namespace orvane {

struct TypedSettings {
    MenuLanguage language = MenuLanguage::English;
    StationType stationType = StationType::QC;
    StartMethod startMethod = StartMethod::None;
    int dioBaseAddress = 0x2A8;
    int scannerPort = 0;  // 0 keyboard, 1..8 COM1..COM8
    ScannerType scannerType = ScannerType::KeyboardWedge;
    TolvaHardware tolvaHardware = TolvaHardware::None;
    int tolvaPort = 0;
    TolvaReply tolvaReply = TolvaReply::All;
    bool snWeekFix = false;
    MismatchMode mismatchMode = MismatchMode::None;
    AutoModelChangeMode autoModelChange = AutoModelChangeMode::None;
    InterfaceType interfaceType = InterfaceType::ZAR2055;
    InterfaceType previousInterfaceType = InterfaceType::ZAR2055;  // for the F9 toggle
    int irPort = 0;

    // Start-up decisions.
    bool ntFlag = true;         // driver path (default) instead of direct port access
    bool snRangeCheck = false;  // auto model change is not 0
    // TOLVA hardware type > 0 and the station is not a Service station (view's first update;
    // the Scanner page's Save sets it to TOLVA hardware > 0).
    bool tolvaInUse = false;
};

}  // namespace orvane
