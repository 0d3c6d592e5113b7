// Stored load entries of any text: the recent-file list "File1" .. "File15" of the application
// profile as another station, an older version or a hand edit may have left it, and a double
// click on one of its rows at a station with the demo's files. Each entry parses into items
// whose tags name jig ports; an entry built from a parse reads back on the same ports; opening
// a row either loads it and moves it to the top, or removes it, or leaves the list alone (a
// refusal of its ports), and every other row keeps its text and its order.
//
// Input: lines; the first line's first byte chooses the jig (bits 0-1), the row opened (bits
// 2-5) and the station type (bits 6-7); the other lines are the stored entries, from "File1"
// on.
#include <sstream>

#include "edid/LoadEntry.h"
#include "edid/Loader.h"
#include "edid/RecentFiles.h"
#include "fuzz/FuzzStation.h"
#include "station/LoadRoutines.h"

using namespace orvane;

namespace {

std::vector<std::string> StoredRows(const AppProfile& profile) {
    std::vector<std::string> rows;
    for (int row = 1; row <= recent::kRows; ++row)
        rows.push_back(profile.GetString(recent::kSection, "File" + std::to_string(row), ""));
    return rows;
}

bool PlainName(const std::string& name) {
    return name.find_first_of("#,") == std::string::npos;
}

void CheckParse(const std::string& entry) {
    const ParsedEntry parsed = ParseLoadEntry(entry);
    FUZZ_CHECK(parsed.directory == entry.substr(0, parsed.directory.size()));
    FUZZ_CHECK(FileNamePart(entry) == entry.substr(parsed.directory.size()));
    if (!parsed.hasItems) {
        for (const EntryItem& item : parsed.items) FUZZ_CHECK(!item.hasFile);
        return;
    }
    bool plain = true;
    std::vector<std::string> names;
    for (const EntryItem& item : parsed.items) {
        FUZZ_CHECK(item.port == 0 || item.port == 0x10000 || item.port == 0x1000 ||
                   item.port == 0x100 || item.port == 0x10 || item.port == 0x1);
        if (!item.hasFile) continue;
        FUZZ_CHECK(!item.name.empty() && item.name.find(".DDC") != std::string::npos);
        FUZZ_CHECK(item.name.find("---") == std::string::npos);
        plain = plain && PlainName(item.name);
        names.push_back(item.name);
    }
    names.resize(3);
    // Files of a known set, named as files are: the entry built of them reads back on the
    // same ports with the same number of files.
    const auto built =
        BuildLoadEntry(parsed.Ports(), names[0], names[1], names[2], parsed.TwoDviPair());
    if (!built || !plain) return;
    const ParsedEntry again = ParseLoadEntry(*built);
    FUZZ_CHECK(again.Ports() == parsed.Ports());
    FUZZ_CHECK(again.TwoDviPair() == parsed.TwoDviPair());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(fuzz::AsText(data, size));
    std::string control;
    if (!std::getline(in, control) || control.empty()) return 0;
    const unsigned choice = static_cast<unsigned char>(control[0]);
    std::vector<std::string> entries;
    for (std::string line; entries.size() < recent::kRows && std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        entries.push_back(line);
    }
    for (const std::string& entry : entries) CheckParse(entry);

    fuzz::DemoWorkingDir();
    std::string profile = "[DDC System Initialize]\r\n";
    for (std::size_t i = 0; i < entries.size(); ++i)
        profile += "File" + std::to_string(i + 1) + "=" + entries[i] + "\r\n";
    fuzz::Scratch().Write("profile.ini", profile);
    fuzz::FuzzStation rig(
        fuzz::SettingLine("DDC Station Type (0:Write, 1:Read, 2:QC, 3:Service)", choice >> 6) +
        fuzz::SettingLine("DDC Interface Type (0:ZAR-2055(2-Port), 1:ZUV-2058(3-Port)",
                          choice & 3));
    Station& s = rig.S();

    const int row = 1 + static_cast<int>((choice >> 2) & 15) % recent::kRows;
    const std::vector<std::string> before = StoredRows(s.appProfile);
    const std::string text = RecentRowText(before[row - 1]);
    LoadContext ctx = MakeLoadContext(s);
    OpenRecentEntry(ctx, row);
    const std::vector<std::string> after = StoredRows(s.appProfile);

    std::vector<std::string> moved = before, removed = before;
    moved.erase(moved.begin() + (row - 1));
    moved.insert(moved.begin(), text);
    removed.erase(removed.begin() + (row - 1));
    removed.push_back("");
    FUZZ_CHECK(after == before || after == moved || after == removed);
    if (after == moved && after != before && after != removed)
        FUZZ_CHECK(s.edid.fileLoaded && s.loadedPortSet != 0);
    return 0;
}
