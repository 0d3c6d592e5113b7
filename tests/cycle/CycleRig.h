#pragma once
// A started station on the simulated bench (a monitor with a 256-byte EEPROM on every port and
// line, the simulated digital I/O board) with a model loaded the way the loader loads one, and
// the scripted operator. The station types what a scanner types.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "sim/Monitor.h"
#include "tests/station/StationFixture.h"

namespace orvane::test {

// "Orvane.ini" lines of the cycle's settings.
struct CycleSettings {
    StationType station = StationType::Write;
    StartMethod startMethod = StartMethod::PCI1761;  // the simulated board: lamps to watch
    InterfaceType jig = InterfaceType::RAD2059;
    MismatchMode mismatch = MismatchMode::None;
    AutoModelChangeMode autoModelChange = AutoModelChangeMode::None;
    bool snWeekFix = false;
    TolvaHardware tolva = TolvaHardware::None;
    std::string Ini() const;
};

// The demo's DELL DVI model (it carries the serial descriptor) and the station date its
// labels carry: month letter 6, year digit 5.
inline constexpr const char* kDellDvi = "P2217D.DDC";
inline const SystemTime kStationDate{2025, 6, 3, 11};

// A demo or sample .ddc copied into dir under its name in capitals; the name.
std::string CopyDemoFile(const std::filesystem::path& dir, const std::string& file);
// Names 1..3 (in dir) loaded on ports by the station's loader, the week stamped from
// kStationDate without asking. The model table must have the files' records.
bool LoadModel(Station& station, const std::filesystem::path& dir, std::vector<std::string> names,
               unsigned ports);

class CycleRig : public StationRig {
  public:
    explicit CycleRig(const CycleSettings& settings = {});
    ~CycleRig();

    // Copies a demo or sample .ddc into the working directory and loads it on ports (slot
    // order) with the week stamped from kStationDate; the model table's record gets saveIn.
    // False when the load did not happen.
    bool Load(const std::vector<std::string>& files, unsigned ports, int saveIn = 0,
              int mcuAddress = 0);
    // The model table (file and station): one record per (manufacturer, product).
    void ModelRecord(int manufacturer, int product, int saveIn, int mcuAddress = 0);

    // Typed characters, each through the keyboard filter, then what was posted to the
    // user-interface thread.
    void Type(const std::string& characters);
    // A scan: the label and a carriage return.
    void Scan(const std::string& label) { Type(label + "\r"); }

    sim::Monitor& MonitorAt(int port, sim::DdcLine line);
    // A monitor of this configuration in place of the bench's own.
    sim::Monitor& Plug(int port, sim::DdcLine line, const sim::MonitorConfig& config);
    // The first n bytes of slot's working image.
    std::vector<int> Working(int slot, int n) const;

    // Log lines from index on; lines that contain text.
    std::vector<std::string> LinesWith(const std::string& text) const;
    int Count(const std::string& text) const { return static_cast<int>(LinesWith(text).size()); }

    // Every change of the board's outputs, with the station time it came at.
    struct OutputChange {
        std::uint64_t ms;
        std::uint8_t outputs;
    };
    std::vector<OutputChange> outputs;
    // The OK (bit 1) and NG (bit 2) lamp pulses seen.
    int Pulses(int bit) const;

    std::vector<std::pair<int, int>> records;  // manufacturer, product
    ModelInfoTable table;

  private:
    int listener_ = 0;
};

}  // namespace orvane::test
