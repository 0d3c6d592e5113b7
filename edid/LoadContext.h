#pragma once
// What the load dialog, the loader and the recent-file list need from the station, handed in
// by the caller so that they reach no globals. The Station builds one per call (the language
// and the settings can change between calls); tests build their own.
//
// The hooks are the station's other parts that a load calls on. An empty hook is skipped, as
// written beside each one.
#include <functional>
#include <string>

#include "bus/LoadedModel.h"
#include "core/Enums.h"
#include "core/SerialRange.h"
#include "edid/EdidContext.h"
#include "edid/LoadState.h"
#include "models/ModelInfoTable.h"
#include "platform/AppProfile.h"

namespace orvane {

struct LoadContext {
    // The slots, the operator surface, the menu language, "S/N & Week Fix", the serial input
    // text and the main screen's repaint.
    EdidContext edid;
    StationType stationType = StationType::Write;
    InterfaceType interfaceType = InterfaceType::ZAR2055;
    AutoModelChangeMode autoModelChange = AutoModelChangeMode::None;

    LoadState& load;
    LoadedModel& model;
    unsigned& loadedPortSet;
    const ModelInfoTable& modelInfo;
    AppProfile& profile;      // the recent-file list "File1" .. "File15"
    const int& buyerIndex;    // the loaded model's buyer (15 is IBM)
    const bool& serialModel;  // the buyer's labels carry a serial
    // The running P/O's serial range and whether labels are checked against it (the station's
    // snRangeCheck): a manual load forgets both, a model without serials switches the check off.
    SerialRange& range;
    bool& rangeCheckOn;
    // The display controller type the OSD serial step keeps between units; every load makes
    // it unknown (-1) again. Null: the station has no display controller state.
    int* controllerType = nullptr;

    // The buyer of the image in slot 1: sets the station's buyer index (and may set the save
    // kind back to EEPROM for the models that need it) and returns the buyer's name. Empty: the
    // buyer and the name shown stay as they are.
    std::function<std::string()> selectBuyer;
    // "Select Model Code ..." for a load entry: true when the operator accepted a code (the
    // dialog has put it into load.modelCodeText), false on Cancel. Empty: no dialog, the load
    // goes on with the model code text as it stands.
    std::function<bool(const std::string& entry)> selectModelCode;
    // The week input dialog, modal; its OK stamps the week. Empty: the week stays as the file
    // has it.
    std::function<void()> runWeekInput;
    // Puts the recent-file list into the main screen's grid.
    std::function<void()> refreshRecentList;
    // The main frame's two-DVI-I indicator.
    std::function<void(bool twoDviLoaded)> showTwoDviIndicator;

    EdidState& State() { return edid.edid; }
    OperatorSurface& Ui() { return edid.ui; }
    MenuLanguage Language() const { return edid.language; }
};

}  // namespace orvane
