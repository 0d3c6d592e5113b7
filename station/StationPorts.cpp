/*
 * Opens, closes and reports on the station's two serial lines. Opening and closing share one
 * routine and differ only in a flag; its log lines go to the station's surface.
 */
#include "station/StationPorts.h"

#include "core/Texts.h"
#include "station/Station.h"

namespace orvane {

namespace {

bool OpenOrClose(Station& station, bool open) {
    StationLinks& links = station.links;
    return OpenStationPorts(open, station.typed, station.settings.Value(kItemTolvaPortSettings),
                            links.tolvaLine, links.irChannel, [&station](const std::string& line) {
                                station.Ui().AppendLog(line, true);
                            });
}

}  // namespace

void OpenStationPorts(Station& station) {
    OpenOrClose(station, true);
}

void CloseStationPorts(Station& station) {
    OpenOrClose(station, false);
}

void NoteClosedIrLine(Station& station) {
    const TypedSettings& t = station.typed;
    if (t.interfaceType != InterfaceType::IR || station.links.irChannel.Connected()) return;
    station.Ui().AppendLog(
        t.irPort == 0
            ? std::string("[Port Open Error] IR Port: not set (Port Number of IR 0)")
            : Format("[Port Open Error] IR Port: not open (COM%d); the Save of the Scanner, "
                     "TOLVA && DIO page opens it",
                     t.irPort),
        true);
}

// The infrared channel's watch thread reports through Ui(), and the Station's logging_, declared
// after links, is destroyed before it. Closing the channel here, which the Station's destructor
// also does, ends that thread while the surface still exists.
void ReleaseStationPorts(Station& station) {
    station.links.irChannel.Close();
    if (station.links.tolvaLine.IsOpen()) station.links.tolvaLine.SetOpen(false);
}

}  // namespace orvane
