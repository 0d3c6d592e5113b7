#pragma once
// The console's words for a dialog action, parsed once into the typed action the dialog logic
// takes (platform/DialogLogic.h). docs/console.md lists them:
//
//   ok | exit               Click on the OK id (E&xit where the dialog has it)
//   cancel                  Click on the Cancel id
//   yes | no                Click on the OK id | the Cancel id (the sequence dialog's &Yes, &No)
//   click ID                Click on control ID
//   check ID 0|1            Check (any other value is refused)
//   select ID ENTRY         Select: the entry's index, or its text (a date)
//   key NAME                Key: Enter, Return, Escape, Backspace, or one character
//   type TEXT               Text: the characters, each as typed
//   save                    Click on the settings page's Save (1045)
//   page N                  Select page N (1, 2 ...) on the settings sheet's tab control
//   date DATE               Select DATE on the week dialog's calendar
//   cell ROW COL [GRID]     Click on a grid cell: the model editor's grid, or grid GRID
//   dblclick ROW COL [GRID] DoubleClick on it
//   wheel down|up [GRID]    Scroll the grid (down: towards the user)
//
// Words are lower case; what follows them is taken as typed.
#include <optional>
#include <string>
#include <vector>

#include "platform/DialogLogic.h"

namespace orvane::console {

// nullopt for a line no word reads (the dialog is not asked then).
std::optional<DialogAction> ParseDialogWords(const std::string& line);

// Why the line's value is not one the dialog takes, in its words ("check takes 0 or 1",
// "select 541 takes 0 to 1", "page takes 1 to 3"), from the choices its fields list as
// "[0 Korean | 1 English]"; empty when the value is not the fault or the fields do not tell.
std::string OutOfRange(const std::string& line, const std::vector<DialogField>& fields);

// One line for :help inside a dialog.
inline constexpr const char* kDialogWordsHelp =
    "dialog actions: ok, cancel, select <id> <n>, check <id> 0|1, click <id>, key <name>, and "
    "the dialog's own; :fields shows every field, :quit closes the station";

}  // namespace orvane::console
