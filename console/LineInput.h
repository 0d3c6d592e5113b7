#pragma once
// The console's one source of operator lines: the main loop, message boxes, file-open boxes
// and dialogs all take their next line from here, in order.
#include <cstddef>
#include <deque>
#include <istream>
#include <string>
#include <vector>

namespace orvane::console {

class LineInput {
  public:
    enum class Got { Line, Timeout, End };
    static constexpr std::size_t kMaxLine = 64 * 1024;

    explicit LineInput(std::istream& in);
    ~LineInput();
    LineInput(const LineInput&) = delete;
    LineInput& operator=(const LineInput&) = delete;

    // The next line without its line end ("\n" or "\r\n"). A timeout (milliseconds, -1 for
    // none) is honoured only on standard input, where a line may be a long time coming and
    // the view's timers must keep running meanwhile; any other stream is read at once.
    Got Next(std::string* line, int timeoutMs = -1);
    bool AtEnd() const { return ended_ && injected_.empty(); }
    // The last line read was longer than kMaxLine and lost its end.
    bool LastLineCut() const { return cut_; }
    // Lines to be read before the stream's next line (a command that carries its own dialog
    // actions, e.g. ":settings select 541 0; click 1045; ok").
    void Inject(const std::vector<std::string>& lines);
    // Takes back the injected lines nobody read.
    std::vector<std::string> TakeInjected();
    // Ends a wait on standard input early (as a timeout): work was posted to the
    // user-interface thread. Any thread may call it.
    void Wake();

  private:
    std::istream& in_;
    bool isStdin_;
    bool ended_ = false;
    bool cut_ = false;
    int wakeRead_ = -1, wakeWrite_ = -1;  // a pipe, on standard input only
    std::deque<std::string> injected_;
};

}  // namespace orvane::console
