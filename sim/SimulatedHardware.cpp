/*
 * Builds the simulated bench from a directory, or in memory alone when the directory name is
 * empty. Opening works in two passes: the first reads and checks the settings and memories, the
 * second writes missing files, connects monitors to the jig and maps the jig into the I/O space.
 * From then on a change in a monitor's memory calls back into the bench, which saves that memory
 * at once. A failure while opening drops the partly built bench.
 */
#include "sim/SimulatedHardware.h"

#include <sys/stat.h>

#include <filesystem>

#include "sim/SimFiles.h"

namespace orvane::sim {

namespace {
constexpr std::uint16_t kJigBase = 0x378;
// Used for a directory without jig.ini and written into the new one, so it must be a count that
// ParseJigIni accepts.
constexpr int kDefaultPorts = 5;

std::string Title(int port, DdcLine line) {
    return "Simulated monitor on jig port " + std::to_string(port) +
           (line == DdcLine::Analog ? ", analog lines" : ", digital lines");
}
}  // namespace

SimulatedHardware::~SimulatedHardware() = default;

std::unique_ptr<SimulatedHardware> SimulatedHardware::Open(const std::string& dir,
                                                           std::string* error,
                                                           VirtualClock* clock) {
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<SimulatedHardware> hw(new SimulatedHardware());
    hw->dir_ = dir;
    // A clock passed in is only borrowed and must outlive the bench. An own clock is declared
    // before the I/O space and the jig, so it is destroyed after them.
    if (!clock) {
        hw->ownClock_ = std::make_unique<VirtualClock>();
        clock = hw->ownClock_.get();
    }
    hw->clock_ = clock;
    hw->io_ = std::make_unique<IoSpace>(*clock);

    const bool onDisk = !dir.empty();
    if (onDisk) {
        struct stat st;
        std::error_code made;
        if (::stat(dir.c_str(), &st) != 0) {
            if (!std::filesystem::create_directories(dir, made)) {
                *error =
                    dir + ": the simulation directory cannot be created (" + made.message() + ")";
                return nullptr;
            }
        } else if (!S_ISDIR(st.st_mode)) {
            *error = dir + ": not a directory";
            return nullptr;
        }
    }

    // Read everything first; nothing is written until the whole directory has loaded.
    const std::string jigPath = dir + "/jig.ini";
    // jig.ini alone decides whether the directory counts as prepared. Without it, monitor files
    // that are already there are still read and kept, and only the missing ones get defaults.
    const bool fresh = !onDisk || !FileExists(jigPath);
    int ports = kDefaultPorts;
    if (!fresh) {
        std::string text, problem;
        if (!ReadTextFile(jigPath, &text, error)) return nullptr;
        if (!ParseJigIni(text, &ports, &problem)) {
            *error = jigPath + ": " + problem;
            return nullptr;
        }
    }
    hw->jig_ = std::make_shared<Jig>(*clock, ports);

    // Carries the result of the reading pass to the writing pass. monitor is null when the
    // settings say present = 0; such a place can still have its file but nothing is attached.
    struct Place {
        int port;
        DdcLine line;
        std::shared_ptr<Monitor> monitor;
        bool newFile;
        MonitorConfig config;
    };
    std::vector<Place> places;
    for (int port = 1; port <= ports; ++port) {
        for (DdcLine line : {DdcLine::Analog, DdcLine::Digital}) {
            // Port 1 gets an analog line only, so 5 ports give 9 places and 2 ports give 3.
            if (port == 1 && line == DdcLine::Digital) continue;
            const std::string name = PlaceName(port, line);
            const std::string iniPath = dir + "/" + name + ".ini";
            MonitorConfig config;
            bool newFile = false;
            if (onDisk && FileExists(iniPath)) {
                std::string text, problem;
                if (!ReadTextFile(iniPath, &text, error)) return nullptr;
                if (!ParseMonitorIni(text, &config, &problem)) {
                    *error = iniPath + ": " + problem;
                    return nullptr;
                }
            } else if (fresh) {
                newFile = onDisk;  // the default bench: a monitor everywhere
            } else {
                continue;  // a prepared directory without this file: nothing plugged in
            }
            std::shared_ptr<Monitor> monitor;
            if (config.present) {
                monitor = std::make_shared<Monitor>(config);
                if (onDisk && !LoadMonitorMemories(dir, name, *monitor, error)) return nullptr;
            }
            places.push_back({port, line, monitor, newFile, config});
        }
    }

    if (onDisk && fresh && !WriteFileAtomic(jigPath, FormatJigIni(ports), error)) return nullptr;
    for (Place& p : places) {
        const std::string name = PlaceName(p.port, p.line);
        if (p.newFile &&
            !WriteFileAtomic(dir + "/" + name + ".ini",
                             FormatMonitorIni(p.config, Title(p.port, p.line)), error)) {
            return nullptr;
        }
        if (!p.monitor) continue;
        if (onDisk) {
            // Writes only the files that are absent and runs before onChange is set, so prepared
            // dumps keep their layout.
            if (!SaveMonitorMemory(dir, name, *p.monitor, -1, error, true)) return nullptr;
            SimulatedHardware* self = hw.get();
            // A raw pointer, because the callback is stored in the monitor itself: a shared_ptr
            // captured there would keep the monitor alive forever. The self pointer stays valid
            // after hw is returned, since moving a unique_ptr does not move the object.
            Monitor* monitor = p.monitor.get();
            p.monitor->onChange = [self, name, monitor](MonitorMemory which) {
                std::string problem;
                if (!SaveMonitorMemory(self->dir_, name, *monitor, int(which), &problem)) {
                    // A change callback has no caller to give the error to, so it is kept for
                    // LastSaveError. A later successful save does not clear it.
                    self->lastSaveError_ = problem;
                }
            };
        }
        hw->jig_->Attach(p.port, p.line, p.monitor);
    }
    hw->io_->Map(kJigBase, 3, hw->jig_);
    return hw;
}

// Gives nullptr both for an empty position and for an attached device that is not a Monitor.
Monitor* SimulatedHardware::MonitorAt(int port, DdcLine line) {
    return dynamic_cast<Monitor*>(jig_->At(port, line));
}

// Rewrites existing dumps too, unlike the save in Open, but leaves the ini files alone. It goes on
// after a failure, and error then describes the last one.
bool SimulatedHardware::Save(std::string* error) {
    if (dir_.empty()) return true;
    bool ok = true;
    for (int port = 1; port <= jig_->Ports(); ++port) {
        for (DdcLine line : {DdcLine::Analog, DdcLine::Digital}) {
            if (Monitor* m = MonitorAt(port, line)) {
                ok &= SaveMonitorMemory(dir_, PlaceName(port, line), *m, -1, error);
            }
        }
    }
    return ok;
}

}  // namespace orvane::sim
