#pragma once
// The buyer table: whose brand the loaded model carries decides the label formats, the
// serial packing and the checks. The load picks the buyer from the EDID's manufacturer ID.
#include <string>

#include "edid/EdidState.h"
#include "serials/SerialFields.h"

namespace orvane {

inline constexpr int kBuyerCount = 33;

// Buyer indices the station's rules name.
namespace buyer {
inline constexpr int Basic = 0, Compaq = 1, CompaqK = 2, NewCompaq = 3, Ecomo = 4, Dell = 5,
                     DellK = 6, DellNew = 7, FujiSie = 8, Gateway = 9, Hp = 10, HpNew = 11,
                     HpCompaq = 12, HpCpqAj = 13, HpKorea = 14, Ibm = 15, IbmKr = 16, Icl = 17,
                     Itautec = 18, Legend = 19, Micron = 20, Mitsubishi = 21, Nokia = 22,
                     Morivex = 23, Keldara = 24, Siemens = 25, Sun = 26, Tulip = 27, Tft = 28,
                     Unisys = 29, ViewSonic = 30, Vpr = 31, Null = 32;
}

// The buyers whose colour data sit in the fourth descriptor, two coefficients per colour
// (NEW_COMPA and the HP buyers but HP+CPQ(AJ)); the others carry three per colour in the
// second and third descriptors.
inline bool TwoCoefficientLayout(int buyerIndex) {
    return buyerIndex == buyer::NewCompaq || buyerIndex == buyer::Hp ||
           buyerIndex == buyer::HpNew || buyerIndex == buyer::HpCompaq;
}

// The name of a buyer as the screens show it, blanks included ("DELL     "); "" for an
// index outside the table.
const std::string& BuyerName(int index);

// Picks the buyer, colourDataMode, ibmDashStyle and serialModel from slot 1's working image
// right after a file load. Two IBM models keep their EDID in the EEPROM only: their saveKind
// becomes 0.
void SelectBuyerFromImage(const EdidImage& slot1Working, SerialState& serial, int& saveKind);

}  // namespace orvane
