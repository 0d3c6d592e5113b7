// Finding factory files by name without regard to case.
#include <gtest/gtest.h>

#include "platform/FileLookup.h"
#include "tests/support/TempDir.h"

namespace orvane {
namespace {

using test::TempDir;

// Checks lookups against small files written to a temporary folder, a new one for each test. A hit
// returns the path as spelled on disk, not as asked for; a miss or a tie is told apart by status.
// FindFileNoCase takes folder and name separately, FindPathNoCase one joined path.
TEST(FileLookup, AnyCaseOnDiskAnswersTheUpperCaseName) {
    TempDir dir;
    dir.Write("abc.ddc", "x");
    const FileLookup found = FindFileNoCase(dir.Path().string(), "ABC.DDC");
    ASSERT_TRUE(found.found());
    EXPECT_EQ(found.path, dir / "abc.ddc");
    EXPECT_EQ(FindPathNoCase(dir / "Abc.Ddc").path, dir / "abc.ddc");
    EXPECT_EQ(FindFileNoCase(dir.Path().string(), "ABD.DDC").status, FileLookupStatus::NotFound);
    EXPECT_EQ(FindFileNoCase(dir.Path().string(), "").status, FileLookupStatus::NotFound);
}

// Needs a case-sensitive file system; elsewhere the second Write would land in the first file.
TEST(FileLookup, NamesThatDifferOnlyInCaseTakeTheExactOneOrRefuse) {
    TempDir dir;
    dir.Write("Model.DDC", "1");
    dir.Write("MODEL.ddc", "2");
    const std::string d = dir.Path().string();
    EXPECT_EQ(FindFileNoCase(d, "Model.DDC").path, dir / "Model.DDC");
    EXPECT_EQ(FindFileNoCase(d, "MODEL.ddc").path, dir / "MODEL.ddc");
    // Neither is the exact name: guessing could load the wrong model's EDID.
    const FileLookup guess = FindFileNoCase(d, "MODEL.DDC");
    EXPECT_EQ(guess.status, FileLookupStatus::Ambiguous);
    EXPECT_TRUE(guess.path.empty());
}

TEST(FileLookup, DirectoryPartsAreTakenAsGiven) {
    TempDir dir;
    dir.Write("ddc/Part.ddc", "x");
    const std::string d = dir.Path().string();
    // Only the last part, PART.DDC, is matched without case; "DDC/" below fails because the folder
    // is "ddc".
    EXPECT_EQ(FindFileNoCase(d, "ddc/PART.DDC").path, dir / "ddc/Part.ddc");
    EXPECT_EQ(FindFileNoCase(d + "/", "ddc/PART.DDC").path, dir / "ddc/Part.ddc");
    EXPECT_EQ(FindFileNoCase(d, "DDC/PART.DDC").status, FileLookupStatus::NotFound);
    // A folder that does not exist gives NotFound, like a missing file.
    EXPECT_EQ(FindFileNoCase(d + "/missing", "PART.DDC").status, FileLookupStatus::NotFound);
    // A folder is no file: "DDC" does not answer for "ddc/", and does not make "Ddc" ambiguous.
    dir.Write("Ddc", "x");
    EXPECT_EQ(FindFileNoCase(d, "DDC").path, dir / "Ddc");
}

TEST(FileLookup, ABareNameIsLookedUpInTheCurrentDirectory) {
    TempDir dir;
    dir.Write("po_model.dat", "x");
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    const FileLookup found = FindFileNoCase("", "PO_MODEL.DAT");
    // The current directory belongs to the whole process, so it is restored before the ASSERT,
    // which would leave the test early.
    std::filesystem::current_path(cwd);
    ASSERT_TRUE(found.found());
    // An empty folder adds no prefix such as "./" to the path.
    EXPECT_EQ(found.path, "po_model.dat");
}

}  // namespace
}  // namespace orvane
