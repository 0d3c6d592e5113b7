#pragma once
// The label step: a scanned label is checked against the loaded buyer's label formats, its
// dates, the P/O range and the previous unit's serial, and its serial is stamped into the
// three working images before the monitor is written.
#include <functional>
#include <string>

#include "core/Enums.h"
#include "edid/EdidContext.h"
#include "serials/SequenceDlg.h"
#include "serials/SerialFields.h"

namespace orvane {

// Result codes of the label step.
namespace label_result {
inline constexpr int Accepted = 1;
inline constexpr int BadCharacter = 0;
inline constexpr int SequenceRefused = -5;
inline constexpr int WrongFormat = -10;
inline constexpr int VprLetter = -11;
inline constexpr int PackingDigit = -12;
inline constexpr int CheckCharacter = -15;
inline constexpr int DateMismatch = -20;
inline constexpr int OldHpColour = -30;
inline constexpr int ColourData = -50;
inline constexpr int OutOfRange = -60;
}  // namespace label_result

// The colour data check as the label step uses it: it keeps its own copy of the label, and
// decides for the families that carry the monitor's colour data (1: good).
struct ColourDataStep {
    std::string* labelText = nullptr;
    std::function<int()> check;
};

// What the label step reads and writes beyond the label. Built by the station for each step.
struct LabelContext {
    LabelContext(EdidContext& edidContext, SerialState& serialState, const std::string& last)
        : edid(edidContext), serial(serialState), lastInput(last) {}

    EdidContext& edid;  // slots, productionDate, operator, menu language, S/N & week fix
    SerialState& serial;
    const std::string& lastInput;  // the label of the last unit whose bus result was OK
    StationType stationType = StationType::Write;
    AutoModelChangeMode autoModelChange = AutoModelChangeMode::None;
    bool rangeCheckOn = false;  // the station's snRangeCheck
    SequenceDialogRunner runSequenceDialog;
    ColourDataStep colour;
};

// The label step for an upper-cased label of length characters (the label's own length when
// length is out of range). Returns a label_result code; every code but 1 and -60 has logged
// its line. A failed step leaves the working images as the step found them, but for a
// production date the label moved.
int ReadLabel(LabelContext& ctx, const std::string& label, int length);

// Every slot's working image back as the last label step found it, but for a production date
// the label moved: what a refused label leaves, and what a unit that failed on the bus leaves
// for the next one.
void RestoreUnstampedImages(EdidState& edid);

// True when the first barcode.length characters of barcode.label are digits, '-' or
// capitals.
bool CheckLabelCharacters(const BarcodeLabel& barcode);

// The check character of a 15-character own-format label (positions 8..13 count).
char LabelCheckCharacter(const std::string& label);

// At a QC station, where no label is read, a DELL unit's date is taken from the serial text
// the monitor already carries (slot 1's read-back image): a text whose month or day letter
// is not the station's moves the production date and stamps the week again.
void WeekFromSerialText(LabelContext& ctx);

}  // namespace orvane
