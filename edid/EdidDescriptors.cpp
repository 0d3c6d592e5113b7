/*
 * Cuts the descriptors out of a base block, sorts them by kind and turns them into display lines.
 * DescriptorLines is the way in for one descriptor: KindOfDescriptor picks the branch, which
 * either decodes into a struct and formats that, or builds the lines straight from the bytes.
 * Colour coefficients are the exception, as their numbers come from the DescriptorContext and not
 * from the descriptor. Nothing is kept between calls.
 */
#include "edid/EdidDescriptors.h"

#include <algorithm>

#include "core/Texts.h"
#include "edid/EdidBasic.h"
#include "edid/EdidTimings.h"

namespace orvane {

namespace {

unsigned D(EdidBytes d, std::size_t i) {
    return BlockByte(d, i);
}

// Stereo by bits 6-5 of byte 17, then bit 0.
constexpr std::array<const char*, 8> kStereo{
    "Normal display",      "Normal display",    "Streo display(Right)", "2-Way streo(Right)",
    "Streo display(Left)", "2-Way streo(Left)", "4-Way streo",          "Side-by-Side streo"};

constexpr const char* kSerration = "Controller supply serration pulse ";

std::string SyncText(unsigned flags) {
    // Bits 4-3 choose the sync type, and that type decides what bits 2 and 1 mean. For a separate
    // sync they are the vertical and horizontal polarity: 0x1A has type 3, bit 1 set and bit 2
    // clear, giving "P/N". For the other types bit 2 adds the serration text.
    const bool bit2 = flags & 0x04, bit1 = flags & 0x02;
    switch ((flags >> 3) & 3) {
        case 0:
        case 1: {
            std::string text =
                ((flags >> 3) & 3) == 0 ? "Analog composite: " : "Bipolar analog composite: ";
            if (bit2) text += kSerration;
            text += bit1 ? "SYNC ON RGB." : "SOG.";
            return text;
        }
        case 2: {
            std::string text = "Digital composite: ";
            if (bit2) text += kSerration;
            text += bit1 ? "POL > P" : "POL > N";
            return text;
        }
        default:
            return std::string("Digital separate: Polarity(H/V) : ") + (bit1 ? "P/" : "N/") +
                   (bit2 ? "P" : "N");
    }
}

// The coefficient cells are shown times 0.01 held in single precision, as the colour check
// writes them in its record file.
double Scaled(std::uint32_t cell) {
    // Widening 0.01f keeps its single-precision error of about 2.2e-10, so this is not the same as
    // multiplying by 0.01. With two decimals shown, the difference can reach the text only for
    // cells above some 22 million.
    return double(cell) * double(0.01f);
}

// Prints one coefficient across the three colours: `cell` is the inner index of rgb, and the
// format must take exactly three doubles.
std::string CoefficientLine(const char* format, const ColourCoefficients& c, int cell) {
    const auto i = std::size_t(cell);
    return Format(format, Scaled(c.rgb[0][i]), Scaled(c.rgb[1][i]), Scaled(c.rgb[2][i]));
}

// Inner indexes of ColourCoefficients::rgb, where A3 is stored first.
constexpr int kA3 = 0, kA2 = 1, kA1 = 2;

}  // namespace

EdidBytes DescriptorBytes(EdidBytes block, int index) {
    if (index < 0 || index >= int(kDescriptorOffsets.size())) return {};
    const std::size_t at = kDescriptorOffsets[std::size_t(index)];
    // Must come before the subtraction below, which would wrap around for a block ending before
    // the offset. A 100-byte block still yields 10 bytes for the descriptor at 90.
    if (block.size() <= at) return {};
    return block.subspan(at, std::min(kDescriptorSize, block.size() - at));
}

DescriptorKind KindOfDescriptor(EdidBytes d) {
    // This test comes first because in a detailed timing byte 3 is part of the blanking width and
    // not a tag. An all-zero descriptor passes on to the switch and ends as Other.
    if (D(d, 0) != 0 || D(d, 1) != 0 || D(d, 2) != 0) return DescriptorKind::DetailedTiming;
    switch (D(d, kDescriptorTag)) {
        case 0xFF:
            return DescriptorKind::SerialNumber;
        case 0xFE:
            return DescriptorKind::Text;
        case 0xFC:
            return DescriptorKind::Name;
        case 0xFD:
            return DescriptorKind::RangeLimits;
        case 0xFB:
            return DescriptorKind::ColourPoint;
        case 0xFA:
            return DescriptorKind::StandardTimings;
        case 0x0F:
        case 0x0E:
        case 0x0D:
            return DescriptorKind::ColourCoefficients;
        default:
            return DescriptorKind::Other;
    }
}

int ChooseDescriptorTab(EdidBytes block) {
    int tab = 0;
    for (int i = 0; i < int(kDescriptorOffsets.size()); ++i) {
        const unsigned tag = D(DescriptorBytes(block, i), kDescriptorTag);
        // No break, so a later match replaces an earlier one. Tag 0x0E does not move the tab,
        // though it is also a coefficient tag.
        if (tag == 0x0D || tag == 0x0F || tag == 0xFF) tab = i;
    }
    return tab;
}

// Values wider than a byte are put together from a low byte and bits packed in a shared byte.
// Bytes 0x00, 0x72 and 0x51 at 2, 3 and 4 give hActive 0 + 5 * 256 = 1280 and hBlank 114 + 1 * 256
// = 370.
DetailedTiming DecodeDetailedTiming(EdidBytes d) {
    DetailedTiming t;
    t.pixelClock = int(D(d, 1) * 256 + D(d, 0));
    t.hActive = int(D(d, 2) + (D(d, 4) >> 4) * 256);
    t.hBlank = int(D(d, 3) + (D(d, 4) & 0x0F) * 256);
    t.vActive = int(D(d, 5) + (D(d, 7) >> 4) * 256);
    t.vBlank = int(D(d, 6) + (D(d, 7) & 0x0F) * 256);
    // A zero total would divide by zero: such a descriptor shows zero frequencies.
    const int hTotal = t.hActive + t.hBlank, vTotal = t.vActive + t.vBlank;
    if (hTotal > 0) t.hFrequency = double(t.pixelClock) / double(hTotal) * 10.0;
    if (vTotal > 0) t.vFrequency = t.hFrequency / double(vTotal) * 1000.0;
    t.hSize = int(D(d, 12) + (D(d, 14) >> 4) * 256);
    t.vSize = int(D(d, 13) + (D(d, 14) & 0x0F) * 256);
    // Byte 11 holds the upper two bits of four values, from the top: horizontal offset, horizontal
    // width, vertical offset, vertical width. The horizontal ones reach 1023; the vertical ones
    // have just a nibble below those bits and reach 63.
    t.hSyncOffset = int(D(d, 8) + ((D(d, 11) >> 6) & 3) * 256);
    t.vSyncOffset = int((D(d, 10) >> 4) + ((D(d, 11) >> 2) & 3) * 16);
    t.hSyncWidth = int(D(d, 9) + ((D(d, 11) >> 4) & 3) * 256);
    t.vSyncWidth = int((D(d, 10) & 0x0F) + (D(d, 11) & 3) * 16);
    t.hBorder = int(D(d, 15));
    t.vBorder = int(D(d, 16));
    const unsigned flags = D(d, 17);
    t.interlaced = (flags & 0x80) != 0;
    // Moves bits 6-5 to index bits 2-1 and keeps bit 0, so the index stays within 0..7. Flags 0x21
    // give 2 | 1 = 3, "2-Way streo(Right)".
    t.stereo = kStereo[((flags >> 4) & 0x06) | (flags & 0x01)];
    t.sync = SyncText(flags);
    return t;
}

std::vector<std::string> DetailedTimingLines(const DetailedTiming& t) {
    // The zero after %d in the first format is literal text that turns 10 kHz units into kHz: 7425
    // prints as "74250KHz".
    return {
        Format("Pixel clock: %d0KHz            Resol.: %dx%d", t.pixelClock, t.hActive, t.vActive),
        Format("Freq. (H/V): %3.1fKHz/%3.1fHz   Size(H/V): %dmm/%dmm", t.hFrequency, t.vFrequency,
               t.hSize, t.vSize),
        Format("Blanking(H/V): %d/%d        Sync Offset(H/V): %d/%d", t.hBlank, t.vBlank,
               t.hSyncOffset, t.vSyncOffset),
        Format("Sync Width(H/V): %d/%d      Border(H/V): %d/%d", t.hSyncWidth, t.vSyncWidth,
               t.hBorder, t.vBorder),
        t.interlaced ? "Interlaced." : "Non interlaced",
        t.stereo,
        t.sync,
    };
}

std::string DescriptorText(EdidBytes d) {
    std::string text;
    // The text starts after the tag and the byte following it. A line feed is skipped without
    // ending the text, so blanks that pad the descriptor after it are kept, and callers that don't
    // want them have to remove them.
    for (std::size_t i = 5; i < kDescriptorSize; ++i) {
        const unsigned c = D(d, i);
        if (c == 0x00) break;
        if (c != 0x0A) text += char(c);
    }
    return text;
}

RangeLimits DecodeRangeLimits(EdidBytes d) {
    RangeLimits r;
    r.minVertical = int(D(d, 5));
    r.maxVertical = int(D(d, 6));
    r.minHorizontal = int(D(d, 7));
    r.maxHorizontal = int(D(d, 8));
    r.clockGiven = D(d, 9) != 0xFF;
    // Byte 9 counts tens of MHz, so 0x11 gives 170. For 0xFF this still becomes 2550, which is why
    // clockGiven must be checked before the value is used.
    r.maxClock = int(D(d, 9)) * 10;
    return r;
}

std::vector<std::string> RangeLimitLines(const RangeLimits& r) {
    std::vector<std::string> lines{Format("Min Vt Rate: %dhz", r.minVertical),
                                   Format("Max Vt Rate: %dhz", r.maxVertical),
                                   Format("Min Ht Rate: %dkhz", r.minHorizontal),
                                   Format("Max Ht Rate: %dkhz", r.maxHorizontal)};
    if (r.clockGiven) lines.push_back(Format("Max   Clock: %dMhz", r.maxClock));
    return lines;
}

std::vector<std::string> ColourPointLines(EdidBytes d) {
    struct Point {
        std::size_t first;  // the point's low-bits byte; x, y and gamma follow
        const char* gamma;
        const char* gammaBelowTen;
        const char* line;
    };
    static constexpr std::array<Point, 2> kPoints{{
        {6, "GAMMA0:%u.%u", "GAMMA0:%u.0%u", "Wx0:%d   Wy0:%d\n%s"},
        {11, "GAMMA1:%u.%u", "GAMMA1:%u.0%u", "Wx1:%d   Wy1:%d\n%s"},
    }};
    std::vector<std::string> lines;
    for (const Point& p : kPoints) {
        const unsigned low = D(d, p.first), xByte = D(d, p.first + 1), yByte = D(d, p.first + 2),
                       gammaByte = D(d, p.first + 3);
        // A y or gamma byte of 1 leaves the point out; the other point is still decoded.
        if (yByte == 1 || gammaByte == 1) continue;
        // The byte holds gamma times 100, less 100: 120 gives 220 and prints "2.20". A remainder
        // below ten needs the format with the extra zero, or byte 5 (105) would read "1.5" instead
        // of "1.05".
        const unsigned g = gammaByte + 100;
        const std::string gamma =
            Format(g % 100 < 10 ? p.gammaBelowTen : p.gamma, g / 100, g % 100);
        // Both coordinates are 10-bit: the low byte gives x its last two bits from bits 3-2 and y
        // from bits 1-0. An x byte of 0x50 with a low byte of 0x04 makes 321.
        const int x = ChromaticityThousandths(int((xByte << 2) + ((low >> 2) & 3)));
        const int y = ChromaticityThousandths(int((yByte << 2) + (low & 3)));
        lines.push_back(Format(p.line, x, y, gamma.c_str()));
    }
    return lines;
}

std::vector<std::string> StandardTimingDescriptorLines(EdidBytes d, bool sixteenTen) {
    std::vector<std::string> lines;
    // Six pairs, the last at bytes 15 and 16; byte 17 is not read. Unused pairs give no line.
    for (std::size_t at = 5; at <= 15; at += 2) {
        if (auto t = DecodeStandardTiming(D(d, at), D(d, at + 1), sixteenTen))
            lines.push_back(DescriptorStandardTimingLine(*t));
    }
    return lines;
}

std::vector<std::string> ColourCoefficientLines(unsigned tag, const ColourCoefficients& c) {
    std::vector<std::string> lines;
    // The tag changes only the heading and whether A1 follows; the numbers for all three colours
    // are printed in each case.
    switch (tag) {
        case 0x0F:
            lines.push_back("        RED ( GREEN    BLUE )");
            break;
        case 0x0E:
            lines.push_back("     ( RED )  GREEN    BLUE");
            break;
        default:
            lines.push_back("       RED    GREEN    BLUE");
            break;
    }
    lines.push_back(CoefficientLine("A3 : %6.2f   %6.2f   %6.2f", c, kA3));
    lines.push_back(CoefficientLine("A2 : %6.2f   %6.2f   %6.2f", c, kA2));
    if (tag != 0x0D) lines.push_back(CoefficientLine("A1 : %6.2f   %6.2f   %6.2f", c, kA1));
    return lines;
}

std::vector<std::string> OtherDescriptorLines(const DescriptorContext& context) {
    // Without colour data the descriptor has no lines at all. With it, the order is A1 to A3, the
    // reverse of ColourCoefficientLines, and the column spacing differs too.
    if (!context.colourDataMode) return {};
    const ColourCoefficients& c = context.coefficients;
    return {"      RED    GREEN    BLUE", CoefficientLine("A1 : %6.2f  %6.2f  %6.2f", c, kA1),
            CoefficientLine("A2 : %6.2f  %6.2f  %6.2f", c, kA2),
            CoefficientLine("A3 : %6.2f  %6.2f  %6.2f", c, kA3)};
}

std::vector<std::string> DescriptorLines(EdidBytes d, const DescriptorContext& context) {
    switch (KindOfDescriptor(d)) {
        case DescriptorKind::DetailedTiming:
            return DetailedTimingLines(DecodeDetailedTiming(d));
        case DescriptorKind::SerialNumber:
        case DescriptorKind::Text:
        case DescriptorKind::Name:
            return {DescriptorText(d)};
        case DescriptorKind::RangeLimits:
            return RangeLimitLines(DecodeRangeLimits(d));
        case DescriptorKind::ColourPoint:
            return ColourPointLines(d);
        case DescriptorKind::StandardTimings:
            // The descriptor does not contain the EDID version, so the aspect rule has to come in
            // through the context.
            return StandardTimingDescriptorLines(d, context.sixteenTen);
        case DescriptorKind::ColourCoefficients:
            return ColourCoefficientLines(D(d, kDescriptorTag), context.coefficients);
        case DescriptorKind::Other:
            break;
    }
    return OtherDescriptorLines(context);
}

}  // namespace orvane
