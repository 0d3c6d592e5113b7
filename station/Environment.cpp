/*
 * Runs the two-page settings sheet and offers it as text fields and actions to a front end that
 * draws no pages. Fields lists the tabs and the active page's controls, and Act routes an action
 * to the sheet itself or to that page. Both work on the page that active_ names, so a control can
 * be reached only while its page is active. Show comes first, because it opens the first page.
 */
#include "station/Environment.h"

#include "core/Texts.h"
#include "station/Station.h"

namespace orvane {

CEnvironment::CEnvironment(Station& station) : systemIni_(station), comport_(station) {}

// Index 1 is the second page and any other value falls back to the first, so callers check the
// range themselves.
SettingsPage& CEnvironment::Page(int index) {
    if (index == 1) return comport_;
    return systemIni_;
}

const SettingsPage& CEnvironment::Page(int index) const {
    if (index == 1) return comport_;
    return systemIni_;
}

void CEnvironment::Show() {
    active_ = 0;
    if (!systemIni_.Opened()) systemIni_.Open();
}

// An index out of range leaves the active page as it was.
void CEnvironment::ActivatePage(int index) {
    if (index < 0 || index >= PageCount()) return;
    active_ = index;
    SettingsPage& page = Page(index);
    // A page is built the first time it is shown; showing it again repaints it.
    if (!page.Opened())
        page.Open();
    else
        page.Repaint();
}

std::vector<DialogField> CEnvironment::Fields() const {
    const SettingsPage& page = Page(active_);
    std::vector<DialogField> fields;
    // The tab control's pages, listed as a drop list's entries are.
    std::string pages;
    // Tabs are numbered from 1 here, while Select on the tab control takes the index from 0: the
    // tab shown as 2 is selected with value 1.
    for (int i = 0; i < PageCount(); ++i)
        pages += (i ? " | " : "") + std::to_string(i + 1) + " " + PlainCaption(Page(i).Caption());
    fields.push_back({"Page", std::to_string(active_ + 1) + " " + PlainCaption(page.Caption()) +
                                  "   [" + pages + "]"});
    for (const auto& c : page.Controls()) {
        // A control without a label of its own goes by its group's name.
        std::string label = PlainCaption(c.label.empty() ? c.group : c.label);
        // The id is shown because Act addresses controls by it; id 0 marks a control that has none
        // to address.
        if (c.id != 0) label = std::to_string(c.id) + " " + label;
        std::string text;
        switch (c.kind) {
            case ControlKind::DropList: {
                const int sel = page.Selection(c.id);
                text = sel == kNoSelection ? "(none)" : page.SelectedText(c.id);
                std::string choices;
                // Entries keep their index from 0, the value Select expects: entries A and B read
                // "0 A | 1 B".
                for (std::size_t i = 0; i < c.entries.size(); ++i)
                    choices += (i ? " | " : "") + std::to_string(i) + " " + c.entries[i];
                text += "   [" + choices + "]";
                break;
            }
            case ControlKind::CheckBox:
                text = page.Checked(c.id) ? "[x]" : "[ ]";
                break;
            case ControlKind::Button:
                text = "(button)";
                break;
            case ControlKind::FixedText:
                // Fixed text is itself the content, so it moves to the value side and the group
                // replaces the label, including any id put in front above.
                text = c.label;
                label = c.group;
                break;
        }
        if (c.id != 0 && !page.Enabled(c.id)) text += " (disabled)";
        fields.push_back({label, text});
    }
    return fields;
}

ActionOutcome CEnvironment::Act(const DialogAction& action) {
    SettingsPage& page = Page(active_);
    switch (action.kind) {
        case DialogActionKind::Click:
            // The sheet's own OK and Cancel close it; each page saved through its own button.
            if (action.control == kIdOk) return ActionOutcome::Closed(DialogResult::Ok);
            if (action.control == kIdCancel) return ActionOutcome::Closed(DialogResult::Cancel);
            return ActionOutcome::Of(page.Click(action.control));
        case DialogActionKind::Select:
            if (action.control == kTabId) {
                // Checked here although ActivatePage checks too, so that a bad index is reported
                // as refused and not as taken.
                if (action.value < 0 || action.value >= PageCount())
                    return ActionOutcome::Refused();
                ActivatePage(action.value);
                return ActionOutcome::Taken();
            }
            return ActionOutcome::Of(page.Select(action.control, action.value));
        case DialogActionKind::Check:
            return ActionOutcome::Of(page.SetCheck(action.control, action.value != 0));
        default:
            return ActionOutcome::Refused();
    }
}

void RunSystemConfig(Station& station) {
    CEnvironment sheet(station);
    sheet.Show();
    // Each page saved through its own button; OK and Cancel change nothing further.
    station.Ui().RunDialog(sheet);
}

}  // namespace orvane
