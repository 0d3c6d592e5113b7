#pragma once
// The console's line loop over a started station: every line of standard input is what a
// keyboard-wedge scanner types, Enter included, unless it starts with ':', which makes it a
// command standing for a menu command, a key or a console action (docs/console.md).
#include <array>
#include <string>
#include <vector>

#include "console/ConsoleSurface.h"
#include "console/LineInput.h"
#include "station/FrontEnd.h"

namespace orvane {
class Station;
}

namespace orvane::console {

class ConsoleSession final : public FrontEnd {
  public:
    ConsoleSession(Station& station, ConsoleSurface& surface, LineInput& input);
    ~ConsoleSession() override;
    ConsoleSession(const ConsoleSession&) = delete;
    ConsoleSession& operator=(const ConsoleSession&) = delete;

    // Attaches the console as the station's front end (its menu) and as the listener of the
    // frame and screen models; call before start-up.
    void Attach();
    // The frame's menu switch: the console shows the new menu bar.
    void SetMenu(int) override { FrameChanged(); }
    // After start-up: the window title and the first paint of the main screen.
    void ShowMainWindow();
    // Reads and handles lines until :quit, Exit or the end of input.
    void Loop();
    // One line, as read.
    void HandleLine(const std::string& line);
    bool Closing() const;

    // The keyboard filter: each byte goes to the station's input path (station/InputPath.h).
    void Type(const std::string& chars);

    // Prints the menu bar of the current menu resource ("[MENU] 128 ...").
    void PrintMenu(bool withItems);

  private:
    // A command of the console's own; the station's commands (station/Commands.h) are
    // commands too, under their table names.
    struct Command {
        const char* name;
        const char* args;
        const char* help;
        void (ConsoleSession::*run)(const std::string& args);
    };
    static const std::vector<Command>& ConsoleCommands();

    void RunCommand(const std::string& name, const std::string& args);
    void Help(const std::string&);
    void Quit(const std::string&);
    void TypeCommand(const std::string& args);
    void Key(const std::string& args);
    void Switch(const std::string& args);
    void Settings(const std::string& args);
    void WaitCommand(const std::string& args);
    void Recent(const std::string& args);
    void Menu(const std::string&);
    void Status(const std::string&);
    void StatusOfLoadedModel();
    void Comment(const std::string&) {}
    void RunStationCommand(int commandId);
    void FrameChanged();
    void ScreenChanged();
    bool DialogCommand(const std::string& line);

    Station& station_;
    ConsoleSurface& surface_;
    LineInput& input_;
    bool quit_ = false;
    int menuShown_ = 0;
    bool twoDviShown_ = false;  // the toolbar shows "off" until a two-DVI-I model is loaded
    std::array<std::string, 16> recentShown_;  // grid rows 1..15 as last shown
};

}  // namespace orvane::console
