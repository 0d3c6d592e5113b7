#pragma once
// The bus requests a routine makes, recorded on their way to the driver. The bench's bus is
// moved onto the driver path in this process, so every pause, reset, probe and reply wait is
// one request with its operand: a test reads them against the routine's rules.
#include <sstream>
#include <string>
#include <vector>

#include "ddc/kestrix/KestrixDriver.h"
#include "tests/ops/Bench.h"

namespace orvane::test {

class BusTrace final : public DeviceDispatch {
  public:
    explicit BusTrace(Bench& bench) : bench_(bench), driver_(bench.io) {
        bench_.bus.Close();
        bench_.bus.OpenDriverInProcess(*this);
        bench_.bus.Reset();
        events.clear();
    }
    ~BusTrace() override { bench_.bus.Close(); }
    BusTrace(const BusTrace&) = delete;
    BusTrace& operator=(const BusTrace&) = delete;

    // One token per request: "D50" a pause of 50 ms, "R" a bus reset, "P6E" a probe of 0x6E,
    // "W230" a slave-clocked read that waits up to 230 ms, "S" START, "E" STOP, "B" a byte
    // sent, "r" a byte received.
    std::vector<std::string> events;

    // The pauses, resets, probes and reply waits in order, space-separated.
    std::string Recovery() const {
        std::string out;
        for (const std::string& e : events) {
            if (e[0] != 'D' && e[0] != 'R' && e[0] != 'P' && e[0] != 'W') continue;
            if (!out.empty()) out += ' ';
            out += e;
        }
        return out;
    }
    int Count(const std::string& token) const {
        int n = 0;
        for (const std::string& e : events) n += e == token;
        return n;
    }

    std::uint32_t Dispatch(DeviceRequestKind kind, std::uint32_t code, std::uint8_t* buffer,
                           std::uint32_t inLen, std::uint32_t outLen,
                           std::uint32_t* information) override {
        if (kind == DeviceRequestKind::DeviceControl) events.push_back(Token(code, buffer, inLen));
        return driver_.Dispatch(kind, code, buffer, inLen, outLen, information);
    }

  private:
    static std::string Token(std::uint32_t code, const std::uint8_t* in, std::uint32_t inLen) {
        namespace io = kestrix::ioctl;
        enum class Operand { None, Word, Address };
        struct Kind {
            std::uint32_t code;
            char letter;
            Operand operand;
        };
        static constexpr Kind kKinds[] = {
            {io::kMsDelay, 'D', Operand::Word},         {io::kBusReset, 'R', Operand::None},
            {io::kProbeAddress, 'P', Operand::Address}, {io::kSlaveClockedRead, 'W', Operand::Word},
            {io::kBusStart, 'S', Operand::None},        {io::kBusStop, 'E', Operand::None},
            {io::kSendByte, 'B', Operand::None},        {io::kReceiveByte, 'r', Operand::None},
        };
        std::ostringstream t;
        for (const Kind& k : kKinds) {
            if (k.code != code) continue;
            t << k.letter;
            if (k.operand == Operand::Word && inLen >= 2) t << unsigned(in[0] | in[1] << 8);
            if (k.operand == Operand::Address && inLen >= 1)
                t << std::hex << std::uppercase << unsigned(in[0]);
            return t.str();
        }
        t << '?' << std::hex << code;
        return t.str();
    }

    Bench& bench_;
    kestrix::KestrixDriver driver_;
};

}  // namespace orvane::test
