// tolva-peer: a simulated TOLVA quality-data PC on a pseudo-terminal, for both line types.
//
//   tolva-peer --line old|new [--link PATH] [--log FILE] [--po-table FILE] [--poll-ms N]
//              [--no-poll] [--fault no-answer|garbled|late] [--fault-times N] [--late-ms N]
//
// It prints "tolva-peer: <line> line on /dev/pts/N" when it is ready and, with --link, keeps
// a symbolic link PATH to that device, so that the station's COMn mapping can point at PATH.
// Every frame it receives is appended to the log file as one "RX" line; what it answers goes
// there as "TX" lines. See docs/tolva.md.

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/PseudoTerminal.h"
#include "tools/peer/PeerSupport.h"

namespace {

using orvane::peer::Bytes;
using orvane::peer::Hex;
using orvane::peer::ParseNumber;
using orvane::peer::PeerLog;

constexpr unsigned char kStx = 0x02, kEtx = 0x03, kFlag = 0x7E;
constexpr unsigned char kStation = 0x18;
constexpr unsigned char kPoll = 0x09, kReply = 0x62;

struct Options {
    bool oldLine = false;
    std::string link, logPath, poTable;
    int pollMs = 150;
    bool poll = true;
    std::string fault;     // "", no-answer, garbled, late
    long faultTimes = -1;  // frames the fault applies to; -1 every one
    int lateMs = 6000;
};

void Usage(std::FILE* to = stderr) {
    std::fprintf(to,
                 "usage: tolva-peer --line old|new [--link PATH] [--log FILE] [--po-table FILE]\n"
                 "                  [--poll-ms N] [--no-poll] [--fault no-answer|garbled|late]\n"
                 "                  [--fault-times N] [--late-ms N]\n");
}

// Walks the arguments once; a later option overrides an earlier one of the same name. A value that
// fails its check, such as --poll-ms 5 where the minimum is 10, matches no branch and ends in the
// final else as a bad option.
bool ParseOptions(int argc, char** argv, Options* o) {
    bool lineGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            Usage(stdout);
            std::exit(0);
        }
        const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
        long n = 0;
        if (a == "--no-poll") {
            o->poll = false;
            continue;
        }
        static constexpr const char* kValueOptions[] = {"--line",        "--link",    "--log",
                                                        "--po-table",    "--poll-ms", "--fault",
                                                        "--fault-times", "--late-ms"};
        if (std::find(std::begin(kValueOptions), std::end(kValueOptions), a) ==
            std::end(kValueOptions)) {
            std::fprintf(stderr, "tolva-peer: unknown option %s\n", a.c_str());
            return false;
        }
        if (!next) {
            std::fprintf(stderr, "tolva-peer: %s needs a value\n", a.c_str());
            return false;
        }
        ++i;
        if (a == "--line" && (std::strcmp(next, "old") == 0 || std::strcmp(next, "new") == 0)) {
            o->oldLine = std::strcmp(next, "old") == 0;
            lineGiven = true;
        } else if (a == "--link") {
            o->link = next;
        } else if (a == "--log") {
            o->logPath = next;
        } else if (a == "--po-table") {
            o->poTable = next;
        } else if (a == "--poll-ms" && ParseNumber(next, 10, 60000, &n)) {
            o->pollMs = static_cast<int>(n);
        } else if (a == "--fault" &&
                   (std::strcmp(next, "no-answer") == 0 || std::strcmp(next, "garbled") == 0 ||
                    std::strcmp(next, "late") == 0)) {
            o->fault = next;
        } else if (a == "--fault-times" && ParseNumber(next, 0, 1000000, &n)) {
            o->faultTimes = n;
        } else if (a == "--late-ms" && ParseNumber(next, 0, 600000, &n)) {
            o->lateMs = static_cast<int>(n);
        } else {
            std::fprintf(stderr, "tolva-peer: bad option %s %s\n", a.c_str(), next);
            return false;
        }
    }
    if (!lineGiven) std::fprintf(stderr, "tolva-peer: --line old|new is required\n");
    return lineGiven;
}

// Control and non-ASCII bytes become dots, so a line feed inside a frame cannot split its log
// line.
std::string Printable(const std::string& s) {
    std::string out;
    for (unsigned char c : s) out += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '.';
    return out;
}

// Cuts or fills to exactly n characters, since the answers are made of fixed-width fields: "ABC"
// at 5 gains two spaces, "ABCDEF" at 5 loses its F.
std::string Pad(const std::string& s, std::size_t n) {
    std::string t = s.substr(0, n);
    t.resize(n, ' ');
    return t;
}

// Eight digits, optionally followed by one character of any kind: "12345678" and "12345678A" pass,
// "1234567A" does not.
bool IsPoNumber(const std::string& m) {
    if (m.size() != 8 && m.size() != 9) return false;
    for (int i = 0; i < 8; ++i)
        if (!std::isdigit(static_cast<unsigned char>(m[static_cast<std::size_t>(i)]))) return false;
    return true;
}

// "PO START END" per line, '#' comments; read again for every P/O, so it may be edited live.
bool LookUpPo(const std::string& path, const std::string& po, std::string* start,
              std::string* end) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string key, first, last;
        if (!(fields >> key) || key[0] == '#') continue;
        // The key may be a prefix of the P/O, so a row for 12345678 also serves 12345678A; the
        // least length of 8 keeps a short key from matching many. The first match wins, and a row
        // lacking START or END is passed over.
        if (key == po.substr(0, key.size()) && key.size() >= 8 && fields >> first >> last) {
            *start = first;
            *end = last;
            return true;
        }
    }
    return false;
}

// Serves one station on a single thread. Run fills in_, TakeFrame cuts frames from its front,
// Received decides the answer and Send writes it. Whatever leaves in_ goes to the log, as a frame
// or as skipped bytes. The options, terminal and log are held by reference and must outlive the
// object.
class Peer {
  public:
    Peer(const Options& o, orvane::PseudoTerminal& pty, PeerLog& log)
        : o_(o), pty_(pty), log_(log) {}

    void Run() {
        // An hour back, so the first poll is due at once.
        auto lastPoll = std::chrono::steady_clock::now() - std::chrono::hours(1);
        while (!orvane::peer::StopRequested()) {
            if (o_.oldLine && o_.poll) {
                const auto now = std::chrono::steady_clock::now();
                // A station that does not read its line is not flooded with polls.
                if (now - lastPoll >= std::chrono::milliseconds(o_.pollMs) && pty_.Unread() < 32) {
                    const Bytes poll = {kFlag, kFlag, 0x01, kStation, kPoll, kFlag};
                    pty_.WriteAll(poll.data(), poll.size());
                    lastPoll = now;
                }
            }
            // The old line reads briefly, so that the polls keep their pace.
            Skipped(orvane::peer::ReadFromStation(pty_, o_.oldLine ? 20 : 100, &in_, &lastByte_));
            // One read can bring several frames, and each is handled before the next wait; false
            // means that the rest is incomplete and stays in in_.
            while (TakeFrame()) {
            }
        }
    }

  private:
    // Cuts the next whole frame off the input and answers it. False when none is complete.
    bool TakeFrame() {
        if (!o_.oldLine) {
            // With no STX in the input, stx equals end() and everything is skipped. For 41 02 31
            // 32 03 the 41 is skipped, the frame is 02 31 32 03 and the text is "12".
            const auto stx = std::find(in_.begin(), in_.end(), kStx);
            if (stx != in_.begin()) {
                Skipped(Bytes(in_.begin(), stx));
                in_.erase(in_.begin(), stx);
            }
            const auto etx = std::find(in_.begin(), in_.end(), kEtx);
            if (etx == in_.end()) return false;
            const Bytes frame(in_.begin(), etx + 1);
            in_.erase(in_.begin(), etx + 1);
            Received(frame, std::string(frame.begin() + 1, frame.end() - 1), "ok");
            return true;
        }
        // Old line: 7E 7E 01 <station> 01 33 <n+2> 00 <n bytes> 23 <XOR> 7E.
        std::size_t start = 0;
        while (start + 1 < in_.size() && !(in_[start] == kFlag && in_[start + 1] == kFlag)) ++start;
        // When no pair of flags is found, start stops at the last byte, which is kept because it
        // may be the first flag of a pair still arriving.
        if (start > 0) {
            Skipped(Bytes(in_.begin(), in_.begin() + static_cast<long>(start)));
            in_.erase(in_.begin(), in_.begin() + static_cast<long>(start));
        }
        // The length byte is at index 6, so the 8 fixed bytes before the text must have arrived
        // before it is read.
        if (in_.size() < 8) return false;
        // The length byte counts two more than the text; values below 2 give 0 rather than
        // wrapping round. With 0A, n is 8 and total is 19: 8 bytes before the text, 8 of text, 3
        // after.
        const std::size_t n = in_[6] >= 2 ? in_[6] - 2u : 0u;
        const std::size_t total = n + 11;
        if (total > 47) {  // no station frame is that long: look for the next start
            // Dropping the two flags guarantees progress, and returning true makes Run search the
            // remaining bytes again.
            Skipped(Bytes(in_.begin(), in_.begin() + 2));
            in_.erase(in_.begin(), in_.begin() + 2);
            return true;
        }
        if (in_.size() < total) return false;
        const Bytes frame(in_.begin(), in_.begin() + static_cast<long>(total));
        in_.erase(in_.begin(), in_.begin() + static_cast<long>(total));
        std::string verdict = "ok";
        unsigned char x = 0;
        // The XOR runs from the station byte through the '#', leaving out the flags, the 01 after
        // them and the checksum itself. With n = 8 it covers indexes 3 to 16 and is compared with
        // index 17.
        for (std::size_t i = 3; i <= 8 + n; ++i) x ^= frame[i];
        if (frame[2] != 0x01 || frame[3] != kStation || frame[4] != 0x01 || frame[5] != 0x33 ||
            frame[7] != 0x00)
            verdict = "BAD header";
        else if (frame[8 + n] != '#' || frame[10 + n] != kFlag)
            verdict = "BAD trailer";
        else if (frame[9 + n] != x)
            verdict = "BAD checksum";
        Received(frame, std::string(frame.begin() + 8, frame.begin() + 8 + static_cast<long>(n)),
                 verdict);
        return true;
    }

    void Skipped(const Bytes& b) {
        if (!b.empty()) log_.Line("-- skipped " + Hex(b));
    }

    void Received(const Bytes& frame, const std::string& text, const std::string& verdict) {
        const std::string line = o_.oldLine ? "old" : "new";
        log_.Line("RX " + line + " " + Hex(frame) + " | " + Printable(text) + " | " + verdict);
        if (verdict != "ok") return;  // TOLVA does not answer a frame it cannot read
        // The old line's text ends with the 16-character time stamp.
        std::string message = text;
        // The colon 16 from the end marks the stamp; without it the text is kept whole. A
        // 24-character text with the colon at index 8 leaves 8 characters, which can then pass as
        // a P/O number.
        if (o_.oldLine && message.size() >= 16 && message[message.size() - 16] == ':')
            message.resize(message.size() - 16);

        std::string data;
        if (IsPoNumber(message)) {
            std::string start, end;
            if (!o_.poTable.empty() && LookUpPo(o_.poTable, message, &start, &end)) {
                log_.Line("-- P/O " + message + ": " + start + " ~ " + end);
            } else {
                log_.Line("-- P/O " + message + " is not in the P/O table");
            }
            // For an unknown P/O both strings are still empty, so the answer is 40 spaces, not
            // silence.
            data = Pad(start, 20) + Pad(end, 20);
        } else {
            data = Pad("OK", 16) + Pad(message, 16);
        }

        // faultsLeft_ counts down from --fault-times: 3 spoils the answers to the first three
        // readable frames, 0 none, and -1 is never decremented, so the fault lasts for the whole
        // run.
        const bool faulty = !o_.fault.empty() && faultsLeft_ != 0;
        if (faulty && faultsLeft_ > 0) --faultsLeft_;
        if (faulty && o_.fault == "no-answer") {
            log_.Line("-- fault: no answer");
            return;
        }
        if (faulty && o_.fault == "late") {
            log_.Line("-- fault: answering " + std::to_string(o_.lateMs) + " ms late");
            // This holds up the whole loop: until it ends no polls go out, no input is read and
            // the stop flag is not looked at.
            std::this_thread::sleep_for(std::chrono::milliseconds(o_.lateMs));
        }
        const bool garbled = faulty && o_.fault == "garbled";
        if (garbled) log_.Line("-- fault: garbled answer");
        if (o_.oldLine) {
            // The concentrator's acknowledge, then TOLVA's answer.
            Send(OldReply(Pad("OK", 16) + Pad(message, 16) + std::string(8, ' '), garbled));
            Send(OldReply(data, garbled));
        } else {
            Bytes reply = {kStx};
            for (char c : data) reply.push_back(static_cast<unsigned char>(c));
            if (!garbled) reply.push_back(kEtx);  // a garbled answer never ends
            Send(reply);
        }
    }

    // The garbled form keeps its framing but carries 19 instead of 18 as the station byte, and
    // differs in nothing else.
    static Bytes OldReply(const std::string& data, bool garbled) {
        Bytes r = {kFlag, kFlag, 0x01,
                   static_cast<unsigned char>(garbled ? kStation + 1 : kStation), kReply};
        for (char c : data) r.push_back(static_cast<unsigned char>(c));
        r.push_back(kFlag);
        return r;
    }

    // Polls do not pass through here: Run writes them straight to the terminal, so they leave no
    // TX line.
    void Send(const Bytes& b) {
        pty_.WriteAll(b.data(), b.size());
        log_.Line("TX " + std::string(o_.oldLine ? "old " : "new ") + Hex(b));
    }

    const Options& o_;
    orvane::PseudoTerminal& pty_;
    PeerLog& log_;
    Bytes in_;
    std::chrono::steady_clock::time_point lastByte_;
    // The initializer reads o_, which is declared first and so already bound; keep that order.
    long faultsLeft_ = o_.faultTimes;
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, &options)) {
        Usage();
        return 2;
    }
    PeerLog log(options.logPath);
    if (!orvane::peer::CheckPeerLog("tolva-peer", options.logPath, log)) return 1;
    orvane::PseudoTerminal pty;
    if (!orvane::peer::OpenPeerTerminal("tolva-peer", options.link, &pty)) return 1;
    const char* line = options.oldLine ? "old" : "new";
    log.Line(std::string("-- ") + line + " line on " + pty.SlavePath());
    std::printf("tolva-peer: %s line on %s\n", line, pty.SlavePath().c_str());
    // Piped output is normally held in a buffer, and Run does not return until a signal comes, so
    // without the flush a program waiting for this line would not see it.
    std::fflush(stdout);
    Peer(options, pty, log).Run();
    log.Line("-- stopped");
    return 0;
}
