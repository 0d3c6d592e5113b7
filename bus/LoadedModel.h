#pragma once
// What the loaded model tells the bus routines: where its EDID goes and how it wants to be
// written. The loading routine fills it at every load; a fresh station holds these defaults
// (an EEPROM model, no remark flags).
#include <cstdint>

namespace orvane {

// Where the model keeps its EDID (the numbers are the model information file's).
enum class SaveKind : int {
    Eeprom = 0,  // the DDC EEPROM at 0xA0
    Mcu = 1,     // the monitor's microcontroller
    Both = 2,    // the microcontroller and the EEPROM
};

struct LoadedModel {
    SaveKind saveKind = SaveKind::Eeprom;
    std::uint32_t mcuAddress = 0;  // the microcontroller's save address
    bool userDelete = false;       // remark USER_DEL
    bool longDelay = false;        // remark L_DELAY
    bool serialToOsd = false;      // remark SN_OSD
    bool twoDviModel = false;      // remark 2DVI_I
    bool twoDviLoaded = false;     // the load is a 2 DVI-I pair on ports 2 and 3
};

}  // namespace orvane
