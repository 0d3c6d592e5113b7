#pragma once
// The TOLVA link on a line the test scripts (fast, no pseudo-terminal), with a station that
// records what the link shows.
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "links/TolvaLink.h"
#include "platform/Clock.h"

namespace orvane::test {

class ScriptedLine final : public TolvaLineIo {
  public:
    // The frame is recorded even when sendWorks is false, so a failed attempt shows up in sent as
    // well.
    bool Send(const std::uint8_t* bytes, std::size_t n) override {
        sent.emplace_back(bytes, bytes + n);
        return sendWorks;
    }
    // The next scripted frame when its code is the one awaited; otherwise a time-out.
    int Receive(std::uint8_t station, int code, std::string* text) override {
        // Counts time-outs too, so a test can tell how often the link asked.
        ++receives;
        text->clear();
        // A frame with another code stays at the front of the queue and holds back those behind it
        // until its own code is awaited.
        if (frames.empty() || frames.front().first != code) return 0;
        *text = frames.front().second;
        frames.pop_front();
        return code;
    }
    void Poll() { frames.emplace_back(kTolvaPollCode, std::string("\x7E\x7E\x01\x18\x09\x7E", 6)); }
    // A reply with these data, framed for the line.
    void Reply(const std::string& data, bool oldLine) {
        // For data "A" the old line gets 7E 7E 01 18 62 41 7E and the new one 02 41, with no end
        // byte.
        frames.emplace_back(
            kTolvaReplyCode,
            oldLine ? std::string("\x7E\x7E\x01\x18\x62", 5) + data + "\x7E" : "\x02" + data);
    }
    // oldLine must match the hardware the frames were built for: FrameMessage gives "" for a frame
    // that isn't valid on that line.
    std::vector<std::string> SentMessages(bool oldLine) const {
        std::vector<std::string> m;
        for (const auto& f : sent) m.push_back(FrameMessage(f, oldLine));
        return m;
    }

    bool sendWorks = true;
    int receives = 0;
    std::deque<std::pair<int, std::string>> frames;
    std::vector<std::vector<std::uint8_t>> sent;
};

class RecordingStation final : public TolvaStation {
  public:
    void AppendLog(const std::string& text, bool newline) override {
        log += text;
        if (newline) log += "\r\n";
    }
    void ShowQueueState(const TolvaPanel& p) override { panel = p; }
    bool ConfirmOutOfRange(int mode, const std::string& po, const std::string& unit) override {
        dialogs.push_back({mode, po, unit});
        // The same answer goes to each question until the test changes confirm.
        return confirm;
    }
    std::string SerialDisplayText() override { return displayText; }
    void PoRangeReceived(const std::string& start, const std::string& end) override {
        ranges.emplace_back(start, end);
    }
    bool Logged(const std::string& s) const { return log.find(s) != std::string::npos; }

    struct Dialog {
        int mode;
        std::string po, unit;
    };
    std::string log;
    // Holds the latest state shown; earlier ones are overwritten.
    TolvaPanel panel;
    std::vector<Dialog> dialogs;
    bool confirm = true;
    std::string displayText;
    std::vector<std::pair<std::string, std::string>> ranges;
};

// 17 June 2005, a Friday, 14:05:09.
inline StampTime June17() {
    StampTime t;
    t.yearsSince1900 = 105;
    t.month = 6;
    t.day = 17;
    // Weekdays count from Sunday as 1, so Friday is 6; the month is 1-based as well, unlike
    // tm_mon.
    t.weekday = 6;
    t.hour = 14;
    t.minute = 5;
    t.second = 9;
    return t;
}

struct TolvaBench {
    explicit TolvaBench(TolvaHardware hardware = TolvaHardware::NewRs232,
                        TolvaReply reply = TolvaReply::All, std::string queuePath = {}) {
        settings.tolvaHardware = hardware;
        settings.tolvaReply = reply;
        settings.tolvaInUse = true;
        settings.stationType = StationType::Write;
        serial.serialModel = true;
        TolvaEnvironment env;
        env.line = &line;
        env.station = &station;
        env.settings = &settings;
        env.serial = &serial;
        env.clock = &clock;
        env.queuePath = std::move(queuePath);
        // The time of day is fixed: advancing clock doesn't move the stamps.
        env.now = [] { return June17(); };
        link.Bind(env);
    }
    // Fits the oldLine argument of Reply and SentMessages.
    bool Old() const { return settings.tolvaHardware == TolvaHardware::OldRs422; }

    ScriptedLine line;
    RecordingStation station;
    TypedSettings settings;
    SerialState serial;
    VirtualClock clock;
    // Declared last and so destroyed first, while the members whose addresses went to Bind still
    // exist.
    TolvaLink link;
};

}  // namespace orvane::test
