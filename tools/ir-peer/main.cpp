// ir-peer: a simulated infrared DDC adapter (VUZ-E6100) on a pseudo-terminal. It performs
// the station's write, read and relay requests on the simulated monitors of a simulation
// directory (the same directory kestrixd and orvane-ddc use), reading the directory afresh
// for every request and saving what changed.
//
//   ir-peer --simulate DIR [--link PATH] [--log FILE]
//           [--fault nak|eot|silence|pieces] [--fault-times N] [--piece-bytes N] [--piece-ms N]
//
// It prints "ir-peer: adapter on /dev/pts/N" when it is ready; with --link it keeps a symbolic
// link PATH to that device for the station's COMn mapping. See docs/infrared.md.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/PseudoTerminal.h"
#include "sim/SimulatedHardware.h"
#include "tools/peer/PeerSupport.h"

namespace {

using orvane::peer::Append;
using orvane::peer::Bytes;
using orvane::peer::Hex;
using orvane::peer::ParseNumber;
using orvane::peer::PeerLog;

// A frame's bytes in the log, the first few of a long one.
constexpr std::size_t kLoggedBytes = 24;

// ASCII control codes. A request starts with STX and ends with ETX; the short replies are STX
// followed by ACK, EOT or NAK.
constexpr unsigned char kStx = 0x02, kEtx = 0x03, kAck = 0x06, kEot = 0x04, kNak = 0x15;
// The second byte of a request, which decides its layout and its handler.
constexpr unsigned char kWrite = 0xB0, kRead = 0xB1, kRelay = 0xB2;
// A write with the most data: 7 bytes of header, 256 of EDID, then checksum and ETX, 265 in all.
constexpr std::size_t kLongestFrame = 7 + 256 + 2;

struct Options {
    std::string simulate, link, logPath;
    std::string fault;  // "", nak, eot, silence, pieces
    // Number of requests to spoil. A negative value never runs out; it can only be the default, as
    // the option accepts 0 and up.
    long faultTimes = -1;
    // Size of each piece and the pause between pieces, used only by the pieces fault.
    int pieceBytes = 16;
    int pieceMs = 40;
};

void Usage(std::FILE* to = stderr) {
    std::fprintf(to,
                 "usage: ir-peer --simulate DIR [--link PATH] [--log FILE]\n"
                 "               [--fault nak|eot|silence|pieces] [--fault-times N]\n"
                 "               [--piece-bytes N] [--piece-ms N]\n");
}

// Names are checked before a value is taken, so an unknown option, a missing value and a bad value
// each get their own message. Returns false after printing the reason; main then adds the usage
// text.
bool ParseOptions(int argc, char** argv, Options* o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            Usage(stdout);
            std::exit(0);
        }
        static constexpr const char* kValueOptions[] = {
            "--simulate",    "--link",        "--log",     "--fault",
            "--fault-times", "--piece-bytes", "--piece-ms"};
        if (std::find(std::begin(kValueOptions), std::end(kValueOptions), a) ==
            std::end(kValueOptions)) {
            std::fprintf(stderr, "ir-peer: unknown option %s\n", a.c_str());
            return false;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "ir-peer: %s needs a value\n", a.c_str());
            return false;
        }
        const char* next = argv[++i];
        long n = 0;
        if (a == "--simulate") {
            o->simulate = next;
        } else if (a == "--link") {
            o->link = next;
        } else if (a == "--log") {
            // An unknown fault name fails this condition and ends in the last branch as a bad
            // option, as does a number out of range.
            o->logPath = next;
        } else if (a == "--fault" &&
                   (std::strcmp(next, "nak") == 0 || std::strcmp(next, "eot") == 0 ||
                    std::strcmp(next, "silence") == 0 || std::strcmp(next, "pieces") == 0)) {
            o->fault = next;
        } else if (a == "--fault-times" && ParseNumber(next, 0, 1000000, &n)) {
            o->faultTimes = n;
        } else if (a == "--piece-bytes" && ParseNumber(next, 1, 4096, &n)) {
            o->pieceBytes = static_cast<int>(n);
        } else if (a == "--piece-ms" && ParseNumber(next, 0, 10000, &n)) {
            o->pieceMs = static_cast<int>(n);
        } else {
            std::fprintf(stderr, "ir-peer: bad option %s %s\n", a.c_str(), next);
            return false;
        }
    }
    if (o->simulate.empty()) std::fprintf(stderr, "ir-peer: --simulate DIR is required\n");
    return !o->simulate.empty();
}

// Reads a field of three decimal digits starting at the given position. Returns -1 when the bytes
// run out or one is not a digit, so callers must test for a negative result before using it as a
// length.
int Digits(const Bytes& b, std::size_t at) {
    int v = 0;
    for (std::size_t i = at; i < at + 3; ++i) {
        if (i >= b.size() || b[i] < '0' || b[i] > '9') return -1;
        v = v * 10 + (b[i] - '0');
    }
    return v;
}

// XOR of the bytes from index 1 up to, but not including, end. The leading STX is left out, and
// end must not exceed the frame's size.
unsigned char XorFrom1(const Bytes& f, std::size_t end) {
    unsigned char x = 0;
    for (std::size_t i = 1; i < end; ++i) x ^= f[i];
    return x;
}

// Turns bytes from the station into replies: Run collects input, TakeRequest cuts out one whole
// frame, Handle applies a fault or picks Write, Read or Relay, and their replies leave through
// Send. The options, terminal and log are held by reference and must outlive the adapter.
class Adapter {
  public:
    Adapter(const Options& o, orvane::PseudoTerminal& pty, PeerLog& log)
        : o_(o), pty_(pty), log_(log), faultsLeft_(o.faultTimes) {}

    void Run() {
        auto lastByte = std::chrono::steady_clock::now();
        while (!orvane::peer::StopRequested()) {
            const Bytes stale = orvane::peer::ReadFromStation(pty_, 100, &in_, &lastByte);
            if (!stale.empty()) log_.Line("-- skipped " + Hex(stale, kLoggedBytes));
            // One read can bring several requests, so the loop goes on until the buffer holds no
            // complete one.
            while (TakeRequest()) {
            }
        }
    }

  private:
    // The length of the request at the start of the input: 0 while incomplete, -1 when the
    // input does not start a request the adapter knows.
    long RequestLength() const {
        if (in_.size() < 2) return 0;
        switch (in_[1]) {
            case kWrite: {
                // The length digits sit at positions 4 to 6, so seven bytes are needed to read
                // them. A length of 128 makes a frame of 7 + 128 + 2 = 137 bytes.
                if (in_.size() < 7) return 0;
                const int length = Digits(in_, 4);
                return length < 0 || length > 256 ? -1 : 7 + length + 2;
            }
            case kRead:
                // A read has a fixed form: STX, code, port, three length digits, ETX. The digits
                // are checked later, in Read.
                return 7;
            case kRelay: {
                if (in_.size() < 5) return 0;
                const int length = Digits(in_, 2);
                // The relay's length field counts everything before the checksum, 11 header bytes
                // included, so the frame is two bytes longer. A length of 11 carries no message;
                // it passes here and is refused in Relay.
                return length < 11 || length + 2 > static_cast<int>(kLongestFrame) ? -1
                                                                                   : length + 2;
            }
            default:
                return -1;
        }
    }

    // Returns true when it used up input and should be called again, false when it needs more
    // bytes.
    bool TakeRequest() {
        const auto stx = std::find(in_.begin(), in_.end(), kStx);
        if (stx != in_.begin()) {
            log_.Line("-- skipped " + Hex(Bytes(in_.begin(), stx), kLoggedBytes));
            // With no STX in the buffer this removes everything, and the length below is then 0.
            in_.erase(in_.begin(), stx);
        }
        const long length = RequestLength();
        if (length < 0) {
            log_.Line("-- not a request: " +
                      Hex(Bytes(in_.begin(), in_.begin() + 2), kLoggedBytes));
            // Drops only the STX, so a real request that begins inside the rejected bytes can
            // still be found. A negative length means at least two bytes are present, which the
            // log line above relies on.
            in_.erase(in_.begin());
            return true;
        }
        if (length == 0 || in_.size() < static_cast<std::size_t>(length)) return false;
        const Bytes frame(in_.begin(), in_.begin() + length);
        in_.erase(in_.begin(), in_.begin() + length);
        Handle(frame);
        return true;
    }

    void Handle(const Bytes& f) {
        log_.Line("RX " + Hex(f, kLoggedBytes));
        const bool faulty = !o_.fault.empty() && faultsLeft_ != 0;
        // Only a positive count goes down: with two faults asked for, the first two requests are
        // spoiled and the third is answered normally.
        if (faulty && faultsLeft_ > 0) --faultsLeft_;
        // Set anew for each request, so Send returns to whole replies once the faults are used up.
        pieces_ = faulty && o_.fault == "pieces";
        // These faults answer without touching a monitor, and silence sends nothing at all. The
        // pieces fault goes on to do the real work and changes only how the reply is sent.
        if (faulty && o_.fault != "pieces") {
            log_.Line("-- fault: " + o_.fault);
            if (o_.fault == "nak") Send({kStx, kNak});
            if (o_.fault == "eot") Send({kStx, kEot});
            return;
        }
        // A wrong last byte means the length did not match the frame, so it is refused before the
        // simulation is opened.
        if (f.back() != kEtx) {
            log_.Line("-- no ETX at the end");
            Send({kStx, kNak});
            return;
        }
        std::string error;
        std::unique_ptr<orvane::sim::SimulatedHardware> bench =
            orvane::sim::SimulatedHardware::Open(o_.simulate, &error);
        if (!bench) {
            log_.Line("-- simulation directory: " + error);
            Send({kStx, kNak});
            return;
        }
        switch (f[1]) {
            case kWrite:
                Write(*bench, f);
                break;
            case kRead:
                Read(*bench, f);
                break;
            // RequestLength lets only three codes through, so what remains is a relay.
            default:
                Relay(*bench, f);
                break;
        }
    }

    // Prefers the monitor on the analog line and falls back to the digital one; null when the port
    // has neither. The pointer is obtained from the bench and is used only while that bench is
    // open.
    static orvane::sim::Monitor* MonitorOn(orvane::sim::SimulatedHardware& bench, int port) {
        orvane::sim::Monitor* m = bench.MonitorAt(port, orvane::sim::DdcLine::Analog);
        return m ? m : bench.MonitorAt(port, orvane::sim::DdcLine::Digital);
    }

    // Where the monitor keeps its EDID: the EEPROM, or the microcontroller of a monitor
    // without one.
    static unsigned char* EdidMemory(orvane::sim::Monitor& m, int* size) {
        if (!m.Eeprom().empty()) {
            *size = static_cast<int>(m.Eeprom().size());
            return m.Eeprom().data();
        }
        if (m.Config().microcontroller) {
            *size = static_cast<int>(m.Microcontroller().size());
            return m.Microcontroller().data();
        }
        *size = 0;
        return nullptr;
    }

    void Save(orvane::sim::SimulatedHardware& bench) {
        std::string error;
        if (!bench.Save(&error)) log_.Line("-- could not save the monitors: " + error);
    }

    // The frame holds the port digit at 2, the slot flag at 3, the length at 4 to 6, data from 7,
    // then checksum and ETX. The checks run from checksum to monitor to size, and memory is
    // changed only after all have passed.
    void Write(orvane::sim::SimulatedHardware& bench, const Bytes& f) {
        const int port = f[2] - '0';
        // Remembered before the checks, so a refused request also decides where the next relay
        // goes.
        lastPort_ = port;
        // RequestLength has already accepted these digits, so the length is 0 to 256 and the
        // checksum lies inside the frame.
        const int length = Digits(f, 4);
        if (f[7 + static_cast<std::size_t>(length)] !=
            XorFrom1(f, 7 + static_cast<std::size_t>(length))) {
            log_.Line("-- write: bad checksum");
            Send({kStx, kNak});
            return;
        }
        orvane::sim::Monitor* m = MonitorOn(bench, port);
        if (!m) {
            log_.Line("-- write: no monitor on port " + std::to_string(port));
            Send({kStx, kEot});
            return;
        }
        int size = 0;
        unsigned char* memory = EdidMemory(*m, &size);
        // Only a memory too small for the data is refused. 128 bytes written to a 256-byte memory
        // leave its second half as it was.
        if (!memory || size < length) {
            log_.Line("-- write: the monitor on port " + std::to_string(port) + " holds " +
                      std::to_string(size) + " bytes, not " + std::to_string(length));
            Send({kStx, kNak});
            return;
        }
        std::copy(f.begin() + 7, f.begin() + 7 + length, memory);
        Save(bench);
        log_.Line("-- wrote " + std::to_string(length) + " bytes on port " + std::to_string(port) +
                  (f[3] == '1' ? " (first slot)" : ""));
        // The acknowledgement goes out after the save, so a station that reads back at once meets
        // the new data.
        Send({kStx, kAck});
    }

    // Neither the request nor the reply has a checksum. EDID bytes go out as they are and may
    // equal ETX, so the receiver has to count: a read of 128 gives 130 bytes with STX and ETX.
    void Read(orvane::sim::SimulatedHardware& bench, const Bytes& f) {
        const int port = f[2] - '0';
        lastPort_ = port;
        const int length = Digits(f, 3);
        orvane::sim::Monitor* m = MonitorOn(bench, port);
        if (!m) {
            log_.Line("-- read: no monitor on port " + std::to_string(port));
            Send({kStx, kEot});
            return;
        }
        int size = 0;
        const unsigned char* memory = EdidMemory(*m, &size);
        // The length may still be -1 here, because the frame was cut by its fixed size without
        // looking at the digits.
        if (length < 0 || !memory || size < length) {
            Send({kStx, kNak});
            return;
        }
        Bytes reply = {kStx};
        Append(&reply, memory, static_cast<std::size_t>(length));
        reply.push_back(kEtx);
        Send(reply);
    }

    // Two checksums are tested in turn: the adapter's over the whole frame, then the one inside
    // the display message it carries.
    void Relay(orvane::sim::SimulatedHardware& bench, const Bytes& f) {
        const std::size_t end = f.size() - 2;  // the checksum
        const int wait = Digits(f, 8);
        if (f[end] != XorFrom1(f, end)) {
            log_.Line("-- relay: bad checksum");
            Send({kStx, kNak});
            return;
        }
        // The DDC/CI message: 6E, source, 80|n, n payload bytes, its own checksum.
        const Bytes message(f.begin() + 11, f.begin() + static_cast<long>(end));
        // Three leading bytes, n of payload and one checksum make n + 4: a third byte of 0x84
        // means n = 4 and a message of eight bytes. The minimum size is tested first, so the
        // indexing is valid.
        if (message.size() < 4 || message[0] != 0x6E ||
            message.size() != std::size_t(message[2] & 0x7F) + 4u) {
            log_.Line("-- relay: not a display message");
            Send({kStx, kNak});
            return;
        }
        unsigned char sum = 0;
        for (std::size_t i = 0; i + 1 < message.size(); ++i) sum ^= message[i];
        if (sum != message.back()) {
            log_.Line("-- relay: the display message's checksum is wrong");
            Send({kStx, kNak});
            return;
        }
        // A relay names no port: it goes to the monitor of the last write or read.
        orvane::sim::Monitor* m = MonitorOn(bench, lastPort_);
        if (!m || !m->Config().displayController) {
            log_.Line("-- relay: no display controller answers");
            Send({kStx, kEot});
            return;
        }
        // The request says how many milliseconds to wait before the answer. Digits gives -1 for a
        // field that is not a number, which the clamp turns into no wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::clamp(wait, 0, 999)));
        // Strips the three leading bytes and the checksum, leaving what the display itself acts
        // on.
        const std::vector<std::uint8_t> payload(message.begin() + 3, message.end() - 1);
        const std::vector<std::uint8_t> answer = m->Command(payload);
        // A command can change the monitor's state, and this bench is discarded after the request,
        // so the state is saved before the reply.
        Save(bench);
        // As a reply read from 6F: 6E, 80|n, payload, checksum over the host's 50.
        Bytes reply = {kStx, 0x6E, static_cast<unsigned char>(0x80 | answer.size())};
        Append(&reply, answer.data(), answer.size());
        unsigned char replySum = 0x50;
        // Starts after the STX, which belongs to the adapter's framing and not to the display's
        // reply.
        for (std::size_t i = 1; i < reply.size(); ++i) replySum ^= reply[i];
        reply.push_back(replySum);
        reply.push_back(kEtx);
        Send(reply);
    }

    void Send(const Bytes& b) {
        log_.Line("TX " + Hex(b, kLoggedBytes) + (pieces_ ? " (in pieces)" : ""));
        if (!pieces_) {
            pty_.WriteAll(b.data(), b.size());
            return;
        }
        // With the defaults a 130-byte reply goes out as eight pieces of 16 bytes and one of 2,
        // with eight pauses of 40 ms between them.
        for (std::size_t at = 0; at < b.size(); at += static_cast<std::size_t>(o_.pieceBytes)) {
            // No pause before the first piece, so the reply starts as promptly as a whole one.
            if (at > 0) std::this_thread::sleep_for(std::chrono::milliseconds(o_.pieceMs));
            const std::size_t n = std::min(b.size() - at, static_cast<std::size_t>(o_.pieceBytes));
            pty_.WriteAll(b.data() + at, n);
        }
    }

    const Options& o_;
    orvane::PseudoTerminal& pty_;
    PeerLog& log_;
    // Bytes received and not yet used. It may hold the start of a request between reads.
    Bytes in_;
    long faultsLeft_;
    bool pieces_ = false;
    // Port of the latest write or read. A relay that comes before either goes to port 1.
    int lastPort_ = 1;
};

}  // namespace

// Exits with 2 for a wrong command line, 1 when the log, simulation or terminal cannot be opened,
// and 0 after a requested stop.
int main(int argc, char** argv) {
    Options options;
    if (argc < 2 || !ParseOptions(argc, argv, &options)) {
        Usage();
        return 2;
    }
    PeerLog log(options.logPath);
    if (!orvane::peer::CheckPeerLog("ir-peer", options.logPath, log)) return 1;
    std::string error;
    // Opened only to report a bad directory at the start; the result is dropped, since Handle
    // opens it again for each request.
    if (!orvane::sim::SimulatedHardware::Open(options.simulate, &error)) {
        std::fprintf(stderr, "ir-peer: %s\n", error.c_str());
        return 1;
    }
    orvane::PseudoTerminal pty;
    if (!orvane::peer::OpenPeerTerminal("ir-peer", options.link, &pty)) return 1;
    log.Line("-- adapter on " + pty.SlavePath() + ", monitors of " + options.simulate);
    std::printf("ir-peer: adapter on %s\n", pty.SlavePath().c_str());
    // Output to a pipe is buffered, so without the flush a program waiting for the ready line
    // might not see it while the adapter runs.
    std::fflush(stdout);
    Adapter(options, pty, log).Run();
    log.Line("-- stopped");
    return 0;
}
