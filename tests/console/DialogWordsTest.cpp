// The console's words for dialog actions, each into the typed action the dialogs take.
#include <gtest/gtest.h>

#include "console/DialogWords.h"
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
    for (const char* line :
         {"", "frobnicate", "click", "click x", "check 622", "check 622 on", "cell 3",
          "dblclick 2 x", "wheel sideways", "cell 2 1 x", "key", "page two", "select", "OK"}) {
        EXPECT_FALSE(ParseDialogWords(line)) << line;
    }
    // An entry that is not a number stays text only: no list takes it by index.
    const auto entry = ParseDialogWords("select 541 English");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->value, -1);
    EXPECT_EQ(entry->text, "English");
}

}  // namespace
}  // namespace orvane::console
