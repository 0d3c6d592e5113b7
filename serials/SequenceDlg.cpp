/*
 * Turns a mode and two serials into the five coloured fields of the dialog, and turns clicks and
 * keys into a stored answer. Keys are translated into clicks on the two buttons, so both kinds of
 * input close the dialog by the same path. AskSequence hands the dialog to the station's runner
 * and reduces the answer to a bool; the two P/O questions build their dialog and go through it
 * too.
 */
#include "serials/SequenceDlg.h"

#include <utility>

#include "core/Texts.h"

namespace orvane {

namespace {

constexpr Rgb kYellow{255, 255, 0}, kBlack{0, 0, 0};
constexpr Rgb kBlue{0, 0, 255}, kLightGrey{192, 192, 192};
constexpr Rgb kRed{255, 0, 0}, kLightBlue{200, 230, 255};
constexpr int kTitleHeight = 65, kCaptionHeight = 28, kValueHeight = 52;

// The P/O modes exist in English only.
struct ModeTexts {
    BiText title;
    BiText firstCaption;
};
// Rows stand in the order of SequenceMode, which starts at 1. A new mode needs a row at its place
// here and a higher bound in TextsOf.
const ModeTexts kModeTexts[] = {
    {{"Serial No. 순차적번호가 아님!!", "Serial No. Out Of Sequence!!"},
     {"예상 S/No.", "Estimate S/N"}},
    {{"Serial No. 중복 !!", "Serial No. Duplicate!!"}, {"", ""}},
    {{"Check Serial No.: PO Over!!", "Check Serial No.: PO Over!!"},
     {"PO: End S/N", "PO: End S/N"}},
    {{"Check Serial No.: PO Under!!", "Check Serial No.: PO Under!!"},
     {"PO: Start S/N", "PO: Start S/N"}},
};
constexpr BiText kSecondCaption{"현재 S/No.", "Current S/N"};
constexpr BiText kDuplicateValue{"중복", "Duplicate!!"};

// PoOver (3) gives index 2, the third row. A value outside 1..4 falls back to the out-of-sequence
// texts, so the table is not read past its ends.
const ModeTexts& TextsOf(SequenceMode mode) {
    const int i = static_cast<int>(mode) - 1;
    return kModeTexts[i >= 0 && i < 4 ? i : 0];
}

}  // namespace

SequenceDlg::SequenceDlg(SequenceMode mode, std::string first, std::string second,
                         MenuLanguage language)
    : mode_(mode), first_(std::move(first)), second_(std::move(second)), language_(language) {}

std::vector<SequenceDlg::Field> SequenceDlg::Fields() const {
    const ModeTexts& texts = TextsOf(mode_);
    // For a duplicate the first serial is ignored and a fixed word is painted in its place, so
    // callers may pass whatever they have.
    const std::string firstValue =
        mode_ == SequenceMode::Duplicate ? kDuplicateValue.In(language_) : first_;
    return {
        {kSeqTitle, texts.title.In(language_), kTitleHeight, kYellow, kBlack},
        {kSeqFirstCaption, texts.firstCaption.In(language_), kCaptionHeight, kBlue, kLightGrey},
        {kSeqFirstValue, firstValue, kValueHeight, kRed, kLightBlue},
        {kSeqSecondCaption, kSecondCaption.In(language_), kCaptionHeight, kBlue, kLightGrey},
        {kSeqSecondValue, second_, kValueHeight, kRed, kLightBlue},
    };
}

const std::vector<SequenceDlg::Button>& SequenceDlg::Buttons() const {
    // One static list serves all dialogs, so the returned reference stays valid after a dialog is
    // gone.
    static const std::vector<Button> buttons = {{kIdOk, "&Yes"}, {kIdCancel, "&No"}};
    return buttons;
}

bool SequenceDlg::Click(int controlId) {
    if (controlId == kIdOk)
        Close(DialogResult::Ok);
    else if (controlId == kIdCancel)
        Close(DialogResult::Cancel);
    else
        return false;
    return true;
}

bool SequenceDlg::Key(int virtualKey, bool /*alt*/) {
    switch (virtualKey) {
        case kKeyEscape:
        case 'N':
        case 'n':
            return Click(kIdCancel);
        case 'Y':
        case 'y':
            return Click(kIdOk);
        case kKeyReturn:
            return true;  // taken, and nothing pressed
        default:
            return false;
    }
}

// The result starts as Cancel, so a dialog whose result is read before it was answered counts as
// refused.
void SequenceDlg::Close(DialogResult result) {
    closed_ = true;
    result_ = result;
}

bool AskSequence(const SequenceDialogRunner& run, SequenceDlg& dialog) {
    // Calling an empty std::function would throw, so it is tested before the call.
    if (!run) return false;
    return run(dialog) == DialogResult::Ok;
}

bool AskPoOver(const SequenceDialogRunner& run, const std::string& endSerial,
               const std::string& label, MenuLanguage language) {
    SequenceDlg dialog(SequenceMode::PoOver, endSerial, label, language);
    return AskSequence(run, dialog);
}

bool AskPoUnder(const SequenceDialogRunner& run, const std::string& startSerial,
                const std::string& label, MenuLanguage language) {
    SequenceDlg dialog(SequenceMode::PoUnder, startSerial, label, language);
    return AskSequence(run, dialog);
}

}  // namespace orvane
