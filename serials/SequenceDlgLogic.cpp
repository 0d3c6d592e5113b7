/*
 * Presents the sequence dialog through the general dialog interface: painted fields become label
 * and text pairs, and typed actions become Click and Key calls. It keeps no state of its own;
 * whether the dialog is closed, and how, is read back from the wrapped dialog after an action.
 */
#include "serials/SequenceDlgLogic.h"

#include "core/Texts.h"

namespace orvane {

std::vector<DialogField> SequenceDlgLogic::Fields() const {
    std::vector<DialogField> fields;
    for (const SequenceDlg::Field& f : dialog_.Fields()) {
        if (f.id == kSeqFirstCaption || f.id == kSeqSecondCaption) continue;
        // The id is the label when no caption text exists: the title is listed under 1127, and the
        // first value of a duplicate, whose caption is empty, under 1129.
        std::string label = std::to_string(f.id);
        // A value is read with its caption, which the dialog paints beside it.
        for (const SequenceDlg::Field& c : dialog_.Fields()) {
            const bool captionOf = (f.id == kSeqFirstValue && c.id == kSeqFirstCaption) ||
                                   (f.id == kSeqSecondValue && c.id == kSeqSecondCaption);
            if (captionOf && !c.text.empty()) label = c.text;
        }
        fields.push_back({label, f.text});
    }
    std::string buttons;
    for (const SequenceDlg::Button& b : dialog_.Buttons())
        buttons += (buttons.empty() ? "" : " | ") + PlainCaption(b.caption);
    fields.push_back({"Buttons", buttons});
    return fields;
}

ActionOutcome SequenceDlgLogic::Act(const DialogAction& action) {
    bool taken = false;
    switch (action.kind) {
        case DialogActionKind::Click:
            taken = dialog_.Click(action.control);
            break;
        case DialogActionKind::Key:
            // Key names are tried before single characters. Any other longer text leaves the
            // action untaken, and so refused.
            if (action.text == "Escape")
                taken = dialog_.Key(kKeyEscape);
            else if (action.text == "Return" || action.text == "Enter")
                taken = dialog_.Key(kKeyReturn);
            else if (action.text.size() == 1)
                taken = dialog_.Key(static_cast<unsigned char>(action.text[0]));
            break;
        default:
            break;
    }
    // Return is taken without closing the dialog, so taken and closed are told apart here.
    if (!taken) return ActionOutcome::Refused();
    return dialog_.Closed() ? ActionOutcome::Closed(dialog_.Result()) : ActionOutcome::Taken();
}

SequenceDialogRunner SequenceDialogOn(OperatorSurface& ui) {
    // The runner holds a reference to the surface, which must outlive it. The adapter lives only
    // for the one modal run.
    return [&ui](SequenceDlg& dialog) {
        SequenceDlgLogic logic(dialog);
        return ui.RunDialog(logic);
    };
}

}  // namespace orvane
