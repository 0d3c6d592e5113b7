#pragma once
// The factory's plain-text model tables, read from the working directory afresh each time:
//
//   "po_model.dat"       P/O number, model code, production date and serial range per P/O
//   "ddc_modelcode.txt"  model code and the model's EDID file names from column 20
//   "Isdigitalfile.txt"  one EDID file name per line: the files that are digital (DVI)
//
// Exports from the factory systems rely on the reading rules below, odd as some look, so they
// are kept exactly: lines of at most 127 characters (a longer line is cut), every line and the
// searched key upper-cased, ';' in column 0 marks a comment, the key runs from column 0 to the
// table's separator, a non-comment line without the separator ends the search (so a blank line
// hides everything after it in the two space-separated tables), and the first line whose key
// equals the searched key wins. A CR LF line end reads as a line break, as it did on the
// station's original platform. The table files are found by name without regard to case.
#include <array>
#include <cstddef>
#include <fstream>
#include <string>
#include <vector>

namespace orvane {

inline constexpr const char* kPoModelFile = "po_model.dat";
inline constexpr const char* kModelCodeFile = "ddc_modelcode.txt";
inline constexpr const char* kDigitalListFile = "Isdigitalfile.txt";

inline constexpr std::size_t kTableLineMax = 127;   // characters per line, line break not counted
inline constexpr std::size_t kFileListColumn = 20;  // ddc_modelcode.txt: where the file names start

enum class TableKind {
    PoModel,      // "po_model.dat", key up to the first space
    ModelCode,    // "ddc_modelcode.txt", key up to the first space
    DigitalList,  // "Isdigitalfile.txt", the whole line is the key
};

const char* TableFileName(TableKind table);

// One line as a table reader sees it: the text without its line break.
struct TableLine {
    std::string text;
    bool hadBreak = false;  // ended by its line break (false when cut, or the file's last line)
    bool cut = false;       // longer than 127 characters: cut, or a piece of a longer line
    bool lastLine = false;  // nothing follows it in the file
};

enum class LineSplit {
    Cut,     // a longer line keeps its first 127 characters; the rest up to the break is skipped
    Pieces,  // a longer line is read in pieces of 127 characters that count as lines
};

// Reads a table file line by line, without holding more than one line.
class TableReader {
  public:
    bool Open(const std::string& path, LineSplit split);
    // The next line; false at the end of the file.
    bool Next(TableLine* line);

  private:
    std::ifstream in_;
    LineSplit split_ = LineSplit::Cut;
};

// Reads a whole table file into lines; false when it cannot be opened. Reading stops after
// maxLines lines (the lines beyond are not read; *more tells whether there were any).
bool ReadTableLines(const std::string& path, LineSplit split, std::vector<TableLine>* lines,
                    std::size_t maxLines = static_cast<std::size_t>(-1), bool* more = nullptr);

// ASCII upper-casing, byte by byte; other bytes (Korean text) are kept.
std::string UpperAscii(std::string text);

// "[Error]: Not Found %s File" for a table that cannot be opened.
std::string TableNotFoundText(TableKind table);

enum class LookupStatus {
    Found,
    NotFound,     // no line with the key before the end of the search
    FileMissing,  // the table cannot be opened: log TableNotFoundText, count as not found
};

struct TableLookup {
    LookupStatus status = LookupStatus::NotFound;
    std::string line;  // Found: the matching line, upper-cased, without its line break
    bool found() const { return status == LookupStatus::Found; }
};

// Looks key up in the table file in directory ("" = the working directory).
TableLookup LookupTable(const std::string& directory, TableKind table, const std::string& key);

// The fields of a "po_model.dat" line (0-based columns; the line may end after column 37):
//   0 .. first space   P/O number
//   10 .. next space   model code
//   30..37             production date YYYYMMDD
//   38..62, 63..87     first and last serial of the P/O, every space removed
struct PoModelLine {
    std::string poNumber;
    std::string modelCode;
    int year = 0, month = 0, day = 0;  // columns 30..33, 34..35, 36..37 read as decimal numbers
    bool dateValid = false;            // eight digits forming a month 1..12 and a day 1..31
    bool rangeFields = false;          // the line goes on past column 37
    std::string rangeStart, rangeEnd;
    // The P/O's range can be checked: the line has range fields, the start holds no
    // "00000000" (the factory's mark for a P/O without a range) and the end is not empty
    // (an empty end would refuse every label of the P/O).
    bool rangeUsable = false;
};

PoModelLine ParsePoModelLine(const std::string& upperLine);

// The file names of a "ddc_modelcode.txt" line, from column 20: up to three names separated
// by ','. The first and second name are the text before their ','. The last name of a line
// ends at its first space and is empty when no space follows it (the line break is not a
// space), so "A.DDC,B.DDC" without a trailing space gives only A.DDC. A third name ends at its
// first space or at the end of the line. Spaces before a ',' stay part of the name.
std::array<std::string, 3> ParseModelFileList(const std::string& upperLine);

// The typed lookups ChangeModel makes. Each fills *out only when found.
TableLookup LookupPoNumber(const std::string& directory, const std::string& poNumber,
                           PoModelLine* out);
TableLookup LookupModelFiles(const std::string& directory, const std::string& modelCode,
                             std::array<std::string, 3>* fileNames);
// A file listed in "Isdigitalfile.txt" is digital. The file's last line counts even without a
// line break after it (see TableFiles.cpp).
TableLookup LookupDigitalFile(const std::string& directory, const std::string& fileName);

}  // namespace orvane
