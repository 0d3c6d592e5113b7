#pragma once
// The model codes that "Select Model Code ..." offers for a load entry: every line of
// "ddc_modelcode.txt" that names the entry's first file. Read by its own rules, which differ
// from the lookup by model code: the key may stand anywhere in the line, and a blank line does
// not end the reading.
#include <array>
#include <string>
#include <vector>

namespace orvane {

struct ModelCodeRows {
    bool tableFound = false;  // false: log TableNotFoundText(TableKind::ModelCode); no rows
    // Grid rows 1.. in order: each code once, in the order of first appearance, then
    // "Not Registered" as the last row. The grid once had room for 127 codes; the rows are as
    // many as the table names, so no matching model is left out (the grid grows to fit).
    std::vector<std::string> rows;
    std::string chosen;  // row 1 when a code was found, else "Not Registered"; "" without table
};

// The key is the entry's first file path that is not empty.
std::string ModelCodeSearchKey(const std::array<std::string, 3>& filePaths);

// Reads "ddc_modelcode.txt" from directory: lines of at most 127 characters (longer ones in
// pieces), ';' lines skipped, every other line upper-cased; a line containing key gives the
// code before its first space (empty when it has none).
ModelCodeRows FindCodesForFile(const std::string& directory, const std::string& key);

}  // namespace orvane
