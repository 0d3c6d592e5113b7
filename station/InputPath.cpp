#include "station/InputPath.h"

#include "station/InputCycle.h"

namespace orvane {

void FeedKeyboard(Station& station, unsigned char ch) {
    KeyboardFilter(station, ch);
}

void OpenDocument(Station&, const std::string&) {}

}  // namespace orvane
