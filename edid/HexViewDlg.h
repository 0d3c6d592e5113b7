#pragma once
// The EDID hex view ("EDID HEX View", template 136) as a modal dialog, created afresh on every
// opening: the content of HexView.h with the operator's actions on it. Its Qt view draws
// Content() and calls the typed handlers; the console presents Fields() and sends actions
// through Act().
#include <string>
#include <vector>

#include "edid/HexView.h"
#include "platform/DialogLogic.h"

namespace orvane {

class CHexViewDlg final : public DialogLogic {
  public:
    static constexpr int kTemplate = hex_view::kTemplate;

    // The dump goes to workingDirectory. The snapshot is taken here, at opening.
    CHexViewDlg(const EdidState& state, std::string workingDirectory);

    int TemplateId() const override { return kTemplate; }
    std::string Title() const override { return hex_view::kCaption; }
    std::vector<DialogField> Fields() const override;
    // Select on the tabs 1051; Click on a cell of grid 611 or 612 (row in value, column);
    // Scroll over either grid; Click on "&Save to Text File" (1072); Click on OK or Cancel,
    // Enter or Escape close it.
    ActionOutcome Act(const DialogAction& action) override;

    bool SelectTab(int tab);
    // A cell of either grid; false for a heading cell, which names no byte.
    bool ClickCell(int row, int column);
    // steps > 0 turned away from the operator (the grids move up), < 0 towards.
    void Wheel(int steps);
    HexDumpResult Save();

    const HexViewContent& Content() const { return content_; }

  private:
    std::string workingDirectory_;
    HexViewContent content_;
};

}  // namespace orvane
