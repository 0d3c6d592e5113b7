#pragma once
// The simulated digital I/O board on the direct path: when the station runs on a simulated
// bench (Station::simulatedPorts), its PCL-725 registers are the simulated board's, mapped at
// the DIO base address with the inputs the start method wires (3: non-isolated, active low).
// Start-up and the settings page's Save open the board through OpenDioBoard.
namespace orvane {

class Station;

// Maps (or re-maps) the board and makes the bench's space the direct path's port I/O when no
// other port I/O is set. Nothing happens without a bench or for a base address off the bus.
void MapSimulatedDioBoard(Station& station);

// Opens the station's board for the typed start method and base address, the simulated one
// mapped first. False: the board did not open (the operator was told) and the typed start
// method is 0 for this run.
bool OpenDioBoard(Station& station);

}  // namespace orvane
