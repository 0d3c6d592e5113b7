#pragma once
// "Scanner, TOLVA && DIO Board  Setup" page (dialog 143): IR port, scanner (shown only), the
// start method (DIO board), TOLVA connection, port and reply. Opening it, and every repaint,
// applies the Service-station rule and rewrites the settings file.
#include "station/SettingsPage.h"

namespace orvane {

class CSystemComportDlg final : public SettingsPage {
  public:
    static constexpr int kTemplateId = 143;
    static constexpr int kScannerTypeId = 544;
    static constexpr int kScannerPortId = 547;
    static constexpr int kIrPortId = 548;
    static constexpr int kConnectionTypeId = 549;
    static constexpr int kTolvaPortId = 551;
    static constexpr int kStartMethodId = 552;
    static constexpr int kTolvaReplyId = 553;
    static constexpr int kSaveId = kSaveButtonId;

    explicit CSystemComportDlg(Station& station);
    int TemplateId() const override { return kTemplateId; }
    std::string Caption() const override { return "Scanner, TOLVA && DIO Board  Setup"; }
    void Open() override;
    void Repaint() override;

    // Save; false when it was refused (a message was shown and Focus() names the list).
    bool Save();

  private:
    void OnSelChange(int id) override;
    void OnClicked(int id) override;
    void ApplyStationRule();
    void StoreBoardAndTolvaItems();  // start method and TOLVA items from the typed copies
};

inline constexpr const char* kNoSelectPortText = "ERROR!!!\n\nNo select Port no.....";
inline constexpr const char* kSamePortText = "ERROR!!!\n\nSame port no. between IR and TOLVA.....";
// A reply list left without a selection (after a connection-type change) is refused too.
inline constexpr const char* kNoSelectReplyText =
    "ERROR!!!\n\nNo select Type of Reply from TOLVA.....";

}  // namespace orvane
