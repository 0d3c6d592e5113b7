#include "console/ConsoleSurface.h"

#include <algorithm>
#include <thread>

#include "console/ConsoleText.h"
#include "console/DialogWords.h"
#include "console/Echo.h"
#include "platform/FileLookup.h"

namespace orvane::console {

namespace {

// An answer may be typed as a command too (":yes").
std::string AnswerWord(const std::string& line) {
    std::string word = Trim(line);
    if (!word.empty() && word[0] == ':') word = Trim(word.substr(1));
    return Lower(word);
}

struct ButtonAnswer {
    const char* word;
    const char* shortWord;
    MsgAnswer answer;
};

constexpr ButtonAnswer kYesNo[] = {{"yes", "y", MsgAnswer::Yes}, {"no", "n", MsgAnswer::No}};
constexpr ButtonAnswer kOkCancel[] = {{"ok", "o", MsgAnswer::Ok},
                                      {"cancel", "c", MsgAnswer::Cancel}};

const char* AnswerName(MsgAnswer answer) {
    switch (answer) {
        case MsgAnswer::Ok:
            return "ok";
        case MsgAnswer::Cancel:
            return "cancel";
        case MsgAnswer::Yes:
            return "yes";
        case MsgAnswer::No:
            return "no";
    }
    return "";
}

// What the box answers when nobody is left to answer it: the choice that changes nothing.
MsgAnswer AnswerAtEnd(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::Ok:
            return MsgAnswer::Ok;
        case MsgButtons::YesNo:
            return MsgAnswer::No;
        case MsgButtons::OkCancel:
            return MsgAnswer::Cancel;
    }
    return MsgAnswer::Cancel;
}

constexpr int kMaxTimerTicksPerRun = 64;  // a burst after a long blocking step stays short
constexpr int kMaxWaitSteps = 1000000;    // :wait never spins for ever

}  // namespace

std::string OneLine(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (text[i] == '\n') {
            out += "\\n";
        } else if (text[i] == '\r') {
            out += "\\r";
        } else {
            out += text[i];
        }
    }
    return out;
}

ConsoleSurface::ConsoleSurface(LineInput& input, std::ostream& out, Clock& clock,
                               VerdictTextFn verdictText)
    : input_(input),
      out_(out),
      clock_(clock),
      virtualTime_(dynamic_cast<VirtualClock*>(&clock) != nullptr),
      uiThread_(std::this_thread::get_id()),
      verdictText_(std::move(verdictText)) {}

// ---- output ------------------------------------------------------------------------------

void ConsoleSurface::WriteLocked(const std::string& text) {
    if (text.empty()) return;
    // A failed write (a full disk under a redirected output) loses that text only; the
    // station goes on, and so does the output once there is room again.
    if (!out_) out_.clear();
    out_ << text;
    atLineStart_ = text.back() == '\n';
}

void ConsoleSurface::LineLocked(const std::string& text) {
    // A tagged line stands on its own; an open log line is ended first and the rest of it
    // follows the tagged line.
    if (!out_) out_.clear();
    if (!atLineStart_) out_ << '\n';
    out_ << text << '\n';
    out_.flush();
    atLineStart_ = true;
}

void ConsoleSurface::Tagged(const char* tagText, const std::string& text) {
    std::lock_guard lock(mutex_);
    LineLocked(text.empty() ? std::string(tagText) : std::string(tagText) + " " + OneLine(text));
}

void ConsoleSurface::AppendLog(const std::string& text, bool newline) {
    if (std::this_thread::get_id() != uiThread_) {
        PostToUi([this, text, newline] { AppendLog(text, newline); });
        return;
    }
    // The log box uses "\r\n"; a text stream uses "\n".
    std::string plain;
    plain.reserve(text.size() + 1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        plain += text[i];
    }
    if (newline) plain += '\n';
    std::lock_guard lock(mutex_);
    WriteLocked(plain);
    out_.flush();
}

void ConsoleSurface::ShowVerdict(int code) {
    // From the worker, the verdict takes its place among the user-interface thread's output,
    // as it does in the window.
    if (std::this_thread::get_id() != uiThread_) {
        PostToUi([this, code] { ShowVerdict(code); });
        return;
    }
    const std::string text = verdictText_ ? verdictText_(code) : std::string();
    std::lock_guard lock(mutex_);
    const std::string line = std::string(tag::kVerdict) + " " + std::to_string(code);
    LineLocked(text.empty() ? line : line + " " + OneLine(text));
}

void ConsoleSurface::PaintField(int fieldId, const std::string& text, int height, Rgb textColour,
                                Rgb background) {
    if (std::this_thread::get_id() != uiThread_) {
        PostToUi([=, this] { PaintField(fieldId, text, height, textColour, background); });
        return;
    }
    // The screen is repainted whole many times a cycle; a reader wants only what changed.
    std::lock_guard lock(mutex_);
    if (holdPaints_) {
        held_[fieldId] = text;
        return;
    }
    auto it = painted_.find(fieldId);
    if (it != painted_.end() && it->second == text) return;
    painted_[fieldId] = text;
    LineLocked(std::string(tag::kPaint) + " " + std::to_string(fieldId) +
               (text.empty() ? "" : " " + OneLine(text)));
}

void ConsoleSurface::HoldPaints(bool hold) {
    std::map<int, std::string> held;
    {
        std::lock_guard lock(mutex_);
        holdPaints_ = hold;
        if (hold) return;
        held.swap(held_);
    }
    for (const auto& [fieldId, text] : held) PaintField(fieldId, text, 0, {}, {});
}

// ---- questions ---------------------------------------------------------------------------

bool ConsoleSurface::ReadAnswerLine(std::string* line, const std::function<void()>& afterDue) {
    if (quit_) return false;
    for (;;) {
        RunDue();
        if (afterDue) afterDue();
        // On a virtual clock timers move only with station time, never while a line is awaited.
        switch (input_.Next(line, virtualTime_ ? -1 : MsUntilNextTimer())) {
            case LineInput::Got::Timeout:
                continue;
            case LineInput::Got::End:
                quit_ = true;
                return false;
            case LineInput::Got::Line:
                if (Lower(Trim(*line)) == ":quit") {
                    quit_ = true;
                    return false;
                }
                return true;
        }
    }
}

MsgAnswer ConsoleSurface::MessageBox(const std::string& text, const std::string& title,
                                     MsgButtons buttons) {
    Tagged(tag::kBox, (title.empty() ? "" : title + " ") + "| " + text);
    std::string line;
    for (;;) {
        if (!ReadAnswerLine(&line)) {
            const MsgAnswer answer = AnswerAtEnd(buttons);
            Tagged(tag::kAnswer, AnswerName(answer));
            return answer;
        }
        // Enter on a box with one button presses it, whatever was typed before.
        if (buttons == MsgButtons::Ok) {
            Tagged(tag::kAnswer, AnswerName(MsgAnswer::Ok));
            return MsgAnswer::Ok;
        }
        const std::string word = AnswerWord(line);
        const auto& choices = buttons == MsgButtons::YesNo ? kYesNo : kOkCancel;
        for (const ButtonAnswer& choice : choices) {
            if (word == choice.word || word == choice.shortWord) {
                Tagged(tag::kAnswer, AnswerName(choice.answer));
                return choice.answer;
            }
        }
        // A decision is never taken on a stray line (a scan, an empty Enter): ask again.
        Tagged(tag::kConsole,
               std::string("Answer ") + choices[0].word + " or " + choices[1].word + " (or :quit)");
    }
}

std::vector<std::string> ConsoleSurface::FileOpenBox(const FileOpenRequest& request) {
    Tagged(tag::kFileOpen, request.title + " | " + request.filter);
    std::string line;
    std::vector<std::string> chosen;
    if (ReadAnswerLine(&line) && AnswerWord(line) != "cancel") {
        // Several files are typed on one line separated by '|', which no file name holds
        // in the station's file filters.
        std::size_t start = 0;
        while (start <= line.size()) {
            std::size_t bar = line.find('|', start);
            if (bar == std::string::npos) bar = line.size();
            std::string path = Trim(line.substr(start, bar - start));
            // As in a file dialog, a relative name is in the folder the box opened in.
            if (!path.empty() && path[0] != '/' && !request.initialDir.empty())
                path = JoinPath(request.initialDir, path);
            if (!path.empty()) chosen.push_back(path);
            if (!request.multiSelect && !chosen.empty()) break;
            start = bar + 1;
        }
    }
    if (chosen.empty()) {
        Tagged(tag::kAnswer, "cancel");
    } else {
        std::string joined;
        for (const std::string& path : chosen) joined += (joined.empty() ? "" : " | ") + path;
        Tagged(tag::kAnswer, joined);
    }
    return chosen;
}

void ConsoleSurface::PrintFields(const DialogLogic& dialog, std::vector<DialogField>* shown,
                                 bool all) {
    const auto fields = dialog.Fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (!all && i < shown->size() && (*shown)[i] == fields[i]) continue;
        Tagged(tag::kField, fields[i].label + ": " + fields[i].text);
    }
    *shown = fields;
}

DialogResult ConsoleSurface::RunDialog(DialogLogic& dialog) {
    const int id = dialog.TemplateId();
    Tagged(tag::kDialog, std::to_string(id) + " " + dialog.Title());
    std::vector<DialogField> shown;
    PrintFields(dialog, &shown, true);

    bool closed = false;
    DialogResult result = DialogResult::Cancel;
    std::string line;
    // A dialog timer (the test dialog's switch box) changes fields while a line is awaited.
    const auto showChanges = [&] { PrintFields(dialog, &shown, false); };
    while (!closed) {
        if (!ReadAnswerLine(&line, showChanges)) {
            // Nobody left to answer: the dialog goes as Escape would take it.
            dialog.Act(action::Click(kIdCancel));
            result = DialogResult::Cancel;
            break;
        }
        std::string action = Trim(line);
        if (!action.empty() && action[0] == ':') {
            if (dialogCommands_ && dialogCommands_(action)) {
                if (quit_) continue;                 // the next read ends the dialog
                PrintFields(dialog, &shown, false);  // a timer may have changed a field
                continue;
            }
            action = Trim(action.substr(1));
        }
        if (action.empty()) continue;
        if (action == "fields") {
            PrintFields(dialog, &shown, true);
            continue;
        }
        if (action == "help") {
            Tagged(tag::kHelp, kDialogWordsHelp);
            continue;
        }
        const std::optional<DialogAction> typed = ParseDialogWords(action);
        const ActionOutcome outcome = typed ? dialog.Act(*typed) : ActionOutcome::Refused();
        if (!outcome.taken) {
            const std::string range = OutOfRange(action, dialog.Fields());
            Tagged(tag::kConsole, range.empty() ? "The dialog does not know: " + Echo(action)
                                                : "Out of range: " + range);
            continue;
        }
        closed = outcome.closed;
        if (closed) result = outcome.result;
        if (!closed) PrintFields(dialog, &shown, false);
    }
    Tagged(tag::kDialogEnd, std::to_string(id) + (result == DialogResult::Ok ? " ok" : " cancel"));
    return result;
}

// ---- event loop --------------------------------------------------------------------------

void ConsoleSurface::PumpMessages() {
    RunDue();
}

void ConsoleSurface::PostToUi(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        posted_.push_back(std::move(work));
    }
    // On real time the work runs as soon as it comes (a switch press on a headless line);
    // on virtual time it waits for the next line, so a script's output never depends on when
    // the worker ran.
    if (!virtualTime_) input_.Wake();
}

void ConsoleSurface::SetTimer(int id, int periodMs, std::function<void()> onTick) {
    const int period = std::max(periodMs, 1);
    timers_[id] =
        Timer{period, clock_.NowMs() + static_cast<std::uint64_t>(period), std::move(onTick)};
}

void ConsoleSurface::KillTimer(int id) {
    timers_.erase(id);
}

int ConsoleSurface::MsUntilNextTimer() const {
    if (timers_.empty()) return -1;
    std::uint64_t due = UINT64_MAX;
    for (const auto& [id, timer] : timers_) due = std::min(due, timer.dueMs);
    const std::uint64_t now = clock_.NowMs();
    return due <= now ? 0 : static_cast<int>(std::min<std::uint64_t>(due - now, INT32_MAX));
}

bool ConsoleSurface::FireOneDue(std::uint64_t nowMs) {
    // Earliest first; equal times by timer id, so the order never depends on chance.
    auto next = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if (it->second.dueMs <= nowMs &&
            (next == timers_.end() || it->second.dueMs < next->second.dueMs))
            next = it;
    }
    if (next == timers_.end()) return false;
    const std::uint64_t firedDue = next->second.dueMs;
    auto onTick = next->second.onTick;  // the tick may kill or reset its own timer
    // After a long blocking step the timer ticks once, not once for every period missed.
    next->second.dueMs = firedDue + next->second.periodMs;
    if (next->second.dueMs <= nowMs) next->second.dueMs = nowMs + next->second.periodMs;
    if (onTick) onTick();
    return true;
}

void ConsoleSurface::RunDue() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(posted_);
    }
    // Work posted while this batch runs waits for the next call, so a loop always ends.
    for (auto& work : batch) work();
    for (int i = 0; i < kMaxTimerTicksPerRun && FireOneDue(clock_.NowMs()); ++i) {
    }
}

void ConsoleSurface::Wait(std::uint32_t ms) {
    const std::uint64_t end = clock_.NowMs() + ms;
    for (int step = 0; step < kMaxWaitSteps; ++step) {
        RunDue();
        const std::uint64_t now = clock_.NowMs();
        if (now >= end) break;
        const int untilTimer = MsUntilNextTimer();
        std::uint64_t next = end;
        if (untilTimer >= 0) next = std::min<std::uint64_t>(end, now + std::max(untilTimer, 1));
        clock_.SleepMs(static_cast<std::uint32_t>(next - now));
    }
    RunDue();
}

}  // namespace orvane::console
