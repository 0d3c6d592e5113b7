#pragma once
// The station's commands: every item of menus 128/129, the toolbar buttons and the
// accelerators, with one dispatch table. Front ends (the Qt frame, the console's ':' commands)
// turn an operator action into a CommandId and call ExecuteCommand; they ask CommandEnabled
// before offering it. Qt-free.
//
// To wire a command, add (or fill) its row in the table in Commands.cpp: a handler taking the
// Station and, where the command is not always available, an enable rule.
#include <string_view>
#include <vector>

namespace orvane {

class Station;

enum class CommandId : int {
    // Menus and toolbar.
    FileOpen = 32771,   // F5
    WeekInput = 32772,  // F6
    ViewHexEdid = 32773,
    ModelInfoEditor = 32774,  // Ctrl+Alt+Shift+Z, no menu item
    DdcInformation = 32775,
    SystemConfig = 32776,
    IoTest = 32777,
    DeleteAllRecent = 32778,
    AutoCount = 32784,
    DisConnect = 32785,
    TwoDviOn = 32791,       // indicator only
    TwoDviOff = 32792,      // indicator only
    ChangeIrOrIic = 32793,  // F9
    // Framework commands.
    FileNew = 57600,
    FileOpenStandard = 57601,
    EditCopy = 57634,
    EditCut = 57635,
    EditPaste = 57637,
    EditUndo = 57643,
    About = 57664,
    Exit = 57665,
};

// What ExecuteCommand did.
enum class CommandResult {
    Done,      // the handler ran
    Disabled,  // the command is not available now (its enable rule said no)
    NotWired,  // the command exists but its target is not built yet
    NoAction,  // the command has no action of its own (indicators, framework edit keys)
    Unknown,   // not a command of the station
};

struct CommandInfo {
    CommandId id;
    std::string_view name;  // short stable name, e.g. "file-open" (console commands use it)
    std::string_view help;  // one line for help texts
};

// Runs the command on the user-interface thread.
CommandResult ExecuteCommand(Station& station, CommandId id);

// The command's enable rule (menu items and toolbar buttons are greyed by it).
bool CommandEnabled(const Station& station, CommandId id);

// True when the command has a handler (wired) in the table.
bool CommandWired(CommandId id);
// The same at this station (every wired command is built at every station type).
bool CommandWired(const Station& station, CommandId id);
// True when the command has nothing to do by design (indicators, the framework's own keys).
bool CommandHasNoAction(CommandId id);

// Every command in table order, and look-ups by id and by name.
const std::vector<CommandInfo>& AllCommands();
const CommandInfo* FindCommand(CommandId id);
const CommandInfo* FindCommand(std::string_view name);

// A double-click on row 1..15 of the recent-file grid.
CommandResult OpenRecentRow(Station& station, int row);

}  // namespace orvane
