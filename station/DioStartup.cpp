/*
 * Chooses how the digital I/O board is reached, hands that access to the board object, configures
 * it and opens it. A failed open sets the typed start method to None, which other routines test
 * before they use the board.
 */
#include "station/DioStartup.h"

#include "station/Station.h"

namespace orvane {

namespace {
bool IsPcl725(StartMethod method) {
    return method == StartMethod::PCL725 || method == StartMethod::PCL725NonIsolated;
}
}  // namespace

bool OpenDioBoard(Station& station) {
    TypedSettings& t = station.typed;
    // The PCL-725 by port I/O on the direct family; every other board through the library.
    PortIo* ports = nullptr;
    std::string why;
    if (!t.ntFlag && IsPcl725(t.startMethod)) {
        ports = station.hardware.BoardPorts(t.dioBaseAddress,
                                            t.startMethod == StartMethod::PCL725NonIsolated, &why);
    }
    station.dio.SetLibrary(&station.hardware.Dio());
    station.dio.SetPorts(ports);
    station.dio.Configure(t.startMethod, t.dioBaseAddress, t.ntFlag);
    const bool throughLibrary = station.dio.UsesLibrary();
    if (station.dio.Open(station.Ui(), t.language)) return true;
    // A reason already given by BoardPorts is kept; the library is asked for one only if the board
    // was configured to go through it.
    if (why.empty() && throughLibrary) why = station.hardware.DioUnavailable();
    if (!why.empty()) station.Ui().AppendLog("[DIO] " + why, true);
    t.startMethod = StartMethod::None;
    return false;
}

}  // namespace orvane
