#pragma once
// The walk over the loaded jig ports: every EDID routine starts at slot 1's port and moves on
// slot by slot in one fixed order, selecting each port's lines on the way.
#include <cstdint>
#include <string>

#include "bus/DdcEnvironment.h"

namespace orvane::bus {

enum class PortPhase { Write, Verify, Read };
enum class NextPortResult { Continue, Done, Error };

// The first jig port of a loaded port set; 0 when the set is not one the jig knows.
int FirstPortOf(std::uint32_t loadedPortSet);

// The port name of the log lines: "[DDC] #n PORT:" or, at reading stations, "[DDC READ] #n PORT:".
std::string PortName(int jigPort, bool readingStation);

class JigWalk {
  public:
    explicit JigWalk(DdcEnvironment& env) : env_(env) {}

    // Selects the jig port of slot 1 and sets the slot index to 0.
    void EdidPortSelect();
    // Moves to the next loaded slot after the current one (the pause between slots included).
    NextPortResult NextPort(PortPhase phase);
    // Before a slot is handled: on a 2 DVI-I load, the digital or analog lines by its image.
    void ApplyDigitalSelect();

    int SlotIndex() const { return slotIndex_; }  // 0..2: slot 1..3
    int JigPort() const { return env_.bus.CurrentPort(); }
    EdidSlot& CurrentSlot() const { return env_.edid.slots[static_cast<std::size_t>(slotIndex_)]; }
    // Bit 7 of byte 20 of the current slot's working image.
    bool SlotIsDigital() const;
    // "HDMI", "Digital" or "Analog", as the log names the current slot.
    std::string SlotKindText() const;
    // The current slot's working image from its saved copy, after a failure.
    void RestoreCurrentSlot();

  private:
    DdcEnvironment& env_;
    int slotIndex_ = 0;
};

}  // namespace orvane::bus
