#pragma once
// Established timings (bytes 35..37) and standard timings (the eight pairs at 38..53, and the
// six pairs of a standard-timing descriptor).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "edid/EdidBytes.h"

namespace orvane {

struct EstablishedTiming {
    int controlId;  // the information dialog's check box
    int byte;       // 35, 36 or 37
    unsigned mask;
    const char* label;
};

inline constexpr int kEstablishedTimingCount = 17;

inline constexpr std::array<EstablishedTiming, kEstablishedTimingCount> kEstablishedTimings{{
    {1001, 35, 0x80, "720x400 @70Hz"},
    {1002, 35, 0x40, "720x400 @88Hz"},
    {1003, 35, 0x20, "640x480 @60Hz"},
    {1004, 35, 0x10, "640x480 @67Hz"},
    {1005, 35, 0x08, "640x480 @72Hz"},
    {1006, 35, 0x04, "640x480 @75Hz"},
    {1007, 35, 0x02, "800x600 @56Hz"},
    {1008, 35, 0x01, "800x600 @60Hz"},
    {1009, 36, 0x80, "800x600 @72Hz"},
    {1010, 36, 0x40, "800x600 @75Hz"},
    {1011, 36, 0x20, "832x624 @75Hz"},
    {1012, 36, 0x10, "1024x768i @87Hz"},
    {1013, 36, 0x08, "1024x768 @60Hz"},
    {1014, 36, 0x04, "1024x768 @70Hz"},
    {1015, 36, 0x02, "1024x768 @75Hz"},
    {1016, 36, 0x01, "1280x1024 @75Hz"},
    {1017, 37, 0x80, "1152x870 @75Hz"},
}};

// One flag per entry of kEstablishedTimings.
std::array<bool, kEstablishedTimingCount> DecodeEstablishedTimings(EdidBytes block);

struct StandardTiming {
    int width = 0;
    int height = 0;
    int refresh = 0;  // Hz
};

// Aspect bits 00 mean 1:1 up to EDID 1.2 and 16:10 from EDID 1.3 on (bytes 18, 19).
bool AspectZeroIsSixteenTen(EdidBytes block);

// One pair; none when the first byte is 0 or 1 (an unused entry). The aspect bits give
// 00 square (16:10 when sixteenTen), 01 4:3, 10 5:4, 11 16:9.
std::optional<StandardTiming> DecodeStandardTiming(unsigned first, unsigned second,
                                                   bool sixteenTen);

// The eight pairs of the base block that give a timing, in order.
std::vector<StandardTiming> DecodeStandardTimings(EdidBytes block);

// The base block's list line: the blanks before '@' keep the columns of four-digit and
// three-digit sizes apart ("1280x1024 @60Hz ", "1152x864   @75Hz ").
std::string StandardTimingLine(const StandardTiming& timing);

// The same timing in a standard-timing descriptor, which spaces its lines differently.
std::string DescriptorStandardTimingLine(const StandardTiming& timing);

}  // namespace orvane
