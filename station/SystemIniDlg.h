#pragma once
// "System Ini." page (dialog 141): language, DDC interface board, station type, auto model
// change, serial-number mismatch check, S/N & week fix. Its Save writes the settings file,
// switches the menu at once and re-selects the bus with the new interface type.
#include "station/SettingsPage.h"

namespace orvane {

class CSystemIniDlg final : public SettingsPage {
  public:
    static constexpr int kTemplateId = 141;
    static constexpr int kLanguageId = 541;
    static constexpr int kStationId = 542;
    static constexpr int kMismatchId = 543;
    static constexpr int kInterfaceId = 545;
    static constexpr int kAutoModelChangeId = 546;
    static constexpr int kSnWeekFixId = 1001;
    static constexpr int kSaveId = kSaveButtonId;

    explicit CSystemIniDlg(Station& station);
    int TemplateId() const override { return kTemplateId; }
    std::string Caption() const override { return "System Ini."; }
    void Open() override;

    // Save; the view calls Click(kSaveId).
    void Save();

  private:
    void OnSelChange(int id) override;
    void OnClicked(int id) override;
    void ApplyServiceRule();
    void CheckInterfaceAgainstLoadedFiles();
};

// The two interface-mismatch warnings (fixed texts).
extern const char* const kZar2055MismatchEnglish;
extern const char* const kZar2055MismatchKorean;
extern const char* const kZuv2058MismatchEnglish;
extern const char* const kZuv2058MismatchKorean;

}  // namespace orvane
