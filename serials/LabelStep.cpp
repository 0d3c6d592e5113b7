// The label step's frame: range, saved copies, character check, the buyer's parser, the
// result's log line. The families are in the Label*.cpp files beside it.
#include "serials/LabelStep.h"

#include <algorithm>

#include "core/Texts.h"
#include "edid/Checksums.h"
#include "edid/Week.h"
#include "serials/BuyerTable.h"
#include "serials/LabelAlphabets.h"
#include "serials/LabelParser.h"
#include "serials/SerialChecks.h"

namespace orvane {

namespace {

using namespace label_result;

struct ResultLine {
    int code;
    const char* line;
};
// A code with no row here adds no line: OutOfRange leaves ReadLabel before logging, and
// BadCharacter has its own line in LogResult.
constexpr ResultLine kResultLines[] = {
    {SequenceRefused, "[BARCODE] Check Sequence... ERROR !!!!"},
    {WrongFormat, "[BARCODE] Check LABEL... ERROR !!!!"},
    {VprLetter, "[BARCODE] Check Barcode 11 digit was Wrong !!!!"},
    {PackingDigit, "[BARCODE] Check Barcode 10 digit was Wrong !!!!"},
    {CheckCharacter, "[BARCODE] Check Barcode CD(15 digit) was Wrong !!!"},
    {DateMismatch, "[BARCODE] Check YEAR / WEEK  ... ERROR !!!!"},
    {OldHpColour, "[BARCODE] Check Original Old HP type is not support CMS.. ERROR !!!!"},
    {ColourData, "[CMS] Check Color Data Read... Error !!!!"},
};

// Week and year follow the production date, which a label may have moved: they stay.
constexpr int kDateCells[] = {16, 17, 132, 133, 134};

// Saving and undoing both take their bounds from here, so they cover the same cells and an odd
// size cannot go below 0 or past 256.
int CellsOf(const EdidSlot& slot) {
    return std::clamp(slot.imageSize, 0, 256);
}

void SaveWorkingImages(EdidState& edid) {
    for (EdidSlot& slot : edid.slots)
        std::copy_n(slot.workingImage.begin(), CellsOf(slot), slot.savedImage.begin());
}

// A refused label leaves nothing behind for the next unit: bytes a family wrote before it
// failed (a packing before its sequence check, the monitor's colour bytes before a curve
// check) go back to the saved copy.
void UndoFailedStep(EdidState& edid) {
    // Only image bytes are rolled back. The buyer index, label kind and production date keep
    // whatever the family set before it failed.
    for (int index = 0; index < kSlotCount; ++index) {
        EdidSlot& slot = edid.slots[static_cast<std::size_t>(index)];
        bool dateMoved = false;
        for (int cell = 0; cell < CellsOf(slot); ++cell) {
            if (std::find(std::begin(kDateCells), std::end(kDateCells), cell) !=
                std::end(kDateCells)) {
                dateMoved = dateMoved || slot.workingImage[cell] != slot.savedImage[cell];
                continue;
            }
            slot.workingImage[cell] = slot.savedImage[cell];
        }
        // The checksum bytes have just gone back to values that fit the old date, so a slot whose
        // date cells stay changed needs them computed again.
        if (dateMoved) FixChecksums(edid, index);
    }
}

void LogResult(LabelContext& ctx, int code) {
    if (code == BadCharacter) {
        ctx.edid.ui.AppendLog(
            Format("[BARCODE] Check LABEL: %s !!", ctx.serial.barcode.label.c_str()), true);
        return;
    }
    for (const ResultLine& row : kResultLines)
        if (row.code == code) ctx.edid.ui.AppendLog(row.line, true);
}

}  // namespace

// Relies on the copies ReadLabel took; called before any ReadLabel, it would write back whatever
// savedImage held.
void RestoreUnstampedImages(EdidState& edid) {
    UndoFailedStep(edid);
}

// An empty label passes here and is left to the buyer's parser, while a lower-case letter fails.
bool CheckLabelCharacters(const BarcodeLabel& barcode) {
    const int n = std::min<int>(barcode.length, static_cast<int>(barcode.label.size()));
    for (int i = 0; i < n; ++i) {
        const char c = barcode.label[static_cast<std::size_t>(i)];
        if (!((c >= '0' && c <= '9') || c == '-' || (c >= 'A' && c <= 'Z'))) return false;
    }
    return true;
}

// Sums the five digits at 9 to 13, the last one times 6, and the month character's value ('A' is
// 10). With A at 8 and 00123 after it: 18 + 2 + 1 + 0 + 0 + 10 = 31, 31 % 19 = 12, which is the
// letter 'R'.
char LabelCheckCharacter(const std::string& label) {
    if (label.size() < 14) return '\0';
    const auto d = [&](int i) { return label[static_cast<std::size_t>(i)] - '0'; };
    const char c8 = label[8];
    const int m = c8 >= 'A' && c8 <= 'Z' ? c8 - 55 : c8 - '0';
    const int sum = 6 * d(13) + d(12) + d(11) + d(10) + d(9) + m;
    const int n = static_cast<int>(labels::kCheckLetters.size());
    // A '-' among the digits counts as -3 and can make the sum negative; the second modulo brings
    // the index back into 0..18.
    return labels::kCheckLetters[static_cast<std::size_t>(((sum % n) + n) % n)];
}

int ReadLabel(LabelContext& ctx, const std::string& text, int length) {
    if (length < 0 || length > static_cast<int>(text.size()))
        length = static_cast<int>(text.size());
    const std::string label = text.substr(0, static_cast<std::size_t>(length));

    // The range check sees a 15-character label without its check letter, but only if that letter
    // is right; otherwise it gets all 15 characters.
    const bool checked15 = length == 15 && label[14] == LabelCheckCharacter(label);
    if (!CheckSerialRange(ctx, checked15 ? label.substr(0, 14) : label)) return OutOfRange;

    EdidState& edid = ctx.edid.edid;
    // Saved before the early return below, so RestoreUnstampedImages has this unit's bytes even
    // when the label is not parsed. An out-of-range label returns earlier and leaves the former
    // copies in place.
    SaveWorkingImages(edid);
    if (ctx.edid.snWeekFix || !ctx.serial.serialModel || ctx.stationType == StationType::QC)
        return Accepted;

    ctx.edid.ui.AppendLog("[BARCODE] Read: " + label, true);
    BarcodeLabel& barcode = ctx.serial.barcode;
    barcode.label = label;
    barcode.length = length;
    barcode.previousSerial = ctx.lastInput;
    barcode.expectedSerial.clear();

    int result = BadCharacter;
    if (CheckLabelCharacters(barcode)) {
        if (ctx.colour.labelText) *ctx.colour.labelText = label;
        result = detail::LabelParser(ctx).Dispatch();
    }
    if (result == Accepted) {
        // Has to follow the parser, whose writes would otherwise leave the images with stale
        // checksums.
        FixChecksums(edid, 3);
        return Accepted;
    }
    LogResult(ctx, result);
    UndoFailedStep(edid);
    return result;
}

void WeekFromSerialText(LabelContext& ctx) {
    EdidState& edid = ctx.edid.edid;
    const EdidImage& read = edid.Slot(1).readBackImage;
    for (int start : kDescriptorStarts) {
        if (read[start + 3] != kSerialDescriptorTag) continue;
        // Offsets 5, 6 and 7 are where Dell20() puts the label's year digit, month letter and day
        // letter, so this reads the date back out of a text in that layout.
        const int text = start + kDescriptorTextOffset;
        const char yearChar = static_cast<char>(read[text + 5]);
        const char monthChar = static_cast<char>(read[text + 6]);
        const char dayChar = static_cast<char>(read[text + 7]);
        SystemTime& date = edid.productionDate;
        if (monthChar == labels::LetterOf(labels::kMonthLetters, date.month) &&
            dayChar == labels::LetterOf(labels::kDayLetters, date.day))
            continue;
        const int month = labels::ValueOf(labels::kMonthLetters, monthChar);
        const int day = labels::ValueOf(labels::kDayLetters, dayChar);
        if (month == 0 || day == 0) continue;  // no date the week rule can take
        // The code of '0' is 48 and 48 + 1952 = 2000, so '5' gives 2005.
        date.year = static_cast<std::uint16_t>(static_cast<unsigned char>(yearChar) + 1952);
        date.month = static_cast<std::uint16_t>(month);
        date.day = static_cast<std::uint16_t>(day);
        ApplyWeek(ctx.edid, 0);
        ctx.edid.ui.MessageBox(detail::kWeekChangedByBarcode.In(ctx.edid.language),
                               kStationBoxTitle, MsgButtons::Ok);
    }
}

namespace detail {

// Length() may be shorter than the stored string: OwnFormat() cuts it to 14 after a good check
// letter, and the fifteenth character then reads as '\0'.
char LabelParser::At(int i) const {
    const std::string& label = Label();
    return i >= 0 && i < Length() && static_cast<std::size_t>(i) < label.size()
               ? label[static_cast<std::size_t>(i)]
               : '\0';
}

// Both ends are included, and a position past the label's end is no digit, so a short label fails.
bool LabelParser::DigitsAt(int first, int last) const {
    for (int i = first; i <= last; ++i)
        if (!IsDigit(i)) return false;
    return true;
}

int LabelParser::EdidWeek() const {
    return ctx_.edid.edid.Slot(1).workingImage[kWeekByte];
}
int LabelParser::EdidYear() const {
    return ctx_.edid.edid.Slot(1).workingImage[kYearByte];
}

void LabelParser::Field(int a, int b, int c, int d) {
    WriteSerialField(ctx_.edid.edid, At(a), At(b), At(c), At(d));
}

void LabelParser::Digits(int first, int count) {
    std::string digits;
    for (int i = first; i < first + count; ++i) digits += At(i);
    DigitsToSerialField(ctx_.edid.edid, digits);
}

void LabelParser::Text(int count, int offset) {
    // The view is cut to Length() so that the check letter OwnFormat() dropped stays out of the
    // text.
    const std::string_view label(Label());
    WriteSerialText(ctx_.edid.edid, label.substr(0, std::min<std::size_t>(Length(), label.size())),
                    count, offset);
}

bool LabelParser::HasSerialDescriptor() const {
    return SerialDescriptorStart(ctx_.edid.edid.Slot(1).workingImage) >= 0;
}

// Without a callback the step fails just as it does on a bad reading; 1 is the only result taken
// as success.
int LabelParser::ColourStep() {
    if (!ctx_.colour.check) return label_result::ColourData;
    return ctx_.colour.check() == 1 ? label_result::Accepted : label_result::ColourData;
}

// The buyer moves only on success, and after OwnFormat() has made any change of its own, so the
// index given here wins.
int LabelParser::OwnFormatAs(int buyerOnSuccess) {
    const int result = OwnFormat();
    if (result == label_result::Accepted) SetBuyer(buyerOnSuccess);
    return result;
}

int LabelParser::Dispatch() {
    // Parsers change the buyer index as they go, so the variants of a family share one entry and
    // the next unit's label can be of another variant.
    switch (Buyer()) {
        case buyer::NewCompaq:
            // Stored before parsing, so a refused label's text is kept here as well.
            ctx_.serial.unitSerialText = Label();
            [[fallthrough]];
        case buyer::Compaq:
        case buyer::CompaqK:
            return Compaq();
        case buyer::Ecomo:
        case buyer::Gateway:
        case buyer::Itautec:
        case buyer::Morivex:
        case buyer::Keldara:
        case buyer::Tft:
            return OwnFormat();
        case buyer::Dell:
        case buyer::DellK:
        case buyer::DellNew:
            return Dell();
        case buyer::FujiSie:
        case buyer::Icl:
            return Icl();
        case buyer::HpNew:
            if (ctx_.serial.colourDataMode) ctx_.serial.unitSerialText = Label();
            [[fallthrough]];
        case buyer::Hp:
        case buyer::HpCompaq:
        case buyer::HpCpqAj:
        case buyer::HpKorea:
            return Hp();
        case buyer::Ibm:
        case buyer::IbmKr:
            return Ibm();
        case buyer::Legend:
            return Legend();
        case buyer::Micron:
            return Micron();
        case buyer::Mitsubishi:
            return Mitsubishi();
        case buyer::Nokia:
        case buyer::ViewSonic:
            return Nokia();
        case buyer::Siemens:
            return Siemens();
        case buyer::Sun:
            return Sun();
        case buyer::Tulip:
            return Tulip();
        case buyer::Unisys:
            return Unisys();
        case buyer::Vpr:
            return Vpr();
        default:  // BASIC, NULL: nothing to stamp
            return label_result::Accepted;
    }
}

}  // namespace detail

}  // namespace orvane
