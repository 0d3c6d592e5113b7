// The load dialog's and "Select Model Code ..."'s windows over their logic, and the window's
// file-open box, offscreen.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <filesystem>
#include <memory>

#include "edid/LoadEdidFileDlg.h"
#include "gui/DialogViews.h"
#include "gui/JigPicture.h"
#include "gui/LoadEdidFileView.h"
#include "gui/PaintedField.h"
#include "gui/QtSurface.h"
#include "gui/SelectModelCodeView.h"
#include "models/ModelInfoTable.h"
#include "station/Station.h"
#include "tests/support/ScriptedSurface.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestHardware.h"
#include "tests/support/qt/QtApp.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;
using gui::LoadEdidFileView;
using gui::SelectModelCodeView;

// A load context over the demo's EDIDs and model table, as the station builds one.
struct LoadRig {
    // These members are declared before ctx because ctx is tied to them: the logic changes ports
    // and state through the context, and the tests read the outcome from the rig.
    test::TempDir dir;
    test::ScriptedSurface ui;
    EdidState state;
    LoadState load;
    LoadedModel model;
    unsigned ports = 0;
    ModelInfoTable table;
    AppProfile profile{dir / "profile.ini"};
    int buyer = 0;
    bool serialModel = true;
    SerialRange range;
    bool rangeCheckOn = false;
    // Must stay the last member, so that all it is built from already exists.
    LoadContext ctx;

    // The designated initialisers have to follow the order of LoadContext's own fields. The
    // callbacks are left empty, as these tests need none of them.
    explicit LoadRig(InterfaceType jig)
        : ctx{.edid = EdidContext(state, ui),
              .stationType = StationType::Write,
              .interfaceType = jig,
              .load = load,
              .model = model,
              .loadedPortSet = ports,
              .modelInfo = table,
              .profile = profile,
              .buyerIndex = buyer,
              .serialModel = serialModel,
              .range = range,
              .rangeCheckOn = rangeCheckOn,
              .controllerType = nullptr,
              .selectBuyer = {},
              .selectModelCode = {},
              .runWeekInput = {},
              .refreshRecentList = {},
              .showTwoDviIndicator = {}} {
        // Works on copies in the temporary directory, so nothing a test loads or saves touches the
        // demo files in the source tree.
        for (const auto& e : fs::directory_iterator(fs::path(ORVANE_SOURCE_DIR) / "demo-files"))
            fs::copy_file(e.path(), dir.Path() / e.path().filename());
        // EXPECT and not ASSERT, because GoogleTest's fatal assertions cannot be used in a
        // constructor. A failed load is reported, but the test goes on.
        EXPECT_TRUE(LoadModelInfo(table, dir / kModelInfoFileName).ok());
        // Points the load dialog at the copies just made.
        load.currentFolder = dir.Path().string();
    }
};

std::unique_ptr<QDialog> ViewOf(DialogLogic& logic) {
    return CreateDialogView(logic, nullptr);
}

TEST(LoadEdidFileView, LaidOutForEachJig) {
    test::App();
    // The id lists are in rising order because the loop below gathers them that way. A button that
    // is shown but not enabled, such as 1023 for ZAR2055, appears in the first list only.
    const struct {
        InterfaceType jig;
        const char* firstCaption;
        std::vector<int> shown, enabled;
        int nameFields;
    } cases[] = {
        {InterfaceType::ZAR2055,
         "Port #&1\n[ Analog ]",
         {1021, 1022, 1023, 1026, 1027, 1028, 1032, 1035},
         {1021, 1022, 1026, 1035},
         2},
        {InterfaceType::IR,
         "Port #&1\n[ Analog ]",
         {1021, 1022, 1023, 1026, 1027, 1028, 1032, 1035},
         {1021, 1022, 1026, 1035},
         2},
        {InterfaceType::ZUV2058,
         "Port #&1\n[ Analog ]",
         {1021, 1022, 1023, 1026, 1027, 1028, 1032, 1035},
         {1021, 1022, 1023, 1026, 1027, 1028, 1032, 1035},
         3},
        {InterfaceType::RAD2059,
         "&One EDID",
         {1021, 1026, 1032, 1035},
         {1021, 1026, 1032, 1035},
         5},
    };
    for (const auto& c : cases) {
        // A new rig for each jig, so no selection or loaded file carries over from the case
        // before.
        LoadRig rig(c.jig);
        CLoadEdidFileDlg logic(rig.ctx);
        // Runs before the view is made, so the view opens on a logic that is already set up.
        logic.OnInitDialog();
        auto dialog = ViewOf(logic);
        auto* view = dynamic_cast<LoadEdidFileView*>(dialog.get());
        ASSERT_NE(view, nullptr);
        view->show();
        EXPECT_EQ(view->windowTitle(),
                  "Load EDID File... What do you want to connect port no.....");
        std::vector<int> shown, enabled;
        for (int id = 1021; id <= 1035; ++id) {
            // Not each id in this range need have a button, so null is skipped. isVisible() is
            // true only after show(), which is why the window is shown first.
            QAbstractButton* b = view->Button(id);
            if (!b || !b->isVisible()) continue;
            shown.push_back(id);
            if (b->isEnabled()) enabled.push_back(id);
        }
        EXPECT_EQ(shown, c.shown) << static_cast<int>(c.jig);
        EXPECT_EQ(enabled, c.enabled) << static_cast<int>(c.jig);
        EXPECT_EQ(view->Button(1021)->text(), c.firstCaption);
        EXPECT_FALSE(view->Button(kIdOk)->isEnabled());  // "&Next" waits for a selection
        int names = 0;
        // Five name fields exist, 1179 to 1183, and a jig shows as many as it has ports: RAD2059
        // shows all 5, ZUV2058 shows 3.
        for (int id = 1179; id <= 1183; ++id) names += view->NameField(id)->isVisible() ? 1 : 0;
        EXPECT_EQ(names, c.nameFields);
        EXPECT_EQ(gui::JigPicture::PortCount(c.jig), c.nameFields);
    }
}

TEST(LoadEdidFileView, TwoFilesChosenThenNextCommits) {
    test::App();
    LoadRig rig(InterfaceType::RAD2059);
    CLoadEdidFileDlg logic(rig.ctx);
    logic.OnInitDialog();
    auto dialog = ViewOf(logic);
    auto* view = dynamic_cast<LoadEdidFileView*>(dialog.get());
    view->show();
    // One inner list for each file box, used in order: the single click on the two-EDID button
    // opens two boxes, the first answered with S2421HD.DDC and the second with S2421HH.DDC.
    rig.ui.fileChoices = {{rig.dir / "S2421HD.DDC"}, {rig.dir / "S2421HH.DDC"}};
    QTest::mouseClick(view->Button(CLoadEdidFileDlg::kTwoEdid), Qt::LeftButton);
    // The files go to the second and fourth of the five name fields (1179 + 1 and 1179 + 3); 1181
    // between them is not used.
    EXPECT_EQ(view->NameField(1180)->text(), "S2421HD.DDC");
    EXPECT_EQ(view->NameField(1182)->text(), "S2421HH.DDC");
    EXPECT_TRUE(
        view->LogBox()->toPlainText().contains("S2421HH.DDC is HDMI File\n\t Connect to #4-Port"));
    EXPECT_TRUE(view->Button(kIdOk)->isEnabled());
    EXPECT_TRUE(view->isVisible());

    QTest::mouseClick(view->Button(kIdOk), Qt::LeftButton);
    EXPECT_EQ(view->result(), QDialog::Accepted);
    EXPECT_FALSE(view->isVisible());
    // One hex digit for each port, counted from the right: 0x01010 has a 1 in the second and
    // fourth places, matching name fields 1180 and 1182.
    EXPECT_EQ(rig.ports, 0x01010u);
    EXPECT_EQ(rig.state.Slot(2).fileName, "S2421HH.DDC");
}

// The key has to go through the logic, not just hide the window: the logic must count as closed
// and its cancel line must be in the log.
TEST(LoadEdidFileView, EscapeIsCancel) {
    test::App();
    LoadRig rig(InterfaceType::ZUV2058);
    CLoadEdidFileDlg logic(rig.ctx);
    logic.OnInitDialog();
    auto dialog = ViewOf(logic);
    dialog->show();
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_TRUE(logic.Closed());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(rig.ui.LogContains("[Load] The File....  Cancel !!!"));
}

TEST(SelectModelCodeView, GridFieldsAndChoosing) {
    test::App();
    test::TempDir dir;
    // Each line pairs a model code with a file name. All three belong to A.DDC, so the grid lists
    // M1 to M3, and "Not Registered" follows as its fourth row.
    dir.Write("ddc_modelcode.txt", "M1 A.DDC \nM2 A.DDC \nM3 A.DDC \n");
    std::string modelCode = "before";
    // modelCode is filled in by the dialog; the value "before" makes it visible when that happens.
    CSelectModelCodeDlg logic("#1: A.DDC,#2: B.DDC", dir.Path().string(), modelCode, {});
    logic.OnInitDialog();
    auto dialog = ViewOf(logic);
    auto* view = dynamic_cast<SelectModelCodeView*>(dialog.get());
    ASSERT_NE(view, nullptr);
    view->show();
    QTableWidget* grid = view->Grid();
    EXPECT_EQ(view->windowTitle(), "Select Model Code ...");
    ASSERT_EQ(grid->rowCount(), 4);  // three codes and "Not Registered"
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "No");
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "Model Code");
    // Whole-number division: the widths are 53 and 466 pixels and the row height is 30.
    EXPECT_EQ(grid->columnWidth(0), 800 / 15);
    EXPECT_EQ(grid->columnWidth(1), 7000 / 15);
    EXPECT_EQ(grid->rowHeight(0), 450 / 15);
    EXPECT_EQ(grid->item(2, 0)->text(), "3");
    EXPECT_EQ(grid->item(3, 1)->text(), "Not Registered");
    EXPECT_EQ(view->Field(1153)->Text(), "Port #2");
    EXPECT_EQ(view->Field(1156)->Text(), "B.DDC");
    EXPECT_EQ(view->Field(1157)->Background(), (Rgb{192, 192, 192}));  // no third file
    // Field 1160 repeats the code of the current row, which is the first one on opening. The
    // checks below use it to follow each move.
    EXPECT_EQ(view->Field(1160)->Text(), "M1");
    EXPECT_EQ(view->Field(1160)->TextColour(), (Rgb{255, 0, 0}));
    EXPECT_EQ(view->Field(1160)->CellHeight(), 40);

    // A click takes its row at once; the wheel moves one row, the keys move the current row.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(1, 1)).center());
    EXPECT_EQ(view->Field(1160)->Text(), "M2");
    QWheelEvent towards(QPointF(20, 20), grid->viewport()->mapToGlobal(QPointF(20, 20)), {},
                        QPoint(0, -120), Qt::NoButton, {}, Qt::ScrollUpdate, false);
    QApplication::sendEvent(grid->viewport(), &towards);
    // From row 1 (M2) one wheel step leads to row 2 (M3), and Key_Up then leads back to M2. The
    // field and the grid's current row must move together.
    EXPECT_EQ(view->Field(1160)->Text(), "M3");
    EXPECT_EQ(grid->currentRow(), 2);
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(view->Field(1160)->Text(), "M2");
    // Moving about the grid only previews a code; the caller's string changes on OK.
    EXPECT_EQ(modelCode, "before");

    // A double-click is OK.
    const QPoint last = grid->visualRect(grid->model()->index(3, 1)).center();
    // The press comes first because the view only accepts a double-click on the cell that was
    // pressed before it.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, last);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, last);
    EXPECT_EQ(view->result(), QDialog::Accepted);
    // The last row is a valid choice, and its text is handed back just as shown.
    EXPECT_EQ(modelCode, "Not Registered");
}

// The window's file-open box: the station's title and filter, the folder given, and a name typed
// in another case or without its extension opens the file as it is on disk.
TEST(QtFileOpenBox, ANameTypedInAnyCaseOpensTheFileOnDisk) {
    test::App();
    // The suffix is taken from the pattern, not from the description. "*.*" names no single
    // extension, and an empty filter has none, so both give an empty string.
    EXPECT_EQ(gui::QtSurface::DefaultSuffix("Analog DDC File (*.ddc)|*.ddc||"), "ddc");
    EXPECT_EQ(gui::QtSurface::DefaultSuffix("All Files (*.*)|*.*||"), "");
    EXPECT_EQ(gui::QtSurface::DefaultSuffix(""), "");

    test::TempDir dir;
    // Capitals on disk against "abc" typed below: the suffix supplies the missing extension, and
    // the match must then ignore case in both parts.
    dir.Write("ABC.DDC", "00");
    VirtualClock clock;
    auto hardware = test::TestHardware(true);
    StationOptions options;
    options.workingDir = dir.Path().string();
    options.profilePath = dir / "profile.ini";
    // The station is declared after clock and hardware and the surface after the station, so each
    // is destroyed before what it was given.
    Station station(options, clock, *hardware);
    gui::QtSurface surface(station, nullptr, nullptr);

    QString title, filter;
    // Must be queued before FileOpenBox, which blocks while its box is open; the lambda runs
    // inside that box's event loop. ASSERT_NE leaves the lambda only, not the test.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        filter = box->nameFilters().join("|");
        // "fileNameEdit" is the object name inside Qt's own file dialog, so this works only when
        // the box is drawn by Qt and is not a native one.
        box->findChild<QLineEdit*>("fileNameEdit")->setText("abc");
        // accept is a protected slot of QFileDialog, so it is called by name through the
        // meta-object instead of directly.
        QMetaObject::invokeMethod(box, "accept");  // the Open button
    });
    const std::vector<std::string> chosen = surface.FileOpenBox(
        {"[Open] Analog file", "Analog DDC File (*.ddc)|*.ddc||", dir.Path().string(), false});
    EXPECT_EQ(title, "[Open] Analog file");
    // The view gets the description alone, without the pattern after the bar. Joining the list
    // with "|" would reveal an extra, empty filter left over from the closing "||".
    EXPECT_EQ(filter, "Analog DDC File (*.ddc)");
    // The path carries the spelling found on disk, ABC.DDC, and not abc.ddc as typed and
    // completed.
    EXPECT_EQ(chosen, std::vector<std::string>{dir / "ABC.DDC"});
}

}  // namespace
}  // namespace orvane
