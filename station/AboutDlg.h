#pragma once
// The about box (dialog 110, "About DDC"): icon, program name, the version history in a
// read-only edit (1139) and an "E&xit" button.
#include <string>
#include <utility>
#include <vector>

#include "core/Enums.h"
#include "platform/OperatorSurface.h"

namespace orvane {

class CAboutDlg final : public DialogLogic {
  public:
    static constexpr int kTemplateId = 110;
    static constexpr int kEditId = 1139;
    static constexpr int kExitId = 1;  // the OK id

    explicit CAboutDlg(MenuLanguage language);

    int TemplateId() const override { return kTemplateId; }
    std::string Title() const override;
    std::vector<std::pair<std::string, std::string>> ConsoleFields() const override;
    // "ok", "exit", "click 1", "cancel", "key Escape": all close the box.
    bool ConsoleAction(const std::string& action, bool* closed, DialogResult* result) override;

    const std::string& ProgramName() const { return programName_; }
    const std::string& ExitText() const { return exitText_; }
    // The edit's text, filled on opening ("\r\n" line ends).
    const std::string& HistoryText() const { return history_; }

  private:
    std::string programName_;
    std::string exitText_;
    std::string history_;
};

}  // namespace orvane
