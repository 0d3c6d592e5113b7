/*
 * Connects the station's state to the label and colour routines. Contexts are built afresh for
 * each run, so a changed setting counts from the next run without any updating.
 */
#include "station/SerialSteps.h"

#include "serials/LabelStep.h"
#include "serials/SequenceDlgLogic.h"
#include "station/EdidRoutines.h"
#include "station/Station.h"

namespace orvane {

namespace {

LabelContext MakeLabelContext(Station& station, EdidContext& edid) {
    LabelContext ctx(edid, station.serial, station.lastInput);
    const TypedSettings& t = station.typed;
    ctx.stationType = t.stationType;
    ctx.autoModelChange = t.autoModelChange;
    ctx.rangeCheckOn = t.snRangeCheck;
    ctx.runSequenceDialog = SequenceDialogOn(station.Ui());
    // The colour context is built inside the callback, so it takes the station's values when the
    // check is called, not when the label step starts.
    ctx.colour = {&station.colourCheck.labelText, [&station] {
                      ColourContext colour = MakeColourContext(station);
                      return station.colourCheck.CheckColourData(colour);
                  }};
    return ctx;
}

}  // namespace

int RunLabelStep(Station& station, const std::string& input) {
    EdidContext edid = MakeEdidContext(station);
    LabelContext ctx = MakeLabelContext(station, edid);
    return ReadLabel(ctx, input, static_cast<int>(input.size()));
}

ColourContext MakeColourContext(Station& station) {
    ColourContext ctx(station.edid, station.Ui(), station.serial);
    ctx.stationType = station.typed.stationType;
    // These callbacks keep a reference to the station, which must outlive the returned context.
    ctx.readMonitor = [&station] { return station.ddc.EepromReadMonitor(); };
    ctx.pause = [&station](int ms) { station.TheClock().SleepMs(static_cast<std::uint32_t>(ms)); };
    ctx.recordDirectory = station.Options().workingDir;
    return ctx;
}

// Uses the same context as the label step but takes no input argument; the context carries
// station.lastInput.
void RunWeekByBarcode(Station& station) {
    EdidContext edid = MakeEdidContext(station);
    LabelContext ctx = MakeLabelContext(station, edid);
    WeekFromSerialText(ctx);
}

}  // namespace orvane
