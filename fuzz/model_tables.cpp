// The factory's three text tables ("po_model.dat", "ddc_modelcode.txt", "Isdigitalfile.txt") of
// any bytes, under names of any letter case, and the keys looked up in them: the lookups of the
// automatic model change, the model code list and search of the Service station's load dialog,
// and the P/O rule of a scan. Every reader stays inside its line and its file, finds only a
// line whose key is the one asked for, and gives fields that fit the columns they come from.
//
// Input: four parts separated by 0xFF (FuzzSupport.h): the three tables, then the keys, one per
// line. The keys' first byte also picks the letter case of the file names. Besides the keys
// given, the first word of every table line is looked up, so that lookups find lines.
#include <set>
#include <sstream>

#include "fuzz/FuzzSupport.h"
#include "models/ModelChange.h"
#include "models/ModelCodeList.h"
#include "models/ModelCodeSearch.h"
#include "models/TableFiles.h"

using namespace orvane;

namespace {

bool HasLowerAscii(const std::string& text) {
    for (char c : text)
        if (c >= 'a' && c <= 'z') return true;
    return false;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line) && lines.size() < 64) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string FirstWord(const std::string& line) {
    return line.substr(0, line.find(' '));
}

void Lookups(const std::string& dir, const std::string& key) {
    const std::string upper = UpperAscii(key);

    PoModelLine po;
    po.poNumber = "kept";
    const TableLookup p = LookupPoNumber(dir, key, &po);
    FUZZ_CHECK(p.status != LookupStatus::FileMissing);
    if (p.found()) {
        FUZZ_CHECK(p.line.size() <= kTableLineMax && !HasLowerAscii(p.line));
        FUZZ_CHECK(FirstWord(p.line) == upper && p.line.find(' ') != std::string::npos);
        FUZZ_CHECK(po.poNumber == upper);
        FUZZ_CHECK(po.modelCode.find(' ') == std::string::npos);
        FUZZ_CHECK(po.rangeStart.size() <= 25 && po.rangeEnd.size() <= 25);
        FUZZ_CHECK(po.rangeStart.find(' ') == std::string::npos);
        FUZZ_CHECK(po.rangeEnd.find(' ') == std::string::npos);
        if (po.rangeUsable) {
            FUZZ_CHECK(po.rangeFields && !po.rangeEnd.empty());
            FUZZ_CHECK(po.rangeStart.find("00000000") == std::string::npos);
        }
        if (po.dateValid)
            FUZZ_CHECK(po.month >= 1 && po.month <= 12 && po.day >= 1 && po.day <= 31);
    } else {
        FUZZ_CHECK(po.poNumber == "kept");  // filled only when found
    }

    std::array<std::string, 3> names = {"kept", "", ""};
    const TableLookup m = LookupModelFiles(dir, key, &names);
    FUZZ_CHECK(m.status != LookupStatus::FileMissing);
    if (m.found()) {
        FUZZ_CHECK(m.line.size() <= kTableLineMax && !HasLowerAscii(m.line));
        FUZZ_CHECK(FirstWord(m.line) == upper && m.line.find(' ') != std::string::npos);
        // The first two names end at their ','; the third runs to its first space.
        FUZZ_CHECK(names[0].find(',') == std::string::npos);
        FUZZ_CHECK(names[1].find(',') == std::string::npos);
        std::size_t total = 0;
        for (const auto& n : names) total += n.size();
        FUZZ_CHECK(total + kFileListColumn <= m.line.size() || total == 0);
    } else {
        FUZZ_CHECK(names[0] == "kept");
    }

    const TableLookup d = LookupDigitalFile(dir, key);
    FUZZ_CHECK(d.status != LookupStatus::FileMissing);
    if (d.found()) FUZZ_CHECK(d.line == upper && d.line.size() <= kTableLineMax);

    const ModelCodeRows rows = FindCodesForFile(dir, upper);
    FUZZ_CHECK(rows.tableFound && !rows.rows.empty());
    FUZZ_CHECK(rows.rows.back() == "Not Registered");
    FUZZ_CHECK(rows.chosen == rows.rows.front());
    const std::set<std::string> unique(rows.rows.begin(), rows.rows.end() - 1);
    FUZZ_CHECK(unique.size() + 1 == rows.rows.size());
    for (auto code = rows.rows.begin(); code + 1 != rows.rows.end(); ++code)
        FUZZ_CHECK(code->size() <= kTableLineMax && code->find(' ') == std::string::npos);

    const PoInputCheck scan = CheckPoText(key);
    if (scan.isPo) {
        FUZZ_CHECK(scan.poNumber.size() == 8 || scan.poNumber.size() == 9);
        for (char c : scan.poNumber) FUZZ_CHECK(c >= '0' && c <= '9');
        FUZZ_CHECK(key.rfind(scan.poNumber, 0) == 0);
    }
}

void ModelCodeListChecks(const std::string& dir, const std::vector<std::string>& keys,
                         std::size_t limit) {
    ModelCodeList list;
    list.entries.resize(3);
    FUZZ_CHECK(LoadModelCodeList(dir, &list, limit));
    FUZZ_CHECK(list.entries.size() <= limit);
    if (list.cut) FUZZ_CHECK(list.entries.size() == limit);
    for (const ModelCodeEntry& entry : list.entries) {
        FUZZ_CHECK(entry.modelCode.size() <= kFileListColumn);
        FUZZ_CHECK(entry.modelCode.find(' ') == std::string::npos &&
                   !HasLowerAscii(entry.modelCode));
        const auto lists = PortListsFor(entry);
        for (const auto& port : lists) {
            FUZZ_CHECK(!port.empty() && port.size() <= 2);
            for (const auto& name : port)
                FUZZ_CHECK(name == entry.fileNames[0] || name == entry.fileNames[1] ||
                           name == entry.fileNames[2]);
        }
        for (int port = 0; port < 3; ++port) {
            const PortChoice choice = ChoosePortFile(entry.fileNames, port, entry.fileNames[0]);
            if (choice.keepSelection)
                FUZZ_CHECK(choice.name == entry.fileNames[0]);
            else
                FUZZ_CHECK(choice.name.empty());
        }
        const ByModelCodeCommit ok = ResolveByModelCodeOk(entry.modelCode, entry.fileNames);
        if (ok.commit) {
            // A name for every port of the set and none beyond.
            int ports = 0;
            for (int bit = 0x10000; bit; bit >>= 4) ports += (ok.portSet & bit) != 0;
            FUZZ_CHECK(ports >= 1 && ports <= 3);
            for (int i = 1; i < ports; ++i) FUZZ_CHECK(ok.names[i].size() >= 2);
            for (int i = ports; i < 3; ++i) FUZZ_CHECK(ok.names[i].empty());
        }
    }
    for (const std::string& key : keys) {
        const int found = FindModelCodePrefix(list, key);
        FUZZ_CHECK(found >= -1 && found < static_cast<int>(list.entries.size()));
        if (found >= 0) FUZZ_CHECK(list.entries[found].modelCode.rfind(UpperAscii(key), 0) == 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = fuzz::SplitParts(fuzz::AsText(data, size), 4);
    const fuzz::ScratchDir& scratch = fuzz::Scratch();
    const std::string dir = scratch / "tables";
    scratch.Clear();
    std::filesystem::create_directories(dir);

    // The file names as a factory's copy may spell them.
    const unsigned spelling = parts[3].empty() ? 0 : static_cast<unsigned char>(parts[3][0]);
    const TableKind kinds[] = {TableKind::PoModel, TableKind::ModelCode, TableKind::DigitalList};
    for (int t = 0; t < 3; ++t) {
        std::string name = TableFileName(kinds[t]);
        if (spelling & (1u << t)) name = UpperAscii(name);
        scratch.Write("tables/" + name, parts[t]);
    }

    std::vector<std::string> keys = Lines(parts[3]);
    for (int t = 0; t < 3; ++t)
        for (const std::string& line : Lines(parts[t])) keys.push_back(FirstWord(line));
    if (keys.size() > 96) keys.resize(96);
    for (const std::string& key : keys) Lookups(dir, key);
    ModelCodeListChecks(dir, keys, 1 + (spelling >> 3) % 64);
    return 0;
}
