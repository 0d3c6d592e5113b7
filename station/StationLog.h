#pragma once
// The station's log file. The log box empties itself after 256 lines; the file keeps a shift's
// history: every line the log box is given, with the time it began, appended to
// "<working dir>/log/Orvane-YYYYMMDD.log", a new file each day. A text without a line break
// continues the line (progress texts end with their outcome), so the file holds the box's
// lines whole. Each line is written as it ends, in one write; a log file that cannot be written
// (no room, no directory, no rights) costs its lines and is said once in the log box, and never
// stops the station.
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/OperatorSurface.h"

namespace orvane {

// The log files' directory, under the working directory.
inline constexpr const char* kLogDirectoryName = "log";

// Local time with milliseconds, as the file stamps it.
struct WallTime {
    std::time_t seconds = 0;
    int milliseconds = 0;
};
WallTime SystemWallTime();

class StationLogFile {
  public:
    // Lines go to directory/Orvane-YYYYMMDD.log; the directory is made when missing (its
    // parent, the working directory, is not). `problem` receives one line when the file stops
    // being written and one when it is written again; it may be empty.
    StationLogFile(std::string directory, std::function<WallTime()> now = SystemWallTime,
                   std::function<void(const std::string&)> problem = {});
    ~StationLogFile();
    StationLogFile(const StationLogFile&) = delete;
    StationLogFile& operator=(const StationLogFile&) = delete;

    // The log box's text as it comes: "\r\n" (or "\n") inside it and `newline` end lines.
    void Append(const std::string& text, bool newline);
    // Writes a line still open (the program ends).
    void Flush();

    // The file today's lines go to.
    std::string PathFor(std::time_t day) const;
    const std::string& Directory() const { return directory_; }

  private:
    void EndLine();
    bool WriteLine(const std::string& stamped, std::time_t day);
    bool OpenFor(std::time_t day, std::string* why);
    void Fail(const std::string& path, const std::string& why);

    std::string directory_;
    std::function<WallTime()> now_;
    std::function<void(const std::string&)> problem_;
    std::mutex mutex_;
    std::string open_;       // the line begun, not yet ended
    bool lineOpen_ = false;  // open_ holds a started line (it may be empty text)
    WallTime lineStart_{};   // when it began
    int fd_ = -1;
    std::string fdDay_;       // YYYYMMDD of the file fd_ is
    bool failing_ = false;    // the last line could not be written
    bool cutShort_ = false;   // a write left part of a line: the next starts on a fresh one
    unsigned long lost_ = 0;  // lines lost since the file failed
};

// The surface the station's logic talks to: everything goes to the front end's surface, and
// the log to the station's log file as well.
class LoggingSurface final : public OperatorSurface {
  public:
    LoggingSurface(OperatorSurface& front, std::string logDirectory);
    void SetFront(OperatorSurface& front) { front_ = &front; }
    OperatorSurface& Front() { return *front_; }
    StationLogFile& File() { return file_; }

    void PaintField(int fieldId, const std::string& text, int height, Rgb textColour,
                    Rgb background) override {
        front_->PaintField(fieldId, text, height, textColour, background);
    }
    void ShowVerdict(int code) override { front_->ShowVerdict(code); }
    void AppendLog(const std::string& text, bool newline) override;
    MsgAnswer MessageBox(const std::string& text, const std::string& title,
                         MsgButtons buttons) override {
        return front_->MessageBox(text, title, buttons);
    }
    std::vector<std::string> FileOpenBox(const FileOpenRequest& request) override {
        return front_->FileOpenBox(request);
    }
    DialogResult RunDialog(DialogLogic& dialog) override { return front_->RunDialog(dialog); }
    void PumpMessages() override { front_->PumpMessages(); }
    void PostToUi(std::function<void()> work) override { front_->PostToUi(std::move(work)); }
    void SetTimer(int id, int periodMs, std::function<void()> onTick) override {
        front_->SetTimer(id, periodMs, std::move(onTick));
    }
    void KillTimer(int id) override { front_->KillTimer(id); }

  private:
    OperatorSurface* front_;
    StationLogFile file_;
};

}  // namespace orvane
