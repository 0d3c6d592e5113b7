// Bytes of any kind arriving on the TOLVA line (a real pseudo-terminal, the station's end opened
// as the TOLVA port): the line's receiver gives either a time-out or a frame of the kind the
// hardware speaks, for this station and the code awaited, never holding more than its buffer;
// and a frame for the station always ends the wait, whatever came before it.
//
// Input: byte 0 chooses the hardware (bit 0: old RS-422, else new RS-232) and the code awaited
// (bit 1: the poll, else the reply); the rest is what TOLVA sends. After it come a run of
// filler that no frame holds and one frame for the station, so that every receive ends with
// a frame rather than a time-out.
#include "fuzz/FuzzSupport.h"
#include "links/TolvaFrames.h"
#include "links/TolvaLine.h"
#include "platform/AppProfile.h"
#include "platform/PseudoTerminal.h"

using namespace orvane;

namespace {

// The pseudo-terminal and the profile that maps COM1 to its station end, made once.
struct Line {
    PseudoTerminal pty;
    std::unique_ptr<AppProfile> profile;
    Line() {
        std::string error;
        if (!pty.Open(&error)) {
            std::fprintf(stderr, "tolva_line: %s\n", error.c_str());
            std::abort();
        }
        profile = std::make_unique<AppProfile>(fuzz::Scratch() / "profile.ini");
        FUZZ_CHECK(profile->WriteString(kSerialPortSection, "COM1", pty.SlavePath()));
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 2048) return 0;  // the terminal's input buffer holds 4096 bytes
    static Line line;
    const bool old = data[0] & 1;
    const int code = data[0] & 2 ? kTolvaPollCode : kTolvaReplyCode;

    VirtualClock clock;
    TolvaLine tolva(clock, line.profile.get(), TolvaTimings{200, 5000});
    tolva.Configure(1, "9600,N,8,2");
    FUZZ_CHECK(tolva.SetOpen(true));  // purges what the last input left on the line
    tolva.SetHardware(old ? TolvaHardware::OldRs422 : TolvaHardware::NewRs232);

    std::string bytes = fuzz::AsText(data + 1, size - 1);
    // 252 bytes restart the receiver's buffer; without a flag or STX it then stays empty.
    bytes += std::string(260, 'x');
    const std::string frame =
        old ? std::string("\x7E\x7E\x01", 3) + char(kTolvaStationNumber) + char(code) + "OK\x7E"
            : std::string("\x02OK\x03", 4);
    bytes += frame;
    FUZZ_CHECK(
        line.pty.WriteAll(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));

    std::string text;
    const int got = tolva.Receive(kTolvaStationNumber, code, &text);
    FUZZ_CHECK(got == code);
    FUZZ_CHECK(text.size() < 252);
    if (old) {
        FUZZ_CHECK(text.size() >= 5 && text[0] == char(kTolvaFlag) &&
                   text.back() == char(kTolvaFlag));
        FUZZ_CHECK(static_cast<std::uint8_t>(text[3]) == kTolvaStationNumber &&
                   static_cast<std::uint8_t>(text[4]) == code);
    } else {
        FUZZ_CHECK(!text.empty() && text[0] == char(kTolvaStx));
        FUZZ_CHECK(text.find(char(kTolvaEtx)) == std::string::npos);
    }
    // Every frame but the last one sent was found without waiting out the receive time.
    FUZZ_CHECK(clock.NowMs() < 5000);
    return 0;
}
