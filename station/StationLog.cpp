/*
 * Turns the text given to the log box into whole, time-stamped lines in one file per day. Text
 * collects in a pending line until a line break ends it; the line is then stamped, the file of its
 * day is opened if needed, and the line goes out. The mutex taken in Append or Flush stays held
 * down to the write and guards the pending line, the descriptor and the failure state, so the
 * private steps rely on their caller's lock.
 */
#include "station/StationLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "core/Texts.h"

namespace orvane {

namespace {

std::tm Local(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

std::string DayName(std::time_t t) {
    const std::tm tm = Local(t);
    return Format("%.4d%.2d%.2d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

std::string Stamp(const WallTime& t) {
    const std::tm tm = Local(t.seconds);
    return Format("%.4d-%.2d-%.2d %.2d:%.2d:%.2d.%.3d ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, t.milliseconds);
}

}  // namespace

WallTime SystemWallTime() {
    const auto now = std::chrono::system_clock::now();
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    return {static_cast<std::time_t>(ms / 1000), static_cast<int>(ms % 1000)};
}

StationLogFile::StationLogFile(std::string directory, std::function<WallTime()> now,
                               std::function<void(const std::string&)> problem)
    : directory_(std::move(directory)), now_(std::move(now)), problem_(std::move(problem)) {}

// Flush comes before the close because it may still have to write the pending line, and may even
// open the file for it.
StationLogFile::~StationLogFile() {
    Flush();
    if (fd_ >= 0) ::close(fd_);
}

std::string StationLogFile::PathFor(std::time_t day) const {
    return directory_ + "/Orvane-" + DayName(day) + ".log";
}

void StationLogFile::Append(const std::string& text, bool newline) {
    std::lock_guard lock(mutex_);
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t lf = text.find('\n', from);
        const std::size_t end = lf == std::string::npos ? text.size() : lf;
        std::size_t stop = end;
        // Drops the \r of a \r\n pair: "ab\r\ncd" without newline writes "ab" and leaves "cd"
        // pending.
        if (lf != std::string::npos && stop > from && text[stop - 1] == '\r') --stop;
        if (!lineOpen_) {
            lineOpen_ = true;
            lineStart_ = now_();
        }
        open_.append(text, from, stop - from);
        if (lf == std::string::npos) break;
        EndLine();
        from = lf + 1;
    }
    if (newline) {
        // A line already begun keeps its first time; with nothing pending, an empty line is
        // written under the current time.
        if (!lineOpen_) lineStart_ = now_();
        lineOpen_ = true;
        EndLine();
    }
}

void StationLogFile::Flush() {
    std::lock_guard lock(mutex_);
    if (lineOpen_) EndLine();
}

void StationLogFile::EndLine() {
    std::string line = (cutShort_ ? "\n" : "") + Stamp(lineStart_) + open_ + "\n";
    open_.clear();
    lineOpen_ = false;
    // The day is that of the line's start, so a line begun before midnight and ended after it goes
    // to the earlier day's file.
    if (WriteLine(line, lineStart_.seconds)) return;
    ++lost_;
}

bool StationLogFile::OpenFor(std::time_t day, std::string* why) {
    const std::string name = DayName(day);
    if (fd_ >= 0 && fdDay_ == name) return true;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (::mkdir(directory_.c_str(), 0775) != 0) {
        struct stat st {};
        // EEXIST is the usual result once the directory has been made, but a plain file of that
        // name gives it too, hence the stat below.
        if (errno != EEXIST) {
            *why = "cannot make the directory " + directory_ + ": " + std::strerror(errno);
            return false;
        }
        if (::stat(directory_.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
            *why = directory_ + " is not a directory";
            return false;
        }
    }
    fd_ = ::open(PathFor(day).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY, 0664);
    if (fd_ < 0) {
        *why = std::strerror(errno);
        return false;
    }
    fdDay_ = name;
    return true;
}

bool StationLogFile::WriteLine(const std::string& line, std::time_t day) {
    std::string why;
    if (OpenFor(day, &why)) {
        // One write per line: with O_APPEND the line lands whole after whatever is there.
        ssize_t n = -1;
        do {
            n = ::write(fd_, line.data(), line.size());
        } while (n < 0 && errno == EINTR);
        if (n == static_cast<ssize_t>(line.size())) {
            cutShort_ = false;
            if (failing_) {
                failing_ = false;
                // The line just written is not among the lost: when three lines fail and the
                // fourth succeeds, the note says 3.
                const std::string note =
                    Format("[Save] The station log %s is written again (%lu line%s lost)",
                           PathFor(day).c_str(), lost_, lost_ == 1 ? "" : "s");
                const std::string stamped = Stamp(now_()) + note + "\n";
                if (::write(fd_, stamped.data(), stamped.size()) < 0) {
                    // the line above was written; this note is not worth a failure of its own
                }
                if (problem_) problem_(note);
                lost_ = 0;
            }
            return true;
        }
        if (n > 0) cutShort_ = true;
        why = n < 0 ? std::strerror(errno) : "the disk is full";
        ::close(fd_);  // opened afresh for the next line
        fd_ = -1;
    }
    Fail(PathFor(day), why);
    return false;
}

// The flag is cleared only by a complete write, so one outage is reported once, however many lines
// it costs.
void StationLogFile::Fail(const std::string& path, const std::string& why) {
    if (failing_) return;
    failing_ = true;
    if (problem_) {
        problem_("[ERROR] The station log " + path + " cannot be written (" + why +
                 "): the station goes on, its lines are not kept");
    }
}

// The problem line goes straight to the front surface, not through this class's AppendLog: it is
// raised while the log file's mutex is held, and locking that again on the same thread could
// deadlock. The lambda reads front_ when called, so a surface set later by SetFront receives it.
LoggingSurface::LoggingSurface(OperatorSurface& front, std::string logDirectory)
    : front_(&front),
      file_(std::move(logDirectory), SystemWallTime,
            [this](const std::string& line) { front_->AppendLog(line, true); }) {}

void LoggingSurface::AppendLog(const std::string& text, bool newline) {
    front_->AppendLog(text, newline);
    file_.Append(text, newline);
}

}  // namespace orvane
