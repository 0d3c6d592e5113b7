/*
 * Prepares EDID slots from files without any dialog and saves a picture of one viewer dialog.
 * FillSlotsForGrab has to run first if the viewer is to show data, since both functions meet only
 * in the station's EDID state. The dialog is shown just long enough to be drawn and never waits
 * for an operator.
 */
#include "gui/ViewerGrab.h"

#include <QApplication>
#include <QDialog>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>

#include "edid/DdcFile.h"
#include "edid/DdcInfoDlg.h"
#include "edid/HexViewDlg.h"
#include "edid/Week.h"
#include "gui/DialogViews.h"
#include "station/EdidRoutines.h"
#include "station/Station.h"
#include "station/ViewerDialogs.h"

namespace orvane::gui {

namespace {

// Empty parts are dropped: "12,,13," gives "12" and "13".
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    std::string part;
    while (std::getline(in, part, separator)) {
        if (!part.empty()) parts.push_back(part);
    }
    return parts;
}

// Takes over the view and destroys it after the grab. Events are processed between show() and
// grab() so that the window is laid out and drawn first.
bool Grab(std::unique_ptr<QDialog> view, const std::string& file) {
    view->show();
    view->adjustSize();
    QApplication::processEvents();
    const bool saved = view->grab().save(QString::fromStdString(file));
    view->close();
    return saved;
}

}  // namespace

// Slots count from 1 and paths beyond kSlotCount are ignored. A file that cannot be read ends the
// filling, but the slots before it stay filled.
bool FillSlotsForGrab(Station& station, const std::string& files, const std::string& differ) {
    EdidContext ctx = MakeEdidContext(station);
    int slot = 1;
    for (const std::string& path : Split(files, ';')) {
        if (slot > kSlotCount) break;
        if (!ReadDdcFile(ctx, path, slot)) {
            std::fprintf(stderr, "orvane: cannot read %s for the grab\n", path.c_str());
            return false;
        }
        EdidSlot& s = station.edid.Slot(slot);
        s.fileName = std::filesystem::path(path).filename().string();
        // All three images start equal, so the only differences are those made from the offsets
        // below.
        s.workingImage = s.fileImage;
        s.readBackImage = s.fileImage;
        ++slot;
    }
    EdidState& edid = station.edid;
    edid.fileLoaded = edid.fileValid = slot > 1;
    const EdidImage& first = edid.Slot(1).workingImage;
    // Bytes 16 and 17 of an EDID hold the week and the year less 1990: 12 and 30 mean week 12 of
    // 2020.
    if (edid.fileLoaded) edid.weekFieldText = WeekText(first[16], first[17] + 1990);
    for (const std::string& offset : Split(differ, ',')) {
        const int at = std::atoi(offset.c_str());
        // Flipping the lowest bit is sure to change the byte, 0x4C to 0x4D for instance; an offset
        // listed twice flips it back.
        if (at >= 0 && at < edid.Slot(1).imageSize) edid.Slot(1).readBackImage[at] ^= 0x01;
    }
    return true;
}

bool GrabViewerDialog(Station& station, QWidget* parent, const std::string& dialog,
                      const std::string& file) {
    if (dialog == "ddc-info") {
        // The logic is a local that outlives the view drawn from it, and Open() comes before the
        // view is made.
        CDdcInfoDlg logic(station.edid, MakeDdcInfoSources(station), station.ddcInfoSlot);
        logic.Open();
        return Grab(CreateDialogView(logic, parent), file);
    }
    if (dialog == "hex-edid") {
        CHexViewDlg logic(station.edid, HexDumpDirectory(station));
        return Grab(CreateDialogView(logic, parent), file);
    }
    std::fprintf(stderr, "orvane: no such dialog to grab: %s\n", dialog.c_str());
    return false;
}

}  // namespace orvane::gui
