/*
 * Collects the distinct model codes whose table lines mention a given file, for the operator to
 * choose from. The search key comes from the load entry; each matching line gives one code, and a
 * closing row stands for no registration.
 */
#include "models/ModelCodeSearch.h"

#include <unordered_set>

#include "models/ModelTableTexts.h"
#include "models/TableFiles.h"
#include "platform/FileLookup.h"

namespace orvane {

std::string ModelCodeSearchKey(const std::array<std::string, 3>& filePaths) {
    for (const std::string& path : filePaths)
        if (!path.empty()) return path;
    return {};
}

ModelCodeRows FindCodesForFile(const std::string& directory, const std::string& key) {
    ModelCodeRows result;
    const FileLookup file = FindFileNoCase(directory, kModelCodeFile);
    TableReader reader;
    if (!file.found() || !reader.Open(file.path, LineSplit::Pieces)) return result;
    result.tableFound = true;

    std::unordered_set<std::string> seen;
    TableLine line;
    while (reader.Next(&line)) {
        if (!line.text.empty() && line.text[0] == ';') continue;
        const std::string upper = UpperAscii(std::move(line.text));
        if (upper.find(key) == std::string::npos) continue;
        std::string code = upper.substr(0, upper.find(' '));
        // Without a space, substr above has taken the whole line, so the code is cleared; "AB12
        // F1" gives AB12.
        if (upper.find(' ') == std::string::npos) code.clear();
        if (seen.insert(code).second) result.rows.push_back(std::move(code));
    }
    // Must come before the closing row is added, while front() can only be a code from the table.
    result.chosen = result.rows.empty() ? model_texts::kNotRegistered : result.rows.front();
    result.rows.emplace_back(model_texts::kNotRegistered);
    return result;
}

}  // namespace orvane
