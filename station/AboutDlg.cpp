#include "station/AboutDlg.h"

namespace orvane {

CAboutDlg::CAboutDlg(MenuLanguage language) : history_(AboutText(language)) {}

std::string CAboutDlg::Title() const {
    return kAboutCaption;
}

std::vector<std::pair<std::string, std::string>> CAboutDlg::ConsoleFields() const {
    std::vector<std::pair<std::string, std::string>> fields;
    fields.emplace_back("Program", ProgramName());
    // One field per edit line, so a console reader sees the history as it stands.
    std::size_t start = 0;
    while (start <= history_.size()) {
        std::size_t end = history_.find("\r\n", start);
        if (end == std::string::npos) end = history_.size();
        fields.emplace_back(std::to_string(kEditId), history_.substr(start, end - start));
        start = end + 2;
    }
    return fields;
}

bool CAboutDlg::ConsoleAction(const std::string& action, bool* closed, DialogResult* result) {
    static constexpr const char* kCloseActions[] = {"ok",      "exit",       "click 1",   "cancel",
                                                    "click 2", "key Escape", "key Return"};
    for (const char* known : kCloseActions) {
        if (action == known) {
            *closed = true;
            *result = DialogResult::Ok;
            return true;
        }
    }
    return false;
}

}  // namespace orvane
