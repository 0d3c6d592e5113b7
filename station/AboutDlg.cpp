/*
 * Serves the about box as plain data: the history text is fixed for the chosen language at
 * construction, and closing is decided from each action alone.
 */
#include "station/AboutDlg.h"

namespace orvane {

CAboutDlg::CAboutDlg(MenuLanguage language) : history_(AboutText(language)) {}

std::string CAboutDlg::Title() const {
    return kAboutCaption;
}

std::vector<DialogField> CAboutDlg::Fields() const {
    std::vector<DialogField> fields;
    fields.push_back({"Program", ProgramName()});
    // One field per edit line, so a console reader sees the history as it stands.
    std::size_t start = 0;
    // The bound includes size(), so an empty history still gives one empty field. With "a\r\nb"
    // the fields are "a" and "b"; then start becomes 6, past the size of 4, and the loop ends.
    while (start <= history_.size()) {
        std::size_t end = history_.find("\r\n", start);
        if (end == std::string::npos) end = history_.size();
        fields.push_back({std::to_string(kEditId), history_.substr(start, end - start)});
        start = end + 2;
    }
    return fields;
}

ActionOutcome CAboutDlg::Act(const DialogAction& action) {
    const bool closes = (action.kind == DialogActionKind::Click &&
                         (action.control == kExitId || action.control == kIdCancel)) ||
                        (action.kind == DialogActionKind::Key &&
                         (action.text == "Escape" || action.text == "Return"));
    return closes ? ActionOutcome::Closed(DialogResult::Ok) : ActionOutcome::Refused();
}

}  // namespace orvane
