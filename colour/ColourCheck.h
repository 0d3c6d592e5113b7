#pragma once
// The colour data check: monitors of the COMPAQ and HP colour-data models carry their own
// chromaticity and brightness-curve coefficients, which the written EDID must keep. The
// check reads the monitor, carries its colour bytes into the working images, and refuses a
// unit whose curves do not rise or pass their limits; a Write station records every refused
// unit in the day's record file.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/Enums.h"
#include "edid/EdidState.h"
#include "platform/OperatorSurface.h"
#include "serials/SerialFields.h"

namespace orvane {

// What one check needs from the station. Built for each check.
struct ColourContext {
    ColourContext(EdidState& edidState, OperatorSurface& surface, const SerialState& serials)
        : edid(edidState), ui(surface), serial(serials) {}

    EdidState& edid;  // slots, whiteLowBits (kept by the file reader), productionDate
    OperatorSurface& ui;
    const SerialState& serial;  // buyer index and colourDataMode
    StationType stationType = StationType::Write;
    // One read of the monitor's EDID into the read-back images (the station's read and
    // compare); true when it was read.
    std::function<bool()> readMonitor;
    std::function<void(int ms)> pause;  // the station clock's sleep
    std::string recordDirectory = ".";  // where the day's record file grows
};

// Per colour (red, green, blue): point 0 the curve's offset, points 1..7 the curve at
// t = 0.1 .. 0.7.
using BrightnessCurves = std::array<std::array<double, 8>, 3>;

// The curves' limits, point by point and within a point red, green, blue: each point
// above the offset, above the point before and below the colour's limit (red 20, green 60,
// blue 10). 1, or -2, -3, -4 for the colour of the first point that fails.
int CheckBrightnessCurves(const BrightnessCurves& curves);

// The record file of a production date: "CMS%.4d%.2d%.2d.dat".
std::string ColourRecordName(const SystemTime& date);

class ColourCheck {
  public:
    virtual ~ColourCheck() = default;

    enum Colour { Red = 0, Green = 1, Blue = 2 };
    enum Coefficient { A3 = 0, A2 = 1, A1 = 2 };

    // 1 the curves are good; 0 the monitor could not be read; -2, -3, -4 the red, green or
    // blue curve is out of its limits.
    int CheckColourData(ColourContext& ctx);
    // Decodes, computes and checks the three curves of slot 1's working image: 1, -2, -3, -4.
    int CheckCoefficients(ColourContext& ctx);
    // The coefficient cells from slot 1's working image; nothing without colour data.
    void DecodeCoefficients(const EdidState& edid, const SerialState& serial);
    // Appends the record line of a refused unit; false when the file could not be opened or
    // written (the file is then left as it was).
    bool AppendColourRecord(ColourContext& ctx);

    std::string labelText;  // the unit's label, set by the label step
    // Per colour: A3, A2, A1; the last three cells are only cleared.
    std::array<std::array<std::uint32_t, 6>, 3> coefficients{};
    std::array<std::int32_t, 6> chromaticity{};  // Rx, Ry, Gx, Gy, Bx, By in thousandths
    BrightnessCurves brightness{};

  private:
    void LogRejection(ColourContext& ctx, int result) const;
    std::string RecordLine() const;
};

}  // namespace orvane
