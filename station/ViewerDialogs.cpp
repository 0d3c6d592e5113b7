/*
 * Connects the two EDID viewers to the station's data. The information dialog gets callbacks that
 * read or write the station when called, while the hex view gets the slots and a dump directory.
 * The slot index held in the station links the dialog with the serial text functions.
 */
#include "station/ViewerDialogs.h"

#include <algorithm>
#include <filesystem>

#include "edid/DdcInfoDlg.h"
#include "edid/HexViewDlg.h"
#include "serials/SerialDisplayText.h"
#include "station/Station.h"

namespace orvane {

namespace {

// An index outside the range gives the nearest slot, so -1 reads slot index 0.
const EdidImage& SlotImage(const Station& station, int slotIndex) {
    return station.edid.slots[std::size_t(std::clamp(slotIndex, 0, kSlotCount - 1))].workingImage;
}

}  // namespace

// The callbacks hold a reference to the station, which must outlive the result; the colour-data
// mode is copied once, here.
DdcInfoSources MakeDdcInfoSources(Station& station) {
    DdcInfoSources s;
    s.serialDisplayText = [&station](int slotIndex) {
        return SerialDisplayText(station.serial, SlotImage(station, slotIndex));
    };
    // Decodes afresh on every call, then places A3 first and A1 last for each colour.
    s.decodeCoefficients = [&station] {
        ColourCheck& check = station.colourCheck;
        check.DecodeCoefficients(station.edid, station.serial);
        ColourCoefficients c;
        for (std::size_t colour = 0; colour < c.rgb.size(); ++colour) {
            c.rgb[colour][0] = check.coefficients[colour][ColourCheck::A3];
            c.rgb[colour][1] = check.coefficients[colour][ColourCheck::A2];
            c.rgb[colour][2] = check.coefficients[colour][ColourCheck::A1];
        }
        return c;
    };
    // The target needs room for all six values.
    s.storeChromaticity = [&station](const std::array<int, 6>& primaries) {
        std::copy(primaries.begin(), primaries.end(), station.colourCheck.chromaticity.begin());
    };
    s.colourDataMode = station.serial.colourDataMode;
    return s;
}

std::string HeldSlotSerialText(Station& station) {
    return SerialDisplayText(station.serial, SlotImage(station, station.ddcInfoSlot));
}

std::string MainScreenSerialText(Station& station) {
    station.ddcInfoSlot = 0;
    return HeldSlotSerialText(station);
}

void RunDdcInformation(Station& station) {
    CDdcInfoDlg dialog(station.edid, MakeDdcInfoSources(station), station.ddcInfoSlot);
    dialog.Open();
    station.Ui().RunDialog(dialog);
}

void RunHexView(Station& station) {
    CHexViewDlg dialog(station.edid, HexDumpDirectory(station));
    station.Ui().RunDialog(dialog);
}

// A settings path without a directory part gives an empty string.
std::string HexDumpDirectory(const Station& station) {
    return std::filesystem::path(station.SettingsPath()).parent_path().string();
}

}  // namespace orvane
