// The label step over real sample EDIDs: one row per label family's accept path, each of its
// refusals and the edge cases that decide what a shipped monitor carries.
#include <gtest/gtest.h>

#include "edid/Checksums.h"
#include "tests/serials/LabelRig.h"

namespace orvane::test {
namespace {

using namespace label_result;

// Changes made to a sample's copy before it is loaded.
using Change = void (*)(EdidImage&);
// Byte 3 of the descriptor at 72 is its type tag. With 0x0D there the COMPAQ sample runs as buyer
// 3 instead of 1: the 12-character label is packed into bytes 12..15, the colour check's answer
// counts, and the descriptor text is expected to stay as loaded.
void CompaqColour0D(EdidImage& image) { image[72 + 3] = 0x0D; }
// The same tag byte switches the HP sample to its colour data rules. The old-style label
// KR50912345, accepted without this change, is then refused with OldHpColour, while KR509AB123 and
// KRAKI0C567 get a packed field and leave the text alone.
void HpColour0E(EdidImage& image) { image[72 + 3] = 0x0E; }
// Cell 115 is 108 + 5 + 2: position 2 of the text in the descriptor at 108, where the file has its
// dash. Without the dash the accepted length flips: 6612345 is stamped and 66-12345 refused, the
// reverse of the unchanged file.
void IbmNoDash(EdidImage& image) { image[115] = 'P'; }
// A third descriptor that carries the display serial number.
void SerialDescriptorAt90(EdidImage& image) {
    // All 18 bytes are cleared first because a display descriptor is told from a detailed timing
    // by its leading zero bytes; anything left from the sample could make the block read as a
    // timing.
    for (int i = 90; i < 108; ++i) image[i] = 0;
    // Cell 93 is byte 3 of the block at 90, the tag, and 0xFF marks a serial number text. Without
    // it the ICL rows would have no such descriptor at 90 to stamp.
    image[93] = 0xFF;
    // The text starts at 90 + 5 and is left empty in the EDID manner: a line feed ends it and
    // spaces fill the rest. Stamping 7509AB12 then gives eight characters, the line feed and four
    // spaces, 13 in all.
    for (int i = 0; i < 13; ++i) image[95 + i] = i == 0 ? 0x0A : 0x20;
}

// One row is one scan on a freshly loaded rig. Rows use designated initialisers, so their entries
// must follow the order of the fields here, and a field inserted in the middle must keep that
// order. A row names what differs from the defaults; an omitted result means the label is
// accepted.
struct LabelCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold just
    // letters, digits and underscores.
    const char* name;
    const char* file;
    // The ID is written before the load chooses the buyer, so one sample can serve several makers:
    // the kAoc file runs as buyer 24 with KDR, 27 with TCI and 31 with VPR.
    const char* maker = nullptr;  // manufacturer ID written into the copy's bytes 8..9
    Change change = nullptr;
    // Needed for the way back between variants. With MVX the own-format sample loads as 23 and a
    // 13-character label moves it to 18; the row ItautecBackToMorivex starts at 18 and expects the
    // 14-character label to return it to 23.
    int buyerBefore = -1;  // a buyer variant an earlier unit moved to; -1: the load's choice
    // The label of the unit before, from which the step works out the expected serial. Empty
    // stands for a first unit: such rows expect no dialog and an empty expected serial.
    const char* previous = "";
    const char* label = "";
    // The digit is compared with the numeric value of SequenceMode, so renumbering that enum
    // breaks these rows. A second character other than 'Y' is answered as Cancel. Empty means that
    // no dialog may open.
    const char* dialog = "";  // "1Y": out-of-sequence dialog answered Yes; "2N": duplicate, No
    // 1 passes. Both 0 and -2 are expected to end in ColourData, so a negative answer must not be
    // taken for a pass.
    int colour = 1;           // the colour data check's answer
    // A row with another result should leave field and text at nullptr, because after a refusal
    // the whole image is compared with the loaded one.
    int result = Accepted;
    // Eight hex digits in the order of the cells. Numeric counts lie low byte first: KR50912345
    // gives 50912345 = 0x0308DC59, hence 59DC0803. Character fields are reversed as well: AB12 at
    // the start of an own-format label gives '2', '1', 'B', 'A', hence 32314241.
    const char* field = nullptr;  // bytes 12..15 after the step; nullptr: as loaded
    // All 13 bytes count, so the line feed and the padding belong to the expectation. Ten
    // characters of the own format, H0CY300101, are followed by a line feed and two spaces; a
    // 13-character Legend label leaves no room for either.
    const char* text = nullptr;   // the serial descriptor's 13 text bytes; nullptr: as loaded
    // The buyer after the scan, which the label's own format can change: on the COMPAQ sample a
    // 12-character label ends at 1, an own-format label at 2 and an HP label at 10.
    int buyerAfter = 0;
    // Worked out from the previous label, not from the scanned one. Carries follow the family's
    // own alphabet: KRA5090ZZZ leads to KRA5091000, 66-ZZZZ9 to 66-AAAAA, and the VPR count Y999
    // to A000. A 15-character label also gets a new check character: AB12H0CY300101 sums to 6 + 1
    // + 3 = 10, which is 'L'.
    const char* expected = "";  // the expected serial the rule worked out
    // Order and number of lines count; an empty list demands that the step logs nothing beyond the
    // label it read.
    std::vector<std::string> log = {};  // lines after "[BARCODE] Read: <label>"
};

// These strings must be defined above kCases. Both are initialised at run time in the order of
// definition, and the table copies the strings into its log lists. The texts are compared
// character by character, down to the double space in the date line.
const std::string kLabelError = "[BARCODE] Check LABEL... ERROR !!!!";
const std::string kDateError = "[BARCODE] Check YEAR / WEEK  ... ERROR !!!!";
// Closes two kinds of refusal, each after a line that gives the reason: the operator's No in the
// sequence dialog, and a character that the family's counter does not use.
const std::string kSequenceError = "[BARCODE] Check Sequence... ERROR !!!!";
// Logged when the dialog opens for a gap, whatever the answer. OwnGapTaken expects this line
// alone, OwnGapRefused expects kSequenceError after it.
const std::string kOutOfSequence = "[DDC] !! Check : Serial no. out of sequence !!";
const std::string kDuplicate = "[DDC] !! Check : Serial no. Duplicate !!";
const std::string kUnusableIO = "[BARCODE] S/N Include Unusable Character!! (I, O)...";

// Unchanged, this sample ends as buyer 4 in the row OwnEcomo; the MVX rows rewrite its
// manufacturer ID to reach 23.
constexpr const char* kOwn = "LHWELS021592DB.ddc";  // with MVX: MORIVEX
constexpr const char* kCpq = "LHWCPQ28262635.ddc";
constexpr const char* kDel = "LHWDELA0D814DC.ddc";
constexpr const char* kHwp = "LHWHWP30130619.ddc";
constexpr const char* kIbm = "LHWIBM2516CCF3.ddc";
// The ICL rows all add SerialDescriptorAt90 to this sample, since they expect a stamped text as
// well as the field.
constexpr const char* kIcl = "LHWICL2762CE29.ddc";
constexpr const char* kFus = "LHWFUS068173E5.ddc";
constexpr const char* kLcs = "LHWLCS782DA9AC.ddc";
constexpr const char* kMel = "LHWMEL47C6535B.ddc";
constexpr const char* kSun = "LHWSUN059726AE.ddc";
constexpr const char* kAoc = "LHWAOC1912E5F5.ddc";  // a serial descriptor, for other makers
// Runs as buyer 9 under its own ID and as MICRON, buyer 20, with MIP. The 18-character MICRON
// label fills bytes 12..15 and leaves the text as loaded.
constexpr const char* kGwy = "LHWGWY06E97DCE.ddc";

// Station date 3 March 2005: week 9 ("09"), byte 17 = 15 (year digit '5', year letter 'Y',
// two-digit year "05"), month letter '3', day letter '3', VPR month letter 'M'.
const LabelCase kCases[] = {
    // Own-format labels: position 4 'H', 6 a letter, 7 year letter, 8 month letter, 9..13 count.
    {.name = "OwnFirstUnit", .file = kOwn, .maker = "MVX", .label = "AB12H0CY300101",
     .field = "32314241", .text = "H0CY300101\n  ", .buyerAfter = 23},
    {.name = "OwnFollows", .file = kOwn, .maker = "MVX", .previous = "AB12H0CY300100",
     .label = "AB12H0CY300101", .field = "32314241", .text = "H0CY300101\n  ",
     .buyerAfter = 23, .expected = "AB12H0CY300101"},
    {.name = "OwnDuplicateRefused", .file = kOwn, .maker = "MVX", .previous = "AB12H0CY300101",
     .label = "AB12H0CY300101", .dialog = "2N", .result = SequenceRefused, .buyerAfter = 23,
     .expected = "AB12H0CY300102", .log = {kDuplicate, kSequenceError}},
    {.name = "OwnGapRefused", .file = kOwn, .maker = "MVX", .previous = "AB12H0CY300099",
     .label = "AB12H0CY300101", .dialog = "1N", .result = SequenceRefused, .buyerAfter = 23,
     .expected = "AB12H0CY300100", .log = {kOutOfSequence, kSequenceError}},
    {.name = "OwnGapTaken", .file = kOwn, .maker = "MVX", .previous = "AB12H0CY300099",
     .label = "AB12H0CY300101", .dialog = "1Y", .field = "32314241", .text = "H0CY300101\n  ",
     .buyerAfter = 23, .expected = "AB12H0CY300100", .log = {kOutOfSequence}},
    {.name = "OwnPosition4", .file = kOwn, .maker = "MVX", .label = "AB12X0CY300101",
     .result = WrongFormat, .buyerAfter = 23, .log = {kLabelError}},
    {.name = "OwnYearLetter", .file = kOwn, .maker = "MVX", .label = "AB12H0CA300101",
     .result = DateMismatch, .buyerAfter = 23, .log = {kDateError}},
    {.name = "OwnMonthLetterWithoutModelChange", .file = kOwn, .maker = "MVX",
     .label = "AB12H0CY200101", .result = DateMismatch, .buyerAfter = 23, .log = {kDateError}},
    {.name = "Own15CheckCharacter", .file = kOwn, .maker = "MVX",
     .previous = "AB12H0CY300100V", .label = "AB12H0CY300101L", .field = "32314241",
     .text = "H0CY300101\n  ", .buyerAfter = 23, .expected = "AB12H0CY300101L"},
    {.name = "Own15WrongCheckCharacter", .file = kOwn, .maker = "MVX",
     .label = "AB12H0CY300101M", .result = CheckCharacter, .buyerAfter = 23,
     .log = {"[BARCODE] Check Barcode CD(15 digit) was Wrong !!!"}},
    {.name = "Own13BecomesItautec", .file = kOwn, .maker = "MVX", .label = "ABCDEFGH12345",
     .text = "ABCDEFGH12345", .buyerAfter = 18},
    {.name = "Own13NotDigits", .file = kOwn, .maker = "MVX", .label = "ABCDEFGH1234X",
     .result = WrongFormat, .buyerAfter = 23, .log = {kLabelError}},
    {.name = "ItautecBackToMorivex", .file = kOwn, .maker = "MVX", .buyerBefore = 18,
     .label = "AB12H0CY300101", .field = "32314241", .text = "H0CY300101\n  ",
     .buyerAfter = 23},
    {.name = "OwnEcomo", .file = kOwn, .label = "AB12H0CY300101", .field = "32314241",
     .text = "H0CY300101\n  ", .buyerAfter = 4},
    {.name = "OwnGateway", .file = kGwy, .label = "AB12H0CY300101", .field = "32314241",
     .text = "H0CY300101\n  ", .buyerAfter = 9},
    {.name = "OwnKeldara", .file = kAoc, .maker = "KDR", .label = "AB12H0CY300101",
     .field = "32314241", .text = "H0CY300101\n  ", .buyerAfter = 24},
    {.name = "OwnTft", .file = kAoc, .maker = "TFT", .label = "AB12H0CY300101",
     .field = "32314241", .text = "H0CY300101\n  ", .buyerAfter = 28},
    {.name = "OwnLength12", .file = kOwn, .maker = "MVX", .label = "AB12H0CY3001",
     .result = WrongFormat, .buyerAfter = 23, .log = {kLabelError}},

    // COMPAQ 12: year digit, week pair, ..., letter and three digits.
    {.name = "Compaq12", .file = kCpq, .label = "509XY12KA123", .field = "33323141",
     .text = "509XY12KA123\n", .buyerAfter = 1},
    {.name = "Compaq12Follows", .file = kCpq, .previous = "509XY12KA122",
     .label = "509XY12KA123", .field = "33323141", .text = "509XY12KA123\n", .buyerAfter = 1,
     .expected = "509XY12KA123"},
    {.name = "Compaq12NextLetter", .file = kCpq, .previous = "509XY12KA999",
     .label = "509XY12KB001", .field = "31303042", .text = "509XY12KB001\n", .buyerAfter = 1,
     .expected = "509XY12KB001"},
    // The field is written before the rule refuses: the step leaves the loaded bytes.
    {.name = "Compaq12UnusableLetter", .file = kCpq, .label = "509XY12KI123",
     .result = SequenceRefused, .buyerAfter = 1, .log = {kUnusableIO, kSequenceError}},
    {.name = "Compaq12Week", .file = kCpq, .label = "510XY12KA123", .result = DateMismatch,
     .buyerAfter = 1, .log = {kDateError}},
    {.name = "CompaqOwnFormat", .file = kCpq, .label = "AB12H0CY300101", .field = "32314241",
     .text = "H0CY300101\n  ", .buyerAfter = 2},
    {.name = "CompaqKBackToCompaq", .file = kCpq, .buyerBefore = 2, .label = "509XY12KA123",
     .field = "33323141", .text = "509XY12KA123\n", .buyerAfter = 1},
    {.name = "CompaqHpLabel", .file = kCpq, .label = "KR50912345", .field = "59DC0803",
     .text = "KR50912345\n  ", .buyerAfter = 10},
    {.name = "CompaqLength13", .file = kCpq, .label = "509XY12KA1234", .result = WrongFormat,
     .buyerAfter = 1, .log = {kLabelError}},

    // NEW_COMPA: the 12-character label packed with the colour data.
    {.name = "NewCompaqPacked", .file = kCpq, .change = CompaqColour0D, .label = "509XY12KA123",
     .field = "CAC22F5B", .buyerAfter = 3},
    {.name = "NewCompaqColourFails", .file = kCpq, .change = CompaqColour0D,
     .label = "509XY12KA123", .colour = 0, .result = ColourData, .buyerAfter = 3,
     .log = {"[CMS] Check Color Data Read... Error !!!!"}},
    {.name = "NewCompaqPosition9", .file = kCpq, .change = CompaqColour0D,
     .label = "509XY12KAZ23", .result = PackingDigit, .buyerAfter = 3,
     .log = {"[BARCODE] Check Barcode 10 digit was Wrong !!!!"}},
    {.name = "NewCompaqPackedThenRefused", .file = kCpq, .change = CompaqColour0D,
     .previous = "509XY12KA100", .label = "509XY12KA123", .dialog = "1N",
     .result = SequenceRefused, .buyerAfter = 3, .expected = "509XY12KA101",
     .log = {kOutOfSequence, kSequenceError}},

    // DELL 12: a letter at 5, count at 6..9, month letter and year digit at 10, 11.
    {.name = "Dell12", .file = kDel, .label = "CN0T4X00AB35", .field = "42413030",
     .text = "CN0T4X00AB35\n", .buyerAfter = 5},
    {.name = "Dell12Carry", .file = kDel, .previous = "CN0T4X00AZ35", .label = "CN0T4X00B035",
     .field = "30423030", .text = "CN0T4X00B035\n", .buyerAfter = 5,
     .expected = "CN0T4X00B035"},
    {.name = "Dell12UnusableLetter", .file = kDel, .label = "CN0T4X00OB35",
     .result = SequenceRefused, .buyerAfter = 5, .log = {kUnusableIO, kSequenceError}},
    {.name = "Dell12NoLetterAt5", .file = kDel, .label = "CN0T4100AB35", .result = WrongFormat,
     .buyerAfter = 5, .log = {kLabelError}},
    {.name = "Dell12Month", .file = kDel, .label = "CN0T4X00AB45", .result = DateMismatch,
     .buyerAfter = 5, .log = {kDateError}},
    {.name = "Dell20", .file = kDel, .label = "CN0FX4F7A87655330A12", .field = "32314130",
     .text = "FX4F75330A12\n", .buyerAfter = 7},
    {.name = "Dell20Follows", .file = kDel, .previous = "CN0FX4F7A87655330A11",
     .label = "CN0FX4F7A87655330A12", .field = "32314130", .text = "FX4F75330A12\n",
     .buyerAfter = 7, .expected = "CN0FX4F7A87655330A12"},
    {.name = "Dell20NotLetters", .file = kDel, .label = "1N0FX4F7A87655330A12",
     .result = WrongFormat, .buyerAfter = 5, .log = {kLabelError}},
    {.name = "Dell20OtherDate", .file = kDel, .label = "CN0FX4F7A87655450A12",
     .result = DateMismatch, .buyerAfter = 5, .log = {kDateError}},
    {.name = "DellOwnFormat", .file = kDel, .label = "AB12H0CY300101", .field = "32314241",
     .text = "H0CY300101\n  ", .buyerAfter = 6},
    {.name = "DellLength13", .file = kDel, .label = "CN0T4X00AB351", .result = WrongFormat,
     .buyerAfter = 5, .log = {kLabelError}},

    // HP without colour data.
    {.name = "HpOldStyle", .file = kHwp, .label = "KR50912345", .field = "59DC0803",
     .text = "KR50912345\n  ", .buyerAfter = 10},
    {.name = "HpOldStyleLeadingS", .file = kHwp, .label = "SKR50912345", .field = "59DC0803",
     .text = "KR50912345\n  ", .buyerAfter = 10},
    {.name = "HpCountry", .file = kHwp, .label = "XX50912345", .result = WrongFormat,
     .buyerAfter = 10, .log = {kLabelError}},
    {.name = "HpOldStyleNotDigits", .file = kHwp, .label = "KR50912X45", .result = WrongFormat,
     .buyerAfter = 10, .log = {kLabelError}},
    {.name = "HpWeek", .file = kHwp, .label = "KR51012345", .result = DateMismatch,
     .buyerAfter = 10, .log = {kDateError}},
    {.name = "HpCompaq", .file = kHwp, .label = "KR509AB123", .field = "33323142",
     .text = "KR509AB123\n  ", .buyerAfter = 12},
    {.name = "HpCompaqFollows", .file = kHwp, .previous = "KR509AB122", .label = "KR509AB123",
     .field = "33323142", .text = "KR509AB123\n  ", .buyerAfter = 12,
     .expected = "KR509AB123"},
    {.name = "HpCompaqNotDigits", .file = kHwp, .label = "KR509AB1X3", .result = WrongFormat,
     .buyerAfter = 10, .log = {kLabelError}},
    {.name = "HpTwoLetter", .file = kHwp, .label = "KRAKI0C567", .field = "00000000",
     .text = "KRAKI0C567\n  ", .buyerAfter = 11},
    {.name = "HpTwoLetterWeek", .file = kHwp, .label = "KRAKJ0C567", .result = DateMismatch,
     .buyerAfter = 10, .log = {kDateError}},
    {.name = "HpTwoDigit", .file = kHwp, .label = "KRA509B234", .field = "00000000",
     .text = "KRA509B234\n  ", .buyerAfter = 13},
    {.name = "HpTwoDigitFollows", .file = kHwp, .previous = "KRA5090ZZZ", .label = "KRA5091000",
     .field = "00000000", .text = "KRA5091000\n  ", .buyerAfter = 13,
     .expected = "KRA5091000"},
    {.name = "HpTwoDigitUnusable", .file = kHwp, .label = "KRA509BA34",
     .result = SequenceRefused, .buyerAfter = 13,
     .log = {"[BARCODE] S/N Include Unusable Character!! (A, E, I, O, U)...", kSequenceError}},
    {.name = "HpOwnFormat", .file = kHwp, .label = "AB12H0CY300101", .field = "32314241",
     .text = "H0CY300101\n  ", .buyerAfter = 14},
    {.name = "HpLength12", .file = kHwp, .label = "KR5091234567", .result = WrongFormat,
     .buyerAfter = 10, .log = {kLabelError}},

    // HP with colour data.
    {.name = "HpColourOldStyle", .file = kHwp, .change = HpColour0E, .label = "KR50912345",
     .result = OldHpColour, .buyerAfter = 10,
     .log = {"[BARCODE] Check Original Old HP type is not support CMS.. ERROR !!!!"}},
    {.name = "HpColourHpCompaq", .file = kHwp, .change = HpColour0E, .label = "KR509AB123",
     .field = "90458333", .buyerAfter = 12},
    {.name = "HpColourTwoLetter", .file = kHwp, .change = HpColour0E, .label = "KRAKI0C567",
     .field = "F5675C86", .buyerAfter = 11},
    {.name = "HpColourTwoLetterCheckFails", .file = kHwp, .change = HpColour0E,
     .label = "KRAKI0C567", .colour = -2, .result = ColourData, .buyerAfter = 11,
     .log = {"[CMS] Check Color Data Read... Error !!!!"}},

    // IBM: the file's text has its dash at position 2.
    {.name = "IbmKind1", .file = kIbm, .label = "66-12345", .text = "66-12345\n    ",
     .buyerAfter = 15},
    {.name = "IbmFollows", .file = kIbm, .previous = "66-12344", .label = "66-12345",
     .text = "66-12345\n    ", .buyerAfter = 15, .expected = "66-12345"},
    {.name = "IbmCounterToLetters", .file = kIbm, .previous = "66-ZZZZ9", .label = "66-AAAAA",
     .text = "66-AAAAA\n    ", .buyerAfter = 15, .expected = "66-AAAAA"},
    {.name = "Ibm7WithDashStyle", .file = kIbm, .label = "6612345", .result = WrongFormat,
     .buyerAfter = 15, .log = {kLabelError}},
    {.name = "IbmUnusable", .file = kIbm, .label = "66-1234E", .result = SequenceRefused,
     .buyerAfter = 15,
     .log = {"[BARCODE] S/N Include Unusable Character!! (E, I, J, O, Q, S, U)...",
             kSequenceError}},
    {.name = "IbmKind2", .file = kIbm, .label = "1S1234567XYA0009", .text = "XY-A0009\n    ",
     .buyerAfter = 15},
    {.name = "IbmNoDash", .file = kIbm, .change = IbmNoDash, .label = "6612345",
     .text = "6612345\n     ", .buyerAfter = 15},
    {.name = "IbmNoDash8", .file = kIbm, .change = IbmNoDash, .label = "66-12345",
     .result = WrongFormat, .buyerAfter = 15, .log = {kLabelError}},
    {.name = "IbmOwnFormat", .file = kIbm, .label = "AB12H0CY300101", .field = "32314241",
     .text = "H0CY300101\n  ", .buyerAfter = 16},

    // ICL: 'S', plant, year digit, week pair, four hexadecimal digits.
    {.name = "Icl9", .file = kIcl, .change = SerialDescriptorAt90, .label = "S7509AB12",
     .field = "12AB0037", .text = "7509AB12\n    ", .buyerAfter = 17},
    {.name = "Icl9Follows", .file = kIcl, .change = SerialDescriptorAt90,
     .previous = "S750900FF", .label = "S75090100", .field = "00010037",
     .text = "75090100\n    ", .buyerAfter = 17, .expected = "S75090100"},
    {.name = "Icl9PastG", .file = kIcl, .change = SerialDescriptorAt90, .label = "S7509HB12",
     .result = WrongFormat, .buyerAfter = 17, .log = {kLabelError}},
    {.name = "Icl9Week", .file = kIcl, .change = SerialDescriptorAt90, .label = "S7510AB12",
     .result = DateMismatch, .buyerAfter = 17, .log = {kDateError}},
    {.name = "Icl10IsFujiSiemens", .file = kIcl, .change = SerialDescriptorAt90,
     .label = "AB12345678", .field = "4E460500", .text = "AB12345678\n  ", .buyerAfter = 8},
    {.name = "Icl8", .file = kIcl, .change = SerialDescriptorAt90, .label = "S7509AB1",
     .result = WrongFormat, .buyerAfter = 17, .log = {kLabelError}},

    // SIEMENS: six digits at the end.
    {.name = "Siemens10", .file = kFus, .label = "YE1B129126", .field = "66F80100",
     .text = "YE1B129126\n  ", .buyerAfter = 25},
    {.name = "Siemens10Follows", .file = kFus, .previous = "YE1B129125", .label = "YE1B129126",
     .field = "66F80100", .text = "YE1B129126\n  ", .buyerAfter = 25,
     .expected = "YE1B129126"},
    {.name = "Siemens8", .file = kFus, .label = "P1234567", .field = "47940300",
     .text = "P1234567\n    ", .buyerAfter = 25},
    {.name = "SiemensNotDigits", .file = kFus, .label = "YE1B12912X", .result = WrongFormat,
     .buyerAfter = 25, .log = {kLabelError}},
    {.name = "Siemens9", .file = kFus, .label = "YE1B12912", .result = WrongFormat,
     .buyerAfter = 25, .log = {kLabelError}},

    // LEGEND: no count, the text only.
    {.name = "Legend12", .file = kLcs, .label = "ABCD509XYZ12", .text = "ABCD509XYZ12\n",
     .buyerAfter = 19},
    {.name = "Legend13FillsTheText", .file = kLcs, .label = "XABCD509XYZ12",
     .text = "XABCD509XYZ12", .buyerAfter = 19},
    {.name = "LegendYear", .file = kLcs, .label = "ABCD609XYZ12", .result = DateMismatch,
     .buyerAfter = 19, .log = {kDateError}},
    {.name = "Legend11", .file = kLcs, .label = "ABCD509XYZ1", .result = WrongFormat,
     .buyerAfter = 19, .log = {kLabelError}},

    // MICRON: eight digits, no text.
    {.name = "Micron18", .file = kGwy, .maker = "MIP", .label = "SABC0905XX12345678",
     .field = "4E61BC00", .buyerAfter = 20},
    {.name = "MicronYear", .file = kGwy, .maker = "MIP", .label = "SABC0906XX12345678",
     .result = DateMismatch, .buyerAfter = 20, .log = {kDateError}},
    {.name = "MicronOwnFormat", .file = kGwy, .maker = "MIP", .label = "AB12H0CY300101",
     .field = "32314241", .text = "H0CY300101\n  ", .buyerAfter = 23},
    {.name = "Micron17", .file = kGwy, .maker = "MIP", .label = "SABC0905XX1234567",
     .result = WrongFormat, .buyerAfter = 20, .log = {kLabelError}},

    // MITSUBISH: year digit, station month, 'E', five digits.
    {.name = "Mitsubishi9", .file = kMel, .label = "503E12345", .field = "39300000",
     .text = "503E12345\n   ", .buyerAfter = 21},
    {.name = "MitsubishiMonth", .file = kMel, .label = "504E12345", .result = DateMismatch,
     .buyerAfter = 21, .log = {kDateError}},
    {.name = "MitsubishiNoE", .file = kMel, .label = "503F12345", .result = WrongFormat,
     .buyerAfter = 21, .log = {kLabelError}},
    {.name = "MitsubishiOwnFormat", .file = kMel, .label = "AB12H0CY300101",
     .field = "32314241", .text = "H0CY300101\n  ", .buyerAfter = 23},

    // NOKIA and VIEWSONIC.
    {.name = "Nokia18", .file = kAoc, .maker = "NOK", .label = "ABCDEFG-X509123456",
     .field = "40E20100", .text = "X509123456\n  ", .buyerAfter = 22},
    {.name = "Nokia19", .file = kAoc, .maker = "NOK", .label = "ABCDEFGH-X509123456",
     .field = "40E20100", .text = "X509123456\n  ", .buyerAfter = 22},
    {.name = "NokiaWeek", .file = kAoc, .maker = "NOK", .label = "ABCDEFG-X510123456",
     .result = DateMismatch, .buyerAfter = 22, .log = {kDateError}},
    {.name = "ViewSonic20", .file = kAoc, .maker = "NOK", .label = "ABCDEFG-31A050912345",
     .field = "39300000", .text = "31A050912345\n", .buyerAfter = 30},
    {.name = "ViewSonicYear", .file = kAoc, .maker = "NOK", .label = "ABCDEFG-31A060912345",
     .result = DateMismatch, .buyerAfter = 30, .log = {kDateError}},
    {.name = "NokiaOther", .file = kAoc, .maker = "NOK", .label = "ABC", .result = WrongFormat,
     .buyerAfter = 22, .log = {kLabelError}},

    // SUN.
    {.name = "Sun11", .file = kSun, .label = "X1509PE2181", .field = "50458508",
     .text = "1509PE2181\n  ", .buyerAfter = 26},
    {.name = "Sun11Follows", .file = kSun, .previous = "X1509PE2180", .label = "X1509PE2181",
     .field = "50458508", .text = "1509PE2181\n  ", .buyerAfter = 26,
     .expected = "X1509PE2181"},
    {.name = "Sun18", .file = kSun, .label = "ABCDEFGX1509PE2181", .field = "50458508",
     .text = "1509PE2181\n  ", .buyerAfter = 26},
    {.name = "Sun12", .file = kSun, .label = "XY1050912345", .text = "Y1050912345\n ",
     .buyerAfter = 26},
    {.name = "Sun19", .file = kSun, .label = "ABCDEFGXY1050912345", .text = "Y1050912345\n ",
     .buyerAfter = 26},
    {.name = "Sun12Year", .file = kSun, .label = "XY1060912345", .result = DateMismatch,
     .buyerAfter = 26, .log = {kDateError}},
    {.name = "Sun13", .file = kSun, .label = "XY10509123456", .result = WrongFormat,
     .buyerAfter = 26, .log = {kLabelError}},

    // TULIP, UNISYS, VPR.
    {.name = "Tulip12", .file = kAoc, .maker = "TCI", .label = "SA050912345R",
     .field = "39300000", .text = "SA050912345R\n", .buyerAfter = 27},
    {.name = "TulipFollows", .file = kAoc, .maker = "TCI", .previous = "SA050912344R",
     .label = "SA050912345R", .field = "39300000", .text = "SA050912345R\n",
     .buyerAfter = 27, .expected = "SA050912345R"},
    {.name = "TulipNoR", .file = kAoc, .maker = "TCI", .label = "SA050912345X",
     .result = WrongFormat, .buyerAfter = 27, .log = {kLabelError}},
    {.name = "TulipWeek", .file = kAoc, .maker = "TCI", .label = "SA051012345R",
     .result = DateMismatch, .buyerAfter = 27, .log = {kDateError}},
    {.name = "Unisys9", .file = kAoc, .maker = "UNM", .label = "123456789", .field = "15CD5B07",
     .text = "123456789\n   ", .buyerAfter = 29},
    {.name = "Unisys8", .file = kAoc, .maker = "UNM", .label = "12345678", .result = WrongFormat,
     .buyerAfter = 29, .log = {kLabelError}},
    {.name = "Vpr15", .file = kAoc, .maker = "VPR", .label = "X05MAB1234C567M",
     .field = "34333231", .text = "X05MABC567M  ", .buyerAfter = 31},
    {.name = "VprLetterWraps", .file = kAoc, .maker = "VPR", .previous = "X05MAB1234Y999M",
     .label = "X05MAB1234A000M", .field = "34333231", .text = "X05MABA000M  ",
     .buyerAfter = 31, .expected = "X05MAB1234A000M"},
    {.name = "VprExcludedLetter", .file = kAoc, .maker = "VPR", .label = "X05MAB1234O567M",
     .result = VprLetter, .buyerAfter = 31,
     .log = {"[BARCODE] Check Barcode 11 digit was Wrong !!!!"}},
    {.name = "VprMonth", .file = kAoc, .maker = "VPR", .label = "X05JAB1234C567M",
     .result = DateMismatch, .buyerAfter = 31, .log = {kDateError}},
    {.name = "VprNoM", .file = kAoc, .maker = "VPR", .label = "X05MAB1234C567X",
     .result = WrongFormat, .buyerAfter = 31, .log = {kLabelError}},

    // BASIC stamps nothing; only the characters are checked.
    {.name = "BasicAnyLabel", .file = "LHWGSM5A3A6862.ddc", .label = "AB-12", .buyerAfter = 0},
    {.name = "BasicBadCharacter", .file = "LHWGSM5A3A6862.ddc", .label = "A B",
     .result = BadCharacter, .buyerAfter = 0, .log = {"[BARCODE] Check LABEL: A B !!"}},
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of LabelCase. Without
// it a failed row would be printed as raw bytes, pointers included.
void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name << " " << c.label; }

// Holds no state: each row builds its own LabelRig in the test body, so no buyer, image or log
// passes from one row to the next.
class LabelStep : public ::testing::TestWithParam<LabelCase> {};

// Loads the row's sample, sets what the previous unit would have left, scans once and then checks
// the outcome from four sides: the images in all three slots, the buyer and expected serial, the
// dialog, and the log. The checks are EXPECTs where possible, so one failing row shows all its
// differences together.
TEST_P(LabelStep, StampsOrRefusesAsTheLabelDemands) {
    const LabelCase& c = GetParam();
    LabelRig rig;
    // The lambda runs once per slot on the file image, before the working image is copied from it
    // and before the buyer is chosen. Thus maker ID and descriptor changes take part in the choice
    // of buyer, and all three slots start alike.
    rig.Load(c.file, [&](EdidImage& image) {
        if (c.maker) SetMaker(image, c.maker);
        if (c.change) c.change(image);
    });
    // Must come after Load, which chooses the buyer from the image and would overwrite this value.
    if (c.buyerBefore >= 0) rig.serial.buyerIndex = c.buyerBefore;
    rig.lastInput = c.previous;
    rig.colourAnswer = c.colour;
    std::string dialog = c.dialog;
    // A row without a dialog queues no answer. If one opens all the same, the rig records it and
    // returns Cancel, so the scan ends and the check on dialogs below reports it.
    if (!dialog.empty())
        rig.dialogAnswers.push_back(dialog[1] == 'Y' ? DialogResult::Ok : DialogResult::Cancel);

    EXPECT_EQ(rig.Scan(c.label), c.result);

    // The rig takes its loaded copy after the station week is stamped, so that stamp does not
    // count as a change made by the label.
    EXPECT_EQ(rig.Field(), c.field ? c.field : Hex(rig.loaded, 12, 4));
    EXPECT_EQ(SerialText(rig.Working()), c.text ? c.text : SerialText(rig.loaded));
    // Checked for refusals too, because a change of buyer can outlast one: KRA509BA34 is refused
    // for its 'A', yet the buyer has moved from 10 to 13. A label refused for its date may leave
    // the buyer alone, as Dell20OtherDate does at 5.
    EXPECT_EQ(rig.serial.buyerIndex, c.buyerAfter);
    EXPECT_EQ(rig.serial.barcode.expectedSerial, c.expected);
    // Slots 2 and 3 are compared with slot 1, whose contents were checked above, so a stamp that
    // reached a single slot fails here.
    for (int slot = 2; slot <= 3; ++slot) {
        EXPECT_EQ(rig.Field(slot), rig.Field(1)) << "slot " << slot;
        EXPECT_EQ(SerialText(rig.Working(slot)), SerialText(rig.Working(1))) << "slot " << slot;
    }
    if (c.result == Accepted) {
        // Cell 127 closes the first 128-byte block. Serial, date and text cells all lie in that
        // block, so the checksum has to be renewed after the last of them is written.
        EXPECT_EQ(rig.Working()[127], BlockChecksum(rig.Working(), 0));
    } else {
        // A refused unit leaves nothing for the next one.
        for (int i = 0; i < 256; ++i) ASSERT_EQ(rig.Working()[i], rig.loaded[i]) << "cell " << i;
    }

    // Both directions matter: a dialog that opens without cause would stop the line, and a missing
    // one would let a gap or a duplicate pass unasked.
    if (dialog.empty()) {
        EXPECT_TRUE(rig.dialogs.empty());
    } else {
        ASSERT_EQ(rig.dialogs.size(), 1u);
        // Turns the character into its number, '1' into 1, to compare it with the mode's value.
        EXPECT_EQ(static_cast<int>(rig.dialogs[0].mode), dialog[0] - '0');
        // The dialog's second value is the scanned label, so the operator judges the unit at hand.
        EXPECT_EQ(rig.dialogs[0].secondValue, c.label);
        // One verdict is expected per dialog, and it is the same for Yes and No, so it belongs to
        // the opening of the dialog and not to its answer.
        EXPECT_EQ(rig.ui.verdicts, std::vector<int>{8});
    }

    // Load clears the log after stamping the week, so the lines here come from the scan alone.
    std::vector<std::string> log = rig.ui.LogLines();
    // Stops the test on an empty log, where front() and erase() below would be undefined.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), std::string("[BARCODE] Read: ") + c.label);
    log.erase(log.begin());
    // Compares the whole remainder, so an extra, missing or reordered line fails the row.
    EXPECT_EQ(log, c.log);
}

// Each row becomes a test of its own, such as
// Families/LabelStep.StampsOrRefusesAsTheLabelDemands/OwnFirstUnit, and can be run alone with a
// filter on that name. A new row in kCases is picked up without a change here.
INSTANTIATE_TEST_SUITE_P(Families, LabelStep, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvane::test
