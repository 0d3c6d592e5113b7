// The decoded block as plain text (what orvane-ddc decode prints).
#include <gtest/gtest.h>

#include <algorithm>

#include "edid/EdidDecodeText.h"
#include "tests/edid_viewers/Samples.h"

namespace orvane {
namespace {

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(DecodeText, OneFieldALineInTheDialogsWords) {
    std::vector<std::uint8_t> b = test::SampleBytes("LHWIBM2516CCF3.ddc");
    // A colour point in the last descriptor: its lines carry a line break of their own.
    const std::uint8_t point[18] = {0, 0, 0, 0xFB, 0, 1, 0x05, 0x50, 0x54, 0x78, 0};
    std::copy(std::begin(point), std::end(point), b.begin() + 108);
    const std::vector<std::string> lines = DecodedBlockText(DecodeBaseBlock(b));
    for (const char* line : {
             "Mfr Name: IBM",
             "Week: 15th of 2003",
             "Ver / Rev: 1 / 3",
             "Signal: 0.7/0.0 Analog RGB color.",
             "Gamma: 2.20",
             "Sync Support: Separate, Composite, SOG. ,",  // the blank after it goes
             "Rx: 633",
             "Established timing: 1152x870 @75Hz",
             "Standard timing: 1280x1024 @60Hz",
             "Standard timing: 640x480     @85Hz",
             "Detail Timing [#1]: Freq. (H/V): 64.0KHz/60.0Hz   Size(H/V): 359mm/287mm",
             "Detail Timing [#2]: IBM T860",  // zero padding is not text
             "Detail Timing [#4]: Wx0:313   Wy0:329",
             "Detail Timing [#4]: GAMMA0:2.20",
         })
        EXPECT_TRUE(Has(lines, line)) << line;
    EXPECT_EQ(lines.front(), "Mfr Name: IBM");
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        EXPECT_EQ(line.find('\0'), std::string::npos) << line;
        EXPECT_NE(line.back(), ' ') << line;
    }

    // An empty block: every field there, the empty ones as their label alone.
    const std::vector<std::string> empty = DecodedBlockText(DecodeBaseBlock({}));
    EXPECT_TRUE(Has(empty, "Sync Support:"));
    EXPECT_TRUE(Has(empty, "Checksum: 0x00"));
}

}  // namespace
}  // namespace orvane
