/*
 * Forwards typed characters to the keyboard filter and document paths to the .ddc loader, whose
 * result is dropped.
 */
#include "station/InputPath.h"

#include "station/InputCycle.h"
#include "station/LoadRoutines.h"
#include "station/Station.h"

namespace orvane {

void FeedKeyboard(Station& station, unsigned char ch) {
    KeyboardFilter(station, ch);
}

void OpenDocument(Station& station, const std::string& path) {
    OpenDdcFile(station, path);
}

}  // namespace orvane
