#pragma once
// The four 18-byte descriptors of a base block (bytes 54, 72, 90, 108): detailed timings and
// display descriptors by tag, each decoded into the information dialog's list lines.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "edid/EdidBytes.h"

namespace orvane {

inline constexpr std::array<std::size_t, 4> kDescriptorOffsets{54, 72, 90, 108};
inline constexpr std::size_t kDescriptorSize = 18;
inline constexpr std::size_t kDescriptorTag = 3;

// Descriptor 0..3 of the block (shorter, or empty, when the block is short).
EdidBytes DescriptorBytes(EdidBytes block, int index);

enum class DescriptorKind {
    DetailedTiming,      // bytes 0..2 not all zero
    SerialNumber,        // tag 0xFF
    Text,                // 0xFE
    Name,                // 0xFC
    RangeLimits,         // 0xFD
    ColourPoint,         // 0xFB
    StandardTimings,     // 0xFA
    ColourCoefficients,  // 0x0F, 0x0E, 0x0D: the station's own colour data
    Other,
};

DescriptorKind KindOfDescriptor(EdidBytes descriptor);

// The tab the information dialog opens on: the last descriptor tagged 0x0D, 0x0F or 0xFF,
// else the first.
int ChooseDescriptorTab(EdidBytes block);

struct DetailedTiming {
    int pixelClock = 0;  // units of 10 kHz
    int hActive = 0, vActive = 0;
    int hBlank = 0, vBlank = 0;
    double hFrequency = 0;     // kHz
    double vFrequency = 0;     // Hz
    int hSize = 0, vSize = 0;  // mm
    int hSyncOffset = 0, vSyncOffset = 0;
    int hSyncWidth = 0, vSyncWidth = 0;
    int hBorder = 0, vBorder = 0;
    bool interlaced = false;
    std::string stereo;  // "Normal display", "Streo display(Right)" ...
    std::string sync;    // "Digital separate: Polarity(H/V) : P/N" ...
};

DetailedTiming DecodeDetailedTiming(EdidBytes descriptor);
std::vector<std::string> DetailedTimingLines(const DetailedTiming& timing);

// Bytes 5..17 of a serial, name or text descriptor, line feeds left out. The text ends at a
// zero byte, as the station's screens always showed it (a name padded with zeros shows no
// more than the name).
std::string DescriptorText(EdidBytes descriptor);

struct RangeLimits {
    int minVertical = 0, maxVertical = 0;      // Hz
    int minHorizontal = 0, maxHorizontal = 0;  // kHz
    bool clockGiven = false;                   // byte 9 is not 0xFF
    int maxClock = 0;                          // MHz
};

RangeLimits DecodeRangeLimits(EdidBytes descriptor);
std::vector<std::string> RangeLimitLines(const RangeLimits& limits);

std::vector<std::string> ColourPointLines(EdidBytes descriptor);
std::vector<std::string> StandardTimingDescriptorLines(EdidBytes descriptor, bool sixteenTen);

// The colour coefficients the colour check decodes from slot 1: per colour (red, green, blue)
// A3, A2, A1, shown times 0.01.
struct ColourCoefficients {
    std::array<std::array<std::uint32_t, 3>, 3> rgb{};
};

// What a descriptor's lines depend on beyond its own bytes.
struct DescriptorContext {
    bool colourDataMode = false;  // the loaded model carries colour data
    ColourCoefficients coefficients;
    bool sixteenTen = true;  // aspect bits 00 of standard timings (AspectZeroIsSixteenTen)
};

// 0x0F, 0x0E, 0x0D: a heading naming which colours the descriptor holds, then A3, A2 (A1).
std::vector<std::string> ColourCoefficientLines(unsigned tag, const ColourCoefficients& c);

// Any other tag shows the coefficients only for a model with colour data.
std::vector<std::string> OtherDescriptorLines(const DescriptorContext& context);

// The list lines of one descriptor, by kind.
std::vector<std::string> DescriptorLines(EdidBytes descriptor, const DescriptorContext& context);

}  // namespace orvane
