// The factory's text tables: reading rules, the fixed columns of "po_model.dat" and the file
// lists of "ddc_modelcode.txt".
#include <gtest/gtest.h>

#include "models/TableFiles.h"
#include "tests/support/TempDir.h"

namespace orvane {
namespace {

using test::TempDir;

// A "po_model.dat" line with its fields at their columns.
std::string PoLine(const std::string& po, const std::string& model, const std::string& date,
                   const std::string& first = "", const std::string& last = "") {
    // Columns count from 0: the P/O number at 0, the model at 10, the date at 30. An eight-digit
    // date ends the line at 38 characters, which is where the range start follows.
    std::string line = po;
    line.resize(10, ' ');
    line += model;
    line.resize(30, ' ');
    line += date;
    // With both range values empty the line stops after the date. If one is given, the line is
    // padded to column 63, so a start without an end still yields a line of 63 characters.
    if (!first.empty() || !last.empty()) {
        line += first;
        // Leaves 25 columns, 38 to 62, for the range start; a longer value would be cut here.
        line.resize(63, ' ');
        line += last;
    }
    return line;
}

std::string ModelLine(const std::string& code, const std::string& files) {
    std::string line = code;
    // A longer code would be cut to 20 characters, so the file list keeps its column.
    line.resize(20, ' ');
    return line + files;
}

class TableFilesTest : public ::testing::Test {
  protected:
    // The output is optional: tests that just need to know whether a P/O is found leave it null.
    TableLookup Po(const std::string& key, PoModelLine* out = nullptr) {
        return LookupPoNumber(dir.Path().string(), key, out);
    }
    TempDir dir;
};

TEST_F(TableFilesTest, PoLineGivesModelDateAndRangeWithoutSpaces) {
    // The range start holds a space inside, "CN0JVA 000134". It has to come out as "CN0JVA000134",
    // so spaces are removed from the whole field and not just trimmed at its ends.
    dir.Write(kPoModelFile,
              "; P/O table\n" +
                  PoLine("10000001", "p2217h", "20240315", "CN0JVA 000134", "CN0JVA010034") + "\n");
    PoModelLine po;
    ASSERT_TRUE(Po("10000001", &po).found());
    EXPECT_EQ(po.poNumber, "10000001");
    EXPECT_EQ(po.modelCode, "P2217H");  // the line is upper-cased before it is parsed
    EXPECT_EQ(po.year, 2024);
    EXPECT_EQ(po.month, 3);
    EXPECT_EQ(po.day, 15);
    EXPECT_TRUE(po.dateValid);
    EXPECT_TRUE(po.rangeFields);
    EXPECT_EQ(po.rangeStart, "CN0JVA000134");
    EXPECT_EQ(po.rangeEnd, "CN0JVA010034");
    EXPECT_TRUE(po.rangeUsable);
}

// A P/O without a usable range must not switch the range check on: with an empty or
// "00000000" range every label of the P/O would be refused.
TEST_F(TableFilesTest, RangeIsUsableOnlyWithRangeFieldsARealStartAndAnEnd) {
    // Eight zeros in a row spoil the start even behind another character, as in "X00000000123",
    // while seven do not. A missing end makes the range unusable; an empty start with an end given
    // still counts as usable.
    const struct {
        const char* name;
        std::string line;
        // rangeFields tells that the line reaches the range columns, even if they are blank;
        // usable also looks at their content. The blank row has 38 + 50 = 88 characters, so it has
        // the fields but no range.
        bool rangeFields, usable;
    } cases[] = {
        {"38-column line", PoLine("1", "M", "20240101"), false, false},
        {"\"00000000\" start", PoLine("1", "M", "20240101", "X00000000123", "ZZZZ"), true, false},
        {"blank range columns", PoLine("1", "M", "20240101") + std::string(50, ' '), true, false},
        {"start only", PoLine("1", "M", "20240101", "ABC001", ""), true, false},
        {"empty start, an end", PoLine("1", "M", "20240101", " ", "ABC999"), true, true},
        {"seven zeros", PoLine("1", "M", "20240101", "0000000", "9"), true, true},
    };
    for (const auto& c : cases) {
        const PoModelLine po = ParsePoModelLine(c.line);
        EXPECT_EQ(po.rangeFields, c.rangeFields) << c.name;
        EXPECT_EQ(po.rangeUsable, c.usable) << c.name;
    }
    // Pins the length that the first row relies on: a line ending right after the date has no
    // range fields.
    EXPECT_EQ(PoLine("1", "M", "20240101").size(), 38u);
}

TEST_F(TableFilesTest, DateColumnsReadAsDecimalNumbers) {
    // Four, two and two columns are read as numbers, and the numbers are kept even when the date
    // is invalid: month 13 stays 13. "2024 3 1" reads as 3 and 1 despite the blanks, yet the date
    // is not valid.
    const struct {
        std::string date;
        int year, month, day;
        bool valid;
    } cases[] = {
        {"20240315", 2024, 3, 15, true},  {"19991231", 1999, 12, 31, true},
        {"20241301", 2024, 13, 1, false}, {"2024 3 1", 2024, 3, 1, false},
        {"2024", 2024, 0, 0, false},      {"", 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        // Nothing follows the date, so a short date makes a short line. "2024" ends it at 34
        // characters, and the month and day columns that are not there read as 0.
        std::string line = "1";
        line.resize(30, ' ');
        line += c.date;
        const PoModelLine po = ParsePoModelLine(line);
        EXPECT_EQ(po.year, c.year) << c.date;
        EXPECT_EQ(po.month, c.month) << c.date;
        EXPECT_EQ(po.day, c.day) << c.date;
        EXPECT_EQ(po.dateValid, c.valid) << c.date;
    }
}

// The reading rules factory exports rely on, on one file each.
TEST_F(TableFilesTest, SearchRules) {
    const std::string wanted = PoLine("10000002", "WANTED", "20240101");
    // The key is compared with the whole text before the first space, so neither "100000021" nor
    // the shorter "1000000" matches "10000002". A blank line or one without a space stops the
    // search, which hides a matching line below it; a comment line does not.
    const struct {
        const char* name;
        std::string file;
        const char* key;
        bool found;
        const char* model;
    } cases[] = {
        {"first exact match wins",
         PoLine("100000021", "LONGER", "20240101") + "\n" + wanted + "\n" +
             PoLine("10000002", "SECOND", "20240101") + "\n",
         "10000002", true, "WANTED"},
        {"comment lines are skipped", "; 10000002 COMMENT\n" + wanted + "\n", "10000002", true,
         "WANTED"},
        {"a blank line ends the search", PoLine("1", "A", "20240101") + "\n\n" + wanted + "\n",
         "10000002", false, ""},
        {"a line without a space ends the search", "10000001\n" + wanted + "\n", "10000002", false,
         ""},
        {"CR LF line ends", PoLine("1", "A", "20240101") + "\r\n10000002  WANTED\r\n", "10000002",
         true, "WANTED"},
        {"key and line upper-cased", "ab123456  model\n", "Ab123456", true, "MODEL"},
        {"no trailing line break", wanted, "10000002", true, "WANTED"},
        {"key must be whole", wanted + "\n", "1000000", false, ""},
    };
    for (const auto& c : cases) {
        dir.Write(kPoModelFile, c.file);
        // A new result for each row, so a model code left from the row before cannot pass for a
        // match.
        PoModelLine po;
        const TableLookup r = Po(c.key, &po);
        EXPECT_EQ(r.found(), c.found) << c.name;
        // The table exists in every row, so a failed search must be told apart from a missing
        // file.
        EXPECT_EQ(r.status == LookupStatus::FileMissing, false) << c.name;
        // The model is compared for found rows alone; the empty model in the others is a filler.
        if (c.found) {
            EXPECT_EQ(po.modelCode, c.model) << c.name;
        }
    }
}

TEST_F(TableFilesTest, LongLinesAreCutAt127Characters) {
    // The model code runs past column 127: only what fits is kept, and the rest of the line
    // does not come back as a line of its own.
    std::string line = "10000001";
    // Ten columns and 117 M's fill exactly 127 characters, so "XYZ" is the first text to be
    // dropped.
    line.resize(10, ' ');
    line += std::string(117, 'M') + "XYZ 10000002  NEXT";
    dir.Write(kPoModelFile, line + "\n" + PoLine("10000003", "THIRD", "20240101") + "\n");
    PoModelLine po;
    ASSERT_TRUE(Po("10000001", &po).found());
    EXPECT_EQ(po.modelCode, std::string(117, 'M'));
    EXPECT_FALSE(Po("10000002").found());
    // The line after the long one is still found: the rest of a cut line is skipped up to its
    // break, and the search goes on.
    EXPECT_TRUE(Po("10000003").found());
}

TEST_F(TableFilesTest, MissingTablesCountAsNotFoundWithTheirLogLine) {
    const std::string d = dir.Path().string();
    // The directory is still empty here. A null output is fine when just the status is wanted.
    EXPECT_EQ(LookupPoNumber(d, "10000001", nullptr).status, LookupStatus::FileMissing);
    EXPECT_EQ(LookupModelFiles(d, "M", nullptr).status, LookupStatus::FileMissing);
    EXPECT_EQ(LookupDigitalFile(d, "A.DDC").status, LookupStatus::FileMissing);
    EXPECT_EQ(TableNotFoundText(TableKind::PoModel), "[Error]: Not Found po_model.dat File");
    EXPECT_EQ(TableNotFoundText(TableKind::ModelCode), "[Error]: Not Found ddc_modelcode.txt File");
    EXPECT_EQ(TableNotFoundText(TableKind::DigitalList),
              "[Error]: Not Found Isdigitalfile.txt File");
    // A directory by the table's name is no table.
    std::filesystem::create_directory(dir.Path() / kPoModelFile);
    // The name now exists in the directory, but the lookup must still report a missing file and
    // not an empty table.
    EXPECT_EQ(LookupPoNumber(d, "10000001", nullptr).status, LookupStatus::FileMissing);
}

TEST_F(TableFilesTest, TablesAreFoundWhateverTheCaseOfTheirNames) {
    // Each name is written in a different mix of upper and lower case. On a file system that tells
    // case apart, opening one fixed spelling would miss such files.
    dir.Write("PO_MODEL.DAT", PoLine("10000001", "M1", "20240101") + "\n");
    dir.Write("DDC_ModelCode.TXT", ModelLine("M1", "A.DDC ") + "\n");
    dir.Write("isdigitalfile.txt", "A.DDC\n");
    const std::string d = dir.Path().string();
    EXPECT_TRUE(LookupPoNumber(d, "10000001", nullptr).found());
    EXPECT_TRUE(LookupModelFiles(d, "M1", nullptr).found());
    EXPECT_TRUE(LookupDigitalFile(d, "A.DDC").found());
}

TEST(ModelFileList, NamesFromColumn20) {
    // A first or second name ends at its comma, or else at a space; without either it is dropped,
    // as "B.DDC" is in the second row. The third may also end at the line end. The comma is looked
    // for first, so "A.DDC ,B.DDC " keeps the space in its first name. In "A.DDC, B.DDC " the
    // second name begins with a space and so ends at once, empty.
    const struct {
        const char* files;
        std::array<std::string, 3> names;
    } cases[] = {
        {"A.DDC,B.DDC ", {"A.DDC", "B.DDC", ""}},
        {"A.DDC,B.DDC", {"A.DDC", "", ""}},  // the last name needs a space after it
        {"A.DDC ", {"A.DDC", "", ""}},
        {"A.DDC", {"", "", ""}},
        {"A.DDC,B.DDC,C.DDC", {"A.DDC", "B.DDC", "C.DDC"}},  // the third ends at the line end
        {"A.DDC,B.DDC,C.DDC  ; note", {"A.DDC", "B.DDC", "C.DDC"}},
        {"A.DDC ,B.DDC ", {"A.DDC ", "B.DDC", ""}},  // spaces before ',' stay
        {"A.DDC, B.DDC ", {"A.DDC", "", ""}},        // a name ends at its first space
        {",B.DDC ", {"", "B.DDC", ""}},
        {"", {"", "", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseModelFileList(ModelLine("M", c.files)), c.names) << c.files;
    // The file list starts at column 20 whatever the model code.
    EXPECT_EQ(ParseModelFileList("M-20-CHARACTER-CODE_A.DDC "),
              (std::array<std::string, 3>{"A.DDC", "", ""}));
}

TEST_F(TableFilesTest, ModelCodeLookupGivesTheFileList) {
    // The "M2" line has no space after "D.DDC", so its lookup gives "C.DDC" alone. The blank line
    // before "M3" ends the search there.
    dir.Write(kModelCodeFile, "; codes\n" + ModelLine("m1", "a.ddc,b.ddc ") + "\n" +
                                  ModelLine("M2", "C.DDC,D.DDC") + "\n\n" +
                                  ModelLine("M3", "E.DDC ") + "\n");
    const std::string d = dir.Path().string();
    // The array is used again for "m2", so that lookup has to empty the second place, which still
    // holds "B.DDC" from "M1".
    std::array<std::string, 3> names;
    ASSERT_TRUE(LookupModelFiles(d, "M1", &names).found());
    EXPECT_EQ(names, (std::array<std::string, 3>{"A.DDC", "B.DDC", ""}));
    ASSERT_TRUE(LookupModelFiles(d, "m2", &names).found());
    EXPECT_EQ(names, (std::array<std::string, 3>{"C.DDC", "", ""}));
    EXPECT_FALSE(LookupModelFiles(d, "M3", &names).found());  // behind the blank line
}

TEST_F(TableFilesTest, DigitalListTakesWholeLines) {
    const std::string d = dir.Path().string();
    // The whole line is the name, compared without regard to case. Two rules differ from the P/O
    // search: a blank line is passed over, while a line longer than 127 characters stops the
    // search, so "B.DDC" behind 130 X's is not found.
    const struct {
        const char* name;
        std::string file;
        const char* key;
        bool found;
    } cases[] = {
        {"listed", "A.DDC\nB.DDC\n", "b.ddc", true},
        {"not listed", "A.DDC\nB.DDC\n", "C.DDC", false},
        {"a blank line does not end this list", "A.DDC\n\nB.DDC\n", "B.DDC", true},
        {"comment", ";B.DDC\n", "B.DDC", false},
        {"CR LF", "A.DDC\r\nB.DDC\r\n", "B.DDC", true},
        {"trailing blanks are part of the name", "B.DDC \n", "B.DDC", false},
        // Files saved without a final line break list their last name all the same.
        {"last line without a line break", "A.DDC\nB.DDC", "B.DDC", true},
        {"a line cut at 127 characters ends the search", std::string(130, 'X') + "\nB.DDC\n",
         "B.DDC", false},
    };
    for (const auto& c : cases) {
        dir.Write(kDigitalListFile, c.file);
        EXPECT_EQ(LookupDigitalFile(d, c.key).found(), c.found) << c.name;
    }
}

TEST_F(TableFilesTest, PiecesOfLongLinesCountAsLines) {
    // The first line is exactly 127 characters, the longest that fits, and must not leave an empty
    // piece behind. The second has 130 and splits into 127 and 3, so three lines give four pieces.
    dir.Write("t.txt", std::string(127, 'a') + "\n" + std::string(130, 'b') + "\r\nc");
    std::vector<TableLine> lines;
    ASSERT_TRUE(ReadTableLines(dir / "t.txt", LineSplit::Pieces, &lines));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, std::string(127, 'a'));
    EXPECT_TRUE(lines[0].hadBreak);
    EXPECT_EQ(lines[1].text, std::string(127, 'b'));
    // A piece without a break means that its line goes on in the next piece; the CR LF belongs to
    // "bbb", whose text holds neither character.
    EXPECT_FALSE(lines[1].hadBreak);
    EXPECT_EQ(lines[2].text, "bbb");
    EXPECT_TRUE(lines[2].hadBreak);
    EXPECT_EQ(lines[3].text, "c");
    EXPECT_TRUE(lines[3].lastLine);

    bool more = false;
    // Cut mode keeps one entry per line, so the limit of 2 is reached after the b line and the
    // unread "c" sets more. The vector still holds four pieces from the first read, and these must
    // be replaced.
    ASSERT_TRUE(ReadTableLines(dir / "t.txt", LineSplit::Cut, &lines, 2, &more));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[1].cut);
    EXPECT_TRUE(more);
    // A missing file gives false; the limit and the more flag may be left out.
    EXPECT_FALSE(ReadTableLines(dir / "none.txt", LineSplit::Cut, &lines));
}

}  // namespace
}  // namespace orvane
