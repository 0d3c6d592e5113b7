#include "station/Environment.h"

#include <sstream>

#include "core/Texts.h"
#include "station/Station.h"

namespace orvane {

CEnvironment::CEnvironment(Station& station) : systemIni_(station), comport_(station) {}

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

std::vector<std::pair<std::string, std::string>> CEnvironment::ConsoleFields() const {
    const SettingsPage& page = Page(active_);
    std::vector<std::pair<std::string, std::string>> fields;
    fields.emplace_back("Page", std::to_string(active_ + 1) + " " + PlainCaption(page.Caption()));
    for (const auto& c : page.Controls()) {
        std::string label = PlainCaption(c.label.empty() ? c.group : c.label);
        if (c.id != 0) label = std::to_string(c.id) + " " + label;
        std::string text;
        switch (c.kind) {
            case ControlKind::DropList: {
                const int sel = page.Selection(c.id);
                text = sel == kNoSelection ? "(none)" : page.SelectedText(c.id);
                std::ostringstream choices;
                for (std::size_t i = 0; i < c.entries.size(); ++i)
                    choices << (i ? " | " : "") << i << " " << c.entries[i];
                text += "   [" + choices.str() + "]";
                break;
            }
            case ControlKind::CheckBox:
                text = page.Checked(c.id) ? "[x]" : "[ ]";
                break;
            case ControlKind::Button:
                text = "(button)";
                break;
            case ControlKind::FixedText:
                text = c.label;
                label = c.group;
                break;
        }
        if (c.id != 0 && !page.Enabled(c.id)) text += " (disabled)";
        fields.emplace_back(label, text);
    }
    return fields;
}

bool CEnvironment::ConsoleAction(const std::string& action, bool* closed, DialogResult* result) {
    std::istringstream in(action);
    std::string verb;
    in >> verb;
    *closed = false;
    if (verb == "ok" || verb == "cancel") {
        *closed = true;
        *result = verb == "ok" ? DialogResult::Ok : DialogResult::Cancel;
        return true;
    }
    if (verb == "page") {
        int n = 0;
        if (!(in >> n) || n < 1 || n > PageCount()) return false;
        ActivatePage(n - 1);
        return true;
    }
    if (verb == "save") return Page(active_).Click(kSaveButtonId);
    int id = 0;
    if (!(in >> id)) return false;
    if (verb == "click") return Page(active_).Click(id);
    int value = 0;
    if (!(in >> value)) return false;
    if (verb == "select") return Page(active_).Select(id, value);
    if (verb == "check") return Page(active_).SetCheck(id, value != 0);
    return false;
}

void RunSystemConfig(Station& station) {
    CEnvironment sheet(station);
    sheet.Show();
    // Each page saved through its own button; OK and Cancel change nothing further.
    station.Ui().RunDialog(sheet);
}

}  // namespace orvane
