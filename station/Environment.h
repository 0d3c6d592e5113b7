#pragma once
// The "Environment Setup" property sheet (System Config): the System Ini. page first, the
// Scanner, TOLVA && DIO Board page second; no Apply button. Each page saves only through its
// own Save button; closing the sheet by OK or Cancel does nothing further.
//
// Front ends: the Qt view renders both pages and calls ActivatePage when the operator changes
// tab; the console presents it through Fields/Act. Its actions: Select on the tab control
// (kTabId, the page's index), Select, Check and Click on the active page's controls, Click on
// OK or Cancel (kIdOk, kIdCancel) to close it.
#include "platform/OperatorSurface.h"
#include "station/SystemComportDlg.h"
#include "station/SystemIniDlg.h"

namespace orvane {

class CEnvironment final : public DialogLogic {
  public:
    // The sheet is presented under its first page's template id.
    static constexpr int kTemplateId = CSystemIniDlg::kTemplateId;
    // The property sheet's tab control.
    static constexpr int kTabId = 0x3020;

    explicit CEnvironment(Station& station);

    int TemplateId() const override { return kTemplateId; }
    std::string Title() const override { return "Environment Setup"; }
    std::vector<DialogField> Fields() const override;
    ActionOutcome Act(const DialogAction& action) override;

    int PageCount() const { return 2; }
    SettingsPage& Page(int index);  // 0 System Ini., 1 Scanner
    const SettingsPage& Page(int index) const;
    CSystemIniDlg& SystemIni() { return systemIni_; }
    CSystemComportDlg& Comport() { return comport_; }
    int ActivePage() const { return active_; }
    // Shows page index (opening it the first time).
    void ActivatePage(int index);
    // Called by the front end when the sheet comes up: opens the first page.
    void Show();

  private:
    CSystemIniDlg systemIni_;
    CSystemComportDlg comport_;
    int active_ = 0;
};

// The System Config command: runs the sheet modally on the station's surface.
void RunSystemConfig(Station& station);

}  // namespace orvane
