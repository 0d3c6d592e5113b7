#pragma once
// A jig with monitors in memory and an engine on it, plus the byte-level transfers the
// station builds from the engine's operations (page write, random read, DDC/CI message).
#include <memory>
#include <vector>

#include "ddc/I2cEngine.h"
#include "platform/Clock.h"
#include "sim/IoSpace.h"
#include "sim/Jig.h"
#include "sim/Monitor.h"

namespace orvane::testing {

struct JigBench {
    explicit JigBench(int ports = 5, ddc::EngineBuild build = ddc::EngineBuild::Program)
        : io(clock), jig(std::make_shared<sim::Jig>(clock, ports)), engine(io, build) {
        io.Map(0x378, 3, jig);
        Select(1, 0, MatchingType(ports));
        engine.BusReset();
    }

    // The interface type that fits the board: 2 ports ZAR-2055, 3 ZUV-2058, 5 RAD-2059.
    static std::uint32_t MatchingType(int ports) { return ports == 5 ? 2 : ports == 3 ? 1 : 0; }

    std::shared_ptr<sim::Monitor> Plug(int port, sim::DdcLine line = sim::DdcLine::Analog,
                                       sim::MonitorConfig config = {}) {
        auto monitor = std::make_shared<sim::Monitor>(config);
        jig->Attach(port, line, monitor);
        return monitor;
    }

    void Select(std::uint32_t port, std::uint32_t digital, std::uint32_t type) {
        engine.LoadSelection({port, digital, type});
    }

    // START, 0xA0, address, 8 bytes, STOP; true when every byte was acknowledged.
    bool WritePage(std::uint8_t address, const std::uint8_t* bytes, int count = 8) {
        engine.BusStart();
        bool acked = engine.SendByte(0xA0) == 0 && engine.SendByte(address) == 0;
        for (int i = 0; i < count && acked; ++i) acked = engine.SendByte(bytes[i]) == 0;
        engine.BusStop();
        return acked && engine.busError() == 0;
    }

    // START, 0xA0, address, START, 0xA1, receive with NACK, STOP; -1 on a bus error.
    int ReadByte(std::uint8_t address) {
        engine.BusStart();
        engine.SendByte(0xA0);
        engine.SendByte(address);
        engine.BusStart();
        engine.SendByte(0xA1);
        const std::uint8_t value = engine.ReceiveByte(1);
        engine.BusStop();
        return engine.busError() ? -1 : value;
    }

    // A DDC/CI message to 0x6E with its checksum; the STOP is left to the caller when
    // `stop` is false (the slave-clocked read makes it).
    void SendMessage(std::uint8_t source, const std::vector<std::uint8_t>& payload,
                     bool stop = true) {
        std::vector<std::uint8_t> m = {0x6E, source,
                                       static_cast<std::uint8_t>(0x80 | payload.size())};
        m.insert(m.end(), payload.begin(), payload.end());
        std::uint8_t sum = 0;
        for (std::uint8_t b : m) sum ^= b;
        m.push_back(sum);
        engine.BusStart();
        for (std::uint8_t b : m) engine.SendByte(b);
        if (stop) engine.BusStop();
    }

    // Reads a reply from 0x6F as bus master: 0x6F, source, length, payload, checksum.
    std::vector<std::uint8_t> ReadReply() {
        std::vector<std::uint8_t> r = {0x6F};
        engine.BusStart();
        engine.SendByte(0x6F);
        r.push_back(engine.ReceiveByte(0));
        r.push_back(engine.ReceiveByte(0));
        const int length = r[2] & 0x7F;
        for (int i = 0; i < length; ++i) r.push_back(engine.ReceiveByte(0));
        r.push_back(engine.ReceiveByte(1));
        engine.BusStop();
        return r;
    }

    // The host-address rule of a reply: 0x50 XOR every byte after the first is 0.
    static bool ReplyValid(const std::vector<std::uint8_t>& r) {
        std::uint8_t sum = 0x50;
        for (std::size_t i = 1; i < r.size(); ++i) sum ^= r[i];
        return r.size() > 3 && sum == 0;
    }

    VirtualClock clock;
    sim::IoSpace io;
    std::shared_ptr<sim::Jig> jig;
    ddc::I2cEngine engine;
};

}  // namespace orvane::testing
