// The .ddc header check byte by byte: byte 0 must be 0x00, bytes 1, 2 and 3 odd, byte 7 0x00;
// bytes 4 to 6 are not looked at.
#include <gtest/gtest.h>

#include "core/Texts.h"
#include "edid/DdcFile.h"
#include "tests/support/ScriptedSurface.h"
#include "tests/support/TempDir.h"

namespace orvane {
namespace {

// Checks the header rule twice: directly on eight bytes, and through ReadDdcFile, where a refusal
// must also log a message and keep the slot's old file image.
TEST(DdcHeader, EachCheckedByteDecidesAlone) {
    const std::vector<int> standard = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    const struct {
        int at, value;
        bool accepted;
    } cases[] = {
        {0, 0x01, false}, {1, 0xFE, false}, {2, 0xFE, false}, {3, 0xFE, false},
        {7, 0x01, false}, {1, 0x01, true},  {2, 0x03, true},  {3, 0x81, true},
        {4, 0x00, true},  {5, 0x10, true},  {6, 0xFE, true},
    };
    ASSERT_TRUE(DdcHeaderAccepted(standard));
    for (const auto& c : cases) {
        // A fresh copy per row keeps the changes from adding up, so the result hangs on one byte.
        std::vector<int> header = standard;
        header[c.at] = c.value;
        EXPECT_EQ(DdcHeaderAccepted(header), c.accepted) << "byte " << c.at << " = " << c.value;
    }
}

TEST(DdcHeader, AFileWhoseFourthByteIsEvenIsRefusedAndLeavesTheSlot) {
    test::TempDir dir;
    // Padding to 256 characters, or 128 bytes, gets the text past the length rule. A shorter file
    // is refused without a log line, and the message expected below would not appear.
    std::string text = "00FFFFFEFFFFFF00";  // byte 3 is 0xFE
    while (text.size() < 256) text += "5A";
    dir.Write("even.ddc", text);
    EdidState state;
    state.Slot(1).fileImage.fill(0x11);
    test::ScriptedSurface ui;
    EdidContext ctx(state, ui, MenuLanguage::English);
    std::string input;
    ctx.inputBuffer = &input;
    EXPECT_FALSE(ReadDdcFile(ctx, dir / "even.ddc", 1));
    EXPECT_FALSE(state.fileValid);
    EXPECT_EQ(state.Slot(1).fileImage[0], 0x11);
    EXPECT_EQ(ui.LogLines(),
              std::vector<std::string>{"[File Open] Cant't open " + (dir / "even.ddc") +
                                       " file... No support this format(Header "
                                       "Error)!!!"});
}

}  // namespace
}  // namespace orvane
