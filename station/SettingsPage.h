#pragma once
// A page of the settings sheet, Qt-free: its controls (ids, kinds, texts, list entries in
// order), their state (selection, enabled, checked, focus) and the operator's events. The Qt
// view renders Controls() and the state, and forwards Select/SetCheck/Click here; the console
// presents the same page through the sheet's Fields/Act.
#include <map>
#include <string>
#include <vector>

namespace orvane {

class Station;

enum class ControlKind { DropList, CheckBox, Button, FixedText };

struct PageControl {
    int id;
    ControlKind kind;
    std::string label;                 // the control's caption, or the label beside a list
    std::string group;                 // caption of the group box it sits in, "" for none
    std::vector<std::string> entries;  // drop lists: value = position
};

inline constexpr int kNoSelection = -1;
inline constexpr int kSaveButtonId = 1045;

class SettingsPage {
  public:
    explicit SettingsPage(Station& station) : station_(station) {}
    virtual ~SettingsPage() = default;

    virtual int TemplateId() const = 0;
    virtual std::string Caption() const = 0;
    // The page is shown for the first time (its opening rules run here).
    virtual void Open() = 0;
    // The page is repainted (rules that run on every repaint).
    virtual void Repaint() {}
    bool Opened() const { return opened_; }

    const std::vector<PageControl>& Controls() const { return controls_; }
    const PageControl* Control(int id) const;

    int Selection(int id) const;  // kNoSelection when nothing is selected
    std::string SelectedText(int id) const;
    bool Enabled(int id) const;
    bool Checked(int id) const;
    int Focus() const { return focus_; }  // control given the focus by a refused Save, 0 none

    // Operator events. Select and SetCheck are ignored on disabled controls; a list index out
    // of range is ignored too. Returns whether the event was taken.
    bool Select(int id, int index);
    bool SetCheck(int id, bool checked);
    bool Click(int id);

  protected:
    virtual void OnSelChange(int id) {}
    virtual void OnClicked(int id) {}

    void SetSelection(int id, int index) { selection_[id] = index; }
    // Selects the entry of a stored value; a value outside the list (a hand-edited settings
    // file) leaves it without a selection, as the list box would.
    void SelectStored(int id, long long value);
    void SetEnabled(int id, bool enabled) { enabled_[id] = enabled; }
    void SetChecked(int id, bool checked) { checked_[id] = checked; }
    void SetFocus(int id) { focus_ = id; }
    void MarkOpened() { opened_ = true; }
    // The Save buttons' write: the settings file, and the "[Save]" log line once it is written.
    void SaveSettingsFile();

    Station& station_;
    std::vector<PageControl> controls_;

  private:
    std::map<int, int> selection_;
    std::map<int, bool> enabled_;
    std::map<int, bool> checked_;
    int focus_ = 0;
    bool opened_ = false;
};

}  // namespace orvane
