#pragma once
// The parts of "Load File... by Modelcode" (the Service station's load dialog) that read the
// model code table and decide what to load, without the dialog: the model code list, the
// typed-text search, the port lists of a model code, the port choice rule and "&OK"'s table of
// port sets. The dialog logic keeps the combo contents and calls these.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "core/Enums.h"

namespace orvane {

struct ModelCodeEntry {
    std::string modelCode;                 // the first 20 characters, every space removed
    std::array<std::string, 3> fileNames;  // by the file-list rules of "ddc_modelcode.txt"
};

// The station once kept 10240 entries. A factory's table may be longer, so the list grows
// with the file instead: every line is an entry, and the wanted model is never dropped. Only
// a file past kModelCodeListLimit lines, which no real table reaches, is cut, and then the
// list says so (cut, with ModelCodeListCutText for the log and the box).
inline constexpr std::size_t kModelCodeListLimit = 1000000;

struct ModelCodeList {
    std::vector<ModelCodeEntry> entries;  // entry k is line k of the file, counted from 0
    bool cut = false;
};

// Reads "ddc_modelcode.txt" from directory ("" = the working directory) into list: every line
// counted (a line longer than 127 characters is read in pieces that count as lines), a ';'
// comment line as an empty entry, every other line upper-cased. False, with an empty list,
// when the file cannot be opened.
bool LoadModelCodeList(const std::string& directory, ModelCodeList* list,
                       std::size_t limit = kModelCodeListLimit);

std::string ModelCodeListCutText(MenuLanguage language, std::size_t limit = kModelCodeListLimit);

// The first entry whose model code begins with typed, letter case ignored; -1 when none.
int FindModelCodePrefix(const ModelCodeList& list, const std::string& typed);

// The items of the three port combos for a model code: its only name in all three lists, or
// names 1 and 2 for ports 1 and 2 and names 2 and 3 for port 3. After typed text only the
// port 1 and port 2 lists are refilled.
std::array<std::vector<std::string>, 3> PortListsFor(const ModelCodeEntry& entry);

// A port combo's selection changed to selected (port 0..2): the port's name becomes it, unless
// another port already has that name; then the port's name is emptied and its selection
// removed (keepSelection false).
struct PortChoice {
    std::string name;
    bool keepSelection = true;
};
PortChoice ChoosePortFile(const std::array<std::string, 3>& portNames, int port,
                          const std::string& selected);

// "&OK": the model code and the port names upper-cased, then the first row of the table that
// fits (a name is filled with 2 or more characters, empty with none):
//   -Y- 0x01000 (Y)   --Z 0x00100 (Z)   XY- 0x11000 (X,Y)   X-Z 0x10100 (X,Z)
//   -YZ 0x01100 (Y,Z) XYZ 0x11100 (X,Y,Z), or nothing when two of the three are equal
//   anything else 0x10000 (X)
// The names passed become the dialog's port names, so a name moved forward leaves its place.
struct ByModelCodeCommit {
    bool commit = false;  // false: the dialog stays open without a message
    int portSet = 0;
    std::array<std::string, 3> names;  // for CommitLoad, in this order
    std::string modelCode;             // upper-cased, for the completion line
};
ByModelCodeCommit ResolveByModelCodeOk(const std::string& modelCode,
                                       const std::array<std::string, 3>& portNames);

// "[AutoModelChange] Compleate !!! ( %s : %s,%s,%s)" after a successful CommitLoad.
std::string ByModelCodeCompleteText(MenuLanguage language, const ByModelCodeCommit& commit);

}  // namespace orvane
