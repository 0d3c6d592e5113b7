// The colour data check: the monitor read with its retries, the colour bytes carried into the
// working images, the curves against their limits, the log and the day's record.
#include <gtest/gtest.h>

#include <filesystem>

#include "colour/Chromaticity.h"
#include "colour/ColourCheck.h"
#include "edid/EdidBasic.h"
#include "tests/support/ScriptedSurface.h"
#include "tests/support/TempDir.h"

namespace orvane::test {
namespace {

// Drives the colour check with made-up EDID images whose coefficients and chromaticity are known
// in advance. The rig's read callback puts the image in slot 1's read-back copy; the check carries
// its colour bytes into the working images, decodes them, builds a brightness curve per colour and
// compares the curves with their limits. The buyer index selects a layout of two or three
// coefficients per colour. Results are 1 for a good unit, 0 for a monitor that could not be read,
// and -2, -3 or -4 for red, green or blue out of limits; a refused unit is logged and, at a write
// station, recorded.
struct Coefficients {
    int a3, a2, a1;
};

// Stores the word high byte first: 2849 becomes 0x0B, 0x21. Cells at and at + 1 are both written.
void PutWord(EdidImage& image, int at, int value) {
    image[at] = (value >> 8) & 0xFF;
    image[at + 1] = value & 0xFF;
}

// A monitor's EDID with its own colour data in the layout of the buyer.
EdidImage MonitorImage(bool twoCoefficients, Coefficients red, Coefficients green,
                       Coefficients blue) {
    EdidImage image{};
    // This filler differs from the 0x55 in the rig's working images, so a test can tell a carried
    // cell from an untouched one.
    for (int i = 0; i < 128; ++i) image[i] = 0x11;
    const Coefficients colours[3] = {red, green, blue};
    for (int c = 0; c < 3; ++c) {
        if (twoCoefficients) {
            // Each colour takes four cells here, from 114, 118 and 122, so the block ends at 125.
            // A1 has no cell and is dropped.
            PutWord(image, 114 + 4 * c, colours[c].a3);
            PutWord(image, 116 + 4 * c, colours[c].a2);
        } else {
            // Six cells per colour: red 78 to 83, green 96 to 101, blue 102 to 107. Cells 84 to 89
            // lie between red and green and hold no coefficient.
            const int b = c == 0 ? 78 : c == 1 ? 96 : 102;
            PutWord(image, b, colours[c].a3);
            PutWord(image, b + 2, colours[c].a2);
            PutWord(image, b + 4, colours[c].a1);
        }
    }
    // Chromaticity: Rx 640, Ry 336, Gx 304, Gy 612, Bx 152, By 60 (low bits all 0), and the
    // monitor's own white-point low bits 0b1010, which the check replaces by the file's.
    const int high[6] = {0xA0, 0x54, 0x4C, 0x99, 0x26, 0x0F};
    image[25] = 0;
    image[26] = 0x0A;
    // With the low bits at zero each high byte counts four times: 0xA0 is 160 and gives 640.
    for (int i = 0; i < 6; ++i) image[27 + i] = high[i];
    return image;
}

// The context sees later changes to edid and serial, so a test may adjust them after construction.
// The callbacks capture this, so a rig must not be copied or moved.
class ColourRig {
public:
    TempDir dir;
    EdidState edid;
    ScriptedSurface ui;
    SerialState serial;
    ColourContext ctx{edid, ui, serial};
    ColourCheck check;
    EdidImage monitor{};
    int failReads = 0;  // reads that fail before the monitor answers
    int reads = 0;
    // Pauses are noted here instead of slept, which keeps the retry tests fast and lets them check
    // the waits.
    std::vector<int> pauses;

    ColourRig() {
        serial.buyerIndex = 1;
        serial.colourDataMode = true;
        for (EdidSlot& slot : edid.slots) {
            slot.imageSize = 128;
            slot.workingImage.fill(0x55);
        }
        // Differs from the monitor image's white bits, 0xA, so cell 26 shows whose bits were kept.
        edid.whiteLowBits = 0x5;
        edid.productionDate = {2005, 3, 0, 3};
        ctx.recordDirectory = dir.Path().string();
        ctx.pause = [this](int ms) { pauses.push_back(ms); };
        ctx.readMonitor = [this] {
            ++reads;
            // The counter has already gone up, so failReads = 2 fails calls 1 and 2 and the third
            // delivers the image.
            if (reads <= failReads) return false;
            edid.Slot(1).readBackImage = monitor;
            return true;
        };
        check.labelText = "509XY12KA123";
    }
    std::string Record() const {
        const std::string path = dir / "CMS20050303.dat";
        // A missing file gets its own text, so it can't be mistaken for an empty record.
        return std::filesystem::exists(path) ? dir.Read("CMS20050303.dat") : "<none>";
    }
};

// Words count in hundredths, so this is a straight line with A1 = 1.00.
const Coefficients kGood{0, 0, 100};
const std::string kSeparator(122, '-');

TEST(CheckCoefficients, CurvesAgainstTheirLimits) {
    struct Case {
        const char* name;
        int buyer;
        Coefficients red, green, blue;
        int result;
    };
    // With A1 alone, point k is 0.06 + A1 / 100 * k / 10. At k = 7, 2848 gives 19.996 and 2849
    // gives 20.003, either side of red's limit of 20; for green 8561 gives 59.987 and 8563 gives
    // 60.001, and for blue 1500 gives 10.56. A curve that doesn't rise fails as well. The earliest
    // failing point decides: flat green fails at k = 1, long before red passes 20 at k = 7. At the
    // same point red is reported first.
    const Case cases[] = {
        {"all zero: red first at k = 1", 1, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, -2},
        {"good curves", 1, kGood, kGood, kGood, 1},
        {"red just below 20 at k = 7", 1, {0, 0, 2848}, kGood, kGood, 1},
        {"red past 20 at k = 7", 1, {0, 0, 2849}, kGood, kGood, -2},
        {"flat green, red and blue fine", 1, kGood, {0, 0, 0}, kGood, -3},
        {"green fails before red", 1, {0, 0, 2849}, {0, 0, 0}, kGood, -3},
        {"blue past 10", 1, kGood, kGood, {0, 0, 1500}, -4},
        {"green below 60 at k = 7", 1, kGood, {0, 0, 8561}, kGood, 1},
        {"green past 60 at k = 7", 1, kGood, {0, 0, 8563}, kGood, -3},
        {"two coefficients good", 11, {100, 100, 0}, {100, 100, 0}, {100, 100, 0}, 1},
        {"two coefficients, red past 20", 10, {9000, 30000, 0}, kGood, kGood, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColourRig rig;
        rig.serial.buyerIndex = c.buyer;
        // Has to agree with the check's own choice of layout for the buyer, or the coefficients
        // would be written to cells it doesn't read.
        const bool two = c.buyer == 3 || (c.buyer >= 10 && c.buyer <= 12);
        Coefficients green = c.green, blue = c.blue;
        if (two) {
            // A1 has no place in this layout: move the linear term of the good curves to A2.
            if (green.a1) green = {0, green.a1, 0};
            if (blue.a1) blue = {0, blue.a1, 0};
        }
        // The image goes straight into the working copy because CheckCoefficients is called
        // without the monitor read that normally fills it.
        rig.edid.Slot(1).workingImage = MonitorImage(two, c.red, green, blue);
        EXPECT_EQ(rig.check.CheckCoefficients(rig.ctx), c.result);
        // Point 0 is the same base value whatever the coefficients, so the first point at which a
        // curve can be flat is k = 1.
        EXPECT_EQ(rig.check.brightness[0][0], 0.06);
    }
}

TEST(CheckBrightnessCurves, ALimitReachedExactlyFails) {
    const auto curves = [](double redTop) {
        BrightnessCurves c{};
        // All three curves rise by 0.5 a point to 3.56, far below every limit, so the red top set
        // afterwards is the one thing that can fail.
        for (int k = 0; k < 8; ++k)
            for (int colour = 0; colour < 3; ++colour) c[colour][k] = 0.06 + k * 0.5;
        c[0][7] = redTop;
        return c;
    };
    EXPECT_EQ(CheckBrightnessCurves(curves(20.0)), -2);
    EXPECT_EQ(CheckBrightnessCurves(curves(19.99)), 1);
    BrightnessCurves flat = curves(19.99);
    // Equal neighbours count as not rising. Green fails at point 4 and red at point 5, so -3 shows
    // that the scan goes point by point; checking the whole of red first would give -2.
    flat[1][4] = flat[1][3];  // green flat between points 3 and 4
    flat[0][5] = 25.0;        // red fails later
    EXPECT_EQ(CheckBrightnessCurves(flat), -3);
}

TEST(CheckColourData, ReadsTheMonitorUpToFiveTimes) {
    for (int failures : {0, 2, 4, 5}) {
        SCOPED_TRACE(failures);
        ColourRig rig;
        rig.monitor = MonitorImage(false, kGood, kGood, kGood);
        rig.failReads = failures;
        EXPECT_EQ(rig.check.CheckColourData(rig.ctx), failures < 5 ? 1 : 0);
        // One read more than the failures, capped at five: 2 failures take 3 reads, while 4 and 5
        // failures both take 5.
        EXPECT_EQ(rig.reads, std::min(failures + 1, 5));
        // The wait of 100 lies between reads, so there is none after the last: five failures still
        // give four pauses.
        EXPECT_EQ(rig.pauses, std::vector<int>(std::min(failures, 4), 100));
        std::vector<std::string> log{"[CMS] Read COLOR DATA .......!!"};
        if (failures < 5) log.push_back("[CMS] Check Color Coefficient......  !!!");
        EXPECT_EQ(rig.ui.LogLines(), log);
        // Neither a good unit nor one that could not be read leaves a record.
        EXPECT_EQ(rig.Record(), "<none>");
    }
}

TEST(CheckColourData, CarriesTheMonitorsColourBytesByLayout) {
    for (int buyer : {1, 11}) {
        SCOPED_TRACE(buyer);
        ColourRig rig;
        rig.serial.buyerIndex = buyer;
        const bool two = buyer == 11;
        rig.monitor = MonitorImage(two, {100, 100, 0}, {100, 100, 0}, {100, 100, 0});
        EXPECT_EQ(rig.check.CheckColourData(rig.ctx), 1);
        for (int slot = 1; slot <= 3; ++slot) {
            const EdidImage& work = rig.edid.Slot(slot).workingImage;
            // Checks the cells from first to last, both included, against the monitor's image or,
            // when they should not have been carried, against one fixed value.
            const auto expect = [&](int first, int last, bool fromMonitor, int other) {
                for (int i = first; i <= last; ++i)
                    EXPECT_EQ(work[i], fromMonitor ? rig.monitor[i] : other)
                        << "slot " << slot << " cell " << i;
            };
            EXPECT_EQ(work[26], 0x05);  // the monitor's high bits, the file's white low bits
            expect(25, 25, true, 0);
            expect(27, 32, true, 0);
            // The high bytes of the white point stay the file's, just as its low bits do in cell
            // 26.
            expect(33, 34, false, 0x55);
            expect(114, 125, two, 0x55);
            expect(78, 83, !two, 0x55);
            // In the three-coefficient layout the gap between red and green is filled with 0x20;
            // the two-coefficient layout leaves it alone.
            expect(84, 89, false, two ? 0x55 : 0x20);
            expect(96, 107, !two, 0x55);
        }
        // Ten-bit values as thousandths of 1024: 640 gives 625 exactly, 304 gives 296.875 and
        // becomes 297.
        EXPECT_EQ(rig.check.chromaticity, (std::array<std::int32_t, 6>{625, 328, 297, 598, 148, 59}));
    }
}

TEST(CheckColourData, RefusedUnitIsLoggedAndRecordedAtAWriteStation) {
    ColourRig rig;
    rig.monitor = MonitorImage(false, {0, 0, 2849}, kGood, kGood);
    EXPECT_EQ(rig.check.CheckColourData(rig.ctx), -2);
    EXPECT_EQ(rig.ui.LogLines(),
              (std::vector<std::string>{
                  "[CMS] Read COLOR DATA .......!!",
                  "[CMS] Check Color Coefficient......  !!!",
                  kSeparator,
                  "[CMS] ......... RED Coeff. SPEC OVER ........!!!",
                  "Coefficient :   0.00    0.00   28.49",
                  // 14.30, not 14.31: the factor is single precision.
                  "Brightness:   0.06    2.91    5.76    8.61   11.46   14.30   17.15   20.00",
                  kSeparator,
              }));
    // After the label come A3, A2 and A1 for red, green and blue, then the six chromaticity values
    // in thousandths and the verdict. Red's 2849 appears as 28.49.
    const std::string line =
        "509XY12KA123,  0.00,  0.00, 28.49,  0.00,  0.00,  1.00,  0.00,  0.00,  1.00, "
        "625,328,297,598,148,59,  NG\r\n";
    EXPECT_EQ(rig.Record(), line);

    // The next refused unit of the day is appended.
    rig.check.labelText = "509XY12KA124";
    rig.reads = 0;
    EXPECT_EQ(rig.check.CheckColourData(rig.ctx), -2);
    // The label is 12 characters long, so substr(12) is the rest of the line, which must be
    // identical for the second unit.
    EXPECT_EQ(rig.Record(), line + "509XY12KA124" + line.substr(12));
}

TEST(CheckColourData, TwoCoefficientLinesShowA1AsZero) {
    ColourRig rig;
    rig.serial.buyerIndex = 12;
    rig.monitor = MonitorImage(true, {0, 100, 0}, {0, 0, 0}, {0, 100, 0});
    // A leftover 77 in green would show as 0.77 and make its flat curve rise. The result -3 and
    // the zeros in log and record prove that it isn't used.
    rig.check.coefficients[1][ColourCheck::A1] = 77;  // from an earlier three-coefficient image
    EXPECT_EQ(rig.check.CheckColourData(rig.ctx), -3);
    EXPECT_TRUE(rig.ui.LogContains("Coefficient :   0.00    0.00    0.00\r\n"));
    EXPECT_NE(rig.Record().find("  0.00,  1.00,  0.00,  0.00,  0.00,  0.00,  0.00,  1.00,  0.00,"),
              std::string::npos)
        << rig.Record();
}

TEST(CheckColourData, OnlyAWriteStationRecords) {
    for (StationType station : {StationType::Read, StationType::QC, StationType::Service}) {
        ColourRig rig;
        // Replaces the rig's default, under which refused units are recorded. The verdict stays
        // -2; just the record is left out.
        rig.ctx.stationType = station;
        rig.monitor = MonitorImage(false, {0, 0, 0}, kGood, kGood);
        EXPECT_EQ(rig.check.CheckColourData(rig.ctx), -2);
        EXPECT_EQ(rig.Record(), "<none>");
    }
}

TEST(CheckColourData, ARecordThatCannotBeWrittenIsReportedAndTheUnitStillRefused) {
    {
        ColourRig rig;
        // This directory is never created, so opening the record fails before anything is written.
        rig.ctx.recordDirectory = rig.dir / "missing";
        rig.monitor = MonitorImage(false, {0, 0, 0}, kGood, kGood);
        EXPECT_EQ(rig.check.CheckColourData(rig.ctx), -2);
        EXPECT_EQ(rig.ui.LogLines().back(),
                  "[ERROR] Cannot open the colour data record CMS20050303.dat: No such file or "
                  "directory");
    }
    {
        // A full disk: nothing of the line stays behind.
        ColourRig rig;
        // On Linux /dev/full opens normally but refuses each write for lack of space, so this
        // reaches the write error and not the open error above.
        std::filesystem::create_symlink("/dev/full", rig.dir / "CMS20050303.dat");
        rig.monitor = MonitorImage(false, {0, 0, 0}, kGood, kGood);
        EXPECT_EQ(rig.check.CheckColourData(rig.ctx), -2);
        EXPECT_EQ(rig.ui.LogLines().back(),
                  "[ERROR] Cannot write the colour data record CMS20050303.dat: No space left on "
                  "device");
    }
}

TEST(DecodeCoefficients, WithoutColourDataTheLastValuesStay) {
    ColourRig rig;
    // Nine different values show up any mix-up of colour or coefficient; the decoded words are
    // kept raw, unscaled.
    rig.edid.Slot(1).workingImage = MonitorImage(false, {1, 2, 3}, {4, 5, 6}, {7, 8, 9});
    rig.check.DecodeCoefficients(rig.edid, rig.serial);
    EXPECT_EQ(rig.check.coefficients[2][ColourCheck::A1], 9u);
    rig.serial.colourDataMode = false;
    // Zeros would replace the earlier values if decoding still took place with the mode off.
    rig.edid.Slot(1).workingImage = MonitorImage(false, {0, 0, 0}, {0, 0, 0}, {0, 0, 0});
    rig.check.DecodeCoefficients(rig.edid, rig.serial);
    EXPECT_EQ(rig.check.coefficients[0][ColourCheck::A3], 1u);
    EXPECT_EQ(rig.check.coefficients[2][ColourCheck::A1], 9u);
}

TEST(Chromaticity, TenBitsAsThousandthsHalvesDown) {
    // An exact half goes down, 62.5 to 62, while anything above it goes up: the 612 used earlier
    // is 597.66 and becomes 598.
    EXPECT_EQ(ChromaticityThousandths(0), 0);
    EXPECT_EQ(ChromaticityThousandths(64), 62);    // 62.5
    EXPECT_EQ(ChromaticityThousandths(192), 187);  // 187.5
    EXPECT_EQ(ChromaticityThousandths(65), 63);    // 63.48
    EXPECT_EQ(ChromaticityThousandths(67), 65);    // 65.43
    EXPECT_EQ(ChromaticityThousandths(1023), 999);
    EdidImage image{};
    image[25] = 0b11100100;  // Rx 3, Ry 2, Gx 1, Gy 0
    image[26] = 0b01101101;  // Bx 1, By 2, Wx 3, Wy 1
    // The white point joins these high bytes with the low bits in cell 26: 0x50 * 4 + 3 is 0x143,
    // and 0x54 * 4 + 1 is 0x151. The primaries' high bytes stay zero, so their results come from
    // the low bits alone.
    image[33] = 0x50;
    image[34] = 0x54;
    EXPECT_EQ(PrimaryChromaticity(image), (std::array<std::int32_t, 6>{3, 2, 1, 0, 1, 2}));
    EXPECT_EQ(WhitePoint(image), (std::array<std::int32_t, 2>{ChromaticityThousandths(0x143),
                                                              ChromaticityThousandths(0x151)}));
}

TEST(ColourRecordName, FromTheProductionDate) {
    // Month and day are padded to two digits, so 3 and 3 become 0303.
    EXPECT_EQ(ColourRecordName({2005, 3, 0, 3}), "CMS20050303.dat");
    EXPECT_EQ(ColourRecordName({2012, 11, 0, 28}), "CMS20121128.dat");
}

}  // namespace
}  // namespace orvane::test
