#pragma once
// The digital I/O board in the station's start-up and after the settings page's Save: opened
// for the typed start method and base address on what the hardware gives it (the library's
// device 0, or on the direct path the port I/O that reaches a PCL-725).
namespace orvane {

class Station;

// False: the board did not open (the operator was told, and the log says why when the port
// access cannot reach the board) and the typed start method is 0 for this run.
bool OpenDioBoard(Station& station);

}  // namespace orvane
