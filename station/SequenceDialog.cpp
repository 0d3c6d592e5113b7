/*
 * Adapts the sequence dialog's own logic to the operator surface: its painted fields become label
 * and value pairs, and typed clicks and keys are passed on to it. All state stays in the wrapped
 * dialog.
 */
#include "station/SequenceDialog.h"

#include "station/Station.h"

namespace orvane {

std::vector<DialogField> SequenceDialog::Fields() const {
    std::vector<DialogField> fields;
    const std::vector<SequenceDlg::Field> painted = dialog_.Fields();
    // A caption takes the field right after it as its value, and the extra ++i steps over that
    // value. A caption in last place has no value and is left out.
    for (std::size_t i = 0; i < painted.size(); ++i) {
        if (painted[i].id == kSeqTitle) {
            fields.push_back({"", painted[i].text});
        } else if (i + 1 < painted.size() &&
                   (painted[i].id == kSeqFirstCaption || painted[i].id == kSeqSecondCaption)) {
            fields.push_back({painted[i].text, painted[i + 1].text});
            ++i;
        }
    }
    return fields;
}

ActionOutcome SequenceDialog::Act(const DialogAction& action) {
    bool taken = false;
    if (action.kind == DialogActionKind::Click) {
        taken = dialog_.Click(action.control);
    } else if (action.kind == DialogActionKind::Key) {
        // Named keys are translated to codes; other names longer than one character are refused.
        const std::string& key = action.text;
        if (key == "Escape")
            taken = dialog_.Key(kKeyEscape);
        else if (key == "Return" || key == "Enter")
            taken = dialog_.Key(kKeyReturn);
        else if (key.size() == 1)
            taken = dialog_.Key(static_cast<unsigned char>(key[0]));
    }
    if (!taken) return ActionOutcome::Refused();
    return dialog_.Closed() ? ActionOutcome::Closed(dialog_.Result()) : ActionOutcome::Taken();
}

SequenceDialogRunner StationSequenceRunner(Station& station) {
    // The station is captured by reference, so it must outlive the runner.
    return [&station](SequenceDlg& dialog) {
        SequenceDialog view(dialog);
        return station.Ui().RunDialog(view);
    };
}

}  // namespace orvane
