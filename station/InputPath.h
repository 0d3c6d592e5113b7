#pragma once
// What reaches the station from outside its dialogs: the characters the keyboard-wedge scanner
// (or a person) types on the main screen, and a .ddc file named on the command line or dropped
// onto the window. Both front ends hand them here.
#include <string>

namespace orvane {

class Station;

// The view's keyboard filter: one typed character, carriage return as 0x0D (the station cycle,
// station/InputCycle.h).
void FeedKeyboard(Station& station, unsigned char ch);

// A .ddc file through the document path: loaded as a one-file load on the port its kind
// belongs to (station/LoadRoutines.h). It needs the model information table, so start-up
// opens the command line's files after the model file.
void OpenDocument(Station& station, const std::string& path);

}  // namespace orvane
