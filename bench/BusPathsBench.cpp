// The cost of one bus command on each path, on the simulated jig: the engine in this process
// (direct path), the driver dispatched in this process (the request contract without a
// socket), and the real kestrixd over its socket (the station's default path).
//
// Two commands: Delay(0), which touches no port and so measures the path alone, and a STOP,
// one engine operation of about 130 port accesses.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "bus/BusAccess.h"
#include "ddc/kestrix/KestrixDriver.h"
#include "sim/SimulatedHardware.h"
#include "tests/kestrix/KestrixdProcess.h"

namespace {

using orvane::bus::BusAccess;
using orvane::bus::Command;
using orvane::bus::kEndMarker;
using orvane::bus::kOpStop;

std::unique_ptr<orvane::sim::SimulatedHardware> Bench() {
    std::string error;
    return orvane::sim::SimulatedHardware::Open("", &error);
}

void RunCommands(benchmark::State& state, BusAccess& bus) {
    bus.Reset();
    const bool stop = state.range(0) != 0;
    for (auto _ : state) {
        if (stop) {
            std::array<std::uint32_t, 2> list{Command(kOpStop), kEndMarker};
            benchmark::DoNotOptimize(bus.Run(list));
        } else {
            benchmark::DoNotOptimize(bus.Delay(0));
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Direct(benchmark::State& state) {
    auto hw = Bench();
    BusAccess bus;
    bus.OpenDirect(hw->Io());
    RunCommands(state, bus);
}
BENCHMARK(BM_Direct)->ArgName("stop")->Arg(0)->Arg(1);

void BM_DriverInProcess(benchmark::State& state) {
    auto hw = Bench();
    orvane::kestrix::KestrixDriver driver(hw->Io());
    BusAccess bus;
    bus.OpenDriverInProcess(driver);
    RunCommands(state, bus);
}
BENCHMARK(BM_DriverInProcess)->ArgName("stop")->Arg(0)->Arg(1);

void BM_Kestrixd(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "orvane-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    {
        orvane::test::KestrixdProcess daemon;
        if (!daemon.Start({"--simulate", dir + "/sim", "--socket", dir + "/k.sock"},
                          dir + "/log")) {
            state.SkipWithError("kestrixd did not start");
        } else {
            BusAccess bus;
            bus.OpenDriverSocket(dir + "/k.sock");
            RunCommands(state, bus);
            bus.Close();
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Kestrixd)->ArgName("stop")->Arg(0)->Arg(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
