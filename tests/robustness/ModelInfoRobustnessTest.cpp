// "Model_Inform.mif" as it may arrive: cut short, bit-flipped, or any bytes at all. The table
// is either read whole or refused with a reason, and a refused file never replaces the table.
#include <gtest/gtest.h>

#include "models/ModelInfoTable.h"
#include "tests/robustness/Random.h"
#include "tests/support/TempDir.h"

namespace orvane {
namespace {

std::vector<ModelInfoRecord> SomeRecords(test::Random& random, int count) {
    std::vector<ModelInfoRecord> records;
    for (int i = 0; i < count; ++i) {
        ModelInfoRecord r;
        r.number = count;
        r.manufacturerId = random.Int(0, 0xFFFF);
        r.productCode = random.Int(0, 0xFFFF);
        r.saveIn = random.Int(0, 2);
        r.mcuSaveAddress = random.Int(0, 255);
        r.remark = random.From("abc XYZ 012", random.Int(0, 99));
        records.push_back(r);
    }
    return records;
}

TEST(ModelInfoRobustness, DamagedFilesAreReadWholeOrRefusedWithAReason) {
    test::Random random(0x3F1);
    for (int i = 0; i < 1500; ++i) {
        std::string bytes;
        if (i % 3 == 2) {
            bytes = random.Bytes(random.Int(0, 300));
        } else {
            bytes = random.Mutate(SerializeModelInfo(SomeRecords(random, random.Int(1, 6))));
        }
        std::vector<ModelInfoRecord> records = {ModelInfoRecord{}};
        const ModelFileResult result = ParseModelInfo(bytes, &records);
        if (result.ok()) {
            ASSERT_FALSE(records.empty());
            // Every record took at least its smallest size out of the file.
            EXPECT_LE(records.size() * 21, bytes.size());
            for (const auto& r : records) EXPECT_LE(r.remark.size(), kModelRemarkMax);
            // What was read writes back and reads again the same, every number the count.
            std::vector<ModelInfoRecord> again, expected = records;
            for (auto& r : expected) r.number = static_cast<std::int32_t>(expected.size());
            EXPECT_TRUE(ParseModelInfo(SerializeModelInfo(records), &again).ok());
            EXPECT_EQ(again, expected);
        } else {
            EXPECT_EQ(result.status, ModelFileStatus::Damaged);
            EXPECT_FALSE(result.detail.empty());
            EXPECT_EQ(records.size(), 1u);  // the caller's table is untouched
        }
    }
}

TEST(ModelInfoRobustness, HugeCountsAndLengthsAllocateNothing) {
    // Claimed sizes far beyond the file: refused before anything is reserved for them.
    const std::string cases[] = {
        std::string("\xFF\xFF\xFF\x7F", 4),                           // 2^31-1 records
        std::string("\x01\x00\x00\x00", 4) + std::string(16, '\0') +  // one record whose
            std::string("\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 7),           // remark claims 2 GB
        std::string("\x01\x00\x00\x00", 4) + std::string(16, '\0') +
            std::string("\xFF\xFE\xFF", 3),  // a wide-character remark
    };
    for (const std::string& bytes : cases) {
        std::vector<ModelInfoRecord> records;
        const ModelFileResult result = ParseModelInfo(bytes, &records);
        EXPECT_EQ(result.status, ModelFileStatus::Damaged);
        EXPECT_TRUE(records.empty());
    }
}

TEST(ModelInfoRobustness, ARefusedFileKeepsTheTableThatWasLoaded) {
    test::TempDir dir;
    test::Random random(7);
    ModelInfoTable table;
    table.records = SomeRecords(random, 3);
    table.loaded = true;
    table.RefreshVersion();
    const std::string path = dir / kModelInfoFileName;
    const auto kept = table.records;
    dir.Write(kModelInfoFileName, std::string("\x05\x00\x00\x00\x01", 5));
    EXPECT_EQ(LoadModelInfo(table, path).status, ModelFileStatus::Damaged);
    EXPECT_EQ(table.records, kept);
    EXPECT_EQ(table.versionText, "4.65.0c");
    EXPECT_EQ(LoadModelInfo(table, dir / "missing.mif").status, ModelFileStatus::CannotOpen);
    EXPECT_EQ(table.records, kept);
}

}  // namespace
}  // namespace orvane
