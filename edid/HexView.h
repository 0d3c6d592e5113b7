#pragma once
// The EDID hex view ("EDID HEX View", template 136): what the station writes to a port beside
// what it last read back from it, byte by byte, every difference in red, the name of the field
// under a clicked cell, and both images dumped to a text file. All of it as data; the view
// draws the grids and forwards clicks, wheel turns and the save button.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "edid/EdidState.h"

namespace orvane {

namespace hex_view {

inline constexpr int kTemplate = 136;
inline constexpr const char* kCaption = "EDID HEX View";
inline constexpr int kTabs = 1051;
inline constexpr int kOriginalGrid = 611;
inline constexpr int kReadGrid = 612;
inline constexpr int kStatus = 1223;
inline constexpr int kSave = 1072;
inline constexpr const char* kSaveCaption = "&Save to Text File";
inline constexpr const char* kOriginalCaption = "Orginal Data";
inline constexpr const char* kReadCaption = "Read Data";

// 17 rows and columns, the first of each fixed (headings); widths in twips, all centred.
inline constexpr int kGridSize = 17;
inline constexpr int kHeadingWidthTwips = 580;
inline constexpr int kCellWidthTwips = 595;
// The top data row the wheel can bring up: 1 .. 9.
inline constexpr int kFirstTopRow = 1;
inline constexpr int kLastTopRow = 9;

}  // namespace hex_view

// The slots as they were when the view opened; later changes to the slots do not reach it.
struct HexSnapshotSlot {
    std::string fileName;
    int imageSize = 0;  // 128 or 256; cells past it are zero
    std::array<std::uint8_t, 256> working{};
    std::array<std::uint8_t, 256> readBack{};
};

struct HexSnapshot {
    std::array<HexSnapshotSlot, kSlotCount> slots{};
    std::vector<int> tabSlots;  // the slot (1..3) of each tab: 1 always, 2 and 3 when named
};

HexSnapshot TakeHexSnapshot(const EdidState& state);

struct HexCell {
    std::string text;
    bool red = false;  // the read-back byte differs
};

using HexGrid = std::array<std::array<HexCell, hex_view::kGridSize>, hex_view::kGridSize>;

struct HexComparison {
    HexGrid original;  // grid 611
    HexGrid readBack;  // grid 612
    int differences = 0;
    std::string status;  // the result line
};

// A grid with its headings only: "0x00".."0x0F" across, "0x00".."0xF0" down.
HexGrid HexHeadings();

// Fills both grids from the tab's slot and counts the differing bytes. Rows past the image
// (rows 9..16 of a 128-byte image) are left empty.
HexComparison FillAndCompare(const HexSnapshot& snapshot, int tab);

// The status while comparing: "Now Compareing: ." and one more "." per byte done.
std::string CompareProgressText(int bytesDone);

// The EDID field at byte offset 0..128 ("" outside).
const std::string& HexFieldName(int offset);

// The status after a click on a grid cell; none for a heading cell, which names no byte.
std::optional<std::string> HexClickStatus(int row, int column);

// The wheel: a forward turn brings the grids' top row one up, a backward turn one down.
int TurnHexWheel(int topRow, bool forward);

// The text dump and where it goes: "<working dir>/<slot 1's name up to its first '.'>.txt".
std::string HexDumpPath(const std::string& workingDirectory, const std::string& slot1Name);
std::string HexDumpText(const HexSnapshot& snapshot);

struct HexDumpResult {
    bool ok = false;
    std::string path;
    std::string status;
};

// Writes the dump atomically (a failed save leaves any earlier dump as it was).
HexDumpResult SaveHexDump(const HexSnapshot& snapshot, const std::string& workingDirectory);
// The same dump under a path of the caller's choosing, with the same status texts.
HexDumpResult WriteHexDump(const HexSnapshot& snapshot, const std::string& path);

// Everything the view shows at one moment.
struct HexViewContent {
    HexSnapshot snapshot;
    std::vector<std::string> tabTexts;
    int tab = 0;
    HexComparison comparison;
    std::string status;  // static 1223
    int topRow = hex_view::kFirstTopRow;
};

HexViewContent OpenHexView(const EdidState& state);
void SelectHexTab(HexViewContent& content, int tab);  // a tab outside the list changes nothing
void ClickHexCell(HexViewContent& content, int row, int column);
void WheelHexView(HexViewContent& content, bool forward);
HexDumpResult SaveHexView(HexViewContent& content, const std::string& workingDirectory);

}  // namespace orvane
