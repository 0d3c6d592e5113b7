#pragma once
// The recent-file list as the main screen's grid shows it: fifteen values "File1" .. "File15"
// in section "DDC System Initialize" of the application profile, "File1" the newest.
namespace orvane {

class Station;

inline constexpr const char* kRecentSection = "DDC System Initialize";
inline constexpr int kRecentRows = 15;

// Rows 1..15 of the grid from the profile: the part of each value after its last '\'.
void RefreshRecentList(Station& station);

// Delete All Recent File: logged, every value emptied, the grid refreshed.
void DeleteAllRecent(Station& station);

}  // namespace orvane
