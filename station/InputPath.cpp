#include "station/InputPath.h"

#include "station/LoadRoutines.h"
#include "station/Station.h"

namespace orvane {

void FeedKeyboard(Station& station, unsigned char ch) {
    std::string& buffer = station.inputBuffer;
    if (!buffer.empty() && buffer.back() == '\r') buffer.clear();
    buffer += static_cast<char>(ch);
}

void OpenDocument(Station& station, const std::string& path) {
    OpenDdcFile(station, path);
}

}  // namespace orvane
