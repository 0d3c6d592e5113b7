#pragma once
// What the loaded model tells the bus routines: where its EDID goes and how it wants to be
// written. The loading routine fills it at every load; a fresh station holds these defaults
// (an EEPROM model, no remark flags).
#include <cstdint>

namespace orvane {

struct LoadedModel {
    int saveKind = 0;              // 0 EEPROM, 1 microcontroller, 2 both
    std::uint32_t mcuAddress = 0;  // the microcontroller's save address
    bool userDelete = false;       // remark USER_DEL
    bool longDelay = false;        // remark L_DELAY
    bool serialToOsd = false;      // remark SN_OSD
    bool twoDviModel = false;      // remark 2DVI_I
    bool twoDviLoaded = false;     // the load is a 2 DVI-I pair on ports 2 and 3
};

}  // namespace orvane
