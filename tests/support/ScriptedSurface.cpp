/*
 * Plays the operator from queues and maps that the test fills, and stores what it is shown in
 * public members for assertions. Message boxes and file-open boxes take their answers from the
 * front of a queue, while dialogs are looked up by template id and driven by a callback. Nothing
 * runs by itself: posted work waits for PumpMessages or RunPosted, and a timer ticks when the test
 * calls FireTimer.
 */
#include "tests/support/ScriptedSurface.h"

namespace orvane::test {

void ScriptedSurface::PaintField(int fieldId, const std::string& text, int height, Rgb textColour,
                                 Rgb background) {
    paints.push_back({fieldId, text, height, textColour, background});
}

void ScriptedSurface::AppendLog(const std::string& text, bool newline) {
    log += text;
    if (newline) log += "\r\n";
}

MsgAnswer ScriptedSurface::MessageBox(const std::string& text, const std::string& title,
                                      MsgButtons buttons) {
    // With no script the box is answered Yes or Ok. A plain Ok box leaves the queue alone, so an
    // extra notice doesn't use up an answer meant for a later question.
    MsgAnswer answer = buttons == MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
    if (buttons != MsgButtons::Ok && !answers.empty()) {
        answer = answers.front();
        answers.pop_front();
    }
    boxes.push_back({text, title, buttons, answer});
    return answer;
}

std::vector<std::string> ScriptedSurface::FileOpenBox(const FileOpenRequest&) {
    if (fileChoices.empty()) return {};
    auto choice = fileChoices.front();
    fileChoices.pop_front();
    return choice;
}

DialogResult ScriptedSurface::RunDialog(DialogLogic& dialog) {
    // Recorded before the lookup, so a dialog without a script still shows up here, though it
    // returns Cancel.
    dialogsShown.push_back(dialog.TemplateId());
    auto it = dialogs.find(dialog.TemplateId());
    if (it == dialogs.end()) return DialogResult::Cancel;
    return it->second(dialog);
}

void ScriptedSurface::Answer(int templateId, std::vector<DialogAction> actions) {
    // The callback owns its copy of the actions, so the same script replays each time this
    // template is shown; a second Answer for the template replaces it.
    dialogs[templateId] = [this, actions = std::move(actions)](DialogLogic& dialog) {
        for (const DialogAction& a : actions) {
            const ActionOutcome outcome = dialog.Act(a);
            // A refused action doesn't stop the script; the next one is still tried.
            if (!outcome.taken) refusedActions.push_back(a);
            if (outcome.closed) return outcome.result;
        }
        dialog.Act(action::Click(kIdCancel));
        return DialogResult::Cancel;
    };
}

void ScriptedSurface::PumpMessages() {
    ++pumps;
    RunPosted();
}

void ScriptedSurface::PostToUi(std::function<void()> work) {
    posted_.push_back(std::move(work));
}

void ScriptedSurface::SetTimer(int id, int periodMs, std::function<void()> onTick) {
    timers[id] = periodMs;
    timerCallbacks[id] = std::move(onTick);
}

void ScriptedSurface::KillTimer(int id) {
    timers.erase(id);
    timerCallbacks.erase(id);
}

void ScriptedSurface::RunPosted() {
    // Bounded: work posted while running waits for the next call.
    std::deque<std::function<void()>> batch;
    // Swapping first also lets work call PostToUi without changing the deque being iterated.
    batch.swap(posted_);
    for (auto& work : batch) work();
}

bool ScriptedSurface::FireTimer(int id) {
    auto it = timerCallbacks.find(id);
    if (it == timerCallbacks.end()) return false;
    auto callback = it->second;  // the callback may kill its own timer
    callback();
    return true;
}

// Splits at "\r\n" pairs: "a\r\n\r\nb" gives "a", "" and "b". A trailing pair adds no empty line,
// and a lone '\r' stays in its line.
std::vector<std::string> ScriptedSurface::LogLines() const {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (log[i] == '\r' && i + 1 < log.size() && log[i + 1] == '\n') {
            lines.push_back(line);
            line.clear();
            ++i;
        } else {
            line += log[i];
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// Searches from the newest paint back. The pointer leads into paints, so a later PaintField may
// invalidate it.
const ScriptedSurface::Paint* ScriptedSurface::LastPaint(int fieldId) const {
    for (auto it = paints.rbegin(); it != paints.rend(); ++it)
        if (it->fieldId == fieldId) return &*it;
    return nullptr;
}

}  // namespace orvane::test
