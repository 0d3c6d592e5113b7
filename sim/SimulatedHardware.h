#pragma once
// The whole simulated bench behind one object: the I/O space with the DDC jig at
// 0x378-0x37A and a monitor on every port and line the simulation directory describes.
// The station, kestrixd and orvane-ddc all build it from `--simulate DIR`; other simulated
// devices (the digital I/O board, ...) map themselves into Io().
#include <memory>
#include <string>

#include "platform/Clock.h"
#include "sim/IoSpace.h"
#include "sim/Jig.h"
#include "sim/Monitor.h"

namespace orvane::sim {

class SimulatedHardware {
  public:
    // Loads `dir`; a new or empty directory gets the default bench (5-port board, a monitor
    // with a 256-byte EEPROM and a display controller on every port and line) written into
    // it. An empty `dir` keeps everything in memory. `clock` = nullptr: the bench keeps its
    // own virtual clock. On a broken file returns nullptr with a message naming the file and
    // line; nothing on disk is touched then.
    static std::unique_ptr<SimulatedHardware> Open(const std::string& dir, std::string* error,
                                                   VirtualClock* clock = nullptr);

    ~SimulatedHardware();

    IoSpace& Io() { return *io_; }
    VirtualClock& Clock() { return *clock_; }
    Jig& TheJig() { return *jig_; }

    // The monitor on a port and line, or nullptr when none is plugged in there.
    Monitor* MonitorAt(int port, DdcLine line);

    // Memories are saved as they change; this writes everything now (atomic per file).
    bool Save(std::string* error);
    // The last save that failed (a full disk, a read-only directory): the memories stay as
    // they are in the simulation and the files keep their previous whole content.
    const std::string& LastSaveError() const { return lastSaveError_; }

  private:
    SimulatedHardware() = default;

    std::string dir_;
    std::unique_ptr<VirtualClock> ownClock_;
    VirtualClock* clock_ = nullptr;
    std::unique_ptr<IoSpace> io_;
    std::shared_ptr<Jig> jig_;
    std::string lastSaveError_;
};

}  // namespace orvane::sim
