#include "console/LineInput.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <iostream>

namespace orvane::console {

LineInput::LineInput(std::istream& in) : in_(in), isStdin_(&in == &std::cin) {
    // Unsynchronised, std::cin keeps its own buffer, so in_avail() below tells whether a
    // line is already waiting before we ask the kernel.
    if (isStdin_) std::ios::sync_with_stdio(false);
    int fds[2];
    if (isStdin_ && ::pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0) {
        wakeRead_ = fds[0];
        wakeWrite_ = fds[1];
    }
}

LineInput::~LineInput() {
    if (wakeRead_ >= 0) ::close(wakeRead_);
    if (wakeWrite_ >= 0) ::close(wakeWrite_);
}

void LineInput::Wake() {
    if (wakeWrite_ < 0) return;
    const char byte = 1;
    // A full pipe already holds a wake-up; nothing is lost by a failed write.
    [[maybe_unused]] const auto n = ::write(wakeWrite_, &byte, 1);
}

void LineInput::Inject(const std::vector<std::string>& lines) {
    injected_.insert(injected_.begin(), lines.begin(), lines.end());
}

std::vector<std::string> LineInput::TakeInjected() {
    std::vector<std::string> left(injected_.begin(), injected_.end());
    injected_.clear();
    return left;
}

LineInput::Got LineInput::Next(std::string* line, int timeoutMs) {
    if (!injected_.empty()) {
        cut_ = false;
        *line = injected_.front();
        injected_.pop_front();
        return Got::Line;
    }
    if (ended_) return Got::End;
    if (isStdin_ && in_.rdbuf()->in_avail() <= 0 && (timeoutMs >= 0 || wakeRead_ >= 0)) {
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        const int ready = ::poll(fds, wakeRead_ >= 0 ? 2 : 1, timeoutMs);
        if (ready == 0) return Got::Timeout;
        if (ready > 0 && fds[0].revents == 0) {
            // Woken with no line waiting: drain the wake-ups and let the caller run the work.
            char drain[64];
            while (::read(wakeRead_, drain, sizeof drain) > 0) {
            }
            return Got::Timeout;
        }
        // A line, an error or a hang-up: getline reads it or reports the end.
    }
    // A line is read whole but kept to kMaxLine characters: garbage without line ends (a
    // wrong file on standard input) costs no more memory than that.
    line->clear();
    cut_ = false;
    std::streambuf& buf = *in_.rdbuf();
    bool any = false;
    for (;;) {
        const int c = buf.sbumpc();
        if (c == std::char_traits<char>::eof()) break;
        any = true;
        if (c == '\n') break;
        if (line->size() < kMaxLine) {
            line->push_back(static_cast<char>(c));
        } else {
            cut_ = true;
        }
    }
    if (!any) {
        ended_ = true;
        return Got::End;
    }
    if (!line->empty() && line->back() == '\r') line->pop_back();
    return Got::Line;
}

}  // namespace orvane::console
