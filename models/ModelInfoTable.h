#pragma once
// The model information table: one record per model, found by the EDID manufacturer ID and
// product code of a loaded file, kept in "Model_Inform.mif" in the working directory.
//
// File format (no header; integers 32-bit little-endian), per record in table order:
//   number, manufacturer ID, product code, save in, MCU save address, remark.
// The remark is a length-prefixed string: one length byte below 255; else 0xFF and a 16-bit
// length below 0xFFFE; else 0xFF, 0xFFFF and a 32-bit length; then the characters.
// Every record's number holds the record count; a reader takes the count from the first.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Enums.h"

namespace orvane {

inline constexpr const char* kModelInfoFileName = "Model_Inform.mif";
inline constexpr std::size_t kModelRemarkMax = 99;  // characters kept in memory

struct ModelInfoRecord {
    std::int32_t number = 0;
    std::int32_t manufacturerId = 0;  // EDID byte 8 * 256 + byte 9
    std::int32_t productCode = 0;     // EDID byte 10 * 256 + byte 11
    std::int32_t saveIn = 0;          // 0 EEPROM, 1 MCU, 2 EEPROM and MCU
    std::int32_t mcuSaveAddress = 0;
    std::string remark;  // at most kModelRemarkMax characters
    bool operator==(const ModelInfoRecord&) const = default;
};

class ModelInfoTable {
  public:
    std::vector<ModelInfoRecord> records;
    bool loaded = false;      // the table holds data
    std::string versionText;  // "4.65.%d%c" of the record count

    // Empties the table (shutdown releases the records).
    void Clear();
    // Refreshes versionText from the record count.
    void RefreshVersion();
};

// "4.65.%d%c": n mod 26 = 0 gives (n div 26 - 1, 'z'), otherwise (n div 26, 'a' + n mod 26 - 1).
std::string ModelInfoVersionText(std::size_t recordCount);

enum class ModelFileStatus {
    Ok,
    CannotOpen,  // missing or unreadable
    Damaged,     // opened, but not a table this station can trust
};

struct ModelFileResult {
    ModelFileStatus status = ModelFileStatus::CannotOpen;
    std::string detail;  // for Damaged: what was wrong (English, for the log and the box)
    bool ok() const { return status == ModelFileStatus::Ok; }
};

// Parses file bytes into records. A count the file cannot hold, a remark past the end or a
// truncated record refuses the whole file (nothing is allocated beyond the file's size).
ModelFileResult ParseModelInfo(const std::string& bytes, std::vector<ModelInfoRecord>* records);
// The file bytes of records, every number field holding the record count.
std::string SerializeModelInfo(const std::vector<ModelInfoRecord>& records);

// Reads path into table (replacing it only on success) and refreshes the version text.
ModelFileResult LoadModelInfo(ModelInfoTable& table, const std::string& path);
// Writes table to path atomically; false when the file cannot be created or written.
// The version text is refreshed either way.
bool SaveModelInfo(ModelInfoTable& table, const std::string& path);

// The first record with both IDs equal, or null.
const ModelInfoRecord* FindModelInfo(const ModelInfoTable& table, int manufacturerId,
                                     int productCode);

// The start-up message when the file is missing.
inline constexpr const char* kModelFileMissingText = "ERROR!!!: Can't find 'MODEL_INFORM.MIF' file";
// The damaged-file message (detail appended in brackets).
std::string ModelFileDamagedText(MenuLanguage language, const std::string& detail);

}  // namespace orvane
