#pragma once
// The recent-file list: the last fifteen load entries, "File1" (the newest) .. "File15" in the
// section "DDC System Initialize" of the application profile. The main screen's grid shows
// each entry without its directory; a double-click on a row loads that entry again.
#include <array>
#include <string>

#include "edid/LoadContext.h"

namespace orvane {

namespace recent {
inline constexpr const char* kSection = "DDC System Initialize";
inline constexpr int kRows = 15;
}  // namespace recent

// The grid's text of a stored entry: what follows its last '/' or '\'.
std::string RecentRowText(const std::string& value);

// Column 1 of grid rows 1..15, from the profile.
std::array<std::string, recent::kRows> RecentRows(const AppProfile& profile);

// A committed entry goes to "File1": the rows above its old place (or all fourteen, pushing
// the oldest out, when it was not in the list) move down by one. The grid is refreshed.
void PutEntryOnTop(LoadContext& ctx, const std::string& entry);

// A double-click on grid row 1..15: the port refusals of the jig, the model code at automatic
// model change, the load, and the row moved to the top, or removed when the load failed.
void OpenRecentEntry(LoadContext& ctx, int row);

}  // namespace orvane
