// The sequence dialog's painted fields in its four modes and both languages, and how the
// operator closes it.
#include <gtest/gtest.h>

#include "serials/SequenceDlg.h"
#include "serials/SequenceDlgLogic.h"
#include "tests/support/ScriptedSurface.h"

namespace orvane::test {
namespace {

// The table holds only what changes with mode and language. Control ids, heights, colours and the
// current serial are written once in the loop, so a mode that painted any of them differently
// would fail here.
TEST(SequenceDlg, FieldsOfEveryModeAndLanguage) {
    struct Case {
        SequenceMode mode;
        MenuLanguage language;
        const char* title;
        const char* firstCaption;
        const char* firstValue;
        const char* secondCaption;
    };
    // In Duplicate mode the first caption is empty and a word replaces the expected serial,
    // although "A101" is passed in every row. The two PO modes keep their English title and first
    // caption in Korean; only the second caption is translated.
    const Case cases[] = {
        {SequenceMode::OutOfSequence, MenuLanguage::English, "Serial No. Out Of Sequence!!",
         "Estimate S/N", "A101", "Current S/N"},
        {SequenceMode::OutOfSequence, MenuLanguage::Korean, "Serial No. 순차적번호가 아님!!",
         "예상 S/No.", "A101", "현재 S/No."},
        {SequenceMode::Duplicate, MenuLanguage::English, "Serial No. Duplicate!!", "",
         "Duplicate!!", "Current S/N"},
        {SequenceMode::Duplicate, MenuLanguage::Korean, "Serial No. 중복 !!", "", "중복",
         "현재 S/No."},
        {SequenceMode::PoOver, MenuLanguage::English, "Check Serial No.: PO Over!!",
         "PO: End S/N", "A101", "Current S/N"},
        {SequenceMode::PoOver, MenuLanguage::Korean, "Check Serial No.: PO Over!!",
         "PO: End S/N", "A101", "현재 S/No."},
        {SequenceMode::PoUnder, MenuLanguage::English, "Check Serial No.: PO Under!!",
         "PO: Start S/N", "A101", "Current S/N"},
        {SequenceMode::PoUnder, MenuLanguage::Korean, "Check Serial No.: PO Under!!",
         "PO: Start S/N", "A101", "현재 S/No."},
    };
    const Rgb yellow{255, 255, 0}, black{0, 0, 0}, blue{0, 0, 255}, grey{192, 192, 192};
    const Rgb red{255, 0, 0}, lightBlue{200, 230, 255};
    for (const Case& c : cases) {
        // The PO titles are the same in both languages, so for those rows the trace gives the mode
        // but not the language.
        SCOPED_TRACE(c.title);
        // The expected serial or PO limit comes first and the scanned serial second. "A101" is
        // checked in the third field and "A100" in the fifth, so swapped arguments would show up.
        const SequenceDlg dialog(c.mode, "A101", "A100", c.language);
        EXPECT_EQ(dialog.TemplateId(), 150);
        EXPECT_EQ(dialog.Title(), "Serial Number Sequence Error!!");
        const auto fields = dialog.Fields();
        // This is an ASSERT because the loop below indexes five fields, and a shorter list would
        // be read past its end.
        ASSERT_EQ(fields.size(), 5u);
        // Rows follow the order of Fields(), since the comparison goes by index: title, first
        // caption and value, second caption and value.
        const struct {
            int id;
            std::string text;
            int height;
            Rgb text_colour, background;
        } expected[] = {
            {1127, c.title, 65, yellow, black},
            {1128, c.firstCaption, 28, blue, grey},
            {1129, c.firstValue, 52, red, lightBlue},
            {1130, c.secondCaption, 28, blue, grey},
            {1131, "A100", 52, red, lightBlue},
        };
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(fields[i].id, expected[i].id);
            EXPECT_EQ(fields[i].text, expected[i].text);
            EXPECT_EQ(fields[i].height, expected[i].height);
            EXPECT_EQ(fields[i].textColour, expected[i].text_colour);
            EXPECT_EQ(fields[i].background, expected[i].background);
        }
    }
}

TEST(SequenceDlg, YesTakesTheUnitNoAndEscapeRefuseItReturnPressesNothing) {
    struct Case {
        const char* name;
        // Selects the call: true sends id to Click as a control id, false sends it to Key as a key
        // code.
        bool click;
        int id;  // control id, or key
        bool known;
        bool closed;
        // Compared only when the dialog has closed; in rows that leave it open, Cancel is just a
        // filler.
        DialogResult result;
    };
    // Return is the row to keep: the dialog recognises the key but stays open, so a stray Return
    // neither takes nor refuses the unit. A painted field such as 1129 and a key such as Q are not
    // recognised at all.
    const Case cases[] = {
        {"&Yes", true, 1, true, true, DialogResult::Ok},
        {"&No", true, 2, true, true, DialogResult::Cancel},
        {"a field", true, 1129, false, false, DialogResult::Cancel},
        {"Y", false, 'Y', true, true, DialogResult::Ok},
        {"N", false, 'N', true, true, DialogResult::Cancel},
        {"Escape", false, 0x1B, true, true, DialogResult::Cancel},
        {"Return", false, 0x0D, true, false, DialogResult::Cancel},
        {"another key", false, 'Q', false, false, DialogResult::Cancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs its own dialog, because a closed one would carry its state and result
        // into the next row.
        SequenceDlg dialog(SequenceMode::OutOfSequence, "A101", "A100", MenuLanguage::English);
        // The return value says whether the input was recognised, which is separate from closing:
        // Return gives true here while Closed() stays false.
        EXPECT_EQ(c.click ? dialog.Click(c.id) : dialog.Key(c.id), c.known);
        EXPECT_EQ(dialog.Closed(), c.closed);
        if (c.closed) {
            EXPECT_EQ(dialog.Result(), c.result);
        }
    }
}

TEST(SequenceDlg, PoChecksOpenTheirModesForTheTolvaLink) {
    // Declared outside the runner so that the fields can be checked after the Ask call has
    // returned. Each run overwrites it.
    std::vector<SequenceDlg::Field> shown;
    // Plays the operator, with an answer that depends on the mode. AskPoOver can return true only
    // if it opened PoOver, since any other mode is answered with Cancel.
    const SequenceDialogRunner run = [&](SequenceDlg& dialog) {
        shown = dialog.Fields();
        return dialog.Mode() == SequenceMode::PoOver ? DialogResult::Ok : DialogResult::Cancel;
    };
    // The limit comes before the scanned serial: A201 is one past the PO's end, A200.
    EXPECT_TRUE(AskPoOver(run, "A200", "A201", MenuLanguage::English));
    EXPECT_EQ(shown[0].text, "Check Serial No.: PO Over!!");
    EXPECT_EQ(shown[2].text, "A200");
    EXPECT_EQ(shown[4].text, "A201");
    // A099 is one before the PO's start, A100. Cancel would come back for any mode but PoOver, so
    // it is the title check below that proves PoUnder was opened.
    EXPECT_FALSE(AskPoUnder(run, "A100", "A099", MenuLanguage::English));
    EXPECT_EQ(shown[0].text, "Check Serial No.: PO Under!!");
    EXPECT_EQ(shown[2].text, "A100");
}

// The dialog as the front ends run it: its fields as a person reads them, the typed actions.
TEST(SequenceDlgLogic, FieldsAndActionsAsTheFrontEndsSendThem) {
    SequenceDlg dialog(SequenceMode::OutOfSequence, "A101", "A105", MenuLanguage::English);
    SequenceDlgLogic logic(dialog);
    EXPECT_EQ(logic.TemplateId(), 150);
    // Each caption is joined with the value after it into one named field. The title has no
    // caption, so its control id, 1127, serves as the name, and the buttons are added as a last
    // row.
    EXPECT_EQ(logic.Fields(), (std::vector<DialogField>{{"1127", "Serial No. Out Of Sequence!!"},
                                                        {"Estimate S/N", "A101"},
                                                        {"Current S/N", "A105"},
                                                        {"Buttons", "Yes | No"}}));
    // With an empty first caption the value is named by its own id, 1129. The expected serial may
    // be empty here because Duplicate shows its word instead.
    SequenceDlg duplicate(SequenceMode::Duplicate, "", "A105", MenuLanguage::Korean);
    EXPECT_EQ(SequenceDlgLogic(duplicate).Fields()[1], (DialogField{"1129", "중복"}));

    struct Case {
        DialogAction action;
        bool taken, closed;
        DialogResult result;
    };
    // Typed keys go by name, and a lower-case y counts as Y. Ticking control 1 is not taken, as it
    // must be clicked, and neither is a click on the title.
    const Case cases[] = {
        {action::Key("Return"), true, false, DialogResult::Cancel},  // no default button
        {action::Key("Enter"), true, false, DialogResult::Cancel},
        {action::Key("Q"), false, false, DialogResult::Cancel},
        {action::Check(1, true), false, false, DialogResult::Cancel},
        {action::Click(1127), false, false, DialogResult::Cancel},
        {action::Key("Escape"), true, true, DialogResult::Cancel},
        {action::Key("y"), true, true, DialogResult::Ok},
        {action::Key("N"), true, true, DialogResult::Cancel},
        {action::Click(kIdOk), true, true, DialogResult::Ok},
        {action::Click(kIdCancel), true, true, DialogResult::Cancel},
    };
    for (const Case& c : cases) {
        SequenceDlg d(SequenceMode::OutOfSequence, "A101", "A105", MenuLanguage::English);
        SequenceDlgLogic l(d);
        const ActionOutcome outcome = l.Act(c.action);
        // There is no SCOPED_TRACE in this loop, so the action's text and control id are printed
        // to identify the failing row.
        EXPECT_EQ(outcome.taken, c.taken) << c.action.text << c.action.control;
        EXPECT_EQ(outcome.closed, c.closed) << c.action.text << c.action.control;
        if (c.closed) {
            EXPECT_EQ(outcome.result, c.result);
        }
    }
}

// The station's runner shows the dialog on the operator surface, by its template.
TEST(SequenceDlgLogic, TheStationsRunnerShowsItOnTheSurface) {
    ScriptedSurface ui;
    // Return is scripted first to show that the surface goes on to the next action after a key
    // that is taken but leaves the dialog open.
    ui.Answer(kSequenceDlgTemplate, {action::Key("Return"), action::Click(kIdOk)});
    EXPECT_TRUE(AskPoOver(SequenceDialogOn(ui), "A200", "A201", MenuLanguage::English));
    // Checked before the second question, while the list still holds a single entry: two actions
    // were played into one showing of the dialog.
    EXPECT_EQ(ui.dialogsShown, std::vector<int>{kSequenceDlgTemplate});
    EXPECT_TRUE(ui.refusedActions.empty());
    ui.Answer(kSequenceDlgTemplate, {action::Key("Escape")});
    EXPECT_FALSE(AskPoUnder(SequenceDialogOn(ui), "A100", "A099", MenuLanguage::English));
}

}  // namespace
}  // namespace orvane::test
