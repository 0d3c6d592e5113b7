#pragma once
// What the DDC information dialog ("DDC Inform.", template 131) shows for the three slots: the
// model-file radios, every static, the established-timing check boxes, both lists and the
// descriptor tabs, as plain data. The dialog's view only draws this; it decodes nothing itself.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "edid/EdidDecoder.h"
#include "edid/EdidState.h"

namespace orvane {

namespace ddc_info {

inline constexpr int kTemplate = 131;
inline constexpr const char* kCaption = "DDC Inform.";

inline constexpr int kExit = 1;  // "E&xit"
inline constexpr const char* kExitCaption = "E&xit";
inline constexpr std::array<int, 3> kSlotRadios{1021, 1022, 1023};
inline constexpr int kModelsLoaded = 1219;
inline constexpr int kMfrName = 1201, kProdCode = 1202, kUpperNo = 1203, kWeek = 1204,
                     kVersion = 1205;
inline constexpr int kSignal = 1206, kSize = 1207, kGamma = 1208, kSync = 1209, kDpms = 1210,
                     kBlackLevel = 1106;
inline constexpr int kFirstChromaticity = 1211;  // Rx .. Wy: 1211 .. 1218
inline constexpr int kChecksum = 1105;
inline constexpr int kStandardList = 1041;
inline constexpr int kDescriptorTabs = 1051;
inline constexpr int kDescriptorList = 1042;

// The group boxes, in the order the dialog lays them out.
enum Group {
    kModelFiles,
    kVendor,
    kBasic,
    kColour,
    kEstablished,
    kStandard,
    kGroupCount,
};
inline constexpr std::array<const char*, kGroupCount> kGroupCaptions{
    "[ Model File Selection ]",
    "[ Vendor / Product Identification ]",
    "[ Basic Display Parameters / Fcatures ]",
    "[ Color Chromaticity:  x && y ]",
    "[ Established timing Support ]",
    "[ Standard timing ]"};

struct FieldPlace {
    int id;
    const char* label;
    Group group;
};

// Every value static with its label, in the dialog's order; Checksum stands alone.
inline constexpr std::array<FieldPlace, 20> kFields{{
    {kMfrName, "Mfr Name", kVendor},
    {kProdCode, "Prod Code", kVendor},
    {kUpperNo, "Upper No.", kVendor},
    {kWeek, "Week", kVendor},
    {kVersion, "Ver / Rev", kVendor},
    {kSignal, "Signal", kBasic},
    {kSize, "Size[ H/V ]", kBasic},
    {kGamma, "Gamma", kBasic},
    {kSync, "Sync Support", kBasic},
    {kDpms, "DPMS Support", kBasic},
    {kBlackLevel, "Black Level?", kBasic},
    {1211, "Rx", kColour},
    {1212, "Ry", kColour},
    {1213, "Gx", kColour},
    {1214, "Gy", kColour},
    {1215, "Bx", kColour},
    {1216, "By", kColour},
    {1217, "Wx", kColour},
    {1218, "Wy", kColour},
    {kChecksum, "Checksum", kGroupCount},
}};

inline constexpr std::array<const char*, 4> kTabTexts{"Detail Timing [#1]", "Detail Timing [#2]",
                                                      "Detail Timing [#3]", "Detail Timing [#4]"};

}  // namespace ddc_info

// What the dialog takes from the serial-number and colour-check subsystems. Any of them may be
// left empty: the serial text then shows empty, and the coefficients stay zero.
struct DdcInfoSources {
    // The upper serial text of the slot index 0..2 (the index the dialog holds).
    std::function<std::string(int slotIndex)> serialDisplayText;
    // Runs the colour check's coefficient decoding of slot 1's working image (which does
    // nothing without colour data) and gives the coefficients it now holds.
    std::function<ColourCoefficients()> decodeCoefficients;
    // Receives Rx, Ry, Gx, Gy, Bx, By in thousandths for the colour check's own fields.
    std::function<void(const std::array<int, 6>&)> storeChromaticity;
    bool colourDataMode = false;
};

struct DdcInfoRadio {
    int id = 0;
    std::string text;  // the slot's file name
    bool enabled = false;
    bool checked = false;
};

struct DdcInfoField {
    int id = 0;
    std::string text;
};

struct DdcInfoCheck {
    int id = 0;
    const char* label = "";
    bool checked = false;
    bool enabled = false;  // only a supported timing is enabled
};

struct DdcInfoContent {
    int slotIndex = 0;  // 0..2 for slots 1..3
    std::array<DdcInfoRadio, 3> radios{};
    std::string modelsLoaded;          // 1219
    std::vector<DdcInfoField> fields;  // in the order of ddc_info::kFields
    std::array<DdcInfoCheck, kEstablishedTimingCount> established{};
    std::vector<std::string> standardTimings;  // 1041
    int tab = 0;                               // 0..3 under 1051
    std::vector<std::string> descriptorLines;  // 1042

    // The text of a value static by control id ("" for an unknown id).
    const std::string& Field(int id) const;
};

// Opening: slot 1 selected, radios of empty slots 2 and 3 disabled, the model count.
DdcInfoContent OpenDdcInfo(const EdidState& state, const DdcInfoSources& sources);

// A radio clicked: the slot index (0..2) becomes the selected one and every field is decoded
// again. An index outside 0..2 changes nothing.
void SelectDdcInfoSlot(DdcInfoContent& content, const EdidState& state, int slotIndex,
                       const DdcInfoSources& sources);

// A tab changed: the list under the tabs shows descriptor 0..3 of the selected slot.
void SelectDdcInfoTab(DdcInfoContent& content, const EdidState& state, int tab,
                      const DdcInfoSources& sources);

}  // namespace orvane
