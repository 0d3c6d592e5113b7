// One Write cycle of the station, label in and DDC OK out, on the simulated jig with a 256-byte
// DELL image: the CPU time the station (and the simulated bench under it) spends per cycle
// against the cycle's time on the station clock, which here carries the simulated wire time
// and every wait the cycle makes (the page write pauses, the 1.2 s settling, the lamp pulses).
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "edid/DdcFile.h"
#include "edid/Week.h"
#include "models/ModelInfoTable.h"
#include "platform/Hardware.h"
#include "platform/NullSurface.h"
#include "serials/BuyerTable.h"
#include "sim/SimDioBoard.h"
#include "sim/SimulatedHardware.h"
#include "station/EdidRoutines.h"
#include "station/InputPath.h"
#include "station/Startup.h"
#include "station/Station.h"

namespace {

using namespace orvane;

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The simulated bench on the station's own clock, and the simulated digital I/O board.
class SharedClockHardware final : public Hardware {
  public:
    explicit SharedClockHardware(VirtualClock& clock)
        : bench_(sim::SimulatedHardware::Open("", &error_, &clock)) {}
    PortIo* Ports() override { return bench_ ? &bench_->Io() : nullptr; }
    const std::string& PortsError() const override { return error_; }
    DeviceDispatch* DriverInProcess() override { return nullptr; }
    DioLibrary& Dio() override { return library_; }
    PortIo* BoardPorts(int, bool, std::string* why) override {
        if (why) *why = "the PCI board goes through the library";
        return nullptr;
    }
    FrontPanel* Panel() override { return board_.get(); }

  private:
    std::string error_;
    std::unique_ptr<sim::SimulatedHardware> bench_;
    std::shared_ptr<sim::DioBoardModel> board_ = std::make_shared<sim::DioBoardModel>();
    sim::SimDioLibrary library_{board_};
};

class Surface final : public NullSurface {
  public:
    Surface() : NullSurface(MsgAnswer::Ok) {}
    void ShowVerdict(int code) override { last = code; }
    int last = 0;
};

std::vector<int> SampleImage(const std::string& name) {
    std::ifstream in(std::string(ORVANE_SAMPLES_DIR) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return ConvertDdcText(text.str());
}

void BM_WriteCycle256(benchmark::State& state) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("orvane-cycle-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "Orvane.ini", std::ios::binary)
        << "[DDC System Initialize]\r\n"
           "DDC Station Type (0:Write, 1:Read, 2:QC, 3:Service)=0\r\n"
           "Auto Start/End Method (0:Not Use, 1:PCL-725, 2:PCI-1761=2\r\n"
           "DDC Interface Type (0:ZAR-2055(2-Port), 1:ZUV-2058(3-Port)=2\r\n";
    const std::vector<int> image = SampleImage("LHWDEL41F43D6C.ddc");
    ModelInfoTable table;
    table.versionText = "bench";
    table.records.push_back({0, image[8] * 256 + image[9], image[10] * 256 + image[11], 0, 0, ""});
    SaveModelInfo(table, (dir / kModelInfoFileName).string());

    VirtualClock clock;
    SharedClockHardware hardware(clock);
    Surface ui;
    StationOptions options;
    options.workingDir = dir.string();
    options.profilePath = (dir / "profile.ini").string();
    options.directPortAccess = true;
    Station station(options, clock, hardware);
    station.Attach(ui);
    if (!StartStation(station)) {
        state.SkipWithError("the station did not start");
        return;
    }
    station.worker.reset();  // nobody presses the switch

    // The 256-byte image on port 2 as a load leaves it, the week of the station date.
    EdidSlot& slot = station.edid.Slot(1);
    slot.imageSize = 256;
    for (int i = 0; i < 256; ++i) slot.fileImage[i] = slot.workingImage[i] = image[i];
    station.edid.fileLoaded = station.edid.fileValid = true;
    station.loadedPortSet = 0x1000;
    int saveKind = 0;
    SelectBuyerFromImage(slot.workingImage, station.serial, saveKind);
    station.edid.productionDate = {2025, 6, 3, 11};
    EdidContext edid = MakeEdidContext(station);
    ApplyWeek(edid, 0);

    double cpu = 0;
    std::uint64_t stationMs = 0;
    bool ok = true;
    for (auto _ : state) {
        station.lastInput.clear();  // every unit the first of its line: no sequence to check
        ui.last = 0;
        const double start = CpuSeconds();
        const std::uint64_t before = clock.NowMs();
        for (const char c : std::string("CN0T4X00AB65\r"))
            FeedKeyboard(station, static_cast<unsigned char>(c));
        stationMs += clock.NowMs() - before;
        cpu += CpuSeconds() - start;
        ok = ok && ui.last == 1;
    }
    if (!ok) state.SkipWithError("a cycle was not DDC OK");
    const double cycles = double(state.iterations());
    const double cpuMs = cpu * 1000 / cycles;
    const double cycleMs = double(stationMs) / cycles;
    state.counters["cpu_ms_per_cycle"] = cpuMs;
    state.counters["station_ms_per_cycle"] = cycleMs;
    state.counters["cpu_percent_of_cycle"] = 100 * cpuMs / cycleMs;
    StopStation(station);
    station.Detach();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WriteCycle256)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
