/*
 * Turns the EDID slots into the data of a hex view: two grids with differences marked, a status
 * line and a text dump. OpenHexView copies the slots into a snapshot and selects tab 0; from then
 * on tab changes, clicks, wheel turns and saves work on that HexViewContent and not on the live
 * slots. Slots count from 1 while the snapshot array counts from 0, hence the repeated "slot - 1".
 * Grid row 0 and column 0 are headings, so data cells count from 1.
 */
#include "edid/HexView.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "core/Texts.h"
#include "edid/EdidTexts.h"
#include "platform/ProfileFile.h"

namespace orvane {

namespace {

constexpr int kFieldNameCount = 129;
constexpr int kLastNamedOffset = 127;
constexpr std::size_t kDumpSeparatorLength = 87;

// The write behind a save failed although the file could be created: a full disk, most likely.
constexpr const char* kSaveFailed = "[File Save] %s file Save... Error!!!";

// Builds one name per byte offset 0 to 127, plus index 128 for the extension block as a whole. The
// fixed names must stay 38 long, since the loops below go on at offset 38.
std::array<std::string, kFieldNameCount> BuildFieldNames() {
    std::array<std::string, kFieldNameCount> names;
    // clang-format off
    static constexpr std::array<const char*, 38> kFixed{
        "Header(0x00)", "Header(0xFF)", "Header(0xFF)", "Header(0xFF)", "Header(0xFF)",
        "Header(0xFF)", "Header(0xFF)", "Header(0x00)",
        "Manufacture ID #1", "Manufacture ID #2", "Product ID #1", "Product ID #2",
        "Serian No. #1", "Serian No. #2", "Serian No. #3", "Serian No. #4",
        "Week", "Year", "Version", "Revision",
        "Video Input Definition", "Max H-Size", "Max V-Size", "Gamma", "Feature Support",
        "Red/Green Low", "Blue/White Low",
        "Red x", "Red y", "Green x", "Green y", "Blue x", "Blue y", "White x", "White y",
        "Established Timing 1", "Established Timing 2", "Manufacture's Reserved Timing"};
    // clang-format on
    for (std::size_t i = 0; i < kFixed.size(); ++i) names[i] = kFixed[i];
    // Two bytes per timing: offset 38 gives "#1(1/2)", 39 gives "#1(2/2)" and 53 gives "#8(2/2)".
    for (int i = 38; i <= 53; ++i)
        names[std::size_t(i)] =
            Format("Std Timing Identification #%d(%d/2)", (i - 38) / 2 + 1, (i - 38) % 2 + 1);
    // Four descriptors of 18 bytes: offset 54 gives "#1(1/18)", 72 gives "#2(1/18)" and 125 gives
    // "#4(18/18)".
    for (int i = 54; i <= 125; ++i)
        names[std::size_t(i)] =
            Format("Detailed Timing Description #%d(%d/18)", (i - 54) / 18 + 1, (i - 54) % 18 + 1);
    names[126] = "Extention Flag";
    names[127] = "Checksum";
    names[128] = "DI-EXT Block";
    return names;
}

std::string HexByte(unsigned value) {
    return Format("0x%.2X", value);
}

// One section's bytes: per group of 16, one blank and sixteen "%.2X " items.
template <typename ByteAt>
std::string DumpGroups(int size, ByteAt byteAt) {
    std::string line;
    // Whole groups only: 128 bytes make 8 groups, and a remainder below 16 bytes would not be
    // printed.
    for (int group = 0; group < size / 16; ++group) {
        line += ' ';
        for (int i = 0; i < 16; ++i) line += Format("%.2X ", byteAt(group * 16 + i));
    }
    return line;
}

bool DirectoryWritable(const std::string& directory) {
    // Creating a file needs both write and search permission on its directory. An empty string
    // stands for the current directory, as the parent path of a bare file name is empty.
    return access(directory.empty() ? "." : directory.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

HexSnapshot TakeHexSnapshot(const EdidState& state) {
    HexSnapshot s;
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        const EdidSlot& from = state.Slot(slot);
        HexSnapshotSlot& to = s.slots[std::size_t(slot - 1)];
        to.fileName = from.fileName;
        // The snapshot arrays hold 256 bytes, so the size is limited before it bounds the copy
        // loop.
        to.imageSize = std::clamp(from.imageSize, 0, 256);
        for (int i = 0; i < to.imageSize; ++i) {
            to.working[std::size_t(i)] = std::uint8_t(from.workingImage[std::size_t(i)] & 0xFF);
            to.readBack[std::size_t(i)] = std::uint8_t(from.readBackImage[std::size_t(i)] & 0xFF);
        }
        // Slot 1 gets a tab even without a file name, which guarantees that tab 0 exists.
        if (slot == 1 || !from.fileName.empty()) s.tabSlots.push_back(slot);
    }
    return s;
}

HexGrid HexHeadings() {
    HexGrid grid;
    // Heading i belongs to data index i - 1: i = 16 gives column "0x0F" and row "0xF0". The corner
    // cell stays empty.
    for (int i = 1; i < hex_view::kGridSize; ++i) {
        grid[0][std::size_t(i)].text = HexByte(unsigned(i - 1));
        grid[std::size_t(i)][0].text = HexByte(unsigned(i - 1) * 16);
    }
    return grid;
}

HexComparison FillAndCompare(const HexSnapshot& snapshot, int tab) {
    HexComparison c;
    c.original = HexHeadings();
    c.readBack = c.original;
    // A tab outside the list leaves both grids with their headings only and the count at zero.
    if (tab >= 0 && tab < int(snapshot.tabSlots.size())) {
        const HexSnapshotSlot& s =
            snapshot.slots[std::size_t(snapshot.tabSlots[std::size_t(tab)] - 1)];
        for (int k = 0; k < s.imageSize; ++k) {
            // Byte 130 lands in row 130 / 16 + 1 = 9, column 130 % 16 + 1 = 3. Only the read-back
            // grid is marked red; the original grid stays plain.
            const std::size_t row = std::size_t(k / 16 + 1), column = std::size_t(k % 16 + 1);
            const unsigned written = s.working[std::size_t(k)], read = s.readBack[std::size_t(k)];
            c.original[row][column].text = HexByte(written);
            HexCell& cell = c.readBack[row][column];
            cell.text = HexByte(read);
            cell.red = read != written;
            if (cell.red) ++c.differences;
        }
    }
    c.status = c.differences != 0
                   ? Format("[Compared] Result: %d of different data.  ==> NG", c.differences)
                   : std::string("[Compared] Result: OK!!!");
    return c;
}

std::string CompareProgressText(int bytesDone) {
    return "Now Compareing: ." + std::string(std::size_t(std::max(bytesDone, 0)), '.');
}

const std::string& HexFieldName(int offset) {
    // Built once, on the first call, and kept for the life of the program, so the returned
    // reference stays valid; kNone serves the same purpose for offsets out of range.
    static const std::array<std::string, kFieldNameCount> kNames = BuildFieldNames();
    static const std::string kNone;
    return offset >= 0 && offset < kFieldNameCount ? kNames[std::size_t(offset)] : kNone;
}

std::optional<std::string> HexClickStatus(int row, int column) {
    if (row < 1 || row >= hex_view::kGridSize || column < 1 || column >= hex_view::kGridSize)
        return std::nullopt;
    // Inverse of the mapping in FillAndCompare: row 1, column 9 is offset 8, "Manufacture ID #1";
    // row 9, column 1 is offset 128 and already counts as extension.
    const int offset = (row - 1) * 16 + (column - 1);
    if (offset > kLastNamedOffset) return std::string("Extension...");
    return "[EDID Info : " + HexFieldName(offset);
}

int TurnHexWheel(int topRow, bool forward) {
    // Clamped at both ends, so a forward turn at row 1 or a backward turn at row 9 changes
    // nothing.
    return std::clamp(topRow + (forward ? -1 : 1), hex_view::kFirstTopRow, hex_view::kLastTopRow);
}

std::string HexDumpPath(const std::string& workingDirectory, const std::string& slot1Name) {
    // Cuts at the first dot, not the last: "A.B.ddc" gives "A.txt". Without a dot the whole name
    // is kept, since find() then returns npos.
    const std::string stem = slot1Name.substr(0, slot1Name.find('.'));
    std::string path = workingDirectory;
    if (!path.empty() && path.back() != '/') path += '/';
    return path + stem + ".txt";
}

std::string HexDumpText(const HexSnapshot& snapshot) {
    const std::string separator = "\r\n" + std::string(kDumpSeparatorLength, '-');
    std::string text;
    for (int slot = 1; slot <= 2; ++slot) {
        const HexSnapshotSlot& s = snapshot.slots[std::size_t(slot - 1)];
        if (slot == 2 && s.fileName.empty()) break;  // slot 3 is never written
        text += slot == 1 ? Format("Port #1 Data : %s", s.fileName.c_str())
                          : Format("\r\n\n\nPort #2 Data : %s", s.fileName.c_str());
        text += separator;
        text += "\r\nAddress      :\t";
        // The address line prints each offset as if it were data, so its columns stand above the
        // bytes of the two lines that follow.
        text += DumpGroups(s.imageSize, [](int k) { return unsigned(k); });
        text += separator;
        text += "\r\nOriginal Data:\t";
        text += DumpGroups(s.imageSize, [&](int k) { return unsigned(s.working[std::size_t(k)]); });
        text += "\r\nRead Data    : \t";
        text +=
            DumpGroups(s.imageSize, [&](int k) { return unsigned(s.readBack[std::size_t(k)]); });
    }
    return text;
}

HexDumpResult SaveHexDump(const HexSnapshot& snapshot, const std::string& workingDirectory) {
    return WriteHexDump(snapshot, HexDumpPath(workingDirectory, snapshot.slots[0].fileName));
}

HexDumpResult WriteHexDump(const HexSnapshot& snapshot, const std::string& path) {
    HexDumpResult r;
    r.path = path;
    r.ok = WriteFileAtomic(r.path, HexDumpText(snapshot));
    // The reason for a failure is looked up only after the write has failed: a directory that is
    // missing or not writable gets the "can't find" text, anything else the save error.
    if (r.ok) {
        r.status = Format("[File Save] %s file Save... OK!!!", r.path.c_str());
    } else if (!DirectoryWritable(std::filesystem::path(path).parent_path().string())) {
        r.status = Format(edid_texts::kCantFind, r.path.c_str());
    } else {
        r.status = Format(kSaveFailed, r.path.c_str());
    }
    return r;
}

HexViewContent OpenHexView(const EdidState& state) {
    HexViewContent c;
    c.snapshot = TakeHexSnapshot(state);
    // tabTexts is filled in the order of tabSlots, so one tab index is valid for both lists.
    for (int slot : c.snapshot.tabSlots)
        c.tabTexts.push_back(c.snapshot.slots[std::size_t(slot - 1)].fileName);
    SelectHexTab(c, 0);
    return c;
}

void SelectHexTab(HexViewContent& content, int tab) {
    if (tab < 0 || tab >= int(content.tabTexts.size())) return;
    content.tab = tab;
    content.comparison = FillAndCompare(content.snapshot, tab);
    content.status = content.comparison.status;
}

void ClickHexCell(HexViewContent& content, int row, int column) {
    if (auto status = HexClickStatus(row, column)) {
        // A click on a data cell also scrolls both grids back to the top; a heading click changes
        // neither the row nor the status.
        content.topRow = hex_view::kFirstTopRow;
        content.status = *status;
    }
}

void WheelHexView(HexViewContent& content, bool forward) {
    content.topRow = TurnHexWheel(content.topRow, forward);
}

HexDumpResult SaveHexView(HexViewContent& content, const std::string& workingDirectory) {
    HexDumpResult r = SaveHexDump(content.snapshot, workingDirectory);
    // Replaces the comparison result in the status line; comparison.status still holds it, and
    // selecting a tab shows it again.
    content.status = r.status;
    return r;
}

}  // namespace orvane
