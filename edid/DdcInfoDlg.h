#pragma once
// The DDC information dialog ("DDC Inform.", template 131) as a modal dialog: the content of
// DdcInfoContent.h with the operator's actions on it. Its Qt view draws Content() and calls the
// typed handlers; the console presents Fields() and sends actions through Act().
#include <string>
#include <vector>

#include "edid/DdcInfoContent.h"
#include "platform/DialogLogic.h"

namespace orvane {

class CDdcInfoDlg final : public DialogLogic {
  public:
    static constexpr int kTemplate = ddc_info::kTemplate;

    // slotIndex is the index the station keeps for the whole run: the serial text of other
    // screens reads the slot it names after the dialog has closed. The state and the index
    // outlive the dialog.
    CDdcInfoDlg(const EdidState& state, DdcInfoSources sources, int& slotIndex);

    int TemplateId() const override { return kTemplate; }
    std::string Title() const override { return ddc_info::kCaption; }
    std::vector<DialogField> Fields() const override;
    // Click on a radio 1021..1023 (an enabled one), Select on the tabs 1051, Click on E&xit,
    // Cancel, Enter or Escape. The statics, check boxes and lists only show.
    ActionOutcome Act(const DialogAction& action) override;

    // Opening: slot 1 selected, the radios and the model count.
    void Open();
    // A radio: index 0..2. False for a disabled radio or an index outside them.
    bool SelectSlot(int index);
    // A tab: 0..3.
    bool SelectTab(int tab);

    const DdcInfoContent& Content() const { return content_; }

  private:
    const EdidState& state_;
    DdcInfoSources sources_;
    int& slotIndex_;
    DdcInfoContent content_;
};

}  // namespace orvane
