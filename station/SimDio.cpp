/*
 * Places the simulated board on the port space, then opens the station's board with the typed
 * settings.
 */
#include "station/SimDio.h"

#include "station/Station.h"

namespace orvane {

void MapSimulatedDioBoard(Station& station) {
    sim::IoSpace* space = station.simulatedPorts;
    if (!space) return;
    if (!station.portIo) station.portIo = space;
    if (station.portIo != space) return;  // real port I/O: the real board answers
    const int base = station.typed.dioBaseAddress;
    // 0xFFFE is the highest base whose following address, 0xFFFF, still fits in 16 bits.
    if (base < 0 || base > 0xFFFE) return;
    const auto port = static_cast<std::uint16_t>(base);
    space->Unmap(port);
    sim::MapPcl725(*space, port, station.simDioBoard,
                   station.typed.startMethod == StartMethod::PCL725NonIsolated);
}

bool OpenDioBoard(Station& station) {
    TypedSettings& t = station.typed;
    // Must precede SetPorts, because mapping may fill in station.portIo.
    MapSimulatedDioBoard(station);
    station.dio.SetLibrary(station.dioLibrary);
    station.dio.SetPorts(station.portIo);
    station.dio.Configure(t.startMethod, t.dioBaseAddress, t.ntFlag);
    if (station.dio.Open(station.Ui(), t.language)) return true;
    t.startMethod = StartMethod::None;
    return false;
}

}  // namespace orvane
