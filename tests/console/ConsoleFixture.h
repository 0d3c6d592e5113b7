#pragma once
// What a console session needs in its working directory.
#include <string>

#include "tests/support/TempDir.h"

namespace orvane::console::test {

// "Model_Inform.mif" with one record (version text 4.65.0a): count 1, manufacturer 0x4C48,
// product 0x5744, EEPROM, address 0, empty remark. Integers are 32-bit little-endian.
inline void WriteModelFile(const orvane::test::TempDir& dir) {
    const unsigned char bytes[] = {1, 0, 0, 0, 0x48, 0x4C, 0, 0, 0x44, 0x57, 0,
                                   0, 0, 0, 0, 0,    0,    0, 0, 0,    0};
    dir.Write("Model_Inform.mif", std::string(reinterpret_cast<const char*>(bytes), sizeof bytes));
}

}  // namespace orvane::console::test
