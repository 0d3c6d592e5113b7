// .ddc files as they arrive from outside: damaged copies of real EDIDs, random text, and paths
// that are not files at all. A read either fills the slot or refuses and leaves it as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "edid/DdcFile.h"
#include "platform/ProfileFile.h"
#include "tests/robustness/Random.h"
#include "tests/support/ScriptedSurface.h"
#include "tests/support/TempDir.h"

namespace orvane {
namespace {

std::vector<std::string> SampleTexts() {
    std::vector<std::string> texts;
    for (const auto& entry : std::filesystem::directory_iterator(ORVANE_SAMPLES_DIR)) {
        if (entry.path().extension() != ".ddc") continue;
        std::string bytes;
        EXPECT_TRUE(ReadWholeFile(entry.path().string(), &bytes));
        texts.push_back(bytes);
    }
    return texts;
}

// Reads name into slot and checks what a read may and may not leave behind.
void ReadAndCheck(const std::string& name, int slot, std::size_t fileLength) {
    test::ScriptedSurface ui;
    EdidState state;
    EdidContext ctx(state, ui);
    std::string serial = "typed";
    ctx.inputBuffer = &serial;
    for (auto& s : state.slots) s.fileImage.fill(0x5A);
    const EdidState before = state;

    const bool ok = ReadDdcFile(ctx, name, slot);
    EXPECT_EQ(state.fileValid, ok);
    if (ok) {
        const EdidSlot& got = state.Slot(slot);
        EXPECT_TRUE(got.imageSize == 128 || got.imageSize == 256);
        EXPECT_EQ(got.imageSize == 256, fileLength >= 512);
        for (int cell : got.fileImage) EXPECT_TRUE(cell >= 0 && cell <= 255);
        EXPECT_EQ(serial, "");
    } else {
        // Nothing of a refused file reaches the slots, and the operator's typing stays.
        for (int i = 0; i < kSlotCount; ++i)
            EXPECT_EQ(state.slots[i].fileImage, before.slots[i].fileImage) << name;
        EXPECT_EQ(serial, "typed");
    }
}

TEST(DdcFileRobustness, DamagedAndRandomFilesAreReadOrRefusedWhole) {
    test::TempDir dir;
    test::Random random(0xDDC1);
    const auto samples = SampleTexts();
    ASSERT_FALSE(samples.empty());
    const std::string name = dir / "model.ddc";
    for (int i = 0; i < 400; ++i) {
        std::string text;
        switch (i % 4) {
            case 0:
                text = random.Mutate(samples[i % samples.size()]);
                break;
            case 1:
                text = random.From("0123456789ABCDEF", random.Int(0, 600));
                break;
            case 2:
                text = random.From("0123456789ABCDEFabcdef:;@GZ \r\n", random.Int(250, 530));
                break;
            default:
                text = random.Bytes(random.Int(0, 1200));
                break;
        }
        dir.Write("model.ddc", text);
        ReadAndCheck(name, random.Int(1, 3), text.size());
    }
}

TEST(DdcFileRobustness, PathsThatAreNotFilesAreRefusedAtOnce) {
    test::TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "fifo.ddc").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder.ddc");
    const std::string cases[] = {dir / "fifo.ddc",  // must not wait for a writer
                                 dir / "folder.ddc", dir / "missing.ddc", "", "/dev/zero"};
    for (const std::string& name : cases) {
        test::ScriptedSurface ui;
        EdidState state;
        EdidContext ctx(state, ui);
        EXPECT_FALSE(ReadDdcFile(ctx, name, 1)) << name;
        EXPECT_TRUE(ui.LogContains("Cant't find")) << name;
    }
}

TEST(DdcFileRobustness, SlotNumbersOutsideOneToThreeAreRefused) {
    test::TempDir dir;
    const auto samples = SampleTexts();
    dir.Write("model.ddc", samples.front());
    for (int slot : {-1, 0, 4, 1000}) {
        test::ScriptedSurface ui;
        EdidState state;
        EdidContext ctx(state, ui);
        EXPECT_FALSE(ReadDdcFile(ctx, dir / "model.ddc", slot)) << slot;
    }
}

}  // namespace
}  // namespace orvane
