/*
 * Drives a ConsoleSurface directly, with scripted text as the operator and a string stream as the
 * screen, and compares what is printed with the exact expected text. Each test builds its own
 * Console, so input, output, timers and clock start afresh. Output calls write tagged lines, while
 * boxes and dialogs also read their answers from the script, and running out of script counts as a
 * request to quit. Time moves only when a test waits or moves the virtual clock, which makes the
 * timer results exact.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "console/ConsoleSurface.h"
#include "serials/SequenceDlgLogic.h"

namespace orvane::console {
namespace {

// Stands in for the station's verdict table. Code 11 has a line break so that escaping can be
// checked, and a code without text gives an empty string, which the surface prints as the bare
// number.
std::string VerdictText(int code) {
    switch (code) {
        case 9:
            return "Waiting";
        case 11:
            return "DDC OK!!\nRead BOX Label";
        default:
            return "";
    }
}

// A surface over a scripted input and a captured output.
struct Console {
    // The empty default script means end of input at once, which suits tests that never read an
    // answer.
    explicit Console(const std::string& script = "")
        : in(script), input(in), surface(input, out, clock, VerdictText) {}
    // Members are built in the order they are declared: input reads from in, and surface is given
    // input, out and clock, so surface has to stay last.
    std::istringstream in;
    std::ostringstream out;
    VirtualClock clock;
    LineInput input;
    ConsoleSurface surface;
};

// An append with false leaves the line open and the next one continues it. A tagged line first
// closes an open line with a newline, so the later ": Retry(1)!!!" begins a line of its own. A
// carriage return before a line feed is dropped.
TEST(ConsoleSurface, LogTextIsWrittenAsAppendedAndTaggedLinesStandAlone) {
    Console c;
    c.surface.AppendLog("[DDC] Processing....", false);
    c.surface.AppendLog(": Good!!!", true);
    c.surface.AppendLog("two\r\nlines", true);
    c.surface.AppendLog("[DDC] Write", false);
    c.surface.ShowVerdict(9);  // arrives while the log line is open
    c.surface.AppendLog(": Retry(1)!!!", true);
    EXPECT_EQ(c.out.str(),
              "[DDC] Processing....: Good!!!\n"
              "two\nlines\n"
              "[DDC] Write\n"
              "[VERDICT] 9 Waiting\n"
              ": Retry(1)!!!\n");
}

// A line break inside the text is printed as a backslash and an n, keeping one verdict to one line
// for whoever parses the output. Without text there is no trailing space after the code.
TEST(ConsoleSurface, VerdictsKeepToOneLine) {
    Console c;
    c.surface.ShowVerdict(11);
    c.surface.ShowVerdict(2);   // blank box
    c.surface.ShowVerdict(18);  // unknown code: an empty black box
    EXPECT_EQ(c.out.str(),
              "[VERDICT] 11 DDC OK!!\\nRead BOX Label\n"
              "[VERDICT] 2\n"
              "[VERDICT] 18\n");
}

// The last text is remembered per field id: the repeated "AB" prints nothing, and painting 1105 in
// between does not disturb what is known of 1096. Clearing a field is a change too and prints the
// id alone.
TEST(ConsoleSurface, FieldsAreShownOnlyWhenTheirTextChanges) {
    Console c;
    const Rgb black{}, teal{170, 220, 220};
    c.surface.PaintField(1096, "AB", 45, black, teal);
    c.surface.PaintField(1096, "AB", 45, black, teal);
    c.surface.PaintField(1105, "0x00", 28, black, teal);
    c.surface.PaintField(1096, "", 45, black, teal);
    EXPECT_EQ(c.out.str(), "[PAINT] 1096 AB\n[PAINT] 1105 0x00\n[PAINT] 1096\n");
}

TEST(ConsoleSurface, MessageBoxesReadTheirAnswerFromTheNextLine) {
    struct Case {
        MsgButtons buttons;
        std::string script;
        MsgAnswer answer;
        std::string shown;  // after the [BOX] line
        bool quit;
    };
    // An Ok box takes any line as its answer, since there is nothing to decide. The other kinds
    // want a matching word; ":N" shows that a leading colon, upper case and a single letter are
    // accepted. After :quit the following "ok" is not used as the answer.
    const Case cases[] = {
        {MsgButtons::Ok, "ABC123\n", MsgAnswer::Ok, "[ANSWER] ok\n", false},
        {MsgButtons::YesNo, "yes\n", MsgAnswer::Yes, "[ANSWER] yes\n", false},
        {MsgButtons::YesNo, ":N\n", MsgAnswer::No, "[ANSWER] no\n", false},
        {MsgButtons::OkCancel, "cancel\n", MsgAnswer::Cancel, "[ANSWER] cancel\n", false},
        // A stray scan never takes a decision: the box asks again.
        {MsgButtons::YesNo, "ABC123\n\nno\n", MsgAnswer::No,
         "[CONSOLE] Answer yes or no (or :quit)\n[CONSOLE] Answer yes or no (or :quit)\n"
         "[ANSWER] no\n",
         false},
        // Nobody left to answer: the choice that changes nothing, and the station closes.
        {MsgButtons::YesNo, "", MsgAnswer::No, "[ANSWER] no\n", true},
        {MsgButtons::OkCancel, ":quit\nok\n", MsgAnswer::Cancel, "[ANSWER] cancel\n", true},
        {MsgButtons::Ok, "", MsgAnswer::Ok, "[ANSWER] ok\n", true},
    };
    // QuitRequested is checked as well as the answer, because "no" typed and "no" by default
    // return the same value and only the flag tells them apart.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.script);
        Console c(k.script);
        EXPECT_EQ(c.surface.MessageBox("Save?\nReally", "Title", k.buttons), k.answer);
        EXPECT_EQ(c.out.str(), "[BOX] Title | Save?\\nReally\n" + k.shown);
        EXPECT_EQ(c.surface.QuitRequested(), k.quit);
    }
}

// An empty title leaves no double space before the bar, and a blank line is enough to answer an Ok
// box.
TEST(ConsoleSurface, MessageBoxWithoutTitle) {
    Console c("\n");
    c.surface.MessageBox("[Orvane] Program Exit..... OK!!!", "", MsgButtons::Ok);
    EXPECT_EQ(c.out.str(), "[BOX] | [Orvane] Program Exit..... OK!!!\n[ANSWER] ok\n");
}

TEST(ConsoleSurface, FileOpenBoxTakesPathsOrCancel) {
    FileOpenRequest one{"Open", "DDC Files (*.ddc)|*.ddc||", "", false};
    FileOpenRequest many = one;
    many.multiSelect = true;
    {
        // Blanks around the line are trimmed but the one inside the path is kept, so paths with
        // spaces need no quotes.
        Console c("  /data/a b.ddc \n");
        EXPECT_EQ(c.surface.FileOpenBox(one), std::vector<std::string>{"/data/a b.ddc"});
        EXPECT_EQ(c.out.str(),
                  "[FILE-OPEN] Open | DDC Files (*.ddc)|*.ddc||\n[ANSWER] /data/a b.ddc\n");
    }
    {
        Console c("a.ddc|b.ddc\n");
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(c.surface.FileOpenBox(many), (std::vector<std::string>{"a.ddc", "b.ddc"}));
    }
    // A blank line, :cancel and the end of input give the same result, an empty list, so a caller
    // needs one check only.
    for (const char* script : {"\n", ":cancel\n", ""}) {
        Console c(script);
        EXPECT_TRUE(c.surface.FileOpenBox(one).empty()) << script;
        EXPECT_NE(c.out.str().find("[ANSWER] cancel\n"), std::string::npos);
    }
}

// A dialog with one list and Save/OK/Cancel, enough to show what the console presents.
class FakeDialog final : public DialogLogic {
  public:
    int TemplateId() const override { return 141; }
    std::string Title() const override { return "Environment Setup"; }
    // Built from the current language on each call, so the surface can find a change by comparing
    // the lists before and after an action.
    std::vector<DialogField> Fields() const override {
        return {{"Language", language ? "English" : "Korean"}, {"Station", "QC Station"}};
    }
    // Records the action before judging it, so refused ones are listed too. Only selecting entry 0
    // of control 541 changes state; OK and Cancel close the dialog, and the rest is refused.
    ActionOutcome Act(const DialogAction& action) override {
        actions.push_back(action);
        if (action == action::Select(541, 0)) {
            language = 0;
            return ActionOutcome::Taken();
        }
        if (action == action::Click(kIdOk)) return ActionOutcome::Closed(DialogResult::Ok);
        if (action == action::Click(kIdCancel)) return ActionOutcome::Closed(DialogResult::Cancel);
        return ActionOutcome::Refused();
    }
    int language = 1;
    std::vector<DialogAction> actions;
};

// Command words work with or without a colon, as ":ok" shows. A refused action is reported and the
// dialog stays open for the next line.
TEST(ConsoleSurface, DialogShowsItsFieldsAndTakesActions) {
    Console c("select 541 0\n:fields\nfrobnicate\n:ok\n");
    FakeDialog dialog;
    EXPECT_EQ(c.surface.RunDialog(dialog), DialogResult::Ok);
    EXPECT_EQ(c.out.str(),
              "[DIALOG] 141 Environment Setup\n"
              "[FIELD] Language: English\n"
              "[FIELD] Station: QC Station\n"
              "[FIELD] Language: Korean\n"  // only what changed
              "[FIELD] Language: Korean\n"  // :fields shows them all
              "[FIELD] Station: QC Station\n"
              "[CONSOLE] The dialog does not know: frobnicate\n"
              "[DIALOG-END] 141 ok\n");
    EXPECT_FALSE(c.surface.QuitRequested());
}

// The sequence dialog reads as its painted fields; a scanner's stray Enter presses nothing,
// "no" refuses the unit.
TEST(ConsoleSurface, SequenceDialogIsReadAndAnsweredByItsButtons) {
    for (const auto& [answer, result] :
         {std::pair{"no", DialogResult::Cancel}, std::pair{"yes", DialogResult::Ok}}) {
        // The first two lines must leave no trace: the expected output goes straight from the
        // buttons to the dialog's end, so only the third line decides.
        Console c(std::string("key Return\n\n") + answer + "\n");
        SequenceDlg dialog(SequenceMode::OutOfSequence, "CN0T4X00AC65", "CN0T4X00AE65",
                           MenuLanguage::English);
        SequenceDlgLogic logic(dialog);
        EXPECT_EQ(c.surface.RunDialog(logic), result);
        EXPECT_EQ(c.out.str(),
                  "[DIALOG] 150 Serial Number Sequence Error!!\n"
                  "[FIELD] 1127: Serial No. Out Of Sequence!!\n"
                  "[FIELD] Estimate S/N: CN0T4X00AC65\n"
                  "[FIELD] Current S/N: CN0T4X00AE65\n"
                  "[FIELD] Buttons: Yes | No\n"
                  "[DIALOG-END] 150 " +
                      std::string(result == DialogResult::Ok ? "ok" : "cancel") + "\n");
    }
}

TEST(ConsoleSurface, DialogAtEndOfInputIsCancelled) {
    for (const char* script : {"", ":quit\n"}) {
        Console c(script);
        FakeDialog dialog;
        EXPECT_EQ(c.surface.RunDialog(dialog), DialogResult::Cancel);
        // The dialog is closed through its own Cancel button, pressed exactly once, so its logic
        // gets the same action as from an operator.
        EXPECT_EQ(dialog.actions, std::vector<DialogAction>{action::Click(kIdCancel)});
        EXPECT_TRUE(c.surface.QuitRequested());
        EXPECT_NE(c.out.str().find("[DIALOG-END] 141 cancel\n"), std::string::npos);
    }
}

TEST(ConsoleSurface, TimersRunOnStationTimeInOrder) {
    // The verdict blink: timer 1 every 200 ms, timer 2 once after 2000 ms ends it.
    Console c;
    std::vector<std::string> ticks;
    c.surface.SetTimer(1, 200, [&] { ticks.push_back("1@" + std::to_string(c.clock.NowMs())); });
    // Both timers are due at 2000 ms, and timer 1 ticks first. Timers repeat, so this one has to
    // kill itself as well or it would tick again at 4000.
    c.surface.SetTimer(2, 2000, [&] {
        ticks.push_back("2@" + std::to_string(c.clock.NowMs()));
        c.surface.KillTimer(1);
        c.surface.KillTimer(2);
    });
    c.surface.RunDue();
    EXPECT_TRUE(ticks.empty());  // nothing is due before time passes
    // The callbacks see the clock at their due times, 200 and 400, not at the end of the wait; the
    // clock then goes on to 500.
    c.surface.Wait(500);
    EXPECT_EQ(ticks, (std::vector<std::string>{"1@200", "1@400"}));
    EXPECT_EQ(c.clock.NowMs(), 500u);
    // Timer 1 adds 600 to 2000, eight ticks, for ten in total, and timer 2 makes eleven. The wait
    // still runs its full length with no timer left, and -1 means that none is set.
    c.surface.Wait(5000);
    EXPECT_EQ(ticks.size(), 11u);  // 1@200 ... 1@2000, then 2@2000
    EXPECT_EQ(ticks[9], "1@2000");
    EXPECT_EQ(ticks[10], "2@2000");
    EXPECT_EQ(c.surface.MsUntilNextTimer(), -1);
    EXPECT_EQ(c.clock.NowMs(), 5500u);
}

TEST(ConsoleSurface, TimerBehindAfterALongStepTicksOnce) {
    Console c;
    int ticks = 0;
    c.surface.SetTimer(1, 200, [&] { ++ticks; });
    // Moves the clock without going through the surface, so five periods pass unserved. They merge
    // into one tick, and the next is due a full 200 ms from now, at 1200.
    c.clock.SleepMs(1000);  // a long bus step that pumped nothing
    c.surface.PumpMessages();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(c.surface.MsUntilNextTimer(), 200);
}

TEST(ConsoleSurface, WhatTheWorkerShowsWaitsForTheUserInterfaceThread) {
    Console c;
    std::thread worker([&] {
        c.surface.AppendLog("[DIO] Start Switch On", true);
        c.surface.ShowVerdict(9);
        c.surface.PostToUi([&] { c.surface.AppendLog("posted", true); });
    });
    // Joining first means the output is read with no other thread running, so the empty string
    // proves that the calls were queued and not just slow.
    worker.join();
    EXPECT_EQ(c.out.str(), "");
    // Pumping on the test's own thread writes the queued items in the order they were made, the
    // posted function included.
    c.surface.PumpMessages();
    EXPECT_EQ(c.out.str(), "[DIO] Start Switch On\n[VERDICT] 9 Waiting\nposted\n");
}

}  // namespace
}  // namespace orvane::console
