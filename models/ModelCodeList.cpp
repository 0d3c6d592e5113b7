/*
 * Reads the model code table into a list and turns what the dialog holds into a load order. An
 * entry found by its prefix supplies the items of the port lists, a choice is checked against the
 * other ports, and the final names are matched to a port set. The functions share no state; the
 * list and the port names come from the caller.
 */
#include "models/ModelCodeList.h"

#include "models/ModelTableTexts.h"
#include "models/TableFiles.h"
#include "platform/FileLookup.h"

namespace orvane {

namespace {

// A name of one character is neither filled nor empty, so it fits none of the specific rows in
// ResolveByModelCodeOk and ends in the last one.
bool Filled(const std::string& name) {
    return name.size() >= 2;
}

}  // namespace

bool LoadModelCodeList(const std::string& directory, ModelCodeList* list, std::size_t limit) {
    list->entries.clear();
    list->cut = false;
    const FileLookup file = FindFileNoCase(directory, kModelCodeFile);
    TableReader reader;
    if (!file.found() || !reader.Open(file.path, LineSplit::Pieces)) return false;
    TableLine line;
    while (reader.Next(&line)) {
        // Tested only once another line has been read, so a file of exactly limit lines is
        // complete and not marked as cut.
        if (list->entries.size() == limit) {
            list->cut = true;
            break;
        }
        // The entry is added before the comment test, because entry numbers must stay equal to
        // line numbers; a ';' line keeps its place with empty fields.
        ModelCodeEntry& entry = list->entries.emplace_back();
        if (!line.text.empty() && line.text[0] == ';') continue;
        const std::string upper = UpperAscii(std::move(line.text));
        entry.modelCode = upper.substr(0, kFileListColumn);
        std::erase(entry.modelCode, ' ');
        entry.fileNames = ParseModelFileList(upper);
    }
    return true;
}

std::string ModelCodeListCutText(MenuLanguage language, std::size_t limit) {
    return Format(model_texts::kModelCodeListCut.In(language), limit, limit);
}

int FindModelCodePrefix(const ModelCodeList& list, const std::string& typed) {
    const std::string prefix = UpperAscii(typed);
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
        const std::string& code = list.entries[i].modelCode;  // upper-cased when read
        // Cutting the code to the length of the prefix makes this a "begins with" test. Empty text
        // matches the first entry, even one left empty by a comment line.
        if (UpperAscii(code.substr(0, prefix.size())) == prefix) return static_cast<int>(i);
    }
    return -1;
}

std::array<std::vector<std::string>, 3> PortListsFor(const ModelCodeEntry& entry) {
    const auto& n = entry.fileNames;
    // An empty second name decides this alone; a third name is then not offered.
    if (n[1].empty()) return {{{n[0]}, {n[0]}, {n[0]}}};
    return {{{n[0], n[1]}, {n[0], n[1]}, {n[1], n[2]}}};
}

PortChoice ChoosePortFile(const std::array<std::string, 3>& portNames, int port,
                          const std::string& selected) {
    for (int other = 0; other < 3; ++other) {
        if (other == port) continue;
        // Compared exactly, letter case included.
        if (selected == portNames[static_cast<std::size_t>(other)]) return {std::string(), false};
    }
    return {selected, true};
}

ByModelCodeCommit ResolveByModelCodeOk(const std::string& modelCode,
                                       const std::array<std::string, 3>& portNames) {
    ByModelCodeCommit c;
    c.modelCode = UpperAscii(modelCode);
    const std::string x = UpperAscii(portNames[0]), y = UpperAscii(portNames[1]),
                      z = UpperAscii(portNames[2]);
    const bool fx = Filled(x), fy = Filled(y), fz = Filled(z);
    const bool ex = x.empty(), ey = y.empty(), ez = z.empty();
    c.commit = true;
    // The names are packed to the front and the port set says where they belong: X empty, Y "A1",
    // Z "B2" gives 0x01100 with names A1, B2. CommitLoad must get both from the same row.
    if (ex && fy && ez) {
        c.portSet = 0x01000, c.names = {y, "", ""};
    } else if (ex && ey && fz) {
        c.portSet = 0x00100, c.names = {z, "", ""};
    } else if (fx && fy && ez) {
        c.portSet = 0x11000, c.names = {x, y, ""};
    } else if (fx && ey && fz) {
        c.portSet = 0x10100, c.names = {x, z, ""};
    } else if (ex && fy && fz) {
        c.portSet = 0x01100, c.names = {y, z, ""};
    } else if (fx && fy && fz) {
        if (x == y || y == z || x == z) {
            c.commit = false;
            return c;
        }
        c.portSet = 0x11100, c.names = {x, y, z};
    } else {
        // Also taken when all three are empty, or when a name of one character spoils another row;
        // Y and Z are then dropped.
        c.portSet = 0x10000, c.names = {x, "", ""};
    }
    return c;
}

std::string ByModelCodeCompleteText(MenuLanguage language, const ByModelCodeCommit& commit) {
    return Format(model_texts::kByModelCodeComplete.In(language), commit.modelCode.c_str(),
                  commit.names[0].c_str(), commit.names[1].c_str(), commit.names[2].c_str());
}

}  // namespace orvane
