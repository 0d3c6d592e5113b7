#include "station/RecentList.h"

#include "core/Texts.h"
#include "station/Station.h"

namespace orvane {

namespace {

std::string Key(int row) {
    return "File" + std::to_string(row);
}

// The grid text of a stored value: what follows its last '/' (or '\', from a Windows station).
std::string RecentRowText(const std::string& value) {
    const std::size_t slash = value.find_last_of("/\\");
    return slash == std::string::npos ? value : value.substr(slash + 1);
}

}  // namespace

void RefreshRecentList(Station& station) {
    for (int row = 1; row <= kRecentRows; ++row) {
        station.screen.SetRecentRow(
            row, RecentRowText(station.appProfile.GetString(kRecentSection, Key(row), "")));
    }
}

void DeleteAllRecent(Station& station) {
    station.Ui().AppendLog(
        Tr(station.Language(), "파일 목록이 삭제되었음.", "Delete All DDC Recent file list...."),
        true);
    bool written = true;
    for (int row = 1; row <= kRecentRows; ++row) {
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
