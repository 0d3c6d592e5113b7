#pragma once
// A modal dialog's logic (Qt-free) and the operator's actions on it. A front end presents a
// dialog of a given template id (a view of its own, or generically from its fields); the logic
// holds the state and the handlers. Every operator action reaches the logic as one typed
// DialogAction: the console parses its words into one (console/DialogWords.h), the Qt views and
// the tests build them with the helpers in `action`.
#include <string>
#include <utility>
#include <vector>

namespace orvane {

// Result of a modal dialog, as the framework gives it.
enum class DialogResult { Ok = 1, Cancel = 2 };

// The standard buttons' control ids (Enter presses the first, Escape the second).
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

enum class DialogActionKind {
    Click,        // a button (control); a grid cell (control, row in value, column)
    DoubleClick,  // a grid cell (control, row in value, column)
    Check,        // a check box (control): value 1 checked, 0 cleared
    Select,       // an entry of a list, a tab or a calendar (control): value its index, text the
                  // entry as text (a date); value is -1 when only the text is given
    Key,          // a key pressed in the dialog: text its name ("Enter", "Return", "Escape",
                  // "Backspace") or the one character it types
    Text,         // characters typed into the dialog's current field: text
    Scroll,       // the mouse wheel over a control: value +1 turned away from the user, -1 towards
};

struct DialogAction {
    DialogActionKind kind = DialogActionKind::Click;
    int control = 0;  // the control's id
    int value = 0;
    int column = 0;  // a grid cell's column
    std::string text;
    bool operator==(const DialogAction&) const = default;
};

// One line each for what the operator did.
namespace action {
inline DialogAction Make(DialogActionKind kind, int control, int value = 0, int column = 0,
                         std::string text = {}) {
    DialogAction a;
    a.kind = kind;
    a.control = control;
    a.value = value;
    a.column = column;
    a.text = std::move(text);
    return a;
}
inline DialogAction Click(int control) {
    return Make(DialogActionKind::Click, control);
}
inline DialogAction ClickCell(int grid, int row, int column) {
    return Make(DialogActionKind::Click, grid, row, column);
}
inline DialogAction DoubleClickCell(int grid, int row, int column) {
    return Make(DialogActionKind::DoubleClick, grid, row, column);
}
inline DialogAction Check(int control, bool checked) {
    return Make(DialogActionKind::Check, control, checked ? 1 : 0);
}
inline DialogAction Select(int control, int index) {
    return Make(DialogActionKind::Select, control, index, 0, std::to_string(index));
}
inline DialogAction Select(int control, std::string entry) {
    return Make(DialogActionKind::Select, control, -1, 0, std::move(entry));
}
inline DialogAction Key(std::string name) {
    return Make(DialogActionKind::Key, 0, 0, 0, std::move(name));
}
inline DialogAction Type(std::string characters) {
    return Make(DialogActionKind::Text, 0, 0, 0, std::move(characters));
}
inline DialogAction Scroll(int control, int steps) {
    return Make(DialogActionKind::Scroll, control, steps);
}
}  // namespace action

// What an action did.
struct ActionOutcome {
    bool taken = false;   // false: the dialog does not know the action, and nothing changed
    bool closed = false;  // the action ended the dialog with result
    DialogResult result = DialogResult::Cancel;

    static ActionOutcome Refused() { return {}; }
    static ActionOutcome Taken() { return {true, false, DialogResult::Cancel}; }
    static ActionOutcome Closed(DialogResult result) { return {true, true, result}; }
    static ActionOutcome Of(bool taken) { return taken ? Taken() : Refused(); }
};

// The keys every dialog knows: Enter and Return are OK, Escape is Cancel.
inline bool IsOkKey(const std::string& key) {
    return key == "Enter" || key == "Return";
}
inline bool IsCancelKey(const std::string& key) {
    return key == "Escape";
}
// A dialog whose only keys are those: closed with OK or Cancel, or the key refused.
inline ActionOutcome CloseByKey(const std::string& key) {
    if (IsOkKey(key)) return ActionOutcome::Closed(DialogResult::Ok);
    if (IsCancelKey(key)) return ActionOutcome::Closed(DialogResult::Cancel);
    return ActionOutcome::Refused();
}

// A field as a person reads it: its label and what it shows.
struct DialogField {
    std::string label;
    std::string text;
    bool operator==(const DialogField&) const = default;
};

class DialogLogic {
  public:
    virtual ~DialogLogic() = default;
    virtual int TemplateId() const = 0;
    virtual std::string Title() const = 0;
    // Every field a person would read, in reading order.
    virtual std::vector<DialogField> Fields() const = 0;
    // One operator action.
    virtual ActionOutcome Act(const DialogAction& action) = 0;
};

}  // namespace orvane
