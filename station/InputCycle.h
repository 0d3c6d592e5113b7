#pragma once
// The station's input: what the keyboard-wedge scanner (or a person) types on the main screen,
// character by character, and the input cycle that a carriage return starts: the checks, the
// TOLVA and P/O labels, the label step, the processing step and, at a write station with the
// mismatch check, the second label. User-interface thread.
#include <string>

namespace orvane {

class Station;

// The view's keyboard filter: a character typed while an input is being handled is
// swallowed; any other goes to HandleInputChar. Carriage return is 0x0D.
void KeyboardFilter(Station& station, unsigned char ch);

// One character: Backspace (0x08) and Escape (0x1B) edit the input, carriage return (0x0D)
// runs the input cycle, any other byte is added and the input upper-cased. The "Serial No.
// Input" field shows the input after each edit.
void HandleInputChar(Station& station, unsigned char ch);

// The input cycle on the input as typed so far (carriage return).
void RunInputCycle(Station& station);

// The mismatch step: the input is the second label of the unit just written.
void RunMismatchStep(Station& station);

}  // namespace orvane
