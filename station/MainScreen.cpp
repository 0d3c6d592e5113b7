#include "station/MainScreen.h"

#include <algorithm>

#include "links/DioBoard.h"

namespace orvane {

namespace {

using namespace colour;

constexpr VerdictStyle kVerdicts[] = {
    {1, {"DDC OK", "DDC OK"}, kGreen, 100, false},
    {2, {"", ""}, kWhite, 100, false},
    {3, {"DDC NG", "DDC NG"}, kRed, 100, false},
    {4, {"Barcode NG", "Barcode NG"}, kRed, 100, false},
    {5, {"Year/Week NG", "Year/Week NG"}, kRed, 100, false},
    {6, {"S/No 범위가 틀림", "S/No Out of Range"}, kRed, 80, false},
    {7, {"CMS NG", "CMS NG"}, kRed, 100, false},
    {8, {"주의!!!", "Warning!!"}, kYellow, 100, false},
    {9, {"대기중..", "Waiting"}, kCyan, 100, false},
    {10, {"System Error!!", "System Error!!"}, kRed, 100, false},
    {11, {"DDC OK!!\nRead BOX Label", "DDC OK!!\nRead BOX Label"}, kYellow, 50, true},
    {12, {"DDC OK!!\nRead Rating Label", "DDC OK!!\nRead Rating Label"}, kYellow, 50, true},
    {13, {"S/N Match Error!!", "S/N Match Error!!"}, kRed, 90, false},
    {14, {"S/N Match OK", "S/N Match OK"}, kGreen, 90, false},
    {15, {"파일변경 OK", "File Change OK"}, kGreen, 90, false},
    {16, {"파일변경 NG", "File Change NG"}, kYellow, 90, false},
    {17, {"파일 열기 실패", "File Open Error"}, kRed, 90, false},
};

constexpr const char* kStationNames[] = {"Write Station", "Read Station", "QC Station", "Service"};

// Descriptor blocks of the base EDID, and where a descriptor keeps its tag and text.
constexpr int kDescriptorOffsets[] = {54, 72, 90, 108};
constexpr int kDescriptorTag = 3;
constexpr int kDescriptorText = 5;
constexpr int kDescriptorTextLength = 13;
constexpr std::uint8_t kSerialTag = 0xFF;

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

// Form 111's box states: inputs 1021 shown, 1022..1025 shown greyed, 1026..1028 hidden;
// outputs 1029..1032 shown, 1033 shown greyed, 1034..1036 hidden.
std::vector<CheckBoxState> MakeBoxes(int firstId, int shown, int greyed) {
    std::vector<CheckBoxState> boxes;
    for (int i = 0; i < 8; ++i) {
        const bool visible = i < shown + greyed;
        boxes.push_back({firstId + i, "", visible, i < shown, false});
    }
    return boxes;
}

bool SetBoxes(std::vector<CheckBoxState>& boxes, unsigned bits) {
    bool changed = false;
    // Bits 0..6 reach the boxes; the eighth box has no bit of its own on the form.
    for (int i = 0; i < 7; ++i) {
        const bool on = (bits >> i) & 1u;
        if (boxes[i].checked != on) changed = true;
        boxes[i].checked = on;
    }
    return changed;
}

}  // namespace

// ---- Verdict box -------------------------------------------------------------------------

std::span<const VerdictStyle> VerdictTable() {
    return kVerdicts;
}

const VerdictStyle* FindVerdict(int code) {
    for (const VerdictStyle& v : kVerdicts) {
        if (v.code == code) return &v;
    }
    return nullptr;
}

VerdictDrawing LayoutVerdict(int code, MenuLanguage language, Rect client) {
    VerdictDrawing d;
    d.area = {client.left + 1, client.top + 9, client.right - 2, client.bottom - 1};
    d.colour = kBlack;
    const VerdictStyle* style = FindVerdict(code);
    if (!style) return d;  // an unknown code: the black box alone
    const int h = std::max(0, d.area.Height());
    d.text = style->text.In(language);
    d.colour = style->colour;
    d.fontHeight = h * style->heightShare / 100;
    d.topAligned = style->twoLine;
    return d;
}

// ---- Log box -----------------------------------------------------------------------------

int LogBox::LineCount() const {
    const bool started = !text_.empty() && !text_.ends_with("\r\n");
    return breaks_ + (started ? 1 : 0);
}

bool LogBox::Append(const std::string& text, bool newline) {
    bool cleared = false;
    if (LineCount() > kMaxLines) {
        Clear();
        cleared = true;
    }
    text_ += text;
    if (newline) text_ += "\r\n";
    for (std::size_t pos = 0; (pos = text.find("\r\n", pos)) != std::string::npos; pos += 2) {
        ++breaks_;
    }
    if (newline) ++breaks_;
    return cleared;
}

// ---- Field texts -------------------------------------------------------------------------

std::string SerialDescriptorText(std::span<const std::uint8_t> image) {
    std::string found;
    bool any = false;
    for (int offset : kDescriptorOffsets) {
        const std::size_t end = std::size_t(offset) + kDescriptorText + kDescriptorTextLength;
        if (image.size() < end) break;
        if (image[offset + kDescriptorTag] != kSerialTag) continue;
        std::string text;
        for (int i = 0; i < kDescriptorTextLength; ++i) {
            const char c = static_cast<char>(image[offset + kDescriptorText + i]);
            if (c != '\n') text += c;
        }
        found = text;
        any = true;
    }
    if (!any) return "Null";
    std::erase(found, ' ');
    return found;
}

std::string ChecksumText(std::span<const std::uint8_t> image) {
    const unsigned last = image.empty() ? 0u : image.back();
    return Format("0x%.2X", last);
}

const char* StationNameText(StationType type) {
    const int i = static_cast<int>(type);
    return (i >= 0 && i < 4) ? kStationNames[i] : "";
}

std::string MismatchCaptionText(MismatchMode mode, const std::string& buyerName) {
    if (mode == MismatchMode::All) return "ALL Model Mismatch Check";
    if (mode != MismatchMode::CompaqDellIbm) return "";
    for (const BuyerCaption& row : kMismatchCaptions) {
        if (buyerName == row.buyer) return row.caption;
    }
    return "";
}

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

// ---- Screen state ------------------------------------------------------------------------

MainScreen::MainScreen()
    : inputs_(MakeBoxes(field::kFirstInputBox, 1, 4)),
      outputs_(MakeBoxes(field::kFirstOutputBox, 4, 1)) {
    grid_[0][1] = "Recent DDC File";
    for (int row = 1; row < kGridRows; ++row) grid_[row][0] = std::to_string(row);
    LabelDioBoxes(kDioInputLabels, kDioOutputLabels);
}

void MainScreen::SetTolvaPanel(bool inUse) {
    tolvaVisible_ = inUse;
    tolvaTitle_ = inUse ? "[ TOLVA Inform. Diplay ]" : "";
    Invalidate();
}

void MainScreen::SetTolvaCounter(const std::string& text) {
    tolvaCounter_ = text;
    Invalidate();
}

void MainScreen::LabelDioBoxes(std::span<const char* const> inputLabels,
                               std::span<const char* const> outputLabels) {
    // Labels beyond the form's boxes are skipped.
    for (std::size_t i = 0; i < inputLabels.size() && i < inputs_.size(); ++i) {
        inputs_[i].label = inputLabels[i];
    }
    for (std::size_t i = 0; i < outputLabels.size() && i < outputs_.size(); ++i) {
        outputs_[i].label = outputLabels[i];
    }
    Invalidate();
}

bool MainScreen::MirrorInputs(unsigned inputs) {
    return SetBoxes(inputs_, inputs);
}

bool MainScreen::MirrorOutputs(unsigned outputs) {
    return SetBoxes(outputs_, outputs);
}

const std::string& MainScreen::GridCell(int row, int column) const {
    static const std::string none;
    if (row < 0 || row >= kGridRows || column < 0 || column >= kGridColumns) return none;
    return grid_[row][column];
}

void MainScreen::SetRecentRow(int row, const std::string& text) {
    if (row < 1 || row >= kGridRows) return;
    grid_[row][1] = text;
    Invalidate();
}

void MainScreen::ClearRecentRows() {
    for (int row = 1; row < kGridRows; ++row) grid_[row][1].clear();
    Invalidate();
}

}  // namespace orvane
