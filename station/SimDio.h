#pragma once
// The simulated digital I/O board on the direct path: when the station runs on a simulated
// bench (Station::simulatedPorts), its PCL-725 registers are the simulated board's, mapped at
// the DIO base address with the inputs the start method wires (3: non-isolated, active low).
namespace orvane {

class Station;

// Maps (or re-maps) the board and makes the bench's space the direct path's port I/O when no
// other port I/O is set. Nothing happens without a bench or for a base address off the bus.
void MapSimulatedDioBoard(Station& station);

}  // namespace orvane
