#include "console/ConsoleSession.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <thread>

#include "console/ConsoleText.h"
#include "console/Echo.h"
#include "station/Commands.h"
#include "station/InputPath.h"
#include "station/MainFrame.h"
#include "station/MainScreen.h"
#include "station/RecentList.h"
#include "station/Station.h"

namespace orvane::console {

namespace {

bool ParseInt(const std::string& text, long min, long max, long* value) {
    const std::string t = Trim(text);
    long v = 0;
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || error != std::errc() || end != t.data() + t.size() || v < min || v > max)
        return false;
    *value = v;
    return true;
}

// ":name args" -> lower-case name, trimmed args.
void SplitCommand(const std::string& line, std::string* name, std::string* args) {
    const std::string rest = line.substr(1);
    const auto space = rest.find_first_of(" \t");
    *name = Lower(Trim(rest.substr(0, space)));
    *args = space == std::string::npos ? "" : Trim(rest.substr(space));
}

// Keys that type a character, as the keyboard filter receives them.
struct TypingKey {
    const char* name;
    char byte;
};
constexpr TypingKey kTypingKeys[] = {
    {"enter", '\r'}, {"return", '\r'}, {"backspace", '\x08'}, {"escape", '\x1b'}, {"esc", '\x1b'},
};

// How long :switch waits (real time) for the start-switch worker to look at the switch.
constexpr auto kSwitchSettle = std::chrono::seconds(2);
constexpr long kMaxWaitMs = 24L * 60 * 60 * 1000;

}  // namespace

const std::vector<ConsoleSession::Command>& ConsoleSession::ConsoleCommands() {
    static const std::vector<Command> commands = {
        {"help", "", "list the commands", &ConsoleSession::Help},
        {"quit", "", "close the station as Exit does (the end of input does the same)",
         &ConsoleSession::Quit},
        {"type", "TEXT", "type TEXT without Enter", &ConsoleSession::TypeCommand},
        {"key", "NAME",
         "press a key: Enter, Backspace, Escape, or an accelerator (F5, F6, F9, "
         "Ctrl+Alt+Shift+Z)",
         &ConsoleSession::Key},
        {"switch", "press|release", "press or release the simulated start switch",
         &ConsoleSession::Switch},
        {"settings", "[ACTION; ACTION ...]",
         "open Environment Setup (System Config) and do the actions in it first, e.g. "
         ":settings select 541 0; click 1045; ok",
         &ConsoleSession::Settings},
        {"wait", "MS", "let MS milliseconds of station time pass; the view's timers run",
         &ConsoleSession::WaitCommand},
        {"recent", "ROW", "double-click row ROW (1-15) of the recent-file grid",
         &ConsoleSession::Recent},
        {"menu", "", "show the menu of the display language with its items", &ConsoleSession::Menu},
        {"status", "", "show the status-bar panes and the loaded model", &ConsoleSession::Status},
        {"#", "TEXT", "a comment; nothing happens", &ConsoleSession::Comment},
    };
    return commands;
}

ConsoleSession::ConsoleSession(Station& station, ConsoleSurface& surface, LineInput& input)
    : station_(station), surface_(surface), input_(input) {}

ConsoleSession::~ConsoleSession() {
    // The station outlives the session: nothing of ours may be called after this.
    station_.frame.SetListener(nullptr);
    station_.screen.SetListener(nullptr);
    surface_.SetDialogCommandHandler(nullptr);
    station_.SetFrontEnd(nullptr);
}

void ConsoleSession::Attach() {
    station_.SetFrontEnd(this);
    station_.frame.SetListener([this] { FrameChanged(); });
    station_.screen.SetListener([this] { ScreenChanged(); });
    surface_.SetDialogCommandHandler(
        [this](const std::string& line) { return DialogCommand(line); });
}

bool ConsoleSession::DialogCommand(const std::string& line) {
    // While a dialog is modal the menus are out of reach; the switch, the clock and the
    // screen's own displays are not.
    static constexpr const char* kInDialog[] = {"switch", "wait", "status", "menu", "#"};
    std::string name, args;
    SplitCommand(line, &name, &args);
    if (std::find(std::begin(kInDialog), std::end(kInDialog), name) == std::end(kInDialog))
        return false;
    RunCommand(name, args);
    return true;
}

void ConsoleSession::FrameChanged() {
    if (station_.frame.CloseRequested()) quit_ = true;
    if (station_.frame.TwoDviOn() != twoDviShown_) {
        twoDviShown_ = station_.frame.TwoDviOn();
        surface_.Tagged(tag::kIndicator, twoDviShown_ ? "2 DVI_I ON" : "2 DVI_I OFF");
    }
    if (station_.frameMenu != 0 && station_.frameMenu != menuShown_) PrintMenu(false);
    // The "Check S/N Range" pane follows the range check, which a model change from a scanned
    // P/O switches without a command: shown when it changes, as the window's status bar does.
    const std::string snRange = SnRangePaneText(station_.typed.snRangeCheck);
    if (!snRangeShown_.empty() && snRange != snRangeShown_) surface_.Tagged(tag::kStatus, snRange);
    if (!snRangeShown_.empty()) snRangeShown_ = snRange;
}

void ConsoleSession::ShowMainWindow() {
    surface_.Tagged(tag::kTitle, station_.windowTitle);
    snRangeShown_ = SnRangePaneText(station_.typed.snRangeCheck);
    RepaintMainScreen(station_);
    ScreenChanged();
}

void ConsoleSession::ScreenChanged() {
    // The parts of the form that are not painted fields, shown the same way (id and text,
    // only when they change): the TOLVA panel and the digital I/O boxes.
    const MainScreen& screen = station_.screen;
    surface_.PaintField(field::kTolvaTitle, screen.TolvaTitle(), 0, {}, {});
    if (screen.TolvaPanelVisible())
        surface_.PaintField(field::kTolvaCounter, screen.TolvaCounter(), 0, {}, {});
    for (const auto* boxes : {&screen.InputBoxes(), &screen.OutputBoxes()}) {
        for (const CheckBoxState& box : *boxes) {
            if (!box.visible) continue;
            const std::string mark = box.checked ? "[x]" : "[ ]";
            surface_.PaintField(box.id, box.label.empty() ? mark : box.label + " " + mark, 0, {},
                                {});
        }
    }
    // The recent-file grid, row by row (an empty row is not shown until it empties).
    for (int row = 1; row <= kRecentRows; ++row) {
        const std::string& text = screen.GridCell(row, 1);
        if (text == recentShown_[row]) continue;
        recentShown_[row] = text;
        surface_.Tagged(tag::kRecent, std::to_string(row) + (text.empty() ? "" : " " + text));
    }
}

bool ConsoleSession::Closing() const {
    return quit_ || surface_.QuitRequested() || station_.frame.CloseRequested();
}

void ConsoleSession::Loop() {
    std::string line;
    while (!Closing()) {
        surface_.RunDue();
        if (Closing()) break;
        const int timeout = surface_.VirtualTime() ? -1 : surface_.MsUntilNextTimer();
        const LineInput::Got got = input_.Next(&line, timeout);
        if (got == LineInput::Got::Timeout) continue;
        if (got == LineInput::Got::End) break;
        if (input_.LastLineCut())
            surface_.Tagged(tag::kConsole, "Line too long: only its first " +
                                               std::to_string(LineInput::kMaxLine) +
                                               " characters are used");
        HandleLine(line);
    }
    // However the session ends (:quit, the end of input, inside a box or dialog), the
    // station closes as Exit does.
    if (!station_.frame.CloseRequested()) ExecuteCommand(station_, CommandId::Exit);
}

void ConsoleSession::HandleLine(const std::string& line) {
    if (!line.empty() && line[0] == ':') {
        std::string name, args;
        SplitCommand(line, &name, &args);
        RunCommand(name, args);
    } else {
        Type(line + '\r');  // the scanner ends every label with Enter
    }
    surface_.RunDue();
}

void ConsoleSession::Type(const std::string& chars) {
    // The input field is shown as the characters before each Enter leave it, not once for
    // every character: a scan is one line of output, however long the label.
    for (const char c : chars) {
        const bool enter = c == '\r';
        surface_.HoldPaints(!enter);
        FeedKeyboard(station_, static_cast<unsigned char>(c));
    }
    surface_.HoldPaints(false);
}

void ConsoleSession::RunCommand(const std::string& name, const std::string& args) {
    for (const Command& command : ConsoleCommands()) {
        if (name == command.name) {
            (this->*command.run)(args);
            return;
        }
    }
    if (const CommandInfo* info = FindCommand(std::string_view(name))) {
        RunStationCommand(static_cast<int>(info->id));
        return;
    }
    for (const Accelerator& accelerator : AcceleratorTable()) {
        if (name == Lower(accelerator.keys)) {
            RunStationCommand(accelerator.commandId);
            return;
        }
    }
    surface_.Tagged(tag::kConsole, "Unknown command: :" + Echo(name) + " (:help lists them)");
}

void ConsoleSession::RunStationCommand(int commandId) {
    const CommandInfo* info = FindCommand(static_cast<CommandId>(commandId));
    const std::string name = info ? std::string(info->name) : std::to_string(commandId);
    switch (ExecuteCommand(station_, static_cast<CommandId>(commandId))) {
        case CommandResult::Done:
            break;
        case CommandResult::Disabled:
            surface_.Tagged(tag::kConsole, "Not available now: :" + name);
            break;
        case CommandResult::NotWired:
            surface_.Tagged(tag::kConsole, "Not built yet: :" + name);
            break;
        case CommandResult::NoAction:
            surface_.Tagged(tag::kConsole, "Nothing to do: :" + name);
            break;
        case CommandResult::Unknown:
            surface_.Tagged(tag::kConsole, "Unknown command: :" + name);
            break;
    }
    FrameChanged();
}

// ---- the console's own commands ------------------------------------------------------------

void ConsoleSession::Help(const std::string&) {
    for (const Command& command : ConsoleCommands()) {
        std::string usage = std::string(":") + command.name;
        if (*command.args) usage += std::string(" ") + command.args;
        std::string text = usage + " - " + command.help;
        surface_.Tagged(tag::kHelp, text);
    }
    for (const CommandInfo& info : AllCommands()) {
        std::string text = ":" + std::string(info.name) + " - " + std::string(info.help);
        if (!CommandWired(station_, info.id) && !CommandHasNoAction(info.id))
            text += " (not built yet)";
        else if (CommandWired(station_, info.id) && !CommandEnabled(station_, info.id))
            text += " (not available now)";
        surface_.Tagged(tag::kHelp, text);
    }
    surface_.Tagged(tag::kHelp,
                    "Any other line is typed as a scanner types it, Enter included. In a box or "
                    "dialog the next lines answer it; :fields shows a dialog's fields again.");
}

void ConsoleSession::Quit(const std::string&) {
    // As Exit does: the frame closes the main window, and with it the station. The boxes of
    // the shutdown are answered as at the end of input, so a line controller that sends
    // :quit and keeps its pipe open is not left waiting for one more line.
    ExecuteCommand(station_, CommandId::Exit);
    surface_.RequestQuit();
    quit_ = true;
}

void ConsoleSession::TypeCommand(const std::string& args) {
    Type(args);
}

void ConsoleSession::Key(const std::string& args) {
    const std::string name = Lower(Trim(args));
    for (const TypingKey& key : kTypingKeys) {
        if (name == key.name) {
            Type(std::string(1, key.byte));
            return;
        }
    }
    for (const Accelerator& accelerator : AcceleratorTable()) {
        if (name == Lower(accelerator.keys)) {
            RunStationCommand(accelerator.commandId);
            return;
        }
    }
    surface_.Tagged(tag::kConsole, "Unknown key: " + Echo(args));
}

void ConsoleSession::Switch(const std::string& args) {
    const std::string what = Lower(Trim(args));
    if (what != "press" && what != "release") {
        surface_.Tagged(tag::kConsole, "Use :switch press or :switch release");
        return;
    }
    FrontPanel* panel = station_.hardware.Panel();
    if (panel == nullptr) {
        surface_.Tagged(
            tag::kConsole,
            "No simulated D-I/O board here (--simulated-board): a real board has its own switch");
        return;
    }
    const unsigned long pollsBefore = station_.worker ? station_.worker->Polls() : 0;
    if (what == "press") {
        panel->PressStart();
    } else {
        panel->ReleaseStart();
    }
    // Let the worker look at the switch once, wholly after the change, before going on: a
    // script then sees the same effects on every run.
    if (station_.worker && station_.worker->Running()) {
        const auto until = std::chrono::steady_clock::now() + kSwitchSettle;
        while (station_.worker->Polls() < pollsBefore + 2 &&
               std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    surface_.RunDue();
    // Without an auto start/end board nothing watches the switch: say so rather than be silent.
    if (station_.dio.Method() == StartMethod::None) {
        surface_.Tagged(tag::kConsole,
                        "No auto start/end board in use (Config, System Ini.): the start switch "
                        "starts nothing");
    }
}

void ConsoleSession::Settings(const std::string& args) {
    std::vector<std::string> actions;
    std::size_t start = 0;
    while (start < args.size()) {
        std::size_t semi = args.find(';', start);
        if (semi == std::string::npos) semi = args.size();
        const std::string action = Trim(args.substr(start, semi - start));
        if (!action.empty()) actions.push_back(action);
        start = semi + 1;
    }
    const bool canRun =
        CommandWired(CommandId::SystemConfig) && CommandEnabled(station_, CommandId::SystemConfig);
    if (canRun) input_.Inject(actions);
    RunStationCommand(static_cast<int>(CommandId::SystemConfig));
    // Actions left over once the sheet closed were meant for it, never for the scanner.
    for (const std::string& left : input_.TakeInjected())
        surface_.Tagged(tag::kConsole, "Not done, the sheet was closed: " + Echo(left));
}

void ConsoleSession::WaitCommand(const std::string& args) {
    long ms = 0;
    if (!ParseInt(args, 0, kMaxWaitMs, &ms)) {
        surface_.Tagged(tag::kConsole, "Use :wait MS (0 to 86400000)");
        return;
    }
    surface_.Wait(static_cast<std::uint32_t>(ms));
}

void ConsoleSession::Recent(const std::string& args) {
    long row = 0;
    if (!ParseInt(args, 1, 15, &row)) {
        surface_.Tagged(tag::kConsole, "Use :recent ROW (1 to 15)");
        return;
    }
    switch (OpenRecentRow(station_, static_cast<int>(row))) {
        case CommandResult::Done:
            break;
        case CommandResult::NotWired:
            surface_.Tagged(tag::kConsole, "Not built yet: :recent");
            break;
        default:
            surface_.Tagged(tag::kConsole, "Not available now: :recent");
            break;
    }
    FrameChanged();
}

void ConsoleSession::Menu(const std::string&) {
    PrintMenu(true);
}

void ConsoleSession::PrintMenu(bool withItems) {
    // Before the frame exists there is no menu yet; the display language's is the one to come.
    menuShown_ = station_.frameMenu != 0 ? station_.frameMenu : MenuResource(station_.Language());
    const auto entries = MenuTable(MenuLanguageOf(menuShown_));

    std::string bar;
    for (const MenuEntry& e : entries) {
        if (e.kind == MenuEntryKind::Popup || e.kind == MenuEntryKind::BarItem)
            bar += (bar.empty() ? "" : " | ") + std::string(e.text);
    }
    surface_.Tagged(tag::kMenu, std::to_string(menuShown_) + " " + bar);
    if (!withItems) return;

    std::string popup;
    for (const MenuEntry& e : entries) {
        switch (e.kind) {
            case MenuEntryKind::Popup:
                popup = std::string(e.text) + ":";
                break;
            case MenuEntryKind::Item: {
                popup += " " + std::string(e.text);
                const auto id = static_cast<CommandId>(e.commandId);
                if (e.grayed || !CommandEnabled(station_, id)) popup += " (grayed)";
                popup += ",";
                break;
            }
            case MenuEntryKind::Separator:
                popup += " -,";
                break;
            case MenuEntryKind::EndPopup:
                if (!popup.empty() && popup.back() == ',') popup.pop_back();
                surface_.Tagged(tag::kMenu, popup);
                popup.clear();
                break;
            case MenuEntryKind::BarItem:
                surface_.Tagged(tag::kMenu, std::string(e.text) + (e.grayed ? " (grayed)" : ""));
                break;
        }
    }
}

void ConsoleSession::Status(const std::string&) {
    const TypedSettings& t = station_.typed;
    surface_.Tagged(tag::kStatus, ManagerTypePaneText(t.interfaceType) + " | " +
                                      StartSignalPaneText(t.startMethod) + " | " +
                                      SnRangePaneText(t.snRangeCheck));
    StatusOfLoadedModel();
}

void ConsoleSession::StatusOfLoadedModel() {
    // The loaded model as the main screen shows it.
    if (!station_.edid.fileLoaded) {
        surface_.Tagged(tag::kStatus, "Loaded model: none");
        return;
    }
    const ScreenSources s = GatherScreenSources(station_);
    std::string files;
    for (const std::string& name : s.fileNames)
        if (!name.empty()) files += (files.empty() ? "" : ", ") + name;
    std::string buyer = s.buyerName;
    buyer.erase(buyer.find_last_not_of(' ') + 1);
    surface_.Tagged(tag::kStatus,
                    "Loaded model: Files: " + files + " | Port no.: " + s.portText +
                        " | EDID Writed In: " + s.saveKindText + " | Buyer: " + buyer +
                        " | Mfr. Name: " + s.manufacturerText +
                        " | Prod. Code: " + s.productCodeText + " | Week: " + s.weekText +
                        " | Model Code: " + s.modelCodeText + " | OSD S/No.: " + s.osdSerialText);
}

}  // namespace orvane::console
