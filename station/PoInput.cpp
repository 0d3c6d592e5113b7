// Until automatic model change is wired into the station, no input is a P/O number.
#include "station/PoInput.h"

namespace orvane {

bool CheckPoInput(Station&, const std::string&) {
    return false;
}

}  // namespace orvane
