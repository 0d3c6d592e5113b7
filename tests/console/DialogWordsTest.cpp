// The console's words for dialog actions, each into the typed action the dialogs take.
#include <gtest/gtest.h>

#include "console/DialogWords.h"
#include "console/Echo.h"
#include "edid/WeekInputDlg.h"
#include "models/ModelInfoDlg.h"
#include "station/Environment.h"

namespace orvane::console {
namespace {

TEST(DialogWords, EachWordIsOneTypedAction) {
    constexpr int kGrid = CModelInfoDlg::kGridId;
    DialogAction select541 = action::Select(541, 0);
    DialogAction selectDate = action::Select(1054, "2003-06-11");
    const struct {
        const char* line;
        DialogAction action;
    } cases[] = {
        {"ok", action::Click(kIdOk)},
        {"exit", action::Click(kIdOk)},
        {"cancel", action::Click(kIdCancel)},
        {"save", action::Click(kSaveButtonId)},
        {"click 1073", action::Click(1073)},
        {"check 622 1", action::Check(622, true)},
        {"check 1001 0", action::Check(1001, false)},
        {"select 541 0", select541},
        {"select 1054 2003-06-11", selectDate},
        {"page 2", action::Select(CEnvironment::kTabId, 1)},
        {"page 0", action::Select(CEnvironment::kTabId, -1)},  // no tab, which the sheet refuses
        {"page -2147483648",
         action::Select(CEnvironment::kTabId, -1)},  // not one below int's least
        {"date 2003-06-11", action::Select(WeekInputDlg::kCalendarId, "2003-06-11")},
        {"key Escape", action::Key("Escape")},
        {"key A", action::Key("A")},
        {"type user del", action::Type("user del")},
        {"type", action::Type("")},
        {"cell 3 1", action::ClickCell(kGrid, 3, 1)},
        {"dblclick 2 5", action::DoubleClickCell(kGrid, 2, 5)},
        {"wheel down", action::Scroll(kGrid, -1)},  // towards the user
        {"wheel up", action::Scroll(kGrid, 1)},
        // Another dialog's grid by its id ("Select Model Code ..." has 614).
        {"cell 2 1 614", action::ClickCell(614, 2, 1)},
        {"dblclick 4 1 614", action::DoubleClickCell(614, 4, 1)},
        {"wheel down 614", action::Scroll(614, -1)},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseDialogWords(c.line);
        ASSERT_TRUE(parsed) << c.line;
        EXPECT_EQ(*parsed, c.action) << c.line;
    }
}

TEST(DialogWords, ALineNoWordReadsIsNoAction) {
    for (const char* line : {"", "frobnicate", "click", "click x", "check 622", "check 622 on",
                             "check 622 2", "check 622 -1", "cell 3", "dblclick 2 x",
                             "wheel sideways", "cell 2 1 x", "key", "page two", "select", "OK"}) {
        EXPECT_FALSE(ParseDialogWords(line)) << line;
    }
    // An entry that is not a number stays text only: no list takes it by index.
    const auto entry = ParseDialogWords("select 541 English");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->value, -1);
    EXPECT_EQ(entry->text, "English");
}

// A value the dialog does not take is refused with what it does take, read off its fields.
TEST(DialogWords, AValueOutOfRangeSaysTheRange) {
    const std::vector<DialogField> fields = {
        {"Page", "1 System Ini.   [1 System Ini. | 2 Scanner]"},
        {"541 Language", "English   [0 Korean | 1 English]"},
        {"545 DDC Manager Type", "ZAR-2055(2-Port)   [0 ZAR | 1 ZUV | 2 RAD | 3 IR]"},
        {"560 Odd", "x   [0 a | 2 b | 5 c]"},
        {"1001 Serial No and Week : Don't change", "[ ]"},
    };
    const struct {
        const char* line;
        const char* says;  // "" : the value is not the fault (or the fields do not tell)
    } cases[] = {
        {"check 1001 2", "check 1001 takes 0 or 1"},
        {"check 1001 1", ""},
        {"select 541 7", "select 541 takes 0 to 1"},
        {"select 545 -1", "select 545 takes 0 to 3"},
        {"select 545 3", ""},
        {"select 560 1", "select 560 takes one of 0, 2, 5"},
        {"select 541 Korean", ""},
        {"select 999 4", ""},
        {"page 3", "page takes 1 to 2"},
        {"page 0", "page takes 1 to 2"},
        {"page -2147483648", "page takes 1 to 2"},
        {"page 2", ""},
        {"click 99999", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(OutOfRange(c.line, fields), c.says) << c.line;
}

// What the console says back of a line it did not take stays short and printable.
TEST(DialogWords, AnEchoIsCutAndEscaped) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"frobnicate", "frobnicate"},
        {std::string(65536, 'x'), std::string(60, 'x') + "... (65536 bytes)"},
        {std::string("a\x01\x7F\xFF"
                     "b\0c",
                     7),
         "a\\x01\\x7F\\xFFb\\x00c"},
        {"\xED\x95\x9C\xEA\xB5\xAD", "\xED\x95\x9C\xEA\xB5\xAD"},  // Korean stays
        {"\xED\x95", "\\xED\\x95"},                                // a cut sequence does not
        {"\ttab\r\n", "\\x09tab\\x0D\\x0A"},
    };
    for (const auto& c : cases) EXPECT_EQ(Echo(c.in), c.out) << c.out;
}

}  // namespace
}  // namespace orvane::console
