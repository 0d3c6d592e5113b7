#pragma once
// The first part of a base block: vendor and product identification (bytes 8..19), basic
// display parameters (20..24) and the colour chromaticity (25..34), in the information
// dialog's words.
#include <array>
#include <cstdint>
#include <string>

#include "edid/EdidBytes.h"

namespace orvane {

struct VendorBlock {
    std::string manufacturer;        // three letters of bytes 8, 9 ('A' = 1): "DEL"
    std::string productCode;         // bytes 10, 11 in storage order, two hex digits each: "F441"
    std::uint32_t serialNumber = 0;  // bytes 12..15, little-endian
    int week = 0;                    // byte 16
    int year = 0;                    // byte 17 + 1990
    std::string versionText;         // "%d / %d" of bytes 18, 19
};

struct BasicParameters {
    std::string signal;      // level, Digital/Analog and colour type: "0.7/0.3 Analog RGB color."
    std::string dpms;        // "Stand-by, Suspend, Active Off, ..."
    std::string size;        // "%dcm / %dcm"
    std::string blackLevel;  // "Yes" / "No"
    std::string sync;        // "Separate, Composite, SOG. , Serration pulse"
    std::string gamma;       // "2.20"
};

// The eight coordinates in the order Rx, Ry, Gx, Gy, Bx, By, Wx, Wy.
inline constexpr int kChromaticityCount = 8;

struct Chromaticity {
    std::array<int, kChromaticityCount> raw{};          // 10-bit values
    std::array<int, kChromaticityCount> thousandths{};  // what the dialog shows
};

VendorBlock DecodeVendorBlock(EdidBytes block);
BasicParameters DecodeBasicParameters(EdidBytes block);
Chromaticity DecodeChromaticity(EdidBytes block);

// A gamma byte as the station writes it: g = byte + 100, "%d.0%d" below 10 hundredths,
// else "%d.%d" (120 -> "2.20", 105 -> "2.05").
std::string GammaText(unsigned gammaByte);

// A 10-bit coordinate in thousandths: value * 1000 / 1024 to the nearest integer, an exact half
// rounded down.
int ChromaticityThousandths(int tenBitValue);

}  // namespace orvane
