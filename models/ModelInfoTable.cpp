/*
 * Reads and writes the model information file and derives the table's version text from its record
 * count. Loading takes the whole file into memory, walks it with a Reader that checks the bytes
 * left before each read, and replaces the table only after the last record has parsed. Saving
 * first brings the records in memory into line with what the file will hold, then serializes them
 * and writes the result atomically. The length prefix of a remark is written and read by a
 * matching pair of helpers, which must change together.
 */
#include "models/ModelInfoTable.h"

#include <algorithm>

#include "core/Texts.h"
#include "platform/ProfileFile.h"

namespace orvane {

namespace {

// Smallest record: five integers and a one-byte remark length.
constexpr std::size_t kMinRecordBytes = 5 * 4 + 1;

// A cursor over the file's bytes, which it refers to without copying, so they must outlive it.
// pos_ moves only after a length check has passed; it therefore stays within the size and Left()
// cannot wrap.
class Reader {
  public:
    explicit Reader(const std::string& bytes) : bytes_(bytes) {}
    std::size_t Left() const { return bytes_.size() - pos_; }
    bool Int32(std::int32_t* v) {
        std::uint32_t u = 0;
        if (!Unsigned(4, &u)) return false;
        *v = static_cast<std::int32_t>(u);
        return true;
    }
    bool Unsigned(int size, std::uint32_t* v) {
        if (Left() < static_cast<std::size_t>(size)) return false;
        std::uint32_t u = 0;
        // Lowest byte first. The step through unsigned char matters where char is signed: a byte
        // of 0x80 would otherwise spread ones over the higher bits.
        for (int i = 0; i < size; ++i)
            u |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[pos_ + i]))
                 << (8 * i);
        pos_ += size;
        *v = u;
        return true;
    }
    bool Text(std::size_t length, std::string* out) {
        if (Left() < length) return false;
        out->assign(bytes_, pos_, length);
        pos_ += length;
        return true;
    }

  private:
    const std::string& bytes_;
    std::size_t pos_ = 0;
};

void PutInt32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The remark's length prefix: 1 byte below 255, 0xFF + 16 bits below 0xFFFE, else 0xFF,
// 0xFFFF + 32 bits.
void PutLength(std::string& out, std::size_t n) {
    // A length of 99 is the single byte 63 hex; 300 (0x012C) becomes FF 2C 01.
    if (n < 0xFF) {
        out.push_back(static_cast<char>(n));
    } else if (n < 0xFFFE) {
        out.push_back(static_cast<char>(0xFF));
        out.push_back(static_cast<char>(n & 0xFF));
        out.push_back(static_cast<char>((n >> 8) & 0xFF));
    } else {
        out.push_back(static_cast<char>(0xFF));
        out.push_back(static_cast<char>(0xFF));
        out.push_back(static_cast<char>(0xFF));
        PutInt32(out, static_cast<std::uint32_t>(n));
    }
}

bool ReadLength(Reader& in, std::uint32_t* n) {
    std::uint32_t b = 0;
    if (!in.Unsigned(1, &b)) return false;
    // Each wider form is read only when the narrower one holds its escape value, so a prefix takes
    // 1, 3 or 7 bytes.
    if (b < 0xFF) return *n = b, true;
    std::uint32_t w = 0;
    if (!in.Unsigned(2, &w)) return false;
    if (w < 0xFFFE) return *n = w, true;
    // 0xFFFE would mark a wide-character string, which this station never wrote.
    if (w != 0xFFFF) return false;
    return in.Unsigned(4, n);
}

ModelFileResult Damaged(std::string detail) {
    return {ModelFileStatus::Damaged, std::move(detail)};
}

}  // namespace

// The letter runs from a to z and the number rises after each z: 1 record gives "4.65.0a", 26 give
// "4.65.0z" and 27 give "4.65.1a". Multiples of 26 need their own case because their remainder is
// 0, not 26.
std::string ModelInfoVersionText(std::size_t n) {
    const long number = n % 26 == 0 ? static_cast<long>(n / 26) - 1 : static_cast<long>(n / 26);
    const char letter = n % 26 == 0 ? 'z' : static_cast<char>('a' + n % 26 - 1);
    return Format("4.65.%ld%c", number, letter);
}

// versionText keeps its old value until RefreshVersion runs.
void ModelInfoTable::Clear() {
    records.clear();
    loaded = false;
}

void ModelInfoTable::RefreshVersion() {
    versionText = ModelInfoVersionText(records.size());
}

ModelFileResult ParseModelInfo(const std::string& bytes, std::vector<ModelInfoRecord>* records) {
    Reader in(bytes);
    std::int32_t count = 0;
    if (!in.Int32(&count)) return Damaged("no record count");
    if (count <= 0) return Damaged(Format("record count %d", count));
    // The count is checked against what the file can hold before anything is allocated.
    if (static_cast<std::size_t>(count) > bytes.size() / kMinRecordBytes)
        return Damaged(Format("record count %d is more than the file holds", count));

    // Records gather in a local vector, so a refusal halfway leaves the caller's vector as it was.
    std::vector<ModelInfoRecord> out;
    out.reserve(static_cast<std::size_t>(count));
    // The first record's number was already consumed as the count, so it is filled in here instead
    // of read again. Later numbers are read to keep the cursor in step but are not compared with
    // the count.
    for (std::int32_t i = 0; i < count; ++i) {
        ModelInfoRecord r;
        if (i == 0)
            r.number = count;
        else if (!in.Int32(&r.number))
            return Damaged(Format("record %d is cut short", i + 1));
        std::uint32_t length = 0;
        if (!in.Int32(&r.manufacturerId) || !in.Int32(&r.productCode) || !in.Int32(&r.saveIn) ||
            !in.Int32(&r.mcuSaveAddress) || !ReadLength(in, &length))
            return Damaged(Format("record %d is cut short", i + 1));
        if (length > in.Left())
            return Damaged(Format("the remark of record %d runs past the end of the file", i + 1));
        if (!in.Text(length, &r.remark)) return Damaged(Format("record %d is cut short", i + 1));
        // The cut comes after the full stored length has been read; cutting earlier would leave
        // the cursor inside the remark and misplace the next record.
        if (r.remark.size() > kModelRemarkMax) r.remark.resize(kModelRemarkMax);
        out.push_back(std::move(r));
    }
    // Up to 20 further bytes may follow; they are ignored, as is anything after them.
    *records = std::move(out);
    return {ModelFileStatus::Ok, {}};
}

std::string SerializeModelInfo(const std::vector<ModelInfoRecord>& records) {
    std::string out;
    const auto count = static_cast<std::uint32_t>(records.size());
    for (const auto& r : records) {
        PutInt32(out, count);
        PutInt32(out, static_cast<std::uint32_t>(r.manufacturerId));
        PutInt32(out, static_cast<std::uint32_t>(r.productCode));
        PutInt32(out, static_cast<std::uint32_t>(r.saveIn));
        PutInt32(out, static_cast<std::uint32_t>(r.mcuSaveAddress));
        // The prefix and the appended characters use the same capped length, so they agree even
        // for a remark that the caller never shortened.
        const std::size_t n = std::min(r.remark.size(), kModelRemarkMax);
        PutLength(out, n);
        out.append(r.remark, 0, n);
    }
    return out;
}

ModelFileResult LoadModelInfo(ModelInfoTable& table, const std::string& path) {
    std::string bytes;
    if (!ReadWholeFile(path, &bytes)) return {ModelFileStatus::CannotOpen, {}};
    // Until parsing succeeds the table keeps its old records, loaded flag and version text.
    std::vector<ModelInfoRecord> records;
    ModelFileResult result = ParseModelInfo(bytes, &records);
    if (result.ok()) {
        table.records = std::move(records);
        table.loaded = true;
        table.RefreshVersion();
    }
    return result;
}

bool SaveModelInfo(ModelInfoTable& table, const std::string& path) {
    // These changes to the table in memory remain even when the write below fails.
    for (auto& r : table.records) {
        r.number = static_cast<std::int32_t>(table.records.size());
        if (r.remark.size() > kModelRemarkMax) r.remark.resize(kModelRemarkMax);
    }
    table.RefreshVersion();
    return WriteFileAtomic(path, SerializeModelInfo(table.records));
}

// The pointer refers into table.records, so it holds only until that vector is changed or
// reloaded.
const ModelInfoRecord* FindModelInfo(const ModelInfoTable& table, int manufacturerId,
                                     int productCode) {
    for (const auto& r : table.records)
        if (r.manufacturerId == manufacturerId && r.productCode == productCode) return &r;
    return nullptr;
}

std::string ModelFileDamagedText(MenuLanguage language, const std::string& detail) {
    return Format("%s (%s)",
                  Tr(language, "ERROR!!!: 'MODEL_INFORM.MIF' 파일이 손상되었습니다",
                     "ERROR!!!: 'MODEL_INFORM.MIF' file is damaged"),
                  detail.c_str());
}

}  // namespace orvane
