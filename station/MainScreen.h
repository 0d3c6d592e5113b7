#pragma once
// The main screen (form 111) as a Qt-free model: the repaint table of every field, the verdict
// codes, the log box rules, the serial-number and checksum texts, the TOLVA panel, the mismatch
// caption, the mirrored digital I/O boxes and the recent-file grid. The front ends draw what
// this holds; station logic changes it through the routines below.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/Texts.h"
#include "platform/OperatorSurface.h"

namespace orvane {

class Station;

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

namespace colour {
inline constexpr Rgb kTeal{170, 220, 220};
inline constexpr Rgb kGrey{225, 225, 225};
inline constexpr Rgb kLightYellow{255, 255, 200};
inline constexpr Rgb kBeige{236, 233, 216};
inline constexpr Rgb kBlue{0, 0, 255};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kGreen{0, 255, 0};
inline constexpr Rgb kYellow{255, 255, 0};
inline constexpr Rgb kCyan{0, 255, 255};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBlack{0, 0, 0};
}  // namespace colour

// ---- Verdict box -------------------------------------------------------------------------

struct VerdictStyle {
    int code;
    BiText text;      // Korean and English; the same text where the station has only one
    Rgb colour;       // text colour; the box is always black
    int heightShare;  // percent of the box height
    bool twoLine;     // "\n" in the text: centred horizontally, starting at the top
};
// The 17 codes in order.
std::span<const VerdictStyle> VerdictTable();
// nullptr for a code outside 1..17.
const VerdictStyle* FindVerdict(int code);

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
};

// How one verdict is drawn in a box of the given client rectangle.
struct VerdictDrawing {
    Rect area;         // the shrunk rectangle, filled black
    std::string text;  // empty for unknown codes
    Rgb colour;
    int fontHeight = 0;       // cell height in pixels
    bool topAligned = false;  // two-line texts start at the top
};
VerdictDrawing LayoutVerdict(int code, MenuLanguage language, Rect client);

inline constexpr const char* kVerdictFont = "Times New Roman";
inline constexpr const char* kFieldFont = "Arial";

// ---- Log box -----------------------------------------------------------------------------

// The log box's text and its rules: it empties itself once it holds more than 255 lines, text
// without a line break continues the current line.
class LogBox {
  public:
    static constexpr int kMaxLines = 255;
    // Appends; returns true when the box was emptied first.
    bool Append(const std::string& text, bool newline);
    const std::string& Text() const { return text_; }
    // Lines as the box counts them: completed lines plus a started one.
    int LineCount() const;
    void Clear() {
        text_.clear();
        breaks_ = 0;
    }

  private:
    std::string text_;
    int breaks_ = 0;  // number of "\r\n" in text_
};

// ---- Field texts -------------------------------------------------------------------------

// The text of the serial-number descriptor (tag 0xFF) of an EDID image: the last such
// descriptor of the four wins, line feeds and blanks removed; "Null" when there is none.
std::string SerialDescriptorText(std::span<const std::uint8_t> image);
// "0x%.2X" of the image's last byte ("0x00" for an empty image).
std::string ChecksumText(std::span<const std::uint8_t> image);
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

// ---- Screen state ------------------------------------------------------------------------

struct CheckBoxState {
    int id;
    std::string label;
    bool visible;
    bool enabled;
    bool checked;
};

class MainScreen {
  public:
    static constexpr int kGridRows = 16;  // heading row and rows 1..15
    static constexpr int kGridColumns = 2;
    static constexpr int kGridColumn0Twips = 270;
    static constexpr int kGridColumn1Twips = 5100;

    MainScreen();

    // TOLVA panel.
    bool TolvaPanelVisible() const { return tolvaVisible_; }
    const std::string& TolvaTitle() const { return tolvaTitle_; }
    const std::string& TolvaCounter() const { return tolvaCounter_; }
    bool TolvaHighlight() const { return tolvaHighlight_; }
    void SetTolvaPanel(bool inUse);
    void SetTolvaCounter(const std::string& text);  // the TOLVA link writes 1134
    void SetTolvaHighlight(bool on) { tolvaHighlight_ = on; }

    // Mismatch caption (shown at the next repaint).
    const std::string& MismatchCaption() const { return mismatchCaption_; }
    void SetMismatchCaption(std::string text) { mismatchCaption_ = std::move(text); }

    // Digital I/O boxes: inputs 1021..1028, outputs 1029..1036.
    const std::vector<CheckBoxState>& InputBoxes() const { return inputs_; }
    const std::vector<CheckBoxState>& OutputBoxes() const { return outputs_; }
    // Puts signal names on the boxes (the board's names are there from the start).
    void LabelDioBoxes(std::span<const char* const> inputLabels,
                       std::span<const char* const> outputLabels);
    // Sets the boxes from the inputs (and outputs); returns true when a box changed.
    bool MirrorInputs(unsigned inputs);
    bool MirrorOutputs(unsigned outputs);

    // Recent-file grid: row 0 is the heading row; rows 1..15 carry the entries.
    const std::string& GridCell(int row, int column) const;
    void SetRecentRow(int row, const std::string& text);  // row 1..15
    void ClearRecentRows();

    // The verdict last drawn (the box shows it until another is drawn).
    int LastVerdict() const { return lastVerdict_; }
    void SetLastVerdict(int code) { lastVerdict_ = code; }

    // The front end's listener: something on the screen changed (redraw soon); a repaint of
    // the fields is wanted (the front end calls RepaintMainScreen).
    void SetListener(std::function<void()> listener) { listener_ = std::move(listener); }
    void Invalidate() {
        if (listener_) listener_();
    }

  private:
    bool tolvaVisible_ = false;
    std::string tolvaTitle_;
    std::string tolvaCounter_ = "0 / 0";
    bool tolvaHighlight_ = true;
    std::string mismatchCaption_;
    std::vector<CheckBoxState> inputs_, outputs_;
    std::array<std::array<std::string, kGridColumns>, kGridRows> grid_;
    int lastVerdict_ = 0;
    std::function<void()> listener_;
};

// ---- Station routines (user-interface thread) --------------------------------------------

// What the repaint reads, gathered from the station's members.
ScreenSources GatherScreenSources(const Station& station);
// Every paint message: the repaint table, then the TOLVA values (highlight on) and the
// mismatch caption refresh.
void RepaintMainScreen(Station& station);
// The repaint table and the caption refresh without the TOLVA values, whose highlight stays as
// last painted: the front end's periodic refresh, so that no field lags behind its source.
void RefreshMainScreenFields(Station& station);
// Paints 1094 and 1095 only.
void RefreshSerialFields(Station& station);
// TOLVA panel show/hide by tolvaInUse, and its values.
void ShowTolvaPanel(Station& station);
void PaintTolvaValues(Station& station, bool highlight);
void RefreshMismatchCaption(Station& station);
// Mirrors the board's inputs and outputs on the check boxes (start method not 0). May run on
// the worker: the boxes are set on the user-interface thread (through PostToUi).
void MirrorDio(Station& station);

}  // namespace orvane
