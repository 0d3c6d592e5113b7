/*
 * Decodes bytes 8 to 34 of a base block into the information dialog's texts and numbers. The three
 * Decode functions are independent and keep no state, so they can be called in any order. All
 * bytes come through BlockByte, so a short block decodes as if filled up with zeros. The tables
 * hold the wording and bit positions, and the functions only pick from them.
 */
#include "edid/EdidBasic.h"

#include "core/Texts.h"

namespace orvane {

namespace {

// Bits 6-5 of byte 20: the video level.
constexpr std::array<const char*, 4> kSignalLevels{"0.7/0.3 ", "0.714/0.286 ", "1.0/0.4 ",
                                                   "0.7/0.0 "};
// Bits 4-3 of byte 24: the display type.
constexpr std::array<const char*, 4> kDisplayTypes{" Mono/Gray display", " RGB color.",
                                                   " Non RGB multicolor display", ""};

// One flag and its wording; the order of a table's entries is the order of the words in the text.
struct BitText {
    unsigned mask;
    const char* text;
};

// Byte 24, in the order the dialog lists them.
constexpr std::array<BitText, 6> kDpmsBits{{{0x80, "Stand-by, "},
                                            {0x40, "Suspend, "},
                                            {0x20, "Active Off, "},
                                            {0x04, "Std Color, "},
                                            {0x02, "PTM. , "},
                                            {0x01, "GTF."}}};

// Byte 20.
constexpr std::array<BitText, 4> kSyncBits{
    {{0x08, "Separate, "}, {0x04, "Composite, "}, {0x02, "SOG. , "}, {0x01, "Serration pulse"}}};

// The entries bring their own separators and nothing trims the last one: 0x0C in the sync table
// gives "Separate, Composite, " with its ending. With no bit set the text is empty.
template <std::size_t N>
std::string BitsText(unsigned value, const std::array<BitText, N>& table) {
    std::string text;
    for (const BitText& bit : table) {
        if (value & bit.mask) text += bit.text;
    }
    return text;
}

// Where each coordinate's high byte and two low bits are: Rx, Ry, Gx, Gy from byte 25,
// Bx, By, Wx, Wy from byte 26, each pair of low bits from the top down.
struct CoordinatePlace {
    // Holds the upper eight of the ten bits.
    int highByte;
    int lowByte;
    // Moves the wanted pair down to bits 1 and 0.
    int shift;
};
constexpr std::array<CoordinatePlace, kChromaticityCount> kCoordinates{{{27, 25, 6},
                                                                        {28, 25, 4},
                                                                        {29, 25, 2},
                                                                        {30, 25, 0},
                                                                        {31, 26, 6},
                                                                        {32, 26, 4},
                                                                        {33, 26, 2},
                                                                        {34, 26, 0}}};

}  // namespace

VendorBlock DecodeVendorBlock(EdidBytes block) {
    const unsigned b8 = BlockByte(block, 8), b9 = BlockByte(block, 9);
    VendorBlock v;
    // Three five-bit letters are packed across the two bytes, the middle one split between them.
    // Bytes 0x04 0x43 give 1, 2 and 3, which is "ABC". Values outside 1..26 are not rejected and
    // give other characters, such as '@' for 0.
    v.manufacturer += char(((b8 >> 2) & 31) + 64);
    v.manufacturer += char((((b8 & 3) << 3) | ((b9 >> 5) & 7)) + 64);
    v.manufacturer += char((b9 & 31) + 64);
    v.productCode = Format("%.2X%.2X", BlockByte(block, 10), BlockByte(block, 11));
    // Bytes 01 02 03 04 give 0x04030201.
    v.serialNumber = BlockByte(block, 12) | (BlockByte(block, 13) << 8) |
                     (BlockByte(block, 14) << 16) | (std::uint32_t(BlockByte(block, 15)) << 24);
    v.week = int(BlockByte(block, 16));
    v.year = int(BlockByte(block, 17)) + 1990;
    v.versionText = Format("%d / %d", BlockByte(block, 18), BlockByte(block, 19));
    return v;
}

std::string GammaText(unsigned gammaByte) {
    const unsigned g = gammaByte + 100;
    // The extra zero keeps the hundredths in place: without it 205 would read "2.5" instead of
    // "2.05".
    return Format(g % 100 < 10 ? "%u.0%u" : "%u.%u", g / 100, g % 100);
}

BasicParameters DecodeBasicParameters(EdidBytes block) {
    const unsigned input = BlockByte(block, 20), features = BlockByte(block, 24);
    BasicParameters p;
    // The level texts end with a blank and the display types begin with one, so the three parts
    // join without further spacing. Input 0x0E with features 0xEA gives "0.7/0.3 Analog RGB
    // color."
    p.signal = kSignalLevels[(input >> 5) & 3];
    p.signal += (input & 0x80) ? "Digital" : "Analog";
    p.signal += kDisplayTypes[(features >> 3) & 3];
    p.dpms = BitsText(features, kDpmsBits);
    p.size = Format("%ucm / %ucm", BlockByte(block, 21), BlockByte(block, 22));
    p.blackLevel = (input & 0x10) ? "Yes" : "No";
    p.sync = BitsText(input, kSyncBits);
    p.gamma = GammaText(BlockByte(block, 23));
    return p;
}

int ChromaticityThousandths(int tenBitValue) {
    const int scaled = tenBitValue * 1000;
    const int whole = scaled / 1024, rest = scaled % 1024;
    // 655 gives 639 with rest 664 and so 640; 64 gives 62 with rest 512 and stays 62. The largest
    // input, 1023, gives 999.
    return rest > 512 ? whole + 1 : whole;
}

Chromaticity DecodeChromaticity(EdidBytes block) {
    Chromaticity c;
    for (std::size_t i = 0; i < kCoordinates.size(); ++i) {
        const CoordinatePlace& at = kCoordinates[i];
        const unsigned low = (BlockByte(block, std::size_t(at.lowByte)) >> at.shift) & 3;
        // For Rx with byte 27 = 0xA3 and byte 25 = 0xEE, 163 * 4 + 3 = 655, shown as 640.
        c.raw[i] = int((BlockByte(block, std::size_t(at.highByte)) << 2) | low);
        c.thousandths[i] = ChromaticityThousandths(c.raw[i]);
    }
    return c;
}

}  // namespace orvane
