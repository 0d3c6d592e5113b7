/*
 * Checks how the station's settings pass from ini text to per-item strings and on to typed copies.
 * A StationSettings object holds one string per item; ReadAll and WriteAll carry these between it
 * and Orvane.ini in a temporary directory, and the two Take functions turn them into the enums,
 * numbers and flags of TypedSettings. The tables at the end pin down the two parsers, which give a
 * number even for text that holds none.
 */
#include <gtest/gtest.h>

#include "core/StationSettings.h"
#include "tests/support/TempDir.h"

namespace orvane {
namespace {

using test::TempDir;

// The file the first Save writes with every item at its default: all 17 keys, in order.
constexpr const char* kDefaultFile =
    "[DDC System Initialize]\r\n"
    "Menu Language (0:Korean, 1:English)=1\r\n"
    "DDC Station Type (0:Write, 1:Read, 2:QC, 3:Service)=2\r\n"
    "Auto Start/End Method (0:Not Use, 1:PCL-725, 2:PCI-1761=0\r\n"
    "DIO Card Base Address=0x2A8\r\n"
    "Port Number for Scanner (0:Keyboard, 1~8:COM1~COM8)=0\r\n"
    "Scanner Type(0:No Use, 1:Keyboard Wedge, 2:MicroScan, 3:Keyence)=1\r\n"
    "Port Settings for Scanner=9600,N,8,2\r\n"
    "TOLVA H/W Type (0:Not Use, 1:Old(RS-422), 2:New(RS-232))=0\r\n"
    "Port Number for TOLVA (0:Not Use 1~8:COM1~COM8)=0\r\n"
    "Port Settings for TOLVA=9600,N,8,2\r\n"
    "Recieve Reply from TOLVA (0:No, 1:Yes)=1\r\n"
    "S/N & Week Fix -PDP Only- (0:No, 1:Yes)=0\r\n"
    "Use S/No Mismatch?(0:No, 1:IBM,COMPAQ, 2:All)=0\r\n"
    "Use Auto model change function?(0:No, 1:Yes)=0\r\n"
    "Use One DVI-I for Dual -PDP Only- (0:No, 1:Yes)=0\r\n"
    "DDC Interface Type (0:ZAR-2055(2-Port), 1:ZUV-2058(3-Port)=0\r\n"
    "Port Number of IR for VUZ-E6100(0:Not Use 1~8:COM1~COM8)=0\r\n";

// The comparison is byte for byte, so a change to a key's spelling, its bracketed hint, the order
// or a CR LF ending fails here.
TEST(StationSettings, WriteAllWritesEveryKeyInOrder) {
    TempDir dir;
    StationSettings settings;
    ASSERT_TRUE(settings.WriteAll(dir / "Orvane.ini"));
    EXPECT_EQ(dir.Read("Orvane.ini"), kDefaultFile);
}

// ReadAll on a file that is not there leaves the defaults in place. Both Take functions run, since
// the fields checked are shared between them.
TEST(StationSettings, NoFileGivesDefaultsAsTypedCopies) {
    TempDir dir;
    StationSettings settings;
    settings.ReadAll(dir / "Orvane.ini");
    TypedSettings typed;
    typed.stationType = StationType::Write;  // so the copies really are taken
    typed.language = MenuLanguage::Korean;
    TakeFrameSettings(settings, typed);
    TakeViewSettings(settings, typed);
    EXPECT_EQ(typed.language, MenuLanguage::English);
    EXPECT_EQ(typed.stationType, StationType::QC);
    EXPECT_EQ(typed.interfaceType, InterfaceType::ZAR2055);
    EXPECT_EQ(typed.startMethod, StartMethod::None);
    EXPECT_EQ(typed.scannerType, ScannerType::KeyboardWedge);
    EXPECT_EQ(typed.tolvaReply, TolvaReply::All);
    // From the default text 0x2A8: 2*256 + 10*16 + 8 = 680.
    EXPECT_EQ(typed.dioBaseAddress, 680);
    EXPECT_FALSE(typed.snRangeCheck);
}

// Only three keys are in the file. A value is kept up to 31 characters, here with the blank it
// happens to end on.
TEST(StationSettings, ReadKeepsOtherKeysDefaultsAndCutsLongValues) {
    TempDir dir;
    dir.Write("Orvane.ini",
              "[DDC System Initialize]\r\n"
              "DDC Station Type (0:Write, 1:Read, 2:QC, 3:Service)=0\r\n"
              "Port Settings for TOLVA=19200,N,8,1 and a comment that runs far too long\r\n"
              "Use Auto model change function?(0:No, 1:Yes)=2\r\n");
    StationSettings settings;
    settings.ReadAll(dir / "Orvane.ini");
    EXPECT_EQ(settings.Value(kItemStationType), "0");
    EXPECT_EQ(settings.Value(kItemTolvaPortSettings), "19200,N,8,1 and a comment that ");
    EXPECT_EQ(settings.Value(kItemTolvaPortSettings).size(), 31u);
    EXPECT_EQ(settings.Value(kItemMenuLanguage), "1");  // missing key: default
    TypedSettings typed;
    TakeFrameSettings(settings, typed);
    // 2 is taken as a mode of its own, although the key's hint lists only 0 and 1.
    EXPECT_EQ(typed.autoModelChange, AutoModelChangeMode::ModelOnly);
    EXPECT_TRUE(typed.snRangeCheck);
}

// Leading blanks and tabs are skipped, then one sign and the digits up to the first other
// character count. A sign apart from its digits gives 0, and a number too large for int stops at
// the nearest limit.
TEST(StationSettings, NumberRule) {
    const struct {
        const char* text;
        int value;
    } cases[] = {{"2", 2},
                 {"  -3x", -3},
                 {"+7", 7},
                 {"12abc", 12},
                 {"abc", 0},
                 {"", 0},
                 {"- 4", 0},
                 {"\t9", 9},
                 {"99999999999", 2147483647},
                 {"-99999999999", -2147483647 - 1}};
    for (const auto& c : cases) EXPECT_EQ(ParseSettingNumber(c.text), c.value) << c.text;
}

// An x, even inside other text, makes the digits after it hexadecimal, and a minus anywhere gives
// -1. Without an x the letters a to f still count as digits but are weighted by ten, so "abc" is
// 1122; a character such as g ends the number.
TEST(StationSettings, AddressRule) {
    const struct {
        const char* text;
        int value;
    } cases[] = {{"0x2A8", 680},   {"0x300", 768}, {"768", 768}, {"0X300", 768},
                 {"-1", -1},       {"0x-300", -1}, {"300-", -1}, {"abc", 10 * 100 + 11 * 10 + 12},
                 {"0x2A8 ;", 680}, {"0x", 0},      {"", 0},      {"12g4", 12},
                 {"at 0x10", 16}};
    for (const auto& c : cases) EXPECT_EQ(ParseSettingAddress(c.text), c.value) << c.text;
}

// A negative number is stored as it is, not clamped.
TEST(StationSettings, SetNumberIsDecimalText) {
    StationSettings settings;
    settings.SetNumber(kItemTolvaReply, -1);
    EXPECT_EQ(settings.Value(kItemTolvaReply), "-1");
    settings.SetNumber(kItemIrPort, 3);
    EXPECT_EQ(settings.Number(kItemIrPort), 3);
}

}  // namespace
}  // namespace orvane
