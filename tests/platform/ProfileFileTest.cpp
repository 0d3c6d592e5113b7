/*
 * Exercises reading and writing of an INI file on disk, comparing the exact bytes after each
 * change. Writes through ProfileFile produce CRLF line ends and keep what they do not concern; a
 * refused or failed write must leave the directory as it was. Reads are cut to 31 characters
 * unless the caller asks for more.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ProfileFile.h"
#include "tests/support/TempDir.h"

namespace orvane {
namespace {

using test::TempDir;

// The cut applies to the default as well: 40 characters come back as 31.
TEST(ProfileFile, MissingFileOrKeyGivesDefaultCutToBuffer) {
    TempDir dir;
    ProfileFile file(dir / "Orvane.ini");
    EXPECT_EQ(file.ReadString("S", "k", "def"), "def");
    const std::string longDefault(40, 'd');
    EXPECT_EQ(file.ReadString("S", "k", longDefault), std::string(31, 'd'));
    EXPECT_FALSE(std::filesystem::exists(dir / "Orvane.ini"));  // reading creates nothing
}

TEST(ProfileFile, FirstWriteCreatesFileWithCrlf) {
    TempDir dir;
    ProfileFile file(dir / "a.ini");
    ASSERT_TRUE(file.WriteString("DDC System Initialize", "Key (0:a, 1:b)", "1"));
    EXPECT_EQ(dir.Read("a.ini"), "[DDC System Initialize]\r\nKey (0:a, 1:b)=1\r\n");
    EXPECT_EQ(file.ReadString("DDC System Initialize", "Key (0:a, 1:b)", "x"), "1");
}

// The file starts with bare line feeds and comes out with CRLF throughout. A replaced key takes
// the caller's spelling (a becomes A) while the section keeps its own, and c goes in before the
// blank line that closes [Main].
TEST(ProfileFile, WriteKeepsOtherSectionsKeysAndLines) {
    TempDir dir;
    dir.Write("a.ini", "; station notes\n[Other]\nx=1\n\n[Main]\na=old\nb=2\n\n[Last]\nz=9\n");
    ProfileFile file(dir / "a.ini");
    ASSERT_TRUE(file.WriteString("main", "A", "new"));  // names match case-insensitively
    ASSERT_TRUE(file.WriteString("Main", "c", "3"));    // appended at the end of its section
    ASSERT_TRUE(file.WriteString("Fresh", "k", "v"));
    EXPECT_EQ(dir.Read("a.ini"),
              "; station notes\r\n[Other]\r\nx=1\r\n\r\n[Main]\r\nA=new\r\nb=2\r\nc=3\r\n\r\n"
              "[Last]\r\nz=9\r\n[Fresh]\r\nk=v\r\n");
}

// Blanks around key and value and a pair of quotes are removed. The 45-character value is cut to
// 31 by default and whole with a limit of 256.
TEST(ProfileFile, ReadsTrimmedValuesAndLongValuesCut) {
    TempDir dir;
    const std::string longValue(45, '7');
    dir.Write("a.ini", "[S]\r\n  key one  =  spaced value  \r\nlong=" + longValue +
                           "\r\nq=\"quoted\"\r\nempty=\r\n");
    ProfileFile file(dir / "a.ini");
    EXPECT_EQ(file.ReadString("S", "key one", ""), "spaced value");
    EXPECT_EQ(file.ReadString("S", "long", ""), std::string(31, '7'));
    EXPECT_EQ(file.ReadString("S", "long", "", 256), longValue);
    EXPECT_EQ(file.ReadString("S", "q", ""), "quoted");
    EXPECT_EQ(file.ReadString("S", "empty", "def"), "");  // present but empty: not the default
    EXPECT_EQ(file.ReadString("T", "long", "def"), "def");
}

TEST(ProfileFile, RefusedWriteLeavesFileAsItWas) {
    TempDir dir;
    dir.Write("a.ini", "[S]\r\nk=1\r\n");
    ProfileFile file(dir / "a.ini");
    // A line break would smuggle a new line (or section) into the file.
    EXPECT_FALSE(file.WriteString("S", "k", "2\r\n[Evil]\r\nx=1"));
    // The first pair alone would be accepted; the = in the second key makes the call refuse both,
    // so k stays 1.
    EXPECT_FALSE(file.WriteStrings("S", {{"k", "3"}, {"bad=key", "4"}}));  // all or nothing
    EXPECT_EQ(dir.Read("a.ini"), "[S]\r\nk=1\r\n");
}

// The parent directory is not created here, so the temporary directory must stay empty.
TEST(ProfileFile, FailedWriteReportsFalseAndLeavesNoTempFile) {
    TempDir dir;
    ProfileFile file(dir / "missing-dir/a.ini");
    EXPECT_FALSE(file.WriteString("S", "k", "v"));
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST(ProfileFile, AtomicWriteReplacesWithoutLeftovers) {
    TempDir dir;
    dir.Write("a.ini", "old");
    ASSERT_TRUE(WriteFileAtomic(dir / "a.ini", "new"));
    EXPECT_EQ(dir.Read("a.ini"), "new");
    int files = 0;
    // Each regular file adds one; a temporary file left behind would make it 2.
    for (auto& e : std::filesystem::directory_iterator(dir.Path())) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

// The key's whole line goes, and its neighbour stays.
TEST(ProfileFile, DeleteKey) {
    TempDir dir;
    dir.Write("a.ini", "[S]\r\na=1\r\nb=2\r\n");
    ProfileFile file(dir / "a.ini");
    ASSERT_TRUE(file.DeleteKey("S", "a"));
    EXPECT_EQ(dir.Read("a.ini"), "[S]\r\nb=2\r\n");
}

}  // namespace
}  // namespace orvane
