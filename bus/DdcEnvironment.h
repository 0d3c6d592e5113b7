#pragma once
// Everything the EDID operations on the jig work with, owned in one place: the bus, the three
// EDID slots, the loaded model's flags, the loaded port set, the serial fields' station values
// and the operator's serial input. The Station's one DdcOperations holds it (the Station's bus,
// edid, ... are these); orvane-ddc and the operation tests hold their own. Only the settings and
// the operator surface come from the owner.
#include <functional>
#include <string>

#include "bus/BusAccess.h"
#include "bus/IrDdcLink.h"
#include "bus/LoadedModel.h"
#include "core/TypedSettings.h"
#include "edid/EdidContext.h"
#include "serials/SerialFields.h"

namespace orvane::bus {

class DdcEnvironment {
  public:
    // ui is asked each time: a front end attaches its surface after the Station exists.
    DdcEnvironment(const TypedSettings& settings, std::function<OperatorSurface&()> ui)
        : settings(settings), ui_(std::move(ui)) {}
    DdcEnvironment(const DdcEnvironment&) = delete;
    DdcEnvironment& operator=(const DdcEnvironment&) = delete;

    const TypedSettings& settings;
    BusAccess bus;
    EdidState edid;
    LoadedModel model;
    // The jig ports that hold a file, one hexadecimal digit per port: 1 = 0x10000 ... 5 = 0x1.
    unsigned loadedPortSet = 0;
    SerialState serial;
    // What the operator typed or scanned, as typed (the OSD serial is written from it).
    std::string inputBuffer;
    // The infrared adapter, once the infrared link is attached.
    IrDdcLink* ir = nullptr;
    // The QC station's week-by-barcode step, run before a monitor's serial is adopted.
    std::function<void()> weekByBarcode;

    OperatorSurface& Ui() const { return ui_(); }
    void Log(const std::string& text) const { Ui().AppendLog(text, true); }
    void LogPart(const std::string& text) const { Ui().AppendLog(text, false); }
    bool Infrared() const { return settings.interfaceType == InterfaceType::IR; }
    bool QcStation() const { return settings.stationType == StationType::QC; }
    // The EDID routines' context over these slots, in the display language.
    EdidContext MakeEdidContext();

  private:
    std::function<OperatorSurface&()> ui_;
};

}  // namespace orvane::bus
