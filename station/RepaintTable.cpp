/*
 * Turns the gathered station values into rows of text, size and colours that the screen routines
 * paint from first to last. Nothing is painted or stored here; the result depends on the arguments
 * alone. The mismatch caption is worked out by its own function, and the caller puts it into the
 * row left empty for it.
 */
#include "station/RepaintTable.h"

#include "edid/Checksums.h"
#include "edid/EdidIdentity.h"

namespace orvane {

namespace {

using namespace colour;

// Indexed by the numeric value of StationType, so the order here must follow that enumeration.
constexpr const char* kStationNames[] = {"Write Station", "Read Station", "QC Station", "Service"};

// The captions of mismatch mode 1, by buyer name.
struct BuyerCaption {
    const char* buyer;
    const char* caption;
};
constexpr BuyerCaption kMismatchCaptions[] = {
    {"IBM", "IBM Mismatch Check"},
    {"IBM(KR)", "IBM Mismatch Check"},
    {"COMPAQ", "COMPAQ Mismatch Check"},
    {"DELL", "DELL Mismatch Check"},
};

}  // namespace

const char* StationNameText(StationType type) {
    const int i = static_cast<int>(type);
    // A value outside 0..3 gives an empty text instead of reading past the array.
    return (i >= 0 && i < 4) ? kStationNames[i] : "";
}

// For "DELL     " the last non-blank is at index 3, so four characters are kept and match "DELL".
// For an empty or all-blank name npos + 1 wraps to 0, which leaves an empty name and so no
// caption.
std::string MismatchCaptionText(MismatchMode mode, const std::string& buyerName) {
    if (mode == MismatchMode::All) return "ALL Model Mismatch Check";
    if (mode != MismatchMode::CompaqDellIbm) return "";
    // The buyer table pads its names with blanks ("DELL     ").
    const std::string name = buyerName.substr(0, buyerName.find_last_not_of(' ') + 1);
    // The comparison is exact and case-sensitive, which is why "IBM(KR)" needs a row besides
    // "IBM".
    for (const BuyerCaption& row : kMismatchCaptions) {
        if (name == row.buyer) return row.caption;
    }
    return "";
}

// The texts of kSn and kChecksum are computed here from workingImage, so both follow the image
// bytes passed in and not a text kept elsewhere.
std::vector<FieldPaint> RepaintTable(const ScreenSources& s) {
    using namespace field;
    const std::string empty;
    return {
        {kStationName, StationNameText(s.stationType), 24, kBlack, kTeal},
        {kFileNameLabel, "File Name", 18, kBlack, kGrey},
        {kFile1, s.fileNames[0], 24, kBlack, kTeal},
        {kFile2, s.fileNames[1], 24, kBlack, kTeal},
        {kFile3, s.fileNames[2], 24, kBlack, kTeal},
        {kDdcVersion, s.versionText, 24, kBlue, kTeal},
        {kWritedIn, s.saveKindText, 24, kBlue, kTeal},
        {kBuyerLabel, "Buyer", 18, kBlack, kGrey},
        {kBuyer, s.buyerName, 28, kBlack, kTeal},
        {kMfrLabel, "Mfr. Name", 18, kBlack, kGrey},
        {kMfr, s.manufacturerText, 28, kBlack, kTeal},
        {kProdCodeLabel, "Prod. Code", 18, kBlack, kGrey},
        {kProdCode, s.productCodeText, 28, kBlack, kTeal},
        {kWeekLabel, "Week", 18, kBlack, kGrey},
        {kWeek, s.weekText, 28, kBlack, kTeal},
        {kSnLabelFrame, empty, 18, kBlack, kGrey},
        {kUpperSnLabel, "Upper S/No.", 18, kBlack, kGrey},
        {kDetTimingLabel, "Det. Timing", 18, kBlack, kGrey},
        {kSnLabel, "S/No.", 18, kBlack, kGrey},
        {kInputLabel, "Serial No. Input", 18, kBlack, kGrey},
        {kChecksumLabel, "CheckSum", 15, kBlack, kGrey},
        {kUpperSn, s.upperSerialText, 52, kBlack, kLightYellow},
        {kSn, SerialDescriptorText(s.workingImage), 52, kBlack, kLightYellow},
        {kChecksum, ChecksumText(s.workingImage), 28, kRed, kTeal},
        {kModelCode, s.modelCodeText, 22, kBlue, kTeal},
        {kPortNo, s.portText, 24, kBlue, kTeal},
        {kInput, s.lastInput, 45, kBlue, kLightYellow},
        {kOsdSerial, s.osdSerialText, 20, kBlue, kTeal},
        {kMismatchCaption, empty, 20, kBlue, kBeige},  // text filled in by the caller
    };
}

}  // namespace orvane
