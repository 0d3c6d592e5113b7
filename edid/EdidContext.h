#pragma once
// What the EDID routines need from the station, handed in by the caller so that they reach no
// globals: the slots, the operator, the menu language and the few station values they touch.
#include <functional>
#include <string>

#include "core/Enums.h"
#include "edid/EdidState.h"
#include "platform/OperatorSurface.h"

namespace orvane {

struct EdidContext {
    EdidContext(EdidState& state, OperatorSurface& surface,
                MenuLanguage menuLanguage = MenuLanguage::English)
        : edid(state), ui(surface), language(menuLanguage) {}

    EdidState& edid;
    OperatorSurface& ui;
    MenuLanguage language = MenuLanguage::English;
    bool snWeekFix = false;                   // "S/N & Week Fix -PDP Only-": keep the file's week
    std::string* inputBuffer = nullptr;       // the serial input text, emptied by a good file read
    std::function<void()> repaintMainScreen;  // empty: only the week field is painted
};

}  // namespace orvane
