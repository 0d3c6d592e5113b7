// Block checksums and the repair prompt.
#include <gtest/gtest.h>

#include "edid/Checksums.h"
#include "tests/support/ScriptedSurface.h"

namespace orvane {
namespace {

// Pins how a 128-byte block's checksum is computed, how it is written into the slots, and what
// happens when a stored one disagrees. The first two tests work on plain images and states. The
// fixture then seals three slots with FixChecksums, copies them to the file images and damages
// slot 2, so VerifyChecksums has a mismatch to ask about. The scripted answer decides between
// repairing the images and emptying the names and file images.
TEST(BlockChecksum, SumsModulo256) {
    EdidImage image{};
    EXPECT_EQ(BlockChecksum(image, 0), 0);
    image[0] = 0xFF;
    image[126] = 0x01;  // sum 0x100: a multiple of 256
    EXPECT_EQ(BlockChecksum(image, 0), 0);
    image[5] = 0xFF;  // sum 0x1FF
    // The sum is 0xFF modulo 256, and 0x01 is what brings it up to the next multiple of 256.
    EXPECT_EQ(BlockChecksum(image, 0), 0x01);
    image[127] = 0x99;  // the checksum cell itself is not summed
    EXPECT_EQ(BlockChecksum(image, 0), 0x01);
    image[128] = 0x10;
    EXPECT_EQ(BlockChecksum(image, 128), 0xF0);
}

TEST(FixChecksums, SelectsSlotsAndDoesBothBlocks) {
    EdidState state;
    for (EdidSlot& slot : state.slots) {
        slot.imageSize = 128;
        slot.workingImage[1] = 0x20;
        slot.workingImage[130] = 0x30;
    }
    // The selector counts from 0 while Slot() counts from 1, so 1 means Slot(2). The value 3
    // selects all three slots.
    FixChecksums(state, 1);  // slot 2 only
    EXPECT_EQ(state.Slot(1).workingImage[127], 0);
    EXPECT_EQ(state.Slot(2).workingImage[127], 0xE0);
    EXPECT_EQ(state.Slot(2).workingImage[255], 0xD0);  // even for a 128-byte slot
    FixChecksums(state, 3);
    EXPECT_EQ(state.Slot(1).workingImage[127], 0xE0);
    EXPECT_EQ(state.Slot(3).workingImage[255], 0xD0);
}

class VerifyChecksumsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* names[] = {"a.ddc", "b.ddc", "c.ddc"};
        for (int s = 0; s < 3; ++s) {
            EdidSlot& slot = state.slots[s];
            slot.fileName = names[s];
            slot.workingImage[10] = 0x40 + s;
            slot.workingImage[200] = 0x08;
        }
        FixChecksums(state, 3);
        for (EdidSlot& slot : state.slots) slot.fileImage = slot.workingImage;
        // Slot 2 sums to 0x41 in its first block, so its checksum is 0xBF and the flip leaves
        // 0xBE. Doing this before the copy above would not need the second flip, but sealing
        // afterwards would undo it.
        state.Slot(2).workingImage[127] ^= 0x01;  // one wrong byte in slot 2
        state.Slot(2).fileImage[127] ^= 0x01;
    }
    // Set language before calling this, as the tests do.
    EdidContext Ctx() { return EdidContext(state, ui, language); }

    EdidState state;
    test::ScriptedSurface ui;
    MenuLanguage language = MenuLanguage::English;
};

TEST_F(VerifyChecksumsTest, AllAgreeAsksNothing) {
    // This undoes the damage in the working image only. The file image of slot 2 still ends its
    // first block with the flipped byte, so a true result also shows that file images do not take
    // part in the comparison.
    FixChecksums(state, 3);
    auto ctx = Ctx();
    EXPECT_TRUE(VerifyChecksums(ctx));
    EXPECT_TRUE(ui.boxes.empty());
    EdidState never;
    EdidContext fresh(never, ui);
    EXPECT_TRUE(VerifyChecksums(fresh));  // never-loaded slots hold zeros and agree
}

TEST_F(VerifyChecksumsTest, YesRepairsWorkingAndFileImages) {
    ui.answers = {MsgAnswer::Yes};
    auto ctx = Ctx();
    EXPECT_TRUE(VerifyChecksums(ctx));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(ui.boxes[0].text,
              "[File Error] Incorrect Checksum data...\r\nIf you press Yes, Program replace "
              "correct Checksum!");
    const EdidSlot& slot = state.Slot(2);
    EXPECT_EQ(slot.workingImage[127], BlockChecksum(slot.workingImage, 0));
    EXPECT_EQ(slot.fileImage[127], slot.workingImage[127]);
    EXPECT_EQ(slot.fileImage[255], slot.workingImage[255]);
    EXPECT_EQ(slot.fileName, "b.ddc");
    EXPECT_TRUE(ui.verdicts.empty());
}

TEST_F(VerifyChecksumsTest, NoEmptiesEveryNameAndFileImage) {
    language = MenuLanguage::Korean;
    ui.answers = {MsgAnswer::No};
    // A copy, not a reference, so that the comparison at the end can notice a change.
    const EdidImage working1 = state.Slot(1).workingImage;
    auto ctx = Ctx();
    EXPECT_FALSE(VerifyChecksums(ctx));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text,
              "[파일 오류] Checksum data 오류...\r\n예를 누르면 Checksum 오류를 수정합니다.");
    EXPECT_EQ(ui.LogLines(), std::vector<std::string>{
                                 "[파일 열기] 파일의 CheckSum Data 오류... 파일을 열수 없음!!!"});
    EXPECT_EQ(ui.verdicts, std::vector<int>{17});
    const EdidImage zeros{};
    for (const EdidSlot& slot : state.slots) {
        EXPECT_EQ(slot.fileName, "");  // also the slots whose checksums were right
        EXPECT_EQ(slot.fileImage, zeros);
    }
    EXPECT_EQ(state.Slot(1).workingImage, working1);  // the caller clears those
}

}  // namespace
}  // namespace orvane
