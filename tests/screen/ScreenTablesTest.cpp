// The main screen's two tables in full: every verdict code in both languages, and every row of
// the repaint with its text, size and colours.
#include <gtest/gtest.h>

#include <vector>

#include "station/RepaintTable.h"
#include "station/Verdicts.h"

namespace orvane {
namespace {

using namespace colour;

// Holds a second, written-out copy of the verdict table and of the repaint rows and compares them
// entry by entry with what the station code yields. A deliberate change to a text, size, colour or
// position therefore has to be made here as well. Verdicts go through LayoutVerdict with a client
// area chosen to make the numbers easy to read. The repaint rows come from one ScreenSources whose
// fields are filled with recognisable values, so a value that lands in the wrong row shows.
TEST(ScreenTables, EveryVerdictCode) {
    struct Row {
        int code;
        const char* english;
        const char* korean;
        Rgb colour;
        // Font height as a percentage of the height of the shrunk area.
        int share;
        // Texts with a line break are drawn from the top, so this is compared with topAligned.
        bool twoLine;
    };
    const Row rows[] = {
        {1, "DDC OK", "DDC OK", kGreen, 100, false},
        {2, "", "", kWhite, 100, false},
        {3, "DDC NG", "DDC NG", kRed, 100, false},
        {4, "Barcode NG", "Barcode NG", kRed, 100, false},
        {5, "Year/Week NG", "Year/Week NG", kRed, 100, false},
        {6, "S/No Out of Range", "S/No 범위가 틀림", kRed, 80, false},
        {7, "CMS NG", "CMS NG", kRed, 100, false},
        {8, "Warning!!", "주의!!!", kYellow, 100, false},
        {9, "Waiting", "대기중..", kCyan, 100, false},
        {10, "System Error!!", "System Error!!", kRed, 100, false},
        {11, "DDC OK!!\nRead BOX Label", "DDC OK!!\nRead BOX Label", kYellow, 50, true},
        {12, "DDC OK!!\nRead Rating Label", "DDC OK!!\nRead Rating Label", kYellow, 50, true},
        {13, "S/N Match Error!!", "S/N Match Error!!", kRed, 90, false},
        {14, "S/N Match OK", "S/N Match OK", kGreen, 90, false},
        {15, "File Change OK", "파일변경 OK", kGreen, 90, false},
        {16, "File Change NG", "파일변경 NG", kYellow, 90, false},
        {17, "File Open Error", "파일 열기 실패", kRed, 90, false},
    };
    // Shrunk to 1..101 x 9..109: a height of 100, so the font height is the share.
    const Rect client{0, 0, 103, 110};
    // With equal sizes the index below is valid in both lists, and a code added to the table
    // without a row here is noticed.
    ASSERT_EQ(VerdictTable().size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(r.code);
        EXPECT_EQ(VerdictTable()[i].code, r.code);  // in code order
        // Only the text depends on the language. Colour, share and alignment are checked against
        // the same row values in both passes.
        for (const auto& [language, text] : {std::pair{MenuLanguage::English, r.english},
                                             std::pair{MenuLanguage::Korean, r.korean}}) {
            const VerdictDrawing d = LayoutVerdict(r.code, language, client);
            EXPECT_EQ(d.text, text);
            EXPECT_EQ(d.colour, r.colour);
            EXPECT_EQ(d.fontHeight, r.share);
            EXPECT_EQ(d.topAligned, r.twoLine);
            EXPECT_EQ(d.area, (Rect{1, 9, 101, 109}));
        }
    }
}

TEST(ScreenTables, EveryRepaintRowInOrder) {
    ScreenSources s;
    s.stationType = StationType::Service;
    // Three different names, since the three file rows do not follow the order of their field ids:
    // 1085 comes before 1084.
    s.fileNames = {"P1.ddc", "P2.ddc", "P3.ddc"};
    s.versionText = "4.65.1a";
    s.saveKindText = "EEPROM";
    s.buyerName = "DELL";
    s.manufacturerText = "DEL";
    s.productCodeText = "A07B";
    s.weekText = "2005/17";
    s.upperSerialText = "UPPER";
    s.workingImage.assign(128, 0);
    // An 18-byte EDID display descriptor: five header bytes with the tag 0xFF for a serial number,
    // then 13 bytes of text. The line feed ends the text and the blank inside it is dropped, so
    // "AB 12" is expected as "AB12" in field 1095.
    const char descriptor[] = {0,   0,    0,   char(0xFF), 0,   'A', 'B', ' ', '1',
                               '2', '\n', ' ', ' ',        ' ', ' ', ' ', ' ', ' '};
    // Offset 90 is the third of the four descriptor places in an EDID block. It fills bytes 90 to
    // 107 and stays clear of the checksum in byte 127.
    std::copy(std::begin(descriptor), std::end(descriptor), s.workingImage.begin() + 90);
    // Not the sum that would fit this block: the other bytes add up to 751, which is 239 modulo
    // 256, so 17 (0x11) would bring it to zero. The row must show the stored byte, not a computed
    // one.
    s.workingImage[127] = 0xA5;
    s.modelCodeText = "Manual Select";
    s.portText = "1-Port";
    s.lastInput = "CN0A07B";
    s.osdSerialText = "Yes";

    // Each row is field id, text, height, text colour and background, listed in painting order.
    // The ids are not sorted, so a row may not be moved for tidiness.
    const std::vector<FieldPaint> expected = {
        {1109, "Service", 24, kBlack, kTeal},
        {1081, "File Name", 18, kBlack, kGrey},
        {1085, "P1.ddc", 24, kBlack, kTeal},
        {1084, "P2.ddc", 24, kBlack, kTeal},
        {1103, "P3.ddc", 24, kBlack, kTeal},
        {1107, "4.65.1a", 24, kBlue, kTeal},
        {1108, "EEPROM", 24, kBlue, kTeal},
        {1080, "Buyer", 18, kBlack, kGrey},
        {1082, "DELL", 28, kBlack, kTeal},
        {1083, "Mfr. Name", 18, kBlack, kGrey},
        {1088, "DEL", 28, kBlack, kTeal},
        {1086, "Prod. Code", 18, kBlack, kGrey},
        {1089, "A07B", 28, kBlack, kTeal},
        {1087, "Week", 18, kBlack, kGrey},
        {1204, "2005/17", 28, kBlack, kTeal},
        {1099, "", 18, kBlack, kGrey},
        {1091, "Upper S/No.", 18, kBlack, kGrey},
        {1092, "Det. Timing", 18, kBlack, kGrey},
        {1098, "S/No.", 18, kBlack, kGrey},
        {1100, "Serial No. Input", 18, kBlack, kGrey},
        {1101, "CheckSum", 15, kBlack, kGrey},
        {1094, "UPPER", 52, kBlack, kLightYellow},
        {1095, "AB12", 52, kBlack, kLightYellow},
        {1105, "0xA5", 28, kRed, kTeal},
        {1093, "Manual Select", 22, kBlue, kTeal},
        {1090, "1-Port", 24, kBlue, kTeal},
        {1096, "CN0A07B", 45, kBlue, kLightYellow},
        {1097, "Yes", 20, kBlue, kTeal},
        {1102, "", 20, kBlue, kBeige},  // the caption is the caller's
    };
    const std::vector<FieldPaint> table = RepaintTable(s);
    // Has to stop the test on a mismatch, as the loop indexes both lists by the same i.
    ASSERT_EQ(table.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const FieldPaint& want = expected[i];
        const FieldPaint& got = table[i];
        // Names the field expected at this position, so two swapped rows are reported under both
        // of their ids.
        SCOPED_TRACE(want.fieldId);
        EXPECT_EQ(got.fieldId, want.fieldId);
        EXPECT_EQ(got.text, want.text);
        EXPECT_EQ(got.height, want.height);
        EXPECT_EQ(got.textColour, want.textColour);
        EXPECT_EQ(got.background, want.background);
    }

    const std::pair<StationType, const char*> names[] = {{StationType::Write, "Write Station"},
                                                         {StationType::Read, "Read Station"},
                                                         {StationType::QC, "QC Station"},
                                                         {StationType::Service, "Service"}};
    // The repaint above shows only Service, so the four names are checked directly. Wrapping the
    // literal in std::string makes EXPECT_EQ compare characters and not pointers.
    for (const auto& [type, name] : names) EXPECT_EQ(StationNameText(type), std::string(name));
}

}  // namespace
}  // namespace orvane
