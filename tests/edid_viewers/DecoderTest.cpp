// The base-block decoder, part by part, on small hand-made blocks.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "edid/EdidDecoder.h"

namespace orvane {
namespace {

using Block = std::array<std::uint8_t, 128>;
using Lines = std::vector<std::string>;

// Checks the decoder by setting a few bytes in zeroed input and comparing the resulting texts and
// numbers. Some tests call one part directly, such as DecodeBasicParameters or DecodeChromaticity;
// others go through DecodeBaseBlock, which gathers the parts into one result. Detailed timings
// take two steps, DecodeDetailedTiming for the numbers and DetailedTimingLines for the words.
// VersionBlock exists because standard timings depend on the EDID version, while Sxga and Display
// build single 18-byte descriptors. The last test swaps exact answers for limits and feeds in
// random bytes.
Block VersionBlock(int version, int revision) {
    Block b{};
    b[18] = std::uint8_t(version);
    b[19] = std::uint8_t(revision);
    return b;
}

TEST(BasicParameters, VideoInputAndFeatureBytes) {
    struct Case {
        std::uint8_t input, features;
        const char *signal, *sync, *blackLevel;
    };
    // In the input byte, bit 7 means digital, bits 6-5 pick the level, bit 4 is the black level
    // and bits 3 to 0 are the sync kinds. Bits 4-3 of the features byte pick the colour words. So
    // 0xC1 is digital, level 10 (1.0/0.4) with serration, and features 0x10 add the non-RGB text.
    // With both colour bits set, as in 0x18, nothing follows the signal type.
    const Case cases[] = {
        // Level 00, analog, RGB; Separate, Composite and SOG in that order; no black level.
        {0x0E, 0x08, "0.7/0.3 Analog RGB color.", "Separate, Composite, SOG. , ", "No"},
        {0x30, 0x00, "0.714/0.286 Analog Mono/Gray display", "", "Yes"},
        {0xC1, 0x10, "1.0/0.4 Digital Non RGB multicolor display", "Serration pulse", "No"},
        {0xE0, 0x18, "0.7/0.0 Digital", "", "No"},
    };
    for (const Case& c : cases) {
        Block b{};
        b[20] = c.input;
        b[24] = c.features;
        const BasicParameters p = DecodeBasicParameters(b);
        EXPECT_EQ(p.signal, c.signal) << int(c.input);
        EXPECT_EQ(p.sync, c.sync) << int(c.input);
        EXPECT_EQ(p.blackLevel, c.blackLevel) << int(c.input);
    }
}

TEST(BasicParameters, DpmsSizeAndGamma) {
    Block b{};
    b[21] = 53;
    b[22] = 30;
    // 0xE7 sets bits 7, 6 and 5 for the three power states and bits 2, 1 and 0 for standard
    // colour, PTM and GTF. Bits 4-3 stay clear, as they belong to the signal text.
    b[24] = 0xE7;
    const BasicParameters p = DecodeBasicParameters(b);
    EXPECT_EQ(p.dpms, "Stand-by, Suspend, Active Off, Std Color, PTM. , GTF.");
    EXPECT_EQ(p.size, "53cm / 30cm");

    b[24] = 0x20;
    // A single entry keeps its separator, trailing blank included.
    EXPECT_EQ(DecodeBasicParameters(b).dpms, "Active Off, ");

    const std::pair<unsigned, const char*> gammas[] = {{120, "2.20"}, {105, "2.05"}, {109, "2.09"},
                                                       {110, "2.10"}, {0, "1.00"},   {255, "3.55"}};
    // Gamma is (byte + 100) / 100 with two decimals, so 120 gives 2.20. 105 and 109 check that the
    // zero in the tenths place is kept.
    for (const auto& [byte, text] : gammas) EXPECT_EQ(GammaText(byte), text) << byte;
}

TEST(Chromaticity, BitPlacesAndRounding) {
    Block b{};
    // These bytes hold the upper eight of ten bits, so 0x80 is worth 128 * 4 = 512. The low pairs
    // in bytes 25 and 26 then add 0 to 3, a different amount for each value within a byte, which
    // exposes a swapped pair.
    for (int i = 27; i <= 34; ++i) b[std::size_t(i)] = 0x80;  // 512 each before the low bits
    b[25] = 0b11'10'01'00;                                    // Rx Ry Gx Gy
    b[26] = 0b00'01'10'11;                                    // Bx By Wx Wy
    const Chromaticity c = DecodeChromaticity(b);
    EXPECT_EQ(c.raw, (std::array<int, 8>{515, 514, 513, 512, 512, 513, 514, 515}));
    EXPECT_EQ(c.thousandths[3], 500);

    // value * 1000 / 1024: 62.5 and 187.5 are exact halves and round down.
    const std::pair<int, int> rounding[] = {{64, 62}, {192, 187},  {1, 1},
                                            {65, 63}, {1023, 999}, {0, 0}};
    // 192 is the telling case: 187.5 would become 188 under round-half-to-even, while 62.5 gives
    // 62 under either rule. 65 gives 63.48, so 63.
    for (const auto& [value, thousandths] : rounding)
        EXPECT_EQ(ChromaticityThousandths(value), thousandths) << value;
}

TEST(EstablishedTimings, BitsMapToTheirCheckBoxes) {
    Block b{};
    b[35] = 0x80;
    b[36] = 0x01;
    // All bits are set so that a decoder reading past bit 7 would report additional ids after
    // 1017.
    b[37] = 0xFF;  // only bit 7 is a timing; the rest are the maker's own
    const auto supported = DecodeEstablishedTimings(b);
    std::vector<int> ids;
    for (std::size_t i = 0; i < supported.size(); ++i)
        if (supported[i]) ids.push_back(kEstablishedTimings[i].controlId);
    EXPECT_EQ(ids, (std::vector<int>{1001, 1016, 1017}));
    // Index 11 is the fourth bit from the top of byte 36, as the first eight entries belong to
    // byte 35.
    EXPECT_STREQ(kEstablishedTimings[11].label, "1024x768i @87Hz");
}

TEST(StandardTimings, LinesAndTheirSpacing) {
    struct Case {
        std::uint8_t first, second;
        const char* line;  // nullptr: no line
    };
    // The width is (first + 31) * 8, so 0x81 gives 160 * 8 = 1280. The top two bits of the second
    // byte pick the aspect ratio and the low six are the refresh rate less 60: 0x4F is 4:3 at 60 +
    // 15 = 75 Hz, hence 1152x864. The pairs 01 01 and 00 00 mark unused entries.
    const Case cases[] = {
        {0x81, 0x80, "1280x1024 @60Hz "},   // both sizes four digits: one blank
        {0xD1, 0xC0, "1920x1080 @60Hz "},   // 16:9
        {0x61, 0x40, "1024x768   @60Hz "},  // only H four digits
        {0x71, 0x4F, "1152x864   @75Hz "},
        {0x31, 0x40, "640x480     @60Hz "},  // neither
        {0x01, 0x01, nullptr},
        {0x00, 0x00, nullptr},
    };
    for (const Case& c : cases) {
        Block b = VersionBlock(1, 3);
        b[38] = c.first;
        b[39] = c.second;
        // The other seven pairs in the block stay 00 00, so a single expected line also proves
        // that those are skipped.
        const DecodedBaseBlock d = DecodeBaseBlock(b);
        if (c.line)
            EXPECT_EQ(d.standardTimingLines, Lines{c.line}) << int(c.first);
        else
            EXPECT_TRUE(d.standardTimingLines.empty()) << int(c.first);
    }
    // Only V at four digits cannot come from the aspect rules; the line form still exists.
    EXPECT_EQ(StandardTimingLine({800, 1000, 60}), "800x1000    @60Hz ");
}

TEST(StandardTimings, AspectZeroFollowsTheEdidVersion) {
    Block b = VersionBlock(1, 3);
    b[38] = 0xB3;  // 1680
    // Aspect bits 00 at 60 Hz. The pair still counts as a timing, because only its second byte is
    // zero. From 1.3 on, these bits mean 16:10, so 1680 gives 1050.
    b[39] = 0x00;
    EXPECT_EQ(DecodeBaseBlock(b).standardTimingLines, Lines{"1680x1050 @60Hz "});
    b[19] = 2;  // EDID 1.2 and before: square
    EXPECT_EQ(DecodeBaseBlock(b).standardTimingLines, Lines{"1680x1680 @60Hz "});
}

// An 18-byte detailed timing: 1280x1024 at a 108 MHz clock with 408 and 42 blanking lines.
std::array<std::uint8_t, 18> Sxga(std::uint8_t flags) {
    // The clock is little-endian in units of 10 kHz: 0x2A30 = 10800. Upper bits sit in shared
    // bytes: 0x51 makes the width 0x500 = 1280 and the blanking 0x198 = 408, 0x40 makes the height
    // 0x400 = 1024, and 0x11 adds 256 to both sizes, 82 + 256 = 338 mm and 14 + 256 = 270 mm.
    return {0x30, 0x2A, 0x00, 0x98, 0x51, 0x00, 0x2A, 0x40, 48,
            112,  0x13, 0x00, 0x52, 0x0E, 0x11, 0,    0,    flags};
}

TEST(DetailedTiming, LinesOfTheClock10800Timing) {
    // The frequencies follow from the totals: 108000 / (1280 + 408) is 63.98, shown as 64.0 kHz,
    // and dividing by 1024 + 42 lines gives 60.0 Hz.
    EXPECT_EQ(DetailedTimingLines(DecodeDetailedTiming(Sxga(0x1E))),
              (Lines{"Pixel clock: 108000KHz            Resol.: 1280x1024",
                     "Freq. (H/V): 64.0KHz/60.0Hz   Size(H/V): 338mm/270mm",
                     "Blanking(H/V): 408/42        Sync Offset(H/V): 48/1",
                     "Sync Width(H/V): 112/3      Border(H/V): 0/0", "Non interlaced",
                     "Normal display", "Digital separate: Polarity(H/V) : P/P"}));
}

TEST(DetailedTiming, HighBitsOfTheSyncFields) {
    auto d = Sxga(0x1E);
    // Byte 11 holds two upper bits for each of the four sync fields. All set, they add 3 * 256 =
    // 768 to the horizontal values and 3 * 16 = 48 to the vertical ones, whose low four bits come
    // from 0x13.
    d[11] = 0xFF;
    const DetailedTiming t = DecodeDetailedTiming(d);
    EXPECT_EQ(t.hSyncOffset, 48 + 768);
    EXPECT_EQ(t.hSyncWidth, 112 + 768);
    EXPECT_EQ(t.vSyncOffset, 1 + 48);
    EXPECT_EQ(t.vSyncWidth, 3 + 48);
}

TEST(DetailedTiming, FlagsByte) {
    struct Case {
        std::uint8_t flags;
        bool interlaced;
        const char *stereo, *sync;
    };
    // Bit 7 is interlace, bits 6, 5 and 0 choose the stereo mode, and bits 4-3 the sync type,
    // which decides what bits 2 and 1 mean. For separate sync, bit 1 is the horizontal polarity
    // and bit 2 the vertical, so 0x1A reads P/N and 0x1C reads N/P. In 0x81, bit 0 changes
    // nothing, because bits 6-5 are clear.
    const Case cases[] = {
        {0x00, false, "Normal display", "Analog composite: SOG."},
        {0x81, true, "Normal display", "Analog composite: SOG."},
        {0x20, false, "Streo display(Right)", "Analog composite: SOG."},
        {0x21, false, "2-Way streo(Right)", "Analog composite: SOG."},
        {0x40, false, "Streo display(Left)", "Analog composite: SOG."},
        {0x41, false, "2-Way streo(Left)", "Analog composite: SOG."},
        {0x60, false, "4-Way streo", "Analog composite: SOG."},
        {0x61, false, "Side-by-Side streo", "Analog composite: SOG."},
        {0x0E, false, "Normal display",
         "Bipolar analog composite: Controller supply serration pulse SYNC ON RGB."},
        {0x10, false, "Normal display", "Digital composite: POL > N"},
        {0x16, false, "Normal display",
         "Digital composite: Controller supply serration pulse POL > P"},
        {0x1A, false, "Normal display", "Digital separate: Polarity(H/V) : P/N"},
        {0x1C, false, "Normal display", "Digital separate: Polarity(H/V) : N/P"},
    };
    for (const Case& c : cases) {
        const Lines lines = DetailedTimingLines(DecodeDetailedTiming(Sxga(c.flags)));
        ASSERT_EQ(lines.size(), 7u);
        EXPECT_EQ(lines[4], c.interlaced ? "Interlaced." : "Non interlaced") << int(c.flags);
        EXPECT_EQ(lines[5], c.stereo) << int(c.flags);
        EXPECT_EQ(lines[6], c.sync) << int(c.flags);
    }
}

TEST(DetailedTiming, ZeroTotalsGiveZeroFrequencies) {
    // The clock is not zero but both totals are, so the frequencies must come out as 0.0 without a
    // division by zero.
    const std::array<std::uint8_t, 18> d{0x01};
    EXPECT_EQ(DetailedTimingLines(DecodeDetailedTiming(d))[1],
              "Freq. (H/V): 0.0KHz/0.0Hz   Size(H/V): 0mm/0mm");
}

std::array<std::uint8_t, 18> Display(std::uint8_t tag, std::vector<std::uint8_t> data) {
    // Three leading zero bytes set a display descriptor apart from a timing, whose clock is stored
    // there; the tag is byte 3 and the data starts at byte 5.
    std::array<std::uint8_t, 18> d{0, 0, 0, tag, 0};
    // At most 13 data bytes fit. Longer data is cut off and shorter data leaves zeros behind it.
    for (std::size_t i = 0; i < data.size() && i + 5 < d.size(); ++i) d[i + 5] = data[i];
    return d;
}

std::vector<std::uint8_t> Text(const std::string& s) {
    // Copies by the string's length, so a zero byte inside the text survives if the string was
    // built with an explicit length.
    return {s.begin(), s.end()};
}

TEST(DisplayDescriptors, LinesByTag) {
    ColourCoefficients coefficients;
    // The rows are red, green and blue, each in the order A3, A2, A1 and in hundredths. The
    // printed lines run across them: A3 takes 120, 1000 and 7, giving 1.20, 10.00 and 0.07.
    coefficients.rgb = {{{120, 250, 5}, {1000, 0, 65535}, {7, 8, 9}}};
    const DescriptorContext plain{false, coefficients};
    // The flag matters for tag 0x10, which gives no lines without it and the coefficients from A1
    // to A3 with it.
    const DescriptorContext colourModel{true, coefficients};
    struct Case {
        std::array<std::uint8_t, 18> descriptor;
        const DescriptorContext& context;
        Lines lines;
    };
    // In the range limits, clock byte 18 means 180 MHz and 0xFF drops the line. In the white
    // points, 0x05 carries the low bits 01 for x and y: 0x50 * 4 + 1 = 321 gives 313 thousandths,
    // 0x54 * 4 + 1 = 337 gives 329. Tag 0xFA skips its unused pairs, so six pairs give four lines,
    // and it pads more narrowly than the base block's list: two blanks after 1024x768 instead of
    // three.
    const Case cases[] = {
        {Display(0xFC, Text("DELL S2421HS\n")), plain, {"DELL S2421HS"}},
        {Display(0xFF, Text("L7ZF\n        ")), plain, {"L7ZF        "}},  // padding stays
        // Every line feed goes; a zero byte ends the text, as the screens showed it.
        {Display(0xFE, Text("AB\nCD")), plain, {"ABCD"}},
        {Display(0xFE, Text(std::string("AB\0CD\n", 6))), plain, {"AB"}},
        {Display(0xFD, {48, 75, 30, 83, 18}),
         plain,
         {"Min Vt Rate: 48hz", "Max Vt Rate: 75hz", "Min Ht Rate: 30khz", "Max Ht Rate: 83khz",
          "Max   Clock: 180Mhz"}},
        {Display(0xFD, {56, 76, 30, 83, 0xFF}),
         plain,
         {"Min Vt Rate: 56hz", "Max Vt Rate: 76hz", "Min Ht Rate: 30khz", "Max Ht Rate: 83khz"}},
        // Two white points (x 321, y 337 in 1/1024): both shown, then the second one hidden by
        // its y byte 1.
        {Display(0xFB, {1, 0x05, 0x50, 0x54, 0x78, 2, 0x05, 0x50, 0x54, 0x05}),
         plain,
         {"Wx0:313   Wy0:329\nGAMMA0:2.20", "Wx1:313   Wy1:329\nGAMMA1:1.05"}},
        {Display(0xFB, {1, 0x05, 0x50, 0x54, 0x78, 2, 0x05, 0x50, 0x01, 0x05}),
         plain,
         {"Wx0:313   Wy0:329\nGAMMA0:2.20"}},
        {Display(0xFA, {0x81, 0x80, 0x01, 0x01, 0x61, 0x40, 0x31, 0x40, 0, 0, 0xD1, 0xC0}),
         plain,
         {"1280x1024 @60Hz ", "1024x768  @60Hz ", "640x480   @60Hz ", "1920x1080 @60Hz "}},
        {Display(0x0F, {}),
         plain,
         {"        RED ( GREEN    BLUE )", "A3 :   1.20    10.00     0.07",
          "A2 :   2.50     0.00     0.08", "A1 :   0.05   655.35     0.09"}},
        {Display(0x0E, {}),
         plain,
         {"     ( RED )  GREEN    BLUE", "A3 :   1.20    10.00     0.07",
          "A2 :   2.50     0.00     0.08", "A1 :   0.05   655.35     0.09"}},
        {Display(0x0D, {}),
         plain,
         {"       RED    GREEN    BLUE", "A3 :   1.20    10.00     0.07",
          "A2 :   2.50     0.00     0.08"}},
        {Display(0x10, {}), plain, {}},
        {Display(0x10, {}),
         colourModel,
         {"      RED    GREEN    BLUE", "A1 :   0.05  655.35    0.09",
          "A2 :   2.50    0.00    0.08", "A3 :   1.20   10.00    0.07"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DescriptorLines(c.descriptor, c.context), c.lines) << int(c.descriptor[3]);
    }
}

TEST(Descriptors, TabChoice) {
    struct Case {
        std::array<std::uint8_t, 4> tags;
        int tab;
    };
    // The last descriptor tagged 0x0D, 0x0F or 0xFF wins, and without one the tab is 0. 0x0E does
    // not count, as the last case shows.
    const Case cases[] = {
        {{0x00, 0xFC, 0xFD, 0x10}, 0},
        {{0x00, 0xFF, 0xFD, 0xFC}, 1},
        {{0xFF, 0x0F, 0x0E, 0x0D}, 3},
        {{0x00, 0x0E, 0xFB, 0xFA}, 0},
    };
    for (const Case& c : cases) {
        Block b{};
        for (std::size_t i = 0; i < 4; ++i) b[kDescriptorOffsets[i] + 3] = c.tags[i];
        EXPECT_EQ(ChooseDescriptorTab(b), c.tab);
    }
}

TEST(BaseBlock, EmptyAndShortImagesDecodeAsZeros) {
    const Block zero{};
    const DecodedBaseBlock d = DecodeBaseBlock(zero);
    // Each letter is five bits added to '@', so zero bits give @@@. Below, 0x10AC splits into 4, 5
    // and 12, which is DEL.
    EXPECT_EQ(d.vendor.manufacturer, "@@@");
    EXPECT_EQ(d.vendor.versionText, "0 / 0");
    EXPECT_EQ(d.basic.signal, "0.7/0.3 Analog Mono/Gray display");
    EXPECT_EQ(d.basic.gamma, "1.00");
    EXPECT_EQ(d.checksum, "0x00");
    EXPECT_TRUE(d.standardTimingLines.empty());
    EXPECT_EQ(d.descriptorTab, 0);
    for (const Lines& lines : d.descriptorLines) EXPECT_TRUE(lines.empty());

    // A span that ends early reads as zeros past its end.
    const std::array<std::uint8_t, 20> head{0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                            0x00, 0x10, 0xAC, 0xF4, 0x41, 1,    0,
                                            0,    0,    19,   33,   1,    3};
    const DecodedBaseBlock s = DecodeBaseBlock(head);
    EXPECT_EQ(s.vendor.manufacturer, "DEL");
    // The two product bytes are shown in stored order, F4 then 41, while the serial number is read
    // with its low byte first.
    EXPECT_EQ(s.vendor.productCode, "F441");
    EXPECT_EQ(s.vendor.serialNumber, 1u);
    EXPECT_EQ(s.vendor.year, 2023);
    EXPECT_EQ(s.vendor.versionText, "1 / 3");
    // The size bytes 21 and 22 lie just past the 20 bytes given.
    EXPECT_EQ(s.basic.size, "0cm / 0cm");
    EXPECT_EQ(s.checksum, "0x00");
}

// Any bytes at all, from a damaged file or a monitor's garbled memory: every descriptor kind
// and every span length decodes within bounds.
TEST(BaseBlock, RandomBytesDecodeWithinBounds) {
    // The fixed seed repeats the same sequence on each run, so a failing round can be reproduced.
    std::mt19937 random(20240601);
    // The distribution draws int because the standard does not support byte-sized types for it.
    std::uniform_int_distribution<int> byte(0, 255);
    const std::uint8_t tags[] = {0xFF, 0xFE, 0xFD, 0xFC, 0xFB, 0xFA, 0x0F, 0x0E, 0x0D, 0x10};
    for (int round = 0; round < 2000; ++round) {
        Block b;
        for (std::uint8_t& x : b) x = std::uint8_t(byte(random));
        for (std::size_t at : kDescriptorOffsets) {
            // 160 of the 256 values pass, about five in eight. Purely random bytes would hardly
            // ever start with the three zeros that make a display descriptor.
            if (byte(random) < 160) {  // most rounds: display descriptors of every tag
                b[at] = b[at + 1] = b[at + 2] = 0;
                b[at + 3] = tags[std::size_t(byte(random)) % std::size(tags)];
            }
        }
        // Every third round shortens the span to between 0 and 128 bytes; the remainder by 129
        // keeps it inside the block.
        const std::size_t length = round % 3 == 0 ? std::size_t(byte(random)) % 129 : 128;
        const DecodedBaseBlock d = DecodeBaseBlock(EdidBytes(b.data(), length), {true, {}});
        // The base block has room for eight standard timings, and unused ones give no line.
        EXPECT_LE(d.standardTimingLines.size(), 8u);
        EXPECT_GE(d.descriptorTab, 0);
        EXPECT_LE(d.descriptorTab, 3);
        for (std::size_t i = 0; i < 4; ++i) {
            const std::size_t n = d.descriptorLines[i].size();
            switch (d.descriptorKinds[i]) {
                case DescriptorKind::DetailedTiming:
                    EXPECT_EQ(n, 7u);
                    break;
                case DescriptorKind::SerialNumber:
                case DescriptorKind::Name:
                case DescriptorKind::Text:
                    EXPECT_EQ(n, 1u);
                    break;
                case DescriptorKind::RangeLimits:
                    // Four lines are certain; the fifth, the clock, is missing when its byte is
                    // 0xFF.
                    EXPECT_GE(n, 4u);
                    break;
                case DescriptorKind::ColourPoint:
                    // A descriptor holds up to two white points, and either can be left out.
                    EXPECT_LE(n, 2u);
                    break;
                case DescriptorKind::StandardTimings:
                    EXPECT_LE(n, 6u);
                    break;
                default:
                    EXPECT_GE(n, 3u);
                    break;
            }
        }
    }
}

}  // namespace
}  // namespace orvane
