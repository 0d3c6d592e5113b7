/*
 * Keeps a settings page's control state by id and filters the operator's events. An event must
 * name an existing, enabled control of the right kind before it changes state or reaches a derived
 * page's hook.
 */
#include "station/SettingsPage.h"

#include "core/Texts.h"
#include "station/Station.h"

namespace orvane {

const PageControl* SettingsPage::Control(int id) const {
    for (const auto& c : controls_)
        if (c.id == id) return &c;
    return nullptr;
}

int SettingsPage::Selection(int id) const {
    auto it = selection_.find(id);
    return it == selection_.end() ? kNoSelection : it->second;
}

std::string SettingsPage::SelectedText(int id) const {
    const PageControl* c = Control(id);
    const int sel = Selection(id);
    if (!c || sel < 0 || sel >= static_cast<int>(c->entries.size())) return {};
    return c->entries[sel];
}

// Controls count as enabled until SetEnabled says otherwise, so a page need only record the
// exceptions.
bool SettingsPage::Enabled(int id) const {
    auto it = enabled_.find(id);
    return it == enabled_.end() ? true : it->second;
}

bool SettingsPage::Checked(int id) const {
    auto it = checked_.find(id);
    return it != checked_.end() && it->second;
}

// The range is tested in long long before narrowing, so 4294967296 cannot turn into entry 0.
// OnSelChange is not called here.
void SettingsPage::SelectStored(int id, long long value) {
    const PageControl* c = Control(id);
    const auto count = c ? static_cast<long long>(c->entries.size()) : 0;
    SetSelection(id, value >= 0 && value < count ? static_cast<int>(value) : kNoSelection);
}

void SettingsPage::SaveSettingsFile() {
    if (station_.WriteSettings())
        station_.Ui().AppendLog(
            Format("[Save] System Info.: %s file.", station_.SettingsPath().c_str()), true);
}

bool SettingsPage::Select(int id, int index) {
    const PageControl* c = Control(id);
    if (!c || c->kind != ControlKind::DropList || !Enabled(id)) return false;
    if (index < 0 || index >= static_cast<int>(c->entries.size())) return false;
    // Stored before the hook runs, so OnSelChange already reads the new selection.
    SetSelection(id, index);
    OnSelChange(id);
    return true;
}

bool SettingsPage::SetCheck(int id, bool checked) {
    const PageControl* c = Control(id);
    if (!c || c->kind != ControlKind::CheckBox || !Enabled(id)) return false;
    SetChecked(id, checked);
    return true;
}

bool SettingsPage::Click(int id) {
    const PageControl* c = Control(id);
    if (!c || c->kind != ControlKind::Button || !Enabled(id)) return false;
    // Cleared before OnClicked, so a focus the handler sets remains after the click.
    SetFocus(0);
    OnClicked(id);
    return true;
}

}  // namespace orvane
