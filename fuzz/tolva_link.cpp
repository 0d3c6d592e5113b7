// The TOLVA link of any queue file and any frames from the line, on both hardware types: the
// queue file left by a previous run ("TolvaQueue.dat") restores only whole frames of the line
// in use and keeps a damaged file whole beside it; labels, unit reports and the replies they
// get keep the second reply field and the P/O's serials within their columns and the buyer among
// the buyers; and the file on disk always holds exactly the messages still waiting.
//
// Input: parts separated by 0xFF: the settings (byte 0: bit 0 old hardware, bits 1-2 the reply
// setting, bits 3-4 the station type (Write, Read, QC), bit 5 the operator's answer to an out
// of range unit; byte 1: the buyer index), the queue file, the texts (one per line: a first
// character '0'..'2' enqueues the rest as that kind, 'L' checks it as a TOLVA label, anything
// else reports it as the unit's label), then the frames the line gives, one per part (the
// first byte of each: even, the reply code; odd, the poll code).
#include <deque>
#include <sstream>

#include "fuzz/FuzzSupport.h"
#include "links/TolvaLink.h"
#include "platform/ProfileFile.h"

using namespace orvane;

namespace {

class ScriptedLine final : public TolvaLineIo {
  public:
    bool Send(const std::uint8_t* bytes, std::size_t n) override {
        FUZZ_CHECK(n >= 2 && n < kTolvaFrameRoom);
        sent.emplace_back(bytes, bytes + n);
        return true;
    }
    int Receive(std::uint8_t, int code, std::string* text) override {
        text->clear();
        if (frames.empty() || frames.front().first != code) return 0;
        *text = frames.front().second;
        frames.pop_front();
        return code;
    }
    std::deque<std::pair<int, std::string>> frames;
    std::vector<std::vector<std::uint8_t>> sent;
};

class Station final : public TolvaStation {
  public:
    void AppendLog(const std::string&, bool) override {}
    void ShowQueueState(const TolvaPanel& panel) override {
        FUZZ_CHECK(panel.counter.size() == 9);  // "[sss/qqq]"
    }
    bool ConfirmOutOfRange(int mode, const std::string&, const std::string&) override {
        FUZZ_CHECK(mode == 3 || mode == 4);
        return confirm;
    }
    std::string SerialDisplayText() override { return "CN0JVA000134"; }
    void PoRangeReceived(const std::string& start, const std::string& end) override {
        FUZZ_CHECK(start.size() <= 20 && end.size() <= 20);
    }
    bool confirm = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = fuzz::SplitParts(fuzz::AsText(data, size), 8);
    const std::string& control = parts[0];
    const unsigned choice = control.empty() ? 0 : static_cast<unsigned char>(control[0]);
    const int buyer = control.size() < 2 ? 0 : static_cast<unsigned char>(control[1]) % 33;
    const bool old = choice & 1;

    const fuzz::ScratchDir& dir = fuzz::Scratch();
    dir.Clear();
    const std::string queuePath = dir / kTolvaQueueFile;
    if (!parts[1].empty()) dir.Write(kTolvaQueueFile, parts[1]);

    ScriptedLine line;
    Station station;
    station.confirm = choice & 0x20;
    TypedSettings settings;
    settings.tolvaHardware = old ? TolvaHardware::OldRs422 : TolvaHardware::NewRs232;
    const TolvaReply replies[] = {TolvaReply::No, TolvaReply::All, TolvaReply::OnlyPo,
                                  TolvaReply::All};
    settings.tolvaReply = replies[(choice >> 1) & 3];
    settings.tolvaInUse = true;
    const StationType types[] = {StationType::Write, StationType::Read, StationType::QC,
                                 StationType::Write};
    settings.stationType = types[(choice >> 3) & 3];
    SerialState serial;
    serial.buyerIndex = buyer;
    serial.serialModel = true;
    VirtualClock clock;
    TolvaEnvironment env;
    env.line = &line;
    env.station = &station;
    env.settings = &settings;
    env.serial = &serial;
    env.clock = &clock;
    env.queuePath = queuePath;
    env.now = [] { return StampTime{105, 6, 17, 6, 14, 5, 9}; };
    TolvaLink link;
    link.Bind(env);

    // The file on disk holds what the queue holds (no file: nothing was ever queued).
    const auto fileMatchesQueue = [&] {
        std::string onDisk;
        if (ReadWholeFile(queuePath, &onDisk))
            FUZZ_CHECK(onDisk == link.Queue().FileText());
        else
            FUZZ_CHECK(link.Queue().Pending() == 0);
    };

    const int restored = link.RestoreQueue();
    FUZZ_CHECK(restored >= 0 && restored <= TolvaQueue::kEntries);
    FUZZ_CHECK(restored == link.Queue().Pending());
    for (int i = 0; i < restored; ++i) FUZZ_CHECK(ValidFrame(link.Queue().At(i).Bytes(), old));
    if (!parts[1].empty()) {
        std::vector<std::string> problems;
        const auto stored = ParseTolvaQueueFile(parts[1], &problems);
        FUZZ_CHECK(stored.size() <= TolvaQueue::kEntries);
        // A file that was not all whole frames of this line is kept as it was.
        if (!problems.empty() || static_cast<int>(stored.size()) != restored) {
            std::string bad;
            FUZZ_CHECK(ReadWholeFile(queuePath + ".bad", &bad) && bad == parts[1]);
        }
        fileMatchesQueue();
    }

    for (std::size_t p = 3; p < parts.size(); ++p) {
        if (parts[p].empty()) continue;
        const bool poll = static_cast<unsigned char>(parts[p][0]) & 1;
        line.frames.emplace_back(poll ? kTolvaPollCode : kTolvaReplyCode, parts[p].substr(1));
    }

    std::istringstream texts(parts[2]);
    std::string text;
    for (int n = 0; n < 12 && std::getline(texts, text); ++n) {
        const char what = text.empty() ? 'U' : text[0];
        const std::string rest = text.empty() ? text : text.substr(1);
        if (what >= '0' && what <= '2') {
            link.Enqueue(rest, what - '0', true);
        } else if (what == 'L') {
            link.CheckLabel(rest);
        } else {
            TolvaUnit unit;
            unit.input = rest;
            unit.lastTolvaLabel = n % 2 ? "12345678" : "";
            unit.weekByte = 24;
            unit.yearByte = 34;
            unit.rangeStart = "CN0JVA000134";
            link.ReportUnit(unit);
        }
        FUZZ_CHECK(link.poStartSerial.size() <= 20 && link.poEndSerial.size() <= 20);
        FUZZ_CHECK(link.replyField2.size() <= 20);
        FUZZ_CHECK(serial.buyerIndex >= 0 && serial.buyerIndex <= 32);
        FUZZ_CHECK(link.Queue().Pending() <= TolvaQueue::kEntries);
        fileMatchesQueue();
    }
    for (const auto& frame : line.sent) FUZZ_CHECK(ValidFrame(frame, old));
    return 0;
}
