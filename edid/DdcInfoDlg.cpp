/*
 * Runs the information dialog on top of DdcInfoContent and puts its content into words as label
 * and text pairs. Act sorts the operator's actions and passes them to SelectSlot or SelectTab,
 * which check them before content_ changes; Fields then reads content_ without changing it. Open
 * has to come first, since it fills the content and enables the radios. Open and SelectSlot also
 * copy the selected index to the caller's variable.
 */
#include "edid/DdcInfoDlg.h"

#include "core/Texts.h"

namespace orvane {

namespace {

// A list line as a field: the dialog pads some lines with blanks at their end.
std::string TrimEnd(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The separator depends on text already being there, not on the position, so blank lines at the
// start leave no leading bar. "a " and "b" give "a | b".
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty()) text += " | ";
        text += TrimEnd(line);
    }
    return text;
}

int RadioIndex(int control) {
    for (std::size_t i = 0; i < ddc_info::kSlotRadios.size(); ++i) {
        if (ddc_info::kSlotRadios[i] == control) return int(i);
    }
    // SelectSlot refuses -1, so a control that is no radio needs no check of its own in Act.
    return -1;
}

}  // namespace

// content_ stays at its defaults here, with all radios disabled, so SelectSlot refuses every index
// until Open has run.
CDdcInfoDlg::CDdcInfoDlg(const EdidState& state, DdcInfoSources sources, int& slotIndex)
    : state_(state), sources_(std::move(sources)), slotIndex_(slotIndex) {}

void CDdcInfoDlg::Open() {
    content_ = OpenDdcInfo(state_, sources_);
    // Opening puts the caller's index back to 0, whatever slot was selected before.
    slotIndex_ = content_.slotIndex;
}

bool CDdcInfoDlg::SelectSlot(int index) {
    if (index < 0 || index >= int(content_.radios.size())) return false;
    // This test belongs here because SelectDdcInfoSlot checks only the range, not whether the slot
    // has a file.
    if (!content_.radios[std::size_t(index)].enabled) return false;
    SelectDdcInfoSlot(content_, state_, index, sources_);
    slotIndex_ = content_.slotIndex;
    return true;
}

bool CDdcInfoDlg::SelectTab(int tab) {
    if (tab < 0 || tab >= int(ddc_info::kTabTexts.size())) return false;
    SelectDdcInfoTab(content_, state_, tab, sources_);
    return true;
}

std::vector<DialogField> CDdcInfoDlg::Fields() const {
    using namespace ddc_info;
    const DdcInfoContent& c = content_;
    std::vector<DialogField> fields;
    fields.push_back({kGroupCaptions[kModelFiles], c.modelsLoaded});
    for (const DdcInfoRadio& r : c.radios) {
        // Checked is tested first, so the selected radio shows "(o)". For an empty name, TrimEnd
        // removes the blank after the mark.
        const std::string mark = r.checked ? "(o)" : r.enabled ? "( )" : "(disabled)";
        fields.push_back({Format("%d", r.id), TrimEnd(mark + " " + r.text)});
    }
    // The texts are looked up by id, so kFields alone sets the order and labels shown here.
    for (const FieldPlace& place : kFields) fields.push_back({place.label, c.Field(place.id)});

    std::vector<std::string> supported;
    for (const DdcInfoCheck& check : c.established) {
        if (check.checked) supported.push_back(check.label);
    }
    fields.push_back({kGroupCaptions[kEstablished], Joined(supported)});
    fields.push_back({kGroupCaptions[kStandard], Joined(c.standardTimings)});

    // c.tab indexes the captions unchecked and so must be within 0..3.
    const std::string tab = kTabTexts[std::size_t(c.tab)];
    fields.push_back({Format("%d", kDescriptorTabs), tab});
    // Every descriptor line carries the tab's caption as its label, so several fields share one
    // label.
    for (const std::string& line : c.descriptorLines) fields.push_back({tab, TrimEnd(line)});
    return fields;
}

ActionOutcome CDdcInfoDlg::Act(const DialogAction& action) {
    switch (action.kind) {
        case DialogActionKind::Click:
            // Both controls close the dialog, but E&xit reports Ok and Cancel reports Cancel.
            if (action.control == ddc_info::kExit || action.control == kIdCancel)
                return ActionOutcome::Closed(
                    action.control == ddc_info::kExit ? DialogResult::Ok : DialogResult::Cancel);
            return ActionOutcome::Of(SelectSlot(RadioIndex(action.control)));
        case DialogActionKind::Check:
            if (action.value == 0) return ActionOutcome::Refused();  // a radio is not cleared
            // Any value other than 0 counts as a click on the radio.
            return ActionOutcome::Of(SelectSlot(RadioIndex(action.control)));
        case DialogActionKind::Select:
            if (action.control != ddc_info::kDescriptorTabs) return ActionOutcome::Refused();
            return ActionOutcome::Of(SelectTab(action.value));
        case DialogActionKind::Key:
            return CloseByKey(action.text);
        default:
            return ActionOutcome::Refused();
    }
}

}  // namespace orvane
