// The main screen's Qt view: log box, painted fields and the verdict box as drawn.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <thread>

#include "gui/OrvaneView.h"
#include "gui/PaintedField.h"
#include "gui/QtSurface.h"
#include "platform/Clock.h"
#include "station/Station.h"
#include "tests/support/TestHardware.h"
#include "tests/support/qt/QtApp.h"

namespace orvane {
namespace {

// There is no main frame here: the view stands alone at a fixed size, and tests that paint or log
// make their own surface with the view in the frame's place.
struct ViewFixture {
    VirtualClock clock;
    std::unique_ptr<hardware::ChosenHardware> hardware = test::TestHardware();
    Station station{StationOptions{}, clock, *hardware};
    gui::COrvaneView view{(test::App(), station)};
    ViewFixture() { view.resize(1000, 680); }
};

TEST(MainScreenView, LogBoxResetsAfter256LinesAndContinuesLines) {
    ViewFixture f;
    gui::QtSurface surface(f.station, &f.view, &f.view);
    // Each call ends its line, so 256 calls leave 256 newlines and a full box. The next line
    // clears the box first and then stands alone in it.
    for (int i = 1; i <= 256; ++i) surface.AppendLog("line " + std::to_string(i), true);
    EXPECT_EQ(f.view.Log()->toPlainText().count('\n'), 256);
    surface.AppendLog("line 257", true);
    EXPECT_EQ(f.view.Log()->toPlainText(), "line 257\n");

    // The flag says whether the text ends its line. With false the line stays open, and the next
    // text joins it: "[DDC] Write" and ": Good!!!" become one line.
    surface.AppendLog("[DDC] Write", false);
    surface.AppendLog(": Good!!!", true);
    EXPECT_EQ(f.view.Log()->toPlainText(), "line 257\n[DDC] Write: Good!!!\n");
    // The cursor rests after the last text with nothing selected, so an insertion there neither
    // replaces text nor lands in the middle.
    EXPECT_FALSE(f.view.Log()->textCursor().hasSelection());
    EXPECT_TRUE(f.view.Log()->textCursor().atEnd());
}

TEST(MainScreenView, WorkerCallsLandOnTheUiThread) {
    ViewFixture f;
    gui::QtSurface surface(f.station, &f.view, &f.view);
    std::thread worker([&] {
        surface.AppendLog("[DIO] Start", true);
        surface.ShowVerdict(9);
    });
    // The UI thread is held here until the worker ends, so the surface's calls must queue their
    // work and return. A call that waited for the UI thread would hang the test.
    worker.join();
    EXPECT_EQ(f.view.Log()->toPlainText(), "");  // not touched from the worker
    QApplication::processEvents();
    EXPECT_EQ(f.view.Log()->toPlainText(), "[DIO] Start\n");
    EXPECT_EQ(f.view.Verdict()->Code(), 9);
    // The code has to reach the station's own record of the last verdict as well as the drawn box.
    EXPECT_EQ(f.station.screen.LastVerdict(), 9);
}

TEST(MainScreenView, FieldsKeepWhatWasPainted) {
    ViewFixture f;
    gui::QtSurface surface(f.station, &f.view, &f.view);
    surface.PaintField(field::kChecksum, "0x5A", 28, colour::kRed, colour::kTeal);
    // A field id the form does not have must be ignored; the checks that follow show the checksum
    // field unchanged by it.
    surface.PaintField(4242, "not on the form", 20, colour::kRed, colour::kTeal);
    gui::PaintedField* sum = f.view.Field(field::kChecksum);
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(sum->Text(), "0x5A");
    EXPECT_EQ(sum->CellHeight(), 28);
    const QImage image = sum->grab().toImage();
    EXPECT_EQ(image.pixelColor(1, 1), QColor(170, 220, 220));  // opaque teal fill
    // Looks for one pixel of the text. The teal fill (170, 220, 220) fails both limits, as its red
    // is not over 200 and its green is not under 80, so only the red glyphs can match.
    bool red = false;
    for (int y = 0; y < image.height() && !red; ++y)
        for (int x = 0; x < image.width() && !red; ++x)
            red = image.pixelColor(x, y).red() > 200 && image.pixelColor(x, y).green() < 80;
    EXPECT_TRUE(red);
}

TEST(MainScreenView, RecentGridHeadingAndRows) {
    ViewFixture f;
    f.station.screen.SetRecentRow(2, "LHWDEL41F43D6C.ddc");
    // The row was set in the station's screen model; the grid shows it only after this call.
    f.view.SyncFromModel();
    // Row 0 is the heading and rows 1 to 15 are the files, so recent row 2 is grid row 2 with no
    // offset. Column 0 holds the row number and column 1 the name.
    EXPECT_EQ(f.view.Grid()->rowCount(), 16);
    EXPECT_EQ(f.view.Grid()->columnCount(), 2);
    EXPECT_EQ(f.view.Grid()->item(0, 1)->text(), "Recent DDC File");
    EXPECT_EQ(f.view.Grid()->item(15, 0)->text(), "15");
    EXPECT_EQ(f.view.Grid()->item(2, 1)->text(), "LHWDEL41F43D6C.ddc");
}

// The verdict box as drawn: which pixels carry the text colour.
struct Ink {
    // The limits start inside out, so the first matching pixel sets all four. With no match they
    // mean nothing, which is why the tests check count before they use them.
    int top = 1 << 30, bottom = -1, left = 1 << 30, right = -1, count = 0;
};
Ink InkOf(const QImage& image, QColor colour) {
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The three channel differences are added and may reach 60. Against pure green (0,
            // 255, 0), the pixel (30, 230, 5) gives 30 + 25 + 5 = 60 and counts, while (40, 230,
            // 5) gives 70 and does not. Strongly blended glyph edges are thus left out.
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) >
                60) {
                continue;
            }
            ++ink.count;
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
        }
    }
    return ink;
}

// grab() renders the widget into a picture without a window on the screen. The box keeps its state
// between calls, so each drawing also has to replace the one before.
QImage DrawVerdict(gui::VerdictBox& box, int code, MenuLanguage language) {
    box.Show(code, language);
    return box.grab().toImage();
}

TEST(MainScreenView, LongTextsNarrowToTheirField) {
    ViewFixture f;
    gui::QtSurface surface(f.station, &f.view, &f.view);
    f.view.show();
    // A scanned line far wider than the input field at its cell height of 45.
    surface.PaintField(field::kInput, "CN0T417546700ABCDEFGHJKLMNPQRSTUV", 45, colour::kBlue,
                       colour::kLightYellow);
    gui::PaintedField* input = f.view.Field(field::kInput);
    const QImage image = input->grab().toImage();
    const Ink ink = InkOf(image, Qt::blue);
    ASSERT_GT(ink.count, 0);
    EXPECT_GT(ink.left, 0);                   // not cut at the left edge
    EXPECT_LT(ink.right, image.width() - 1);  // nor at the right
    // The text is narrowed only as far as it must be: in a field 400 pixels wide the ink still has
    // to span more than 300.
    EXPECT_GT(ink.right - ink.left, image.width() * 3 / 4);
}

TEST(MainScreenView, VerdictFillsItsBox) {
    test::App();
    gui::VerdictBox box(nullptr);
    box.resize(676, 130);  // area 673 x 120 from y 9
    const QImage ok = DrawVerdict(box, 1, MenuLanguage::English);
    const Ink green = InkOf(ok, Qt::green);
    ASSERT_GT(green.count, 0);
    // Worked from left to right in whole numbers: 120 * 55 is 6600, and divided by 100 gives 66
    // pixels. With 55 / 100 first the limit would be 0.
    EXPECT_GT(green.bottom - green.top, 120 * 55 / 100);  // capitals of a 100 % font
    EXPECT_GE(green.top, 9);
    EXPECT_LE(green.bottom, 129);

    const Ink english = InkOf(DrawVerdict(box, 6, MenuLanguage::English), Qt::red);
    const Ink korean = InkOf(DrawVerdict(box, 6, MenuLanguage::Korean), Qt::red);
    ASSERT_GT(english.count, 0);
    ASSERT_GT(korean.count, 0);
    EXPECT_NE(english.count, korean.count);  // another text, not the same glyphs
    EXPECT_GE(english.left, 1);
    EXPECT_LE(english.right, 673);  // fits across

    // Two lines start at the top.
    const Ink two = InkOf(DrawVerdict(box, 11, MenuLanguage::English), Qt::yellow);
    ASSERT_GT(two.count, 0);
    // The first ink must lie within 20 pixels of the area's top at y 9, and the two lines together
    // must span more than half of its 120 pixels.
    EXPECT_LT(two.top, 9 + 20);
    EXPECT_GT(two.bottom - two.top, 60);

    // These codes carry no text. The box last showed the two yellow lines, so an all-black area
    // also proves that the old text was wiped.
    for (int code : {0, 18}) {
        const QImage empty = DrawVerdict(box, code, MenuLanguage::English);
        const QRect area(1, 9, 673, 120);
        int nonBlack = 0;
        // QRect's bottom() and right() are the last pixels inside, here 9 + 120 - 1 = 128 and 1 +
        // 673 - 1 = 673, so the loops run up to and including them.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (empty.pixelColor(x, y) != Qt::black) ++nonBlack;
        EXPECT_EQ(nonBlack, 0) << code;
    }
}

TEST(MainScreenView, SurfaceFilterAndBoxes) {
    // The input is a list of description and pattern pairs split by bars and closed by two. Qt
    // takes the descriptions alone, joined by two semicolons, since each already holds its pattern
    // in brackets; the closing bars must not add an empty entry.
    EXPECT_EQ(gui::QtSurface::QtFilter("DDC Files (*.ddc)|*.ddc|All Files (*.*)|*.*||"),
              "DDC Files (*.ddc);;All Files (*.*)");
    ViewFixture f;
    f.station.screen.MirrorInputs(1);
    f.view.SyncFromModel();
    ASSERT_NE(f.view.Box(1021), nullptr);
    EXPECT_TRUE(f.view.Box(1021)->isChecked());
    EXPECT_EQ(f.view.Box(1021)->text(), "Start");
    EXPECT_FALSE(f.view.Box(1022)->isEnabled());
    // The view is never shown in this test, so isHidden() is asked; isVisible() would be false for
    // every control.
    EXPECT_TRUE(f.view.Box(1026)->isHidden());
    EXPECT_TRUE(f.view.Control(field::kTolvaValue1)->isHidden());
    // Changes only the model; the panel's controls appear with the SyncFromModel that follows.
    f.station.screen.SetTolvaPanel(true);
    f.view.SyncFromModel();
    EXPECT_FALSE(f.view.Control(field::kTolvaValue1)->isHidden());
}

// Every field with a text of the kind it carries on the line, drawn and kept as a picture for
// the eye (build dir/screenshots/main-screen-filled.png); each text must reach its field.
TEST(MainScreenView, FilledScreenForTheEye) {
    ViewFixture f;
    gui::QtSurface surface(f.station, &f.view, &f.view);
    ScreenSources s;
    s.stationType = StationType::Write;
    s.fileNames = {"LHWDEL41F43D6C.DDC", "LHWDELA0D814DC.DDC", "LHWDELA1A869AD.DDC"};
    s.versionText = "4.65.1d";
    s.saveKindText = "EEPROM";
    s.buyerName = "DELL";
    s.manufacturerText = "DEL";
    s.productCodeText = "4041";
    s.weekText = "24th of 2003";
    s.upperSerialText = "MX0T4175";
    // Sized before the writes below, which index into it.
    s.workingImage.assign(128, 0);
    const char serial[] = "CN0T41754670\n";
    // The EDID's last 18-byte descriptor starts at byte 108. Its byte 3 is the tag, 0xFF for a
    // serial number, and its text takes the 13 bytes from offset 5, here 113 to 125. The sample
    // has 12 characters and the closing newline, so the loop stops before the array's terminating
    // zero.
    s.workingImage[108 + 3] = 0xFF;
    for (int i = 0; i < 13; ++i) s.workingImage[108 + 5 + i] = std::uint8_t(serial[i]);
    s.workingImage[127] = 0x9E;
    s.modelCodeText = "Manual Select";
    s.portText = "#1, #2, #3";
    s.lastInput = "CN0T417546700ABC";
    s.osdSerialText = "No";
    // The sources are filled by hand and RepaintTable turns them into paints, so this covers the
    // way from data to field without a station cycle. The mismatch caption gets a sample text in
    // place of the table's own.
    for (const FieldPaint& p : RepaintTable(s)) {
        surface.PaintField(p.fieldId,
                           p.fieldId == field::kMismatchCaption ? "DELL Mismatch Check" : p.text,
                           p.height, p.textColour, p.background);
        EXPECT_TRUE(f.view.Field(p.fieldId)->Painted()) << p.fieldId;
    }
    // The newline that ends the serial in the descriptor is not part of the text shown.
    EXPECT_EQ(f.view.Field(field::kSn)->Text(), "CN0T41754670");
    surface.ShowVerdict(1);
    for (int i = 0; i < 3; ++i)
        surface.AppendLog("[DDC] Port 1 Write", false), surface.AppendLog(": Good!!!", true);
    surface.AppendLog(LogSeparator(), true);
    f.view.show();
    const QString dir = QStringLiteral(ORVANE_SCREENSHOT_DIR);
    // Saving a picture does not create its directory, so the path is made first; one that already
    // exists is no error.
    QDir().mkpath(dir);
    EXPECT_TRUE(f.view.grab().save(dir + "/main-screen-filled.png"));
}

}  // namespace
}  // namespace orvane
