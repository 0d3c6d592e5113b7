#include "console/LineInput.h"

#include <poll.h>
#include <unistd.h>

#include <iostream>

namespace orvane::console {

LineInput::LineInput(std::istream& in) : in_(in), isStdin_(&in == &std::cin) {
    // Unsynchronised, std::cin keeps its own buffer, so in_avail() below tells whether a
    // line is already waiting before we ask the kernel.
    if (isStdin_) std::ios::sync_with_stdio(false);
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
        *line = injected_.front();
        injected_.pop_front();
        return Got::Line;
    }
    if (ended_) return Got::End;
    if (isStdin_ && timeoutMs >= 0 && in_.rdbuf()->in_avail() <= 0) {
        pollfd fd{STDIN_FILENO, POLLIN, 0};
        const int ready = ::poll(&fd, 1, timeoutMs);
        if (ready == 0) return Got::Timeout;
        // An error or hang-up falls through: getline reports the end.
    }
    if (!std::getline(in_, *line)) {
        ended_ = true;
        return Got::End;
    }
    if (!line->empty() && line->back() == '\r') line->pop_back();
    return Got::Line;
}

}  // namespace orvane::console
