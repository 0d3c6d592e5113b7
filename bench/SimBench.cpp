// How fast the simulated bench runs compared with the wire: single simulated port accesses
// per second (status polls and clock edges, each one a call into the I/O space), and the CPU
// time of a whole 256-byte EEPROM write (8-byte pages, 20 ms after each) and byte-by-byte
// read-back on the default bench (5-port board, nine monitors).
#include <benchmark/benchmark.h>

#include <ctime>
#include <string>

#include "ddc/I2cEngine.h"
#include "sim/SimulatedHardware.h"

namespace {

using orvane::ddc::I2cEngine;
using orvane::sim::SimulatedHardware;

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

std::unique_ptr<SimulatedHardware> DefaultBench() {
    std::string error;
    return SimulatedHardware::Open("", &error);  // in memory: no disk writes in the figures
}

void BM_SimulatedPortAccess(benchmark::State& state) {
    auto hw = DefaultBench();
    I2cEngine engine(hw->Io());
    engine.LoadSelection({1, 0, 2});
    engine.BusReset();
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(engine.ReadStatus());
        engine.SclPull();
        engine.SclRelease();
    }
    state.SetItemsProcessed(state.iterations() * 1002);
}
BENCHMARK(BM_SimulatedPortAccess);

void BM_Eeprom256WriteAndReadBack(benchmark::State& state) {
    auto hw = DefaultBench();
    I2cEngine engine(hw->Io());
    engine.LoadSelection({1, 0, 2});
    engine.BusReset();
    std::uint8_t image[256];
    for (int i = 0; i < 256; ++i) image[i] = std::uint8_t(i * 13);
    double cpu = 0;
    std::uint64_t accesses = 0;
    bool ok = true;
    for (auto _ : state) {
        const std::uint64_t before = hw->Io().AccessCount();
        const double start = CpuSeconds();
        for (int page = 0; page < 32; ++page) {
            engine.BusStart();
            engine.SendByte(0xA0);
            engine.SendByte(std::uint8_t(page * 8));
            for (int i = 0; i < 8; ++i) engine.SendByte(image[page * 8 + i]);
            engine.BusStop();
            engine.MsDelay(20);
        }
        for (int i = 0; i < 256; ++i) {
            engine.BusStart();
            engine.SendByte(0xA0);
            engine.SendByte(std::uint8_t(i));
            engine.BusStart();
            engine.SendByte(0xA1);
            ok &= engine.ReceiveByte(1) == image[i];
            engine.BusStop();
        }
        cpu += CpuSeconds() - start;
        accesses += hw->Io().AccessCount() - before;
    }
    if (!ok || engine.busError()) state.SkipWithError("the read-back differs");
    // On the wire every access is one I/O cycle of the port: 1/667 ms.
    const double wireSeconds = double(accesses) * double(hw->Io().AccessCostNs()) * 1e-9;
    const double n = double(state.iterations());
    state.counters["accesses"] = double(accesses) / n;
    state.counters["wire_ms"] = wireSeconds / n * 1e3;
    state.counters["cpu_ms"] = cpu / n * 1e3;
    state.counters["faster_than_wire"] = wireSeconds / cpu;
}
BENCHMARK(BM_Eeprom256WriteAndReadBack)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
