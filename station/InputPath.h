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

// A .ddc file through the document path. File Open is not built yet: the file is not opened.
void OpenDocument(Station& station, const std::string& path);

}  // namespace orvane
