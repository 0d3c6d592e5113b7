#pragma once
// The sample EDIDs of tests/data/edid as bytes and as loaded slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "edid/DdcFile.h"
#include "edid/EdidState.h"
#include "platform/ProfileFile.h"

namespace orvane::test {

inline std::string SamplePath(const std::string& name) {
    return std::string(ORVANE_SAMPLES_DIR) + "/" + name;
}

inline std::vector<std::uint8_t> SampleBytes(const std::string& name) {
    std::string text;
    EXPECT_TRUE(ReadWholeFile(SamplePath(name), &text)) << name;
    std::vector<std::uint8_t> bytes;
    for (int v : ConvertDdcText(text)) bytes.push_back(std::uint8_t(v));
    return bytes;
}

// As a file read leaves a slot: name, size and the same bytes in every image but read-back.
inline void LoadSample(EdidSlot& slot, const std::string& name) {
    const std::vector<std::uint8_t> bytes = SampleBytes(name);
    slot = EdidSlot{};
    slot.fileName = name;
    slot.imageSize = bytes.size() >= 256 ? 256 : 128;
    for (int i = 0; i < slot.imageSize; ++i) {
        slot.fileImage[std::size_t(i)] = bytes[std::size_t(i)];
        slot.workingImage[std::size_t(i)] = bytes[std::size_t(i)];
    }
}

inline std::vector<std::string> SampleNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(ORVANE_SAMPLES_DIR)) {
        if (entry.path().extension() == ".ddc") names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace orvane::test
