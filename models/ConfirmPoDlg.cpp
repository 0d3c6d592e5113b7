/*
 * Shows a P/O number beside its model code and turns the operator's answer into a single yes or
 * no. The texts are fixed at construction; Paints and Fields only read them. Act maps clicks and
 * keys to Ok or Cancel, which record the result, and RunConfirmPo runs the dialog and reads that
 * result back.
 */
#include "models/ConfirmPoDlg.h"

namespace orvane {

namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kFace{236, 233, 216};
constexpr Rgb kValueBlue{200, 230, 255};

constexpr int kCaptionHeight = 40;
constexpr int kValueHeight = 80;

}  // namespace

CConfirmPoDlg::CConfirmPoDlg(std::string poNumber, std::string modelCodeText)
    : poNumber_(std::move(poNumber)), modelCode_(std::move(modelCodeText)) {}

std::vector<CConfirmPoDlg::Paint> CConfirmPoDlg::Paints() const {
    return {
        {kPoBoxId, "", kCaptionHeight, kBlack, kFace},
        {kPoCaption1Id, "P/O", kCaptionHeight, kBlack, kFace},
        {kPoCaption2Id, "Number", kCaptionHeight, kBlack, kFace},
        {kPoNumberId, poNumber_, kValueHeight, kBlack, kValueBlue},
        {kModelBoxId, "", kCaptionHeight, kBlack, kFace},
        {kModelCaption1Id, "Model", kCaptionHeight, kBlack, kFace},
        {kModelCaption2Id, "Code", kCaptionHeight, kBlack, kFace},
        {kModelCodeId, modelCode_, kValueHeight, kRed, kValueBlue},
    };
}

// The numbers in the labels repeat kPoNumberId and kModelCodeId as literals, so a changed id has
// to be changed here too.
std::vector<DialogField> CConfirmPoDlg::Fields() const {
    return {
        {"1144 P/O Number", poNumber_},
        {"1093 Model Code", modelCode_},
    };
}

void CConfirmPoDlg::Ok() {
    closed_ = true;
    result_ = DialogResult::Ok;
}

void CConfirmPoDlg::Cancel() {
    closed_ = true;
    result_ = DialogResult::Cancel;
}

ActionOutcome CConfirmPoDlg::Act(const DialogAction& action) {
    // The first answer stands: after closing, a further action can't turn a Cancel into an OK.
    if (closed_) return ActionOutcome::Refused();
    if (action.kind == DialogActionKind::Click && action.control == kIdOk) {
        Ok();
    } else if (action.kind == DialogActionKind::Click && action.control == kIdCancel) {
        Cancel();
    } else if (action.kind == DialogActionKind::Key && IsOkKey(action.text)) {
        Ok();
    } else if (action.kind == DialogActionKind::Key && IsCancelKey(action.text)) {
        Cancel();
    } else {
        return ActionOutcome::Refused();
    }
    // Reached only after Ok or Cancel has run, so result_ is the answer just given.
    return ActionOutcome::Closed(result_);
}

bool RunConfirmPo(OperatorSurface& ui, const std::string& poNumber,
                  const std::string& modelCodeText) {
    CConfirmPoDlg dialog(poNumber, modelCodeText);
    const DialogResult result = ui.RunDialog(dialog);
    // A front end that closed the dialog without its buttons answered as they would.
    if (!dialog.Closed()) result == DialogResult::Ok ? dialog.Ok() : dialog.Cancel();
    // The dialog's own result decides; what RunDialog returned matters only if the dialog was
    // still open.
    return dialog.Result() == DialogResult::Ok;
}

}  // namespace orvane
