#pragma once
// The station-wide state of choosing and loading a model's files that lives beside the slots:
// the ports taken by the current selection, the week option of the load in progress, the model
// code text, the identity texts the main screen shows after a load, and the folder that bare
// file names are looked up in. One LoadState lives in the Station. (The P/O serial range is the
// serial numbers' own, core/SerialRange.h.)
#include <string>

namespace orvane {

// The jig ports the load dialog (or automatic model change) has assigned a file to.
struct PortsTaken {
    bool analog = false;  // port 1
    bool dvi1 = false;    // port 2
    bool dvi2 = false;    // port 3
    bool hdmi1 = false;   // port 4
    bool hdmi2 = false;   // port 5
    void Clear() { *this = {}; }
};

// What the main screen shows of the loaded model (painted from here).
struct LoadedModelTexts {
    std::string buyerName;
    std::string saveKindText;  // "EEPROM", "MCU", "EEPROM,MCU" or "EEPROM(2DVII)"
    std::string manufacturerText;
    std::string productCodeText;
    std::string portText;       // "Port no. of DDC manager": "#1", "#1,2" ...
    std::string osdSerialText;  // "Yes" or "No"
};

struct LoadState {
    PortsTaken taken;
    int weekAuto = 0;  // the load's week option; 1 = stamp the week without asking
    std::string modelCodeText;
    LoadedModelTexts texts;
    // Where a bare file name is found: the folder the operator last browsed to in a file-open
    // box. The station starts it at its working directory; empty means the process's own.
    std::string currentFolder;
};

}  // namespace orvane
