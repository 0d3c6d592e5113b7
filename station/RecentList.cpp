/*
 * Shows the stored file rows on the main screen and empties them on request. Deleting ends with a
 * refresh, so the grid is filled from the profile again rather than cleared directly.
 */
#include "station/RecentList.h"

#include "core/Texts.h"
#include "edid/RecentFiles.h"
#include "station/Station.h"

namespace orvane {

namespace {

// Rows count from 1, so row 1 gives "File1".
std::string Key(int row) {
    return "File" + std::to_string(row);
}

}  // namespace

void RefreshRecentList(Station& station) {
    // Each value without its directory (what follows its last '/', or '\' from a Windows
    // station).
    const auto rows = RecentRows(station.appProfile);
    for (int row = 1; row <= kRecentRows; ++row)
        station.screen.SetRecentRow(row, rows[static_cast<std::size_t>(row - 1)]);
}

void DeleteAllRecent(Station& station) {
    station.Ui().AppendLog(
        Tr(station.Language(), "파일 목록이 삭제되었음.", "Delete All DDC Recent file list...."),
        true);
    bool written = true;
    for (int row = 1; row <= kRecentRows; ++row) {
        // The write stands left of &&, so one failed row does not keep the later rows from being
        // written.
        written = station.appProfile.WriteString(kRecentSection, Key(row), "") && written;
    }
    if (!written) {
        station.Ui().AppendLog(Format("[ERROR] Can't write the recent file list: %s",
                                      station.appProfile.Path().c_str()),
                               true);
    }
    RefreshRecentList(station);
}

}  // namespace orvane
