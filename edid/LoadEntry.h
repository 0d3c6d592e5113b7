#pragma once
// Load entries: the one text that describes a load, as the recent-file list stores it and
// other stations read it. Up to three items separated by ','; an item is a port tag ("#1: " ..
// "#5: ", or "#23:" for each file of a 2 DVI-I pair) and a file name; a name containing "---"
// stands for no file. A stored entry may carry a directory before its first item. Names are
// upper case; three-file entries drop the extensions and the loader puts ".DDC" back.
#include <array>
#include <optional>
#include <string>

namespace orvane {

// Where the directory part of a path or stored entry ends: just past its last '/' (or its
// last '\', from entries carried over from a Windows station); 0 when it has neither.
std::size_t DirectoryEnd(const std::string& text);
// What follows the directory part.
std::string FileNamePart(const std::string& text);

// The entry for names (already upper case, in call order) on a port set; nothing for a set
// the station does not know. twoDviPair picks the "#23:" form of the pair on ports 2 and 3.
std::optional<std::string> BuildLoadEntry(unsigned ports, const std::string& name1,
                                          const std::string& name2, const std::string& name3,
                                          bool twoDviPair);

struct EntryItem {
    std::string text;   // the item as stored
    std::string tag;    // the port tag it carries ("#1:" .. "#5:", "#23:"), "" for none
    unsigned port = 0;  // the jig port of its tag (LoadedPortSet digit), 0 for none
    bool hasFile = false;
    std::string name;  // the file name, ".DDC" appended where it had no ".DDC"
};

struct ParsedEntry {
    bool hasItems = false;  // the entry has a ',' after its directory
    std::string directory;
    std::array<EntryItem, 3> items;
    // The port set of the items that have files.
    unsigned Ports() const;
    // Both files of the pair tagged "#23:".
    bool TwoDviPair() const { return items[0].tag == "#23:" && items[1].tag == "#23:"; }
};

ParsedEntry ParseLoadEntry(const std::string& entry);

// The folder an entry's files are in: its own directory (taken from the current folder when
// relative), else the current folder.
std::string EntryFolder(const std::string& currentFolder, const std::string& entryDirectory);

// The one place where a file name of a load is turned into a path on disk. Fills *path with
// the file's path in folder, also when there is no such file (for the operator's message), and
// returns whether it is there.
bool ResolveEntryFile(const std::string& folder, const std::string& name, std::string* path);

}  // namespace orvane
