// "Model_Inform.mif" of any bytes: read whole or refused with a reason, a refused file leaves
// the caller's table alone, and what was read writes back and reads again the same.
#include "fuzz/FuzzSupport.h"
#include "models/ModelInfoTable.h"

using namespace orvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes = fuzz::AsText(data, size);
    const ModelInfoRecord sentinel{7, 1, 2, 0, 0, "kept"};
    std::vector<ModelInfoRecord> records = {sentinel};
    const ModelFileResult result = ParseModelInfo(bytes, &records);
    if (!result.ok()) {
        FUZZ_CHECK(result.status == ModelFileStatus::Damaged);
        FUZZ_CHECK(!result.detail.empty());
        FUZZ_CHECK(records.size() == 1 && records[0] == sentinel);
        return 0;
    }
    FUZZ_CHECK(!records.empty());
    FUZZ_CHECK(records.size() * 21 <= bytes.size());  // every record took its smallest size
    for (const auto& r : records) FUZZ_CHECK(r.remark.size() <= kModelRemarkMax);

    std::vector<ModelInfoRecord> again, expected = records;
    for (auto& r : expected) r.number = static_cast<std::int32_t>(expected.size());
    FUZZ_CHECK(ParseModelInfo(SerializeModelInfo(records), &again).ok());
    FUZZ_CHECK(again == expected);
    return 0;
}
