#pragma once
// The three per-port EDID slots and the station-wide load and week state that goes with them.
// One EdidState lives in the Station for the whole run.
#include <array>
#include <cstdint>
#include <string>

// Qt defines `slots` as a keyword macro; keep the member name intact when this header comes
// after a Qt header (the front end reaches the slots through Slot(n)).
#pragma push_macro("slots")
#undef slots

namespace orvane {

// Room for a 256-byte EDID plus one spare cell that is never written. Every cell holds 0..255.
inline constexpr int kImageCells = 257;
using EdidImage = std::array<int, kImageCells>;

struct EdidSlot {
    std::string fileName;  // without directory; "" when none
    int imageSize = 0;     // 128 or 256 once loaded
    EdidImage fileImage{};
    EdidImage workingImage{};
    EdidImage readBackImage{};
    EdidImage savedImage{};
};

// Laid out like the platform's system time record; only year, month and day matter here.
struct SystemTime {
    std::uint16_t year = 0;
    std::uint16_t month = 0;  // 1..12
    std::uint16_t dayOfWeek = 0;
    std::uint16_t day = 0;  // 1..31
    std::uint16_t hour = 0;
    std::uint16_t minute = 0;
    std::uint16_t second = 0;
    std::uint16_t millisecond = 0;
};

inline constexpr int kSlotCount = 3;

struct EdidState {
    std::array<EdidSlot, kSlotCount> slots{};
    bool fileValid = false;
    bool fileLoaded = false;
    unsigned whiteLowBits = 0;    // 0..15, from cell 26 of slot 1's file image
    std::uint8_t mcuMarker = 0;   // the pair after a 128-byte image in its .ddc file
    SystemTime productionDate{};  // all zero until first set
    std::string weekText;         // text of the last computed week, e.g. "24th of 2003"
    std::string weekFieldText;    // what the main screen's week field (1204) shows

    static bool ValidSlot(int slot) { return slot >= 1 && slot <= kSlotCount; }
    // Slots are numbered 1..3, as the station counts them.
    EdidSlot& Slot(int slot) { return slots[static_cast<std::size_t>(slot - 1)]; }
    const EdidSlot& Slot(int slot) const { return slots[static_cast<std::size_t>(slot - 1)]; }
};

// The values the slots take when the main screen opens: slot 1 counts as a 128-byte image
// (so its checksum field reads cell 127) and nothing is loaded yet.
void PrepareSlotsAtStartup(EdidState& state);

}  // namespace orvane

#pragma pop_macro("slots")
