/*
 * Checks the model table's binary file from both sides: byte strings built by hand are compared
 * with what a save writes and are fed to the reader, whole and damaged. Most tests start from the
 * same three-record table, whose first and last records share their IDs. The last test builds a
 * table from the sample EDIDs and compares it with the committed demo file, which it can also
 * rewrite.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "models/ModelInfoTable.h"
#include "tests/support/TempDir.h"

namespace orvane {
namespace {

using test::TempDir;

// Lowest byte first, whatever the host's own order: 0x10AC becomes AC 10 00 00.
std::string Le32(std::uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return s;
}

// One record as the file holds it, with a one-byte remark length.
std::string RecordBytes(std::uint32_t number, std::uint32_t mfr, std::uint32_t prod,
                        std::uint32_t save, std::uint32_t addr, const std::string& remark) {
    // A record is five 32-bit numbers, a length byte and the remark, so at least 21 bytes. The
    // one-byte form works for remarks under 255 characters, since 0xFF introduces the longer
    // forms.
    return Le32(number) + Le32(mfr) + Le32(prod) + Le32(save) + Le32(addr) +
           static_cast<char>(remark.size()) + remark;
}

ModelInfoTable ThreeModels() {
    ModelInfoTable t;
    // The leading count stays 0 here; saving has to supply it. The third record repeats the first
    // one's IDs and has an empty remark, the shortest record possible.
    t.records = {{0, 0x10AC, 0xF441, 0, 0x00, "DELL S2421HS"},
                 {0, 0x4C2D, 0x5A3A, 1, 0x80, "L_DELAY USER_DEL"},
                 {0, 0x10AC, 0xF441, 2, 0x40, ""}};
    return t;
}

// The letter follows (n - 1) % 26 and the last number (n - 1) / 26. For 27 records that is 0 and
// 1, giving 4.65.1a; for 53 it is 0 and 2, giving 4.65.2a.
TEST(ModelInfoTable, VersionText) {
    const struct {
        std::size_t n;
        const char* text;
    } cases[] = {{1, "4.65.0a"},  {25, "4.65.0y"}, {26, "4.65.0z"},
                 {27, "4.65.1a"}, {52, "4.65.1z"}, {53, "4.65.2a"}};
    for (const auto& c : cases) EXPECT_EQ(ModelInfoVersionText(c.n), c.text) << c.n;
}

TEST(ModelInfoTable, SaveWritesCountInEveryRecordAndRoundTripsByteForByte) {
    TempDir dir;
    ModelInfoTable table = ThreeModels();
    ASSERT_TRUE(SaveModelInfo(table, dir / kModelInfoFileName));
    const std::string bytes = dir.Read(kModelInfoFileName);
    EXPECT_EQ(bytes, RecordBytes(3, 0x10AC, 0xF441, 0, 0, "DELL S2421HS") +
                         RecordBytes(3, 0x4C2D, 0x5A3A, 1, 0x80, "L_DELAY USER_DEL") +
                         RecordBytes(3, 0x10AC, 0xF441, 2, 0x40, ""));
    // Saving also updates the table it was given: three records make the letter c, though
    // ThreeModels set no version.
    EXPECT_EQ(table.versionText, "4.65.0c");

    ModelInfoTable loaded;
    ASSERT_TRUE(LoadModelInfo(loaded, dir / kModelInfoFileName).ok());
    EXPECT_TRUE(loaded.loaded);
    EXPECT_EQ(loaded.records, table.records);
    EXPECT_EQ(loaded.versionText, "4.65.0c");
    // A second save from the loaded copy shows that reading lost nothing the file holds.
    ASSERT_TRUE(SaveModelInfo(loaded, dir / "again.mif"));
    EXPECT_EQ(dir.Read("again.mif"), bytes);
}

TEST(ModelInfoTable, ReadsEveryLengthPrefixAndKeepsAtMost99Characters) {
    const std::string longRemark(300, 'R');
    // 0xFF moves on to a 16-bit length, and FF FF in that place to a 32-bit one. The bytes 2C 01
    // are 0x012C, or 300. All 300 characters must be skipped though 99 are kept, or the second
    // record would be read from inside the remark. The count of 3 ends the reading before the 20
    // trailing bytes.
    const std::string bytes =
        // 16-bit length
        Le32(3) + Le32(1) + Le32(2) + Le32(0) + Le32(0) + "\xFF" + std::string("\x2C\x01", 2) +
        longRemark +
        // 32-bit length
        Le32(3) + Le32(3) + Le32(4) + Le32(0) + Le32(0) + "\xFF\xFF\xFF" + Le32(5) + "short" +
        RecordBytes(3, 5, 6, 0, 0, "x") + "up to twenty bytes..";  // trailing bytes ignored
    std::vector<ModelInfoRecord> records;
    ASSERT_TRUE(ParseModelInfo(bytes, &records).ok());
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].remark, std::string(99, 'R'));
    EXPECT_EQ(records[1].remark, "short");
    EXPECT_EQ(records[2].productCode, 6);
}

TEST(ModelInfoTable, DamagedFilesAreRefusedWithoutTouchingTheTable) {
    // Each record is 23 bytes, 46 in all. The last case cuts 9 off, leaving 14 bytes of the second
    // record, which end inside its fourth number.
    const std::string good = RecordBytes(2, 1, 2, 0, 0, "ab") + RecordBytes(2, 3, 4, 0, 0, "cd");
    // The length 0xFFFFFFF0 would wrap around if added to a position in 32 bits, and so could pass
    // a careless end check. "\x50" is a literal of its own because the a, b and c after it would
    // otherwise be taken as more hex digits.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"count cut short", "\x02\x00"},
        {"zero records", RecordBytes(0, 1, 2, 0, 0, "")},
        {"negative count", RecordBytes(0xFFFFFFFF, 1, 2, 0, 0, "")},
        {"count the file cannot hold", RecordBytes(0x7FFFFFFF, 1, 2, 0, 0, "")},
        {"remark past the end", Le32(1) + Le32(1) + Le32(2) + Le32(0) + Le32(0) + "\x50" + "abc"},
        {"32-bit remark length past the end", Le32(1) + Le32(1) + Le32(2) + Le32(0) + Le32(0) +
                                                  "\xFF\xFF\xFF" + Le32(0xFFFFFFF0) +
                                                  std::string(40, 'x')},
        {"truncated second record", good.substr(0, good.size() - 9)},
    };
    for (const auto& c : cases) {
        TempDir dir;
        dir.Write(kModelInfoFileName, c.bytes);
        // Starts filled, so a load that clears or replaces records before it finds the damage
        // shows up in the size check.
        ModelInfoTable table = ThreeModels();
        const ModelFileResult result = LoadModelInfo(table, dir / kModelInfoFileName);
        EXPECT_EQ(result.status, ModelFileStatus::Damaged) << c.name;
        EXPECT_FALSE(result.detail.empty()) << c.name;
        EXPECT_EQ(table.records.size(), 3u) << c.name;
    }
}

TEST(ModelInfoTable, MissingFileCannotBeOpenedAndUnwritableSaveIsFalse) {
    TempDir dir;
    ModelInfoTable table;
    EXPECT_EQ(LoadModelInfo(table, dir / kModelInfoFileName).status, ModelFileStatus::CannotOpen);
    EXPECT_FALSE(table.loaded);
    ModelInfoTable models = ThreeModels();
    // The directory does not exist, and the save must report that by its result.
    EXPECT_FALSE(SaveModelInfo(models, dir / "no-such-dir/Model_Inform.mif"));
}

TEST(ModelInfoTable, FindModelInfoReturnsTheFirstMatch) {
    ModelInfoTable table = ThreeModels();
    const ModelInfoRecord* r = FindModelInfo(table, 0x10AC, 0xF441);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->remark, "DELL S2421HS");
    // Both IDs occur in the table but in different records; a match needs them in the same one.
    EXPECT_EQ(FindModelInfo(table, 0x10AC, 0x5A3A), nullptr);
}

TEST(ModelInfoTable, DamagedTextNamesTheFile) {
    EXPECT_EQ(ModelFileDamagedText(MenuLanguage::English, "record 2 is cut short"),
              "ERROR!!!: 'MODEL_INFORM.MIF' file is damaged (record 2 is cut short)");
}

// Manufacturer ID and product code (EDID bytes 8..11) of a .ddc file.
void ReadModelIds(const std::filesystem::path& file, int* mfr, int* prod) {
    // The function returns void because a fatal assertion can only leave a void function. Callers
    // wrap it in ASSERT_NO_FATAL_FAILURE so that they stop as well.
    std::ifstream in(file);
    std::string hex;
    in >> hex;
    // Two hex digits make a byte, so byte 8 starts at digit 16 and byte 11 ends at digit 23. The
    // digits are taken in file order, without swapping the product code's bytes.
    ASSERT_GE(hex.size(), 24u) << file;
    *mfr = std::stoi(hex.substr(16, 4), nullptr, 16);
    *prod = std::stoi(hex.substr(20, 4), nullptr, 16);
}

// The demo's sample table: one EEPROM model per sample EDID, in file-name order, then the demo
// models of demo-files/ that are not among the samples. With ORVANE_WRITE_DEMO_MIF=1 the test
// rewrites demo-files/Model_Inform.mif; otherwise it checks that the committed file is exactly
// what SaveModelInfo makes of them.
TEST(ModelInfoTable, DemoSampleFileIsCurrent) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(ORVANE_SAMPLES_DIR))
        if (e.path().extension() == ".ddc") files.push_back(e.path());
    // Directory iteration has no fixed order; without the sort the records, and so the file's
    // bytes, could differ between machines.
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());

    ModelInfoTable table;
    for (const auto& f : files) {
        int mfr = 0, prod = 0;
        ASSERT_NO_FATAL_FAILURE(ReadModelIds(f, &mfr, &prod));
        const std::string stem = f.stem().string();
        // Characters 3 to 5 of the stem lead the remark: LHWAOC1912E5F5 gives "AOC sample
        // LHWAOC1912E5F5". A stem shorter than three characters makes substr throw.
        table.records.push_back({0, mfr, prod, 0, 0, stem.substr(3, 3) + " sample " + stem});
    }
    const struct {
        const char* file;
        const char* remark;
    } demoModels[] = {{"FPD17A.DDC", "2DVI_I GWY demo FPD1765 2 DVI-I"}};
    for (const auto& m : demoModels) {
        int mfr = 0, prod = 0;
        ASSERT_NO_FATAL_FAILURE(
            ReadModelIds(std::string(ORVANE_SOURCE_DIR) + "/demo-files/" + m.file, &mfr, &prod));
        table.records.push_back({0, mfr, prod, 0, 0, m.remark});
    }
    const std::string path = std::string(ORVANE_SOURCE_DIR) + "/demo-files/Model_Inform.mif";
    // Writing comes before the comparison, so a run that regenerates the file also checks what it
    // has just written.
    if (const char* w = std::getenv("ORVANE_WRITE_DEMO_MIF"); w && std::string(w) == "1") {
        std::filesystem::create_directories(std::string(ORVANE_SOURCE_DIR) + "/demo-files");
        ASSERT_TRUE(SaveModelInfo(table, path));
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream committed;
    committed << in.rdbuf();
    // Without a rewrite the records still carry count 0, so SerializeModelInfo has to put in the
    // real count itself. A missing file reads as empty text and fails here with the hint.
    EXPECT_EQ(committed.str(), SerializeModelInfo(table.records))
        << "regenerate with ORVANE_WRITE_DEMO_MIF=1 models_tests --gtest_filter=*DemoSample*";
}

}  // namespace
}  // namespace orvane
