/*
 * Decides whether a label may go on, by the P/O's serial range and by its place after the previous
 * unit. The range check refuses on its own and only logs; the sequence check shows a verdict,
 * logs, and leaves the decision to the operator. Both return true without logging at stations
 * where they do not apply.
 */
#include "serials/SerialChecks.h"

#include "core/Texts.h"
#include "serials/BuyerTable.h"

namespace orvane {

namespace {

constexpr int kSerialVerdict = 8;
constexpr const char* kSequenceLog = "[DDC] !! Check : Serial no. ";
constexpr BiText kDuplicateLog{"중복 !!", "Duplicate !!"};
constexpr BiText kOutOfSequenceLog{"범위에 벗어남.", "out of sequence !!"};

void Log(LabelContext& ctx, const std::string& text) {
    ctx.edid.ui.AppendLog(text, true);
}

}  // namespace

bool CheckSerialRange(LabelContext& ctx, const std::string& rangeText) {
    if (ctx.stationType == StationType::Service || ctx.stationType == StationType::QC ||
        ctx.autoModelChange == AutoModelChangeMode::None || !ctx.rangeCheckOn)
        return true;

    const SerialRange& range = ctx.serial.range;
    Log(ctx, Format("[BARCODE] Check Serial No Range...: %s ~ %s", range.start.c_str(),
                    range.end.c_str()));

    // SUN's long P/O ranges carry a prefix that its short labels leave out.
    std::string compared = rangeText;
    // With a start of "ABCDEFGH1234567890", the label "X1234567895" loses its first character and
    // is compared as "ABCDEFGH1234567895". The emptiness test is needed because substr(1) throws
    // on an empty text.
    if (ctx.serial.buyerIndex == buyer::Sun && rangeText.size() != 18 && rangeText.size() != 19 &&
        range.start.size() > 16 && !rangeText.empty())
        compared = range.start.substr(0, 8) + rangeText.substr(1);

    // Byte order, as the labels' characters 0-9, '-' and A-Z sort.
    if (compared >= range.start && compared <= range.end) return true;
    Log(ctx, "[BARCODE] Serial No Out of Range... Check P/O No. !!!   ERROR !!!");
    Log(ctx, LogSeparator());
    return false;
}

bool CheckSequence(LabelContext& ctx) {
    if (ctx.stationType == StationType::Read) return true;
    const BarcodeLabel& barcode = ctx.serial.barcode;
    const MenuLanguage language = ctx.edid.language;

    SequenceMode mode;
    // The repeat is tested first, so a label equal to both the previous and the expected serial is
    // reported as a duplicate.
    if (barcode.previousSerial == barcode.label) {
        mode = SequenceMode::Duplicate;
        ctx.edid.ui.ShowVerdict(kSerialVerdict);
        Log(ctx, std::string(kSequenceLog) + kDuplicateLog.In(language));
    } else if (barcode.expectedSerial != barcode.label) {
        mode = SequenceMode::OutOfSequence;
        ctx.edid.ui.ShowVerdict(kSerialVerdict);
        Log(ctx, std::string(kSequenceLog) + kOutOfSequenceLog.In(language));
    } else {
        return true;
    }
    // The verdict and the log line are already out when the dialog opens, and they stay even if
    // the operator then takes the unit.
    SequenceDlg dialog(mode, barcode.expectedSerial, barcode.label, language);
    return AskSequence(ctx.runSequenceDialog, dialog);
}

}  // namespace orvane
