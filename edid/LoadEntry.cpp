/*
 * Writes a chosen set of ports and file names as one line of text, reads such a line back, and
 * finds the files it names on disk. BuildLoadEntry and ParseLoadEntry are two halves of one
 * format: items split by commas, a four-character tag before each name, and dashes for an unused
 * port. A change to one half must be matched in the other. After parsing, EntryFolder joins the
 * entry's directory to the current folder, and ResolveEntryFile looks for a name there. Nothing is
 * kept between calls.
 */
#include "edid/LoadEntry.h"

#include <algorithm>
#include <span>

#include "edid/LoadedPortSet.h"
#include "platform/FileLookup.h"

namespace orvane {

namespace {

struct TagPort {
    const char* tag;
    unsigned port;
};

// The tags each item recognises, in the order they are tried; "#23:" is the first file of a
// 2 DVI-I pair on port 2 and the second on port 3.
constexpr TagPort kItem1Tags[] = {{"#1:", port::k1}, {"#2:", port::k2}, {"#3:", port::k3},
                                  {"#4:", port::k4}, {"#5:", port::k5}, {"#23:", port::k2}};
// Entries list their ports in rising order, so item 2 has no tag for port 1 and item 3 none for
// ports 1 and 2.
constexpr TagPort kItem2Tags[] = {
    {"#2:", port::k2}, {"#3:", port::k3}, {"#4:", port::k4}, {"#5:", port::k5}, {"#23:", port::k3}};
constexpr TagPort kItem3Tags[] = {{"#3:", port::k3}, {"#4:", port::k4}, {"#5:", port::k5}};

// ParseItem cuts the tag off by this fixed length, so every tag BuildLoadEntry writes before a
// name must fill exactly four characters; "#23:" therefore has no space after it.
constexpr std::size_t kTagLength = 4;  // "#1: " and "#23:"

// The name before its first '.'.
std::string Base(const std::string& name) {
    return name.substr(0, name.find('.'));
}

// The tag may stand anywhere in the text, but the name is always what follows the fourth
// character. Tag and port stay set even when the item turns out to have no file, so callers must
// test hasFile first.
EntryItem ParseItem(std::string text, int index, std::span<const TagPort> tags) {
    EntryItem item;
    item.text = std::move(text);
    for (const TagPort& t : tags) {
        if (item.text.find(t.tag) != std::string::npos) {
            item.tag = t.tag;
            item.port = t.port;
            break;
        }
    }
    std::string name;
    if (item.text.size() > kTagLength)
        name = item.text.substr(kTagLength);
    else if (index == 0)
        name = item.text;  // a short first item is all name
    else
        return item;
    // Three dashes in a row mark an unused port, so a file whose own name contains "---" also
    // counts as no file.
    if (name.find("---") != std::string::npos) return item;
    // Three-port entries are written without extensions; this puts them back, so "#2: B" gives
    // "B.DDC".
    if (name.find(".DDC") == std::string::npos) name += ".DDC";
    item.hasFile = true;
    item.name = std::move(name);
    return item;
}

}  // namespace

std::size_t DirectoryEnd(const std::string& text) {
    const std::size_t last = text.find_last_of("/\\");
    return last == std::string::npos ? 0 : last + 1;
}

std::string FileNamePart(const std::string& text) {
    return text.substr(DirectoryEnd(text));
}

// Each hex digit of ports is one port, port 1 leftmost. The names fill the chosen ports in rising
// order, not by port number: for 0x10010, n1 goes to port 1 and n2 to port 4. A combination
// without a case, such as 0x00110, gives no entry.
std::optional<std::string> BuildLoadEntry(unsigned ports, const std::string& n1,
                                          const std::string& n2, const std::string& n3,
                                          bool twoDviPair) {
    switch (ports) {
        case 0x10000:
            return "#1: " + n1 + ",#2 -------";
        case 0x01000:
            return "#1: -------------------- ,#2: " + n1;
        case 0x00100:
            return "#1: -------, #2: ------- ,#3: " + n1;
        case 0x00010:
            return "#1: -------, #2: ------- ,#4: " + n1;
        case 0x00001:
            return "#1: -------, #2: ------- ,#5: " + n1;
        case 0x11000:
            return "#1: " + n1 + ",#2: " + n2;
        case 0x10100:
            return "#1: " + n1 + ",#3: " + n2;
        case 0x01100:
            if (twoDviPair) return "#23:" + n1 + ",#23:" + n2;
            return "#2: " + n1 + ",#3: " + n2;
        case 0x10010:
            return "#1: " + n1 + ",#4: " + n2;
        case 0x01010:
            return "#2: " + n1 + ",#4: " + n2;
        case 0x00011:
            return "#4: " + n1 + ",#5: " + n2;
        case 0x11100:
            return "#1: " + Base(n1) + ",#2: " + Base(n2) + ",#3: " + Base(n3);
        case 0x11010:
            return "#1: " + Base(n1) + ",#2: " + Base(n2) + ",#4: " + Base(n3);
        case 0x10011:
            return "#1: " + Base(n1) + ",#4: " + Base(n2) + ",#5: " + Base(n3);
        default:
            return std::nullopt;
    }
}

unsigned ParsedEntry::Ports() const {
    unsigned ports = 0;
    // The sum is a valid port set only while no two items with files share a port.
    for (const EntryItem& item : items)
        if (item.hasFile) ports += item.port;
    return ports;
}

ParsedEntry ParseLoadEntry(const std::string& entry) {
    ParsedEntry parsed;
    const std::size_t dirEnd = DirectoryEnd(entry);
    parsed.directory = entry.substr(0, dirEnd);
    const std::string rest = entry.substr(dirEnd);
    const std::size_t first = rest.find(',');
    // Without a comma only the directory is filled in and hasItems keeps its initial value.
    if (first == std::string::npos) return parsed;
    parsed.hasItems = true;

    const std::size_t second = rest.find(',', first + 1);
    std::string text1 = rest.substr(0, first);
    // For "#1: A.DDC,#2: B.DDC" the only comma is at 9, so item 2 runs to the end and item 3 is
    // empty, which parses as no file.
    std::string text2 = rest.substr(
        first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    std::string text3 = second == std::string::npos ? std::string() : rest.substr(second + 1);
    parsed.items[0] = ParseItem(std::move(text1), 0, kItem1Tags);
    parsed.items[1] = ParseItem(std::move(text2), 1, kItem2Tags);
    parsed.items[2] = ParseItem(std::move(text3), 2, kItem3Tags);
    return parsed;
}

std::string EntryFolder(const std::string& currentFolder, const std::string& entryDirectory) {
    if (entryDirectory.empty()) return currentFolder;
    // A directory starting with '/' replaces the current folder; otherwise "base" and "sub/" give
    // "base/sub/".
    if (entryDirectory.front() == '/' || currentFolder.empty()) return entryDirectory;
    const char last = currentFolder.back();
    return currentFolder + (last == '/' || last == '\\' ? "" : "/") + entryDirectory;
}

bool ResolveEntryFile(const std::string& folder, const std::string& name, std::string* path) {
    // The factory's files came from a case-insensitive file system: "ABC.DDC" answers for an
    // "abc.ddc" on disk. A folder carried over from a Windows station has '\' for '/'.
    std::string directory = folder;
    std::replace(directory.begin(), directory.end(), '\\', '/');
    if (!name.empty() && name.front() == '/') directory.clear();
    // The path is written even when the lookup fails, as the plain join of folder and name, so
    // only the return value tells whether the file exists.
    const FileLookup found = FindFileNoCase(directory, name);
    *path = found.found() ? found.path : JoinPath(directory, name);
    return found.found();
}

}  // namespace orvane
