// What "Load File... by Modelcode" and "Select Model Code ..." read from "ddc_modelcode.txt"
// and decide from it.
#include <gtest/gtest.h>

#include "models/ModelCodeList.h"
#include "models/ModelCodeSearch.h"
#include "models/ModelTableTexts.h"
#include "models/TableFiles.h"
#include "tests/support/TempDir.h"

namespace orvane {
namespace {

using test::TempDir;
using Names = std::array<std::string, 3>;
using List = std::vector<std::string>;

// Builds one table row with the file list starting at column 20. "xm-1" gets 16 spaces after it; a
// code longer than 20 characters would lose its tail in the resize.
std::string ModelLine(const std::string& code, const std::string& files) {
    std::string line = code;
    line.resize(20, ' ');
    return line + files;
}

// gtest builds a fresh fixture object for each test, so a table written by one test cannot leak
// into the next through dir.
class ModelCodeListTest : public ::testing::Test {
  protected:
    // Writes the text as the table and reads it back through the real loader. The check is an
    // EXPECT because gtest's ASSERT macros return without a value and cannot stand in a function
    // that returns a list.
    ModelCodeList Load(const std::string& text) {
        dir.Write(kModelCodeFile, text);
        ModelCodeList list;
        EXPECT_TRUE(LoadModelCodeList(dir.Path().string(), &list));
        return list;
    }
    TempDir dir;
};

TEST_F(ModelCodeListTest, EveryLineIsAnEntryAtItsPlace) {
    // Seven entries come from six lines. The last line has 20 + 6 + 110 + 1 = 137 characters: its
    // first 127 make the "ABX" entry, and the remaining nine spaces and "Z" make an entry of their
    // own.
    const ModelCodeList list =
        Load(ModelLine("xm-1", "a.ddc,b.ddc ") + "\n" + "; a comment naming C.DDC\n" + "\n" +
             ModelLine("AB 12", "C.DDC,D.DDC,E.DDC") + "\r\n" + "SHORT\n" +
             ModelLine("ABX", "F.DDC ") + std::string(110, ' ') + "Z\n");
    // An ASSERT, since the indexing below would run past the end of a shorter list.
    ASSERT_EQ(list.entries.size(), 7u);  // the 131-character last line is read in two pieces
    EXPECT_EQ(list.entries[0].modelCode, "XM-1");
    EXPECT_EQ(list.entries[0].fileNames, (Names{"A.DDC", "B.DDC", ""}));
    EXPECT_EQ(list.entries[1].modelCode, "");  // the comment shows as an empty item
    EXPECT_EQ(list.entries[1].fileNames, (Names{"", "", ""}));
    EXPECT_EQ(list.entries[2].modelCode, "");      // so does a blank line; the list goes on
    EXPECT_EQ(list.entries[3].modelCode, "AB12");  // the first 20 characters without spaces
    // The third name needs no space after it: it ends at the line end, and the CR of the CR LF
    // pair does not stay on it.
    EXPECT_EQ(list.entries[3].fileNames, (Names{"C.DDC", "D.DDC", "E.DDC"}));
    EXPECT_EQ(list.entries[4].modelCode, "SHORT");  // never the line break
    EXPECT_EQ(list.entries[5].modelCode, "ABX");
    EXPECT_EQ(list.entries[5].fileNames, (Names{"F.DDC", "", ""}));
    EXPECT_EQ(list.entries[6].modelCode, "Z");
    // Splitting a long line into pieces does not count as cutting the list; cut speaks of lines
    // left out because of the limit.
    EXPECT_FALSE(list.cut);
}

TEST_F(ModelCodeListTest, AMissingTableGivesFalseAndItsMessage) {
    ModelCodeList list;
    // Three stale entries go in first, so the empty list below shows that a failed load also
    // clears what the caller passed.
    list.entries.resize(3);
    EXPECT_FALSE(LoadModelCodeList(dir.Path().string(), &list));
    EXPECT_TRUE(list.entries.empty());
    EXPECT_EQ(std::string(model_texts::kModelCodeFileMissing.In(MenuLanguage::English)),
              "Can't NOT found file DDC_ModeCode.txt");
}

TEST_F(ModelCodeListTest, TypedTextFindsTheFirstCodeBeginningWithIt) {
    const ModelCodeList list =
        Load(ModelLine("XAB1", "X.DDC ") + "\n; c\n" + ModelLine("AB-22", "A.DDC ") + "\n" +
             ModelLine("AB-33", "B.DDC ") + "\n");
    // The result is an index into entries, where the comment line takes place 1; "AB-22" is
    // therefore 2. "XAB1" at 0 contains "AB" but does not begin with it, and case is ignored.
    EXPECT_EQ(FindModelCodePrefix(list, "ab"), 2);
    EXPECT_EQ(FindModelCodePrefix(list, "AB-3"), 3);
    EXPECT_EQ(FindModelCodePrefix(list, "XAB1"), 0);
    EXPECT_EQ(FindModelCodePrefix(list, "ab-4"), -1);
    // Typed text longer than the code is no match, even though "XAB12" begins with the whole of
    // "XAB1".
    EXPECT_EQ(FindModelCodePrefix(list, "XAB12"), -1);
}

TEST(ModelCodeDialog, PortListsFollowTheNumberOfNames) {
    // A single name is offered on all three ports.
    EXPECT_EQ(PortListsFor({"M", {"A.DDC", "", ""}}),
              (std::array<List, 3>{List{"A.DDC"}, List{"A.DDC"}, List{"A.DDC"}}));
    // With more names, ports 1 and 2 offer the first two and port 3 offers the second and third.
    EXPECT_EQ(PortListsFor({"M", {"A.DDC", "B.DDC", "C.DDC"}}),
              (std::array<List, 3>{List{"A.DDC", "B.DDC"}, List{"A.DDC", "B.DDC"},
                                   List{"B.DDC", "C.DDC"}}));
    // Port 3 still takes the second and third places when the third is empty, so its list ends in
    // an empty item.
    EXPECT_EQ(
        PortListsFor({"M", {"A.DDC", "B.DDC", ""}}),
        (std::array<List, 3>{List{"A.DDC", "B.DDC"}, List{"A.DDC", "B.DDC"}, List{"B.DDC", ""}}));
}

TEST(ModelCodeDialog, APortChoiceEqualToAnotherPortIsEmptied) {
    const Names names = {"A.DDC", "", "C.DDC"};
    // The port index counts from 0, so 1 is port 2. "A.DDC" already stands at index 0, which
    // empties the new choice and drops the selection.
    const PortChoice taken = ChoosePortFile(names, 1, "A.DDC");
    EXPECT_EQ(taken.name, "");
    EXPECT_FALSE(taken.keepSelection);
    // "B.DDC" stands on no other port, so the name is taken as chosen and the selection stays.
    const PortChoice free = ChoosePortFile(names, 1, "B.DDC");
    EXPECT_EQ(free.name, "B.DDC");
    EXPECT_TRUE(free.keepSelection);
    // Its own earlier name is no conflict.
    EXPECT_TRUE(ChoosePortFile(names, 0, "A.DDC").keepSelection);
}

TEST(ModelCodeDialog, OkChoosesThePortSetAndMovesNamesForward) {
    const struct {
        Names ports;
        bool commit;
        // One hex digit per port: 0x10000 for port 1, 0x01000 for port 2 and 0x00100 for port 3.
        // Ports 1 and 3 together give 0x10100.
        int portSet;
        // The chosen names in upper case with the gaps closed up. Since a name's place no longer
        // tells its port, portSet has to be read along with it: {"", "Y.DDC", "Z.DDC"} becomes Y,
        // Z with 0x01100.
        Names names;
    } cases[] = {
        {{"x.ddc", "", "z.ddc"}, true, 0x10100, {"X.DDC", "Z.DDC", ""}},  // ports 1 and 3
        {{"", "Y.DDC", ""}, true, 0x01000, {"Y.DDC", "", ""}},            // port 2 only
        {{"", "", "Z.DDC"}, true, 0x00100, {"Z.DDC", "", ""}},
        {{"X.DDC", "Y.DDC", ""}, true, 0x11000, {"X.DDC", "Y.DDC", ""}},
        {{"", "Y.DDC", "Z.DDC"}, true, 0x01100, {"Y.DDC", "Z.DDC", ""}},
        {{"X.DDC", "Y.DDC", "Z.DDC"}, true, 0x11100, {"X.DDC", "Y.DDC", "Z.DDC"}},
        {{"X.DDC", "Y.DDC", "x.ddc"}, false, 0, {"", "", ""}},  // two equal: nothing happens
        {{"X.DDC", "", ""}, true, 0x10000, {"X.DDC", "", ""}},
        {{"", "", ""}, true, 0x10000, {"", "", ""}},  // CommitLoad warns of no file
        // A one-character name is neither filled nor empty: the last row takes port 1 alone.
        {{"X.DDC", "Y.DDC", "Z"}, true, 0x10000, {"X.DDC", "", ""}},
        {{"X", "Y.DDC", ""}, true, 0x10000, {"X", "", ""}},
    };
    for (const auto& c : cases) {
        const ByModelCodeCommit r = ResolveByModelCodeOk("m-1", c.ports);
        // The rows carry no title, so the three port names joined by commas identify a failing
        // one.
        const std::string label = c.ports[0] + "," + c.ports[1] + "," + c.ports[2];
        EXPECT_EQ(r.commit, c.commit) << label;
        // For a refused OK the port set and names are not compared; the 0 and empty names in that
        // row are just fillers. Its "X.DDC" and "x.ddc" count as equal because case is ignored.
        if (!c.commit) continue;
        EXPECT_EQ(r.portSet, c.portSet) << label;
        EXPECT_EQ(r.names, c.names) << label;
    }
    // The message shows the upper-cased model code and the names after they moved forward. The
    // third name is empty here, which is why the text ends in a comma before the bracket.
    const ByModelCodeCommit oneAndThree = ResolveByModelCodeOk("m-1", {"X.DDC", "", "Z.DDC"});
    EXPECT_EQ(ByModelCodeCompleteText(MenuLanguage::English, oneAndThree),
              "[AutoModelChange] Compleate !!! ( M-1 : X.DDC,Z.DDC,)");
    EXPECT_EQ(ByModelCodeCompleteText(MenuLanguage::Korean, oneAndThree),
              "[자동모델변경] 완료 !!! ( M-1 : X.DDC,Z.DDC,)");
}

// The station once held 10240 entries; a longer factory table keeps every line, so the model
// on its last line can still be chosen.
TEST_F(ModelCodeListTest, ALongTableKeepsEveryLine) {
    std::string text;
    // Rows M0 to M11999 take indexes 0 to 11999, so "WANTED" lands at index 12000 and the list has
    // 12001 entries.
    for (int i = 0; i < 12000; ++i)
        text += ModelLine("M" + std::to_string(i), "F" + std::to_string(i) + ".DDC ") + "\n";
    text += ModelLine("WANTED", "W.DDC ") + "\n";
    const ModelCodeList list = Load(text);
    ASSERT_EQ(list.entries.size(), 12001u);
    EXPECT_FALSE(list.cut);
    EXPECT_EQ(FindModelCodePrefix(list, "want"), 12000);
    EXPECT_EQ(list.entries[12000].fileNames[0], "W.DDC");
}

TEST_F(ModelCodeListTest, AFilePastTheLimitIsCutAndSaysSo) {
    dir.Write(kModelCodeFile, "A\nB\nC\nD\n");
    ModelCodeList list;
    // The third argument limits the number of lines kept. Four lines with a limit of 3 still load
    // successfully, and cut reports the loss.
    ASSERT_TRUE(LoadModelCodeList(dir.Path().string(), &list, 3));
    EXPECT_EQ(list.entries.size(), 3u);
    EXPECT_TRUE(list.cut);
    EXPECT_EQ(ModelCodeListCutText(MenuLanguage::English, 3),
              "[Warning] ddc_modelcode.txt has more than 3 lines: the lines after line 3 are not "
              "listed");
    // A file with exactly as many lines as the limit is not cut. The same list object is used
    // again, so this also shows that cut is set back from true.
    ASSERT_TRUE(LoadModelCodeList(dir.Path().string(), &list, 4));
    EXPECT_FALSE(list.cut);
}

class FindCodesTest : public ::testing::Test {
  protected:
    // Replaces the table on each call, so one test can search several tables in turn.
    ModelCodeRows Find(const std::string& text, const std::string& key) {
        dir.Write(kModelCodeFile, text);
        return FindCodesForFile(dir.Path().string(), key);
    }
    TempDir dir;
};

TEST_F(FindCodesTest, EachCodeNamingTheFileOnceThenNotRegistered) {
    // "M1" names the file on two lines but gets one row, at its first place. "M2" counts although
    // the file is second in its list.
    const ModelCodeRows r =
        Find(ModelLine("M1", "A.DDC,B.DDC ") + "\n" + ModelLine("M2", "X.DDC,A.DDC ") + "\n" +
                 ModelLine("M1", "A.DDC ") + "\n",
             "A.DDC");
    EXPECT_TRUE(r.tableFound);
    EXPECT_EQ(r.rows, (List{"M1", "M2", "Not Registered"}));
    // The first row is preselected, so a registered code comes before the closing "Not
    // Registered".
    EXPECT_EQ(r.chosen, "M1");
}

TEST_F(FindCodesTest, ReadingRules) {
    // The code is the text before the line's first space and the key may stand anywhere in the
    // line, so this search does not depend on column 20. A matching line without a space still
    // adds a row, with an empty code.
    const struct {
        const char* name;
        std::string text;
        List rows;
    } cases[] = {
        {"comment lines are skipped",
         "; M0 A.DDC\n" + ModelLine("M1", "A.DDC ") + "\n",
         {"M1", "Not Registered"}},
        {"a blank line does not end the reading",
         "\n" + ModelLine("M1", "A.DDC ") + "\n",
         {"M1", "Not Registered"}},
        {"lines are upper-cased", ModelLine("m1", "a.ddc ") + "\n", {"M1", "Not Registered"}},
        {"the key anywhere in the line", "M1 NOTE: SEE A.DDC\n", {"M1", "Not Registered"}},
        {"no space: an empty code", "A.DDC\n", {"", "Not Registered"}},
        {"not named", ModelLine("M1", "B.DDC ") + "\n", {"Not Registered"}},
    };
    for (const auto& c : cases) {
        const ModelCodeRows r = Find(c.text, "A.DDC");
        EXPECT_EQ(r.rows, c.rows) << c.name;
    }
    // With no code found, the closing row is also the first one and becomes the choice.
    EXPECT_EQ(Find(ModelLine("M1", "B.DDC ") + "\n", "A.DDC").chosen, "Not Registered");
}

TEST_F(FindCodesTest, WithoutTheTableThereAreNoRows) {
    // Calls the search directly, because Find would create the table first.
    const ModelCodeRows r = FindCodesForFile(dir.Path().string(), "A.DDC");
    EXPECT_FALSE(r.tableFound);
    EXPECT_TRUE(r.rows.empty());
    EXPECT_EQ(r.chosen, "");  // "&OK" then sets "Not Registered"
    EXPECT_EQ(TableNotFoundText(TableKind::ModelCode), "[Error]: Not Found ddc_modelcode.txt File");
}

// The grid once had 127 rows for codes: more codes naming the file are all listed.
TEST_F(FindCodesTest, MoreCodesThanTheGridOnceHeldAreAllListed) {
    std::string text;
    for (int i = 1; i <= 300; ++i) text += ModelLine("M" + std::to_string(i), "A.DDC ") + "\n";
    const ModelCodeRows r = Find(text, "A.DDC");
    // 300 different codes plus the closing row make 301; index 299 is therefore the last code, and
    // "M1" is not merged with "M10".
    ASSERT_EQ(r.rows.size(), 301u);
    EXPECT_EQ(r.rows[299], "M300");
    EXPECT_EQ(r.rows.back(), "Not Registered");
}

TEST(ModelCodeSearchKey, TheFirstPathThatIsNotEmpty) {
    // The paths are tried in order, so "A.DDC" wins over "B.DDC"; three empty paths give an empty
    // key.
    EXPECT_EQ(ModelCodeSearchKey({"A.DDC", "B.DDC", ""}), "A.DDC");
    EXPECT_EQ(ModelCodeSearchKey({"", "", "K.DDC"}), "K.DDC");
    EXPECT_EQ(ModelCodeSearchKey({"", "", ""}), "");
}

}  // namespace
}  // namespace orvane
