// The sequence dialog's window: its size, its painted fields, and that Enter presses nothing.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "gui/DialogViews.h"
#include "gui/PaintedField.h"
#include "gui/SequenceDlgView.h"
#include "tests/support/qt/QtApp.h"

namespace orvane {
namespace {

// The expected values come from the dialog's own Fields(), so the loop proves that the view copies
// them faithfully, not that they are right; the literal title and captions after it pin down
// actual content.
TEST(SequenceDlgView, ItsFieldsArePaintedAsTheDialogSaysInItsSize) {
    test::App();
    SequenceDlg dialog(SequenceMode::OutOfSequence, "CN0T4X00AC65", "CN0T4X00AE65",
                       MenuLanguage::Korean);
    SequenceDlgLogic logic(dialog);
    std::unique_ptr<QDialog> view = CreateDialogView(logic, nullptr);
    auto* sequence = dynamic_cast<gui::SequenceDlgView*>(view.get());
    ASSERT_NE(sequence, nullptr);
    // 413 by 206 are dialog units, which DluX and DluY turn into pixels, so the check does not
    // depend on fixed pixel sizes.
    EXPECT_EQ(sequence->size(), QSize(gui::DluX(413), gui::DluY(206)));
    for (const SequenceDlg::Field& f : dialog.Fields()) {
        gui::PaintedField* field = sequence->Field(f.id);
        ASSERT_NE(field, nullptr) << f.id;
        EXPECT_EQ(field->Text().toStdString(), f.text);
        EXPECT_EQ(field->CellHeight(), f.height);
        EXPECT_EQ(field->TextColour(), f.textColour);
        EXPECT_EQ(field->Background(), f.background);
    }
    EXPECT_EQ(sequence->Field(kSeqTitle)->Text().toStdString(), "Serial No. 순차적번호가 아님!!");
    EXPECT_EQ(sequence->Button(kIdOk)->text(), "&Yes");
    EXPECT_EQ(sequence->Button(kIdCancel)->text(), "&No");
    // A default button would be pressed by Enter from elsewhere in the dialog, which the next test
    // forbids.
    EXPECT_FALSE(sequence->Button(kIdOk)->isDefault());
}

// Each case first sends Enter three ways, then its own deciding input, and compares the result of
// the window with that of the dialog beneath it.
TEST(SequenceDlgView, EnterPressesNoButtonAndTheButtonsDecide) {
    test::App();
    struct Case {
        const char* name;
        std::function<void(gui::SequenceDlgView&)> act;
        int result;
    };
    const Case cases[] = {
        {"Yes", [](gui::SequenceDlgView& v) { QTest::mouseClick(v.Button(kIdOk), Qt::LeftButton); },
         QDialog::Accepted},
        {"No",
         [](gui::SequenceDlgView& v) { QTest::mouseClick(v.Button(kIdCancel), Qt::LeftButton); },
         QDialog::Rejected},
        {"Escape", [](gui::SequenceDlgView& v) { QTest::keyClick(&v, Qt::Key_Escape); },
         QDialog::Rejected},
        {"Y", [](gui::SequenceDlgView& v) { QTest::keyClick(&v, Qt::Key_Y); }, QDialog::Accepted},
    };
    for (const Case& c : cases) {
        // Made anew for each case, because a dialog that has been closed keeps its result and
        // cannot serve the next one.
        SequenceDlg dialog(SequenceMode::Duplicate, "", "CN0T4X00AB65", MenuLanguage::English);
        SequenceDlgLogic logic(dialog);
        gui::SequenceDlgView view(logic, nullptr);
        bool openAfterEnter = false;
        // Queued before exec(), which blocks: the lambda runs once exec() starts its event loop.
        // Capturing by reference works because the locals live until exec() has returned.
        QTimer::singleShot(0, &view, [&] {
            // A scanner's trailing Enter, with the focus on either button.
            QTest::keyClick(&view, Qt::Key_Return);
            view.Button(kIdOk)->setFocus();
            QTest::keyClick(view.Button(kIdOk), Qt::Key_Return);
            QTest::keyClick(&view, Qt::Key_Enter);
            // Sampled before the deciding input, since afterwards the window is closed either way.
            // Checked outside the lambda, after exec().
            openAfterEnter = view.isVisible() && !dialog.Closed();
            c.act(view);
        });
        // exec() returns only when the window closes, so a case whose input fails to close it
        // hangs here instead of failing.
        EXPECT_EQ(view.exec(), c.result) << c.name;
        EXPECT_TRUE(openAfterEnter) << c.name;
        EXPECT_TRUE(dialog.Closed()) << c.name;
        EXPECT_EQ(dialog.Result() == DialogResult::Ok, c.result == QDialog::Accepted) << c.name;
    }
}

}  // namespace
}  // namespace orvane
