#pragma once
// The about box (dialog 110, "About DDC"): icon, program name, the version history in a
// read-only edit (1139) and an "E&xit" button.
#include <string>
#include <utility>
#include <vector>

#include "core/Enums.h"
#include "platform/OperatorSurface.h"
#include "station/MainFrame.h"

namespace orvane {

class CAboutDlg final : public DialogLogic {
  public:
    static constexpr int kTemplateId = kAboutDialog;
    static constexpr int kEditId = kAboutEdit;
    static constexpr int kExitId = 1;  // the OK id

    explicit CAboutDlg(MenuLanguage language);

    int TemplateId() const override { return kTemplateId; }
    std::string Title() const override;
    std::vector<DialogField> Fields() const override;
    // E&xit (the OK id), the Cancel id, Escape and Return all close the box.
    ActionOutcome Act(const DialogAction& action) override;

    std::string ProgramName() const { return kAboutProgramName; }
    std::string ExitText() const { return kAboutExitButton; }
    // The edit's text, filled on opening ("\r\n" line ends).
    const std::string& HistoryText() const { return history_; }

  private:
    std::string history_;
};

}  // namespace orvane
