/*
 * Works out from a loaded EDID image which buyer it belongs to, and sets the serial flags that
 * follow from that. SelectBuyerFromImage looks the buyer up by maker and product number, then lets
 * the COMPAQ/HP or IBM steps refine the result. The serialModel decision comes last because it
 * reads the buyer and colourDataMode those steps may have changed.
 */
#include "serials/BuyerTable.h"

#include <array>
#include <cstdint>

namespace orvane {

namespace {

// The position is the buyer index, so the order must match the constants in namespace buyer. Names
// are padded with blanks to nine characters, except HP+CPQ(AJ), which has ten.
const std::array<std::string, kBuyerCount> kBuyerNames = {
    "BASIC    ", "COMPAQ   ", "COMPAQ(K)", "NEW_COMPA", "ECOMO    ", "DELL     ", "DELL(K)  ",
    "DELL(New)", "FUJI_SIE ", "GATEWAY  ", "HP       ", "HP(New)  ", "HP+COMPAQ", "HP+CPQ(AJ)",
    "HP(Korea)", "IBM      ", "IBM(KR)  ", "ICL      ", "ITAUTEC  ", "LEGEND   ", "MICRON   ",
    "MITSUBISH", "NOKIA    ", "MORIVEX  ", "KELDARA  ", "SIEMENS  ", "SUN      ", "TULIP    ",
    "TFT      ", "UNISYS   ", "VIEWSONIC", "VPR      ", "NULL     ",
};

// Manufacturer ID (bytes 8..9, big-endian) to buyer; UNM is decided by its product code.
struct MakerRow {
    std::uint16_t id;
    int buyer;
};
constexpr MakerRow kMakers[] = {
    {0x0E11, buyer::Compaq},  {0x10AC, buyer::Dell},       {0x1593, buyer::Ecomo},
    {0x1A63, buyer::Siemens}, {0x1AB3, buyer::Siemens},    {0x4D25, buyer::Siemens},
    {0x4DC9, buyer::Siemens}, {0x1AAA, buyer::Icl},        {0x246C, buyer::Icl},
    {0x1EF9, buyer::Gateway}, {0x22F0, buyer::Hp},         {0x244D, buyer::Ibm},
    {0x3073, buyer::Legend},  {0x34AC, buyer::Mitsubishi}, {0x3530, buyer::Micron},
    {0x39EB, buyer::Nokia},   {0x36D8, buyer::Morivex},    {0x2C92, buyer::Keldara},
    {0x4EAE, buyer::Sun},     {0x5069, buyer::Tulip},      {0x50D4, buyer::Tft},
    {0x5A12, buyer::Vpr},
};
constexpr std::uint16_t kUnisysId = 0x55CD;
constexpr std::uint16_t kUnisysVprProducts[] = {0x1420, 0x1530, 0x1740};

// The EEPROM-only IBM models, by the first seven characters of their monitor name.
constexpr const char* kIbmEepromOnly[] = {"IBM G52", "IBM G72"};
constexpr int kMonitorNameTag = 0xFC;
// Third text character of each descriptor (start + 5 + 2), where IBM files put their dash.
constexpr int kIbmDashBytes[] = {43, 61, 79, 97, 115};

// The Unisys number is settled first, by product: 0x1420 gives Vpr, and a product not listed gives
// Unisys. A maker found nowhere becomes Basic.
int BuyerOfMaker(std::uint16_t maker, std::uint16_t product) {
    if (maker == kUnisysId) {
        for (std::uint16_t p : kUnisysVprProducts)
            if (p == product) return buyer::Vpr;
        return buyer::Unisys;
    }
    for (const MakerRow& row : kMakers)
        if (row.id == maker) return row.buyer;
    return buyer::Basic;
}

// COMPAQ and HP files that carry the monitor's colour data mark it with a maker-defined
// descriptor; the first of them decides.
void ColourDataTest(const EdidImage& image, SerialState& serial) {
    for (int start : kDescriptorStarts) {
        const int tag = image[start + 3];
        // Descriptors with other tags are passed over. Tags 0x0D to 0x0F all switch colourDataMode
        // on, but only 0x0D turns Compaq into NewCompaq; an HP image keeps its buyer.
        if (tag < 0x0D || tag > 0x0F) continue;
        serial.colourDataMode = true;
        if (tag == 0x0D && serial.buyerIndex == buyer::Compaq) serial.buyerIndex = buyer::NewCompaq;
        return;
    }
}

void IbmSteps(const EdidImage& image, SerialState& serial, int& saveKind) {
    for (int start : kDescriptorStarts) {
        if (image[start + 3] != kMonitorNameTag) continue;
        std::string name;
        // Just seven characters are compared, so whatever follows "IBM G72" in the descriptor does
        // not matter. Without a match saveKind keeps the caller's value.
        for (int i = 0; i < 7; ++i)
            name.push_back(static_cast<char>(image[start + kDescriptorTextOffset + i]));
        for (const char* model : kIbmEepromOnly)
            if (name == model) saveKind = 0;
    }
    // Style 1 holds only when none of the listed positions has a dash; a single one gives style 0.
    serial.ibmDashStyle = 1;
    for (int at : kIbmDashBytes)
        if (image[at] == '-') serial.ibmDashStyle = 0;
}

// Consulted only when the image has no serial descriptor. The COMPAQ and HP buyers listed here
// then depend on colourDataMode, so ColourDataTest must have run before.
bool SerialModelWithoutDescriptor(const EdidImage& image, const SerialState& serial) {
    switch (serial.buyerIndex) {
        case buyer::Compaq:
        case buyer::CompaqK:
        case buyer::NewCompaq:
        case buyer::Hp:
        case buyer::HpNew:
        case buyer::HpCompaq:
        case buyer::HpKorea:
            return serial.colourDataMode;
        case buyer::Micron:
            return true;
        case buyer::Sun: {
            if (image[10] == 0x58 && image[11] == 0x01) return false;
            bool allZeroCharacters = true;
            for (int i = 0; i < 4; ++i)
                if (image[kSerialFieldStart + i] != '0') allZeroCharacters = false;
            return !allZeroCharacters;
        }
        default:
            return false;
    }
}

}  // namespace

const std::string& BuyerName(int index) {
    // Gives an index outside the table a lasting empty string to refer to, since the function
    // returns a reference.
    static const std::string none;
    if (index < 0 || index >= kBuyerCount) return none;
    return kBuyerNames[static_cast<std::size_t>(index)];
}

void SelectBuyerFromImage(const EdidImage& image, SerialState& serial, int& saveKind) {
    // Reset on each load, because ColourDataTest only ever sets it to true and runs for just two
    // buyers; a value from the previous image would otherwise remain.
    serial.colourDataMode = false;
    // The high byte comes first: bytes 0x10 and 0xAC make 0x10AC, which the table lists as Dell.
    const auto maker = static_cast<std::uint16_t>(((image[8] & 0xFF) << 8) | (image[9] & 0xFF));
    const auto product = static_cast<std::uint16_t>(((image[10] & 0xFF) << 8) | (image[11] & 0xFF));
    serial.buyerIndex = BuyerOfMaker(maker, product);

    if (serial.buyerIndex == buyer::Compaq || serial.buyerIndex == buyer::Hp)
        ColourDataTest(image, serial);
    if (serial.buyerIndex == buyer::Ibm) IbmSteps(image, serial, saveKind);

    serial.serialModel =
        SerialDescriptorStart(image) >= 0 || SerialModelWithoutDescriptor(image, serial);
}

}  // namespace orvane
