#pragma once
// Form 111's painted fields: their control ids, and the repaint table that says what each shows,
// in which size and colours, from what the rest of the station holds.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "station/ScreenColours.h"

namespace orvane {

// Control ids of form 111.
namespace field {
inline constexpr int kForm = 111;
inline constexpr int kStationName = 1109;
inline constexpr int kBuyerLabel = 1080, kBuyer = 1082;
inline constexpr int kFileNameLabel = 1081, kFile1 = 1085, kFile2 = 1084, kFile3 = 1103;
inline constexpr int kMfrLabel = 1083, kMfr = 1088;
inline constexpr int kProdCodeLabel = 1086, kProdCode = 1089;
inline constexpr int kWeekLabel = 1087, kWeek = 1204;
inline constexpr int kUpperSnLabel = 1091, kUpperSn = 1094;
inline constexpr int kSnLabelFrame = 1099, kDetTimingLabel = 1092, kSnLabel = 1098, kSn = 1095;
inline constexpr int kInputLabel = 1100, kInput = 1096;
inline constexpr int kChecksumLabel = 1101, kChecksum = 1105;
inline constexpr int kVerdictBox = 1104;
inline constexpr int kLogBox = 531;
inline constexpr int kRecentGrid = 611;
inline constexpr int kSerialControl = 603;
inline constexpr int kModelCode = 1093, kDdcVersion = 1107, kWritedIn = 1108, kPortNo = 1090,
                     kOsdSerial = 1097;
inline constexpr int kMismatchCaption = 1102;
inline constexpr int kTolvaFrame = 1136, kTolvaTitle = 1135, kTolvaCounter = 1134,
                     kTolvaValue1 = 1132, kTolvaValue2 = 1133;
inline constexpr int kFirstInputBox = 1021;   // 1021..1028
inline constexpr int kFirstOutputBox = 1029;  // 1029..1036
}  // namespace field

inline constexpr const char* kFieldFont = "Arial";

// "Write Station", "Read Station", "QC Station" or "Service".
const char* StationNameText(StationType type);
// The mismatch caption for a mismatch mode and buyer name.
std::string MismatchCaptionText(MismatchMode mode, const std::string& buyerName);

// Everything a repaint reads from the rest of the station.
struct ScreenSources {
    StationType stationType = StationType::QC;
    std::array<std::string, 3> fileNames;
    std::string versionText;   // model information file
    std::string saveKindText;  // "EDID Writed In"
    std::string buyerName;
    std::string manufacturerText;
    std::string productCodeText;
    std::string weekText;
    std::string upperSerialText;             // SerialDisplayText of slot 1
    std::vector<std::uint8_t> workingImage;  // slot 1, imageSize bytes
    std::string modelCodeText;
    std::string portText;
    std::string lastInput;
    std::string osdSerialText;
    bool tolvaInUse = false;
    std::string tolvaReply1, tolvaReply2;
};

// One row of the repaint table.
struct FieldPaint {
    int fieldId;
    std::string text;
    int height;
    Rgb textColour, background;
};
// The repaint table, in order, for the given sources (the TOLVA values are not in it).
std::vector<FieldPaint> RepaintTable(const ScreenSources& sources);

}  // namespace orvane
