// The cost of the bus paths on the simulated jig: the engine in this process (direct path),
// the driver dispatched in this process (the request contract without a socket), and the real
// kestrixd over its socket (the station's default path).
//
// One command per list (BM_Direct, BM_DriverInProcess, BM_Kestrixd on its shared page,
// BM_KestrixdSocketOnly): Delay(0) touches no port and so measures the path alone; a STOP is
// one engine operation of about 130 port accesses.
//
// BM_WriteAndVerify: the station's write and verify transfers of one 128- or 256-byte image
// (8-byte page writes, each followed by the 20 ms write-cycle pause, then every byte read back
// with its own random read), on the direct path and through kestrixd in the same run, each on
// its own simulated bench on disk. The wire time is what the direct run's port accesses take
// on a real port; the driver path's extra cost is printed as a share of it (for the typical
// round and for the fastest).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bus/BusAccess.h"
#include "bus/DdcTransaction.h"
#include "ddc/kestrix/ControlCodes.h"
#include "ddc/kestrix/KestrixDriver.h"
#include "platform/DeviceHandle.h"
#include "platform/NullSurface.h"
#include "sim/SimulatedHardware.h"
#include "tests/kestrix/KestrixdProcess.h"

namespace {

using orvane::bus::BusAccess;
using orvane::bus::Command;
using orvane::bus::kEndMarker;
using orvane::bus::kOpStop;

// A scratch directory, removed with everything in it. On a memory file system where there is
// one: the simulated monitors save their memories after every write, and disk speed is not
// what is measured here.
class ScratchDir {
  public:
    ScratchDir() {
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        path_ = (base / "orvane-bench-XXXXXX").string();
        if (!mkdtemp(path_.data())) path_.clear();
    }
    ~ScratchDir() {
        if (!path_.empty()) std::filesystem::remove_all(path_);
    }
    bool ok() const { return !path_.empty(); }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

std::unique_ptr<orvane::sim::SimulatedHardware> Bench(const std::string& dir = "") {
    std::string error;
    return orvane::sim::SimulatedHardware::Open(dir, &error);
}

// kestrixd on its own simulated bench, and the station's bus opened on it.
struct Daemon {
    explicit Daemon(const ScratchDir& dir) {
        started = dir.ok() &&
                  process.Start({"--simulate", dir / "daemon-sim", "--socket", dir / "k.sock"},
                                dir / "kestrixd.log") &&
                  bus.OpenDriverSocket(dir / "k.sock");
    }
    orvane::test::KestrixdProcess process;
    BusAccess bus;
    bool started = false;
};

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
    ScratchDir dir;
    Daemon daemon(dir);
    if (!daemon.started) {
        state.SkipWithError("kestrixd did not start");
        return;
    }
    RunCommands(state, daemon.bus);
    daemon.bus.Close();
}
BENCHMARK(BM_Kestrixd)->ArgName("stop")->Arg(0)->Arg(1)->UseRealTime();

// The same requests with the shared page declined: every one a round trip on the socket.
void BM_KestrixdSocketOnly(benchmark::State& state) {
    ScratchDir dir;
    orvane::test::KestrixdProcess process;
    orvane::DeviceHandle handle;
    handle.AcceptSharedPage(false);
    if (!dir.ok() ||
        !process.Start({"--simulate", dir / "daemon-sim", "--socket", dir / "k.sock"},
                       dir / "kestrixd.log") ||
        !handle.OpenSocket(dir / "k.sock")) {
        state.SkipWithError("kestrixd did not start");
        return;
    }
    const bool stop = state.range(0) != 0;
    const std::uint8_t in[2] = {0, 0};
    std::uint8_t out[2];
    std::uint32_t returned = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            stop ? handle.IoControl(orvane::kestrix::ioctl::kBusStop, nullptr, 0, out, 1, &returned)
                 : handle.IoControl(orvane::kestrix::ioctl::kMsDelay, in, 2, out, 1, &returned));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KestrixdSocketOnly)->ArgName("stop")->Arg(0)->Arg(1)->UseRealTime();

// --- write and verify ---

// Counts the requests that reach the driver.
class CountingDispatch final : public orvane::DeviceDispatch {
  public:
    explicit CountingDispatch(orvane::DeviceDispatch& inner) : inner_(inner) {}
    std::uint32_t Dispatch(orvane::DeviceRequestKind kind, std::uint32_t code, std::uint8_t* buf,
                           std::uint32_t inLen, std::uint32_t outLen,
                           std::uint32_t* information) override {
        if (kind == orvane::DeviceRequestKind::DeviceControl) ++requests;
        return inner_.Dispatch(kind, code, buf, inLen, outLen, information);
    }
    std::uint64_t requests = 0;

  private:
    orvane::DeviceDispatch& inner_;
};

// The write and verify transfers of one image; true when every byte came back as written.
bool WriteAndVerify(BusAccess& bus, int size, std::uint8_t seed) {
    orvane::NullSurface ui;
    bool ok = true;
    for (int base = 0; base < size; base += 8) {
        std::uint32_t page[8];
        for (int i = 0; i < 8; ++i) page[i] = std::uint8_t((base + i) * 13 + seed);
        ok &= orvane::bus::DdcTransaction(bus, ui, std::uint32_t(base), page,
                                          orvane::bus::kModePageWrite) == 1;
        bus.Delay(20);
    }
    for (int i = 0; i < size; ++i) {
        std::uint32_t value = 0;
        ok &= orvane::bus::DdcTransaction(bus, ui, std::uint32_t(i), &value,
                                          orvane::bus::kModeByteRead) == 1;
        ok &= value == std::uint8_t(i * 13 + seed);
    }
    return ok;
}

double Seconds(const std::chrono::steady_clock::time_point& since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

double Min(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_WriteAndVerify(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    ScratchDir dir;
    auto direct = Bench(dir.ok() ? dir / "direct-sim" : "");
    Daemon daemon(dir);
    if (!direct || !daemon.started) {
        state.SkipWithError("the benches did not start");
        return;
    }
    BusAccess directBus;
    directBus.OpenDirect(direct->Io());
    directBus.Reset();
    daemon.bus.Reset();

    // How many requests the transfers make (the in-process driver counts them).
    auto counted = Bench();
    orvane::kestrix::KestrixDriver driver(counted->Io());
    CountingDispatch counter(driver);
    BusAccess countingBus;
    countingBus.OpenDriverInProcess(counter);
    countingBus.Reset();
    counter.requests = 0;
    WriteAndVerify(countingBus, size, 0);
    const double requests = double(counter.requests);

    std::vector<double> directSeconds, daemonSeconds;
    double wireSeconds = 0;
    bool ok = true;
    std::uint8_t seed = 1;
    for (auto _ : state) {
        const std::uint64_t accesses = direct->Io().AccessCount();
        auto start = std::chrono::steady_clock::now();
        ok &= WriteAndVerify(directBus, size, seed);
        directSeconds.push_back(Seconds(start));
        wireSeconds = double(direct->Io().AccessCount() - accesses) *
                      double(direct->Io().AccessCostNs()) * 1e-9;

        start = std::chrono::steady_clock::now();
        ok &= WriteAndVerify(daemon.bus, size, seed);
        daemonSeconds.push_back(Seconds(start));
        ++seed;  // every round writes new bytes
    }
    if (!ok) state.SkipWithError("a write or verify failed");
    // Typical rounds (the medians), and the fastest of each: on a shared machine the other
    // processes' load shows in the first, the paths' own cost in the second.
    const double extra = Median(daemonSeconds) - Median(directSeconds);
    const double extraBest = Min(daemonSeconds) - Min(directSeconds);
    state.counters["requests"] = requests;
    state.counters["wire_ms"] = wireSeconds * 1e3;
    state.counters["direct_ms"] = Median(directSeconds) * 1e3;
    state.counters["kestrixd_ms"] = Median(daemonSeconds) * 1e3;
    state.counters["extra_us_per_request"] = extra / requests * 1e6;
    state.counters["extra_share_pct"] = extra / wireSeconds * 100;
    state.counters["extra_share_best_pct"] = extraBest / wireSeconds * 100;
    daemon.bus.Close();
}
BENCHMARK(BM_WriteAndVerify)
    ->ArgName("bytes")
    ->Arg(128)
    ->Arg(256)
    ->Iterations(11)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
