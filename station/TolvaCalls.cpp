#include "station/TolvaCalls.h"

#include "serials/SerialFields.h"
#include "station/Station.h"

namespace orvane {

// Only while the link is in use: after DisConnect (rework) nothing goes to TOLVA.
bool TolvaCheckLabel(Station& station, const std::string& input) {
    if (!station.typed.tolvaInUse) return false;
    if (!station.links.tolva.CheckLabel(input)) return false;
    station.lastTolvaLabel = input;
    return true;
}

void TolvaReportUnit(Station& station) {
    const EdidImage& image = station.edid.Slot(1).workingImage;
    TolvaUnit unit;
    unit.input = station.inputBuffer;
    unit.lastTolvaLabel = station.lastTolvaLabel;
    unit.weekByte = image[kWeekByte];
    unit.yearByte = image[kYearByte];
    unit.rangeStart = station.serial.range.start;
    station.links.tolva.ReportUnit(unit);
    // Read and QC stations report their label with the unit, once.
    station.lastTolvaLabel = unit.lastTolvaLabel;
}

}  // namespace orvane
