#pragma once
// The load dialog (template 135, "Load EDID File..."): each button stands for a combination of
// jig ports and walks the operator through one file-open box per file; every file is read into
// the slot it will occupy and its kind is tested against its port. "&Next" commits the chosen
// names and port set. At the 5-port jig three buttons ask for one, two or three files and the
// kind of each file chooses its port.
//
// The logic holds the state and the handlers; a view draws Controls() and forwards the
// operator's clicks to Click(). The console and the tests act on it through Act().
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "edid/FileKindChecks.h"
#include "edid/LoadContext.h"

namespace orvane {

enum class LoadControlKind { Group, Option, Button, NameField, LogBox, Picture };

// One control as the view draws it.
struct LoadDialogControl {
    int id = -1;  // -1: a frame or picture without an id of its own
    LoadControlKind kind = LoadControlKind::Group;
    std::string caption;  // groups, options and buttons
    std::string text;     // name fields and the log box
    bool visible = true;
    bool enabled = true;
    bool checked = false;  // options
};

class CLoadEdidFileDlg final : public DialogLogic {
  public:
    static constexpr int kTemplateId = 135;
    static constexpr const char* kTitle =
        "Load EDID File... What do you want to connect port no.....";
    static constexpr int kNextId = 1;    // "&Next" (OK)
    static constexpr int kCancelId = 2;  // "Cancel[ &x ]"
    static constexpr int kFirstOption = 1021, kLastOption = 1034;
    static constexpr int kOneEdid = 1021, kTwoEdid = 1026, kThreeEdid = 1032;  // 5-port captions
    static constexpr int kTwoDviButton = 1035;
    static constexpr int kAnalogNameId = 1179, kDvi1NameId = 1180, kDvi2NameId = 1181,
                         kHdmi1NameId = 1182, kHdmi2NameId = 1183;
    static constexpr int kLogBoxId = 536;
    static constexpr int kLogBoxMaxLines = 255;

    // The context must outlive the dialog.
    explicit CLoadEdidFileDlg(LoadContext& ctx);

    int TemplateId() const override { return kTemplateId; }
    std::string Title() const override { return kTitle; }
    // The options and buttons that can be clicked ("[x]" when set, "(disabled)"), the five
    // name fields, and the dialog's log box.
    std::vector<DialogField> Fields() const override;
    // Click on an option, a button, "&Next" (kIdOk) or Cancel (kIdCancel); Key "Enter" or
    // "Return" presses "&Next", "Escape" Cancel.
    ActionOutcome Act(const DialogAction& action) override;
    InterfaceType Jig() const { return ctx_.interfaceType; }  // the picture the view draws

    // Opening: the layout of the jig, "&Next" disabled, a separator in the main log.
    void OnInitDialog();
    // A click on a button, an option, "&Next" or Cancel. False (nothing happens) for a control
    // that is not there to click: unknown, hidden, disabled, or the dialog has closed.
    bool Click(int controlId);

    // Every control in reading order, as it stands now.
    std::vector<LoadDialogControl> Controls() const;
    // One control, or nothing for an unknown id.
    std::optional<LoadDialogControl> Control(int id) const;

    bool Closed() const { return closed_; }
    DialogResult Result() const { return result_; }

    // Fields.
    const PortNames& Names() const { return names_; }
    int OptionValue(int optionId) const;
    bool TwoDviMode() const { return twoDviMode_; }
    bool NextEnabled() const { return nextEnabled_; }
    const std::string& LastName() const { return lastName_; }
    const std::string& LogText() const { return log_; }

    // The steps of the buttons.
    // Clears the five taken flags, the 2 DVI-I mode, every option and name, disables "&Next".
    void ResetSelection();
    // Appends to the dialog's log box (CR LF after with newline), emptying it first once it
    // holds more than 255 lines.
    void AppendDialogLog(const std::string& text, bool newline);
    // The analog file goes to port 1: dialog log and message box.
    void AcceptAnalogFile(const std::string& name);

  private:
    struct ControlState {
        std::string caption;
        bool visible = true;
        bool enabled = true;
    };

    // One file-open box; false when cancelled. On OK the chosen name is the last name and the
    // folder browsed to becomes the current one.
    bool AskFile(const std::string& title, const char* filter, std::string* name);
    // Reads the picked file into its slot; an unreadable file is an error.
    bool ReadPicked(int slot, const std::string& name);
    // Message in the dialog log and a box, then the selection is cleared: the button ends with
    // "&Next" disabled. Always false, for the caller's return.
    bool Error(const std::string& message);
    // Message in the dialog log and a box; the button goes on.
    void Inform(const std::string& message);

    // The buttons; false when they end with an error.
    bool RunButton(int id);
    bool SmallJigButton(int id);
    bool FivePortButton(int files);
    bool TwoDviButton();
    // The recurring tests of the 2-port, 3-port and IR jigs.
    bool AnalogTest(int slot, const std::string& name);
    bool DigitalTest(int slot, const std::string& name);
    bool TwoDviTest(int slot);

    void Next();
    void Cancel();

    ControlState& State(int id) { return controls_[static_cast<std::size_t>(Index(id))]; }
    LoadDialogControl Describe(std::size_t index) const;
    static int Index(int id);  // position in the layout table, -1 when unknown

    LoadContext& ctx_;
    // The slots as the dialog found them. The buttons read the picked files into the slots
    // to test their kinds; the commit reads them again, so the slots go back before it and
    // on Cancel, and a file picked but not loaded never changes what the next unit gets.
    EdidState slotsAtOpen_;
    PortNames names_;
    std::array<int, kLastOption - kFirstOption + 1> options_{};
    bool twoDviMode_ = false;
    bool nextEnabled_ = true;
    std::string lastName_;
    std::string log_;
    int logBreaks_ = 0;
    std::vector<ControlState> controls_;  // by layout position
    bool closed_ = false;
    DialogResult result_ = DialogResult::Cancel;
};

}  // namespace orvane
