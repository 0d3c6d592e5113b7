// Reading .ddc files: length rule, marker pair, character arithmetic, header check, messages,
// and every real EDID of the samples.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/Texts.h"
#include "edid/Checksums.h"
#include "edid/DdcFile.h"
#include "edid/EdidIdentity.h"
#include "tests/support/ScriptedSurface.h"
#include "tests/support/TempDir.h"

namespace orvane {
namespace {

std::string Hex(const std::vector<int>& bytes) {
    std::string text;
    for (int b : bytes) text += Format("%.2X", b);
    return text;
}

// A made-up EDID of `size` bytes: standard header, then a counting pattern.
std::vector<int> Image(int size) {
    std::vector<int> bytes(static_cast<std::size_t>(size));
    const int header[] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    for (int i = 0; i < size; ++i) bytes[i] = i < 8 ? header[i] : (i * 7 + 3) & 0xFF;
    return bytes;
}

// The image's text, cut or padded (with "5A" pairs) to exactly `length` characters.
std::string DdcText(int imageSize, std::size_t length) {
    std::string text = Hex(Image(imageSize));
    while (text.size() < length) text += "5A";
    text.resize(length);
    return text;
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class DdcFileTest : public ::testing::Test {
  protected:
    EdidContext Ctx() {
        EdidContext ctx(state, ui, language);
        ctx.inputBuffer = &inputBuffer;
        return ctx;
    }
    bool Read(const std::string& text, int slot = 1) {
        dir.Write("t.ddc", text);
        auto ctx = Ctx();
        return ReadDdcFile(ctx, dir / "t.ddc", slot);
    }

    test::TempDir dir;
    EdidState state;
    test::ScriptedSurface ui;
    MenuLanguage language = MenuLanguage::English;
    std::string inputBuffer = "12345";
};

TEST_F(DdcFileTest, LengthDecidesTheImageSize) {
    struct Case {
        std::size_t length;
        bool accepted;
        int imageSize;
    };
    const Case cases[] = {{255, false, 0},  {256, true, 128}, {300, true, 128}, {500, true, 128},
                          {511, true, 128}, {512, true, 256}, {516, true, 256}, {2000, true, 256}};
    for (const Case& c : cases) {
        EdidState fresh;
        state = fresh;
        ui.log.clear();
        EXPECT_EQ(Read(DdcText(256, c.length)), c.accepted) << c.length;
        EXPECT_EQ(state.fileValid, c.accepted) << c.length;
        EXPECT_EQ(state.Slot(1).imageSize, c.imageSize) << c.length;
        EXPECT_TRUE(ui.log.empty()) << c.length;  // too short is refused without a word
    }
}

TEST_F(DdcFileTest, ReadsTheImageAndLeavesLaterCellsAlone) {
    state.Slot(2).fileImage.fill(0x33);
    ASSERT_TRUE(Read(DdcText(128, 256), 2));
    const std::vector<int> expected = Image(128);
    for (int i = 0; i < 128; ++i) ASSERT_EQ(state.Slot(2).fileImage[i], expected[i]) << i;
    EXPECT_EQ(state.Slot(2).fileImage[128], 0x33);
    EXPECT_EQ(state.Slot(2).fileImage[256], 0x33);
    EXPECT_EQ(state.Slot(2).imageSize, 128);
    EXPECT_TRUE(inputBuffer.empty());
    EXPECT_EQ(state.Slot(1).imageSize, 0);  // only the named slot
}

TEST_F(DdcFileTest, MarkerIsThePairAfterA128ByteImage) {
    const std::string image = DdcText(128, 256);
    struct Case {
        std::string tail;
        int marker;
    };
    // "\r\n": (0x0D - 0x30) * 16 + (0x0A - 0x30) = -598, truncated to 8 bits = 0xAA.
    const Case cases[] = {{"", 0}, {"FF", 0xFF}, {"\r\n", 0xAA}, {"F", 0}, {"8A\r\n", 0x8A}};
    for (const Case& c : cases) {
        state.mcuMarker = 0x55;
        ASSERT_TRUE(Read(image + c.tail)) << c.marker;
        EXPECT_EQ(state.mcuMarker, c.marker) << c.marker;
    }
    // A 256-byte image leaves the marker as it was.
    state.mcuMarker = 0x42;
    ASSERT_TRUE(Read(DdcText(256, 512) + "FF"));
    EXPECT_EQ(state.mcuMarker, 0x42);
}

TEST_F(DdcFileTest, WhiteLowBitsComeFromSlotOneWhicheverSlotIsRead) {
    state.Slot(1).fileImage[26] = 0xA7;
    ASSERT_TRUE(Read(DdcText(128, 256), 3));
    EXPECT_EQ(state.whiteLowBits, 0x7u);
    // A 256-byte read keeps it.
    state.Slot(1).fileImage[26] = 0xA2;
    ASSERT_TRUE(Read(DdcText(256, 512), 3));
    EXPECT_EQ(state.whiteLowBits, 0x7u);
}

TEST_F(DdcFileTest, HeaderCheck) {
    struct Case {
        std::string header;
        bool accepted;
    };
    const Case cases[] = {
        {"00FFFFFFFFFFFF00", true},  {"0001010100000000", true},   // bytes 4..6 are not looked at
        {"00FFFFFFFFFFFFFF", false},                               // byte 7 set
        {"01FFFFFFFFFFFF00", false}, {"00FFFEFFFFFFFF00", false},  // byte 2 even
        {"00ffffffffffff00", true},   // lower case: "ff" gives 0x1F, odd
        {"00fefeffffffff00", false},  // lower case: "fe" gives 0x1E, even
    };
    for (const Case& c : cases) {
        ui.log.clear();
        state.Slot(1).fileImage.fill(0x11);
        std::string text = DdcText(128, 256);
        text.replace(0, 16, c.header);
        EXPECT_EQ(Read(text), c.accepted) << c.header;
        EXPECT_EQ(state.fileValid, c.accepted) << c.header;
        if (!c.accepted) {
            EXPECT_EQ(state.Slot(1).fileImage[0], 0x11) << "slot untouched";
            EXPECT_EQ(ui.LogLines(),
                      std::vector<std::string>{"[File Open] Cant't open " + (dir / "t.ddc") +
                                               " file... No support this format(Header Error)!!!"});
        }
    }
}

TEST_F(DdcFileTest, LowerCaseDigitsConvertToWrongValues) {
    // 'f' is 0x66: 0x66 - 0x37 = 0x2F, so "ff" is 0x2F * 16 + 0x2F = 0x31F -> 0x1F.
    EXPECT_EQ(ConvertDdcText("ff0a"), (std::vector<int>{0x1F, 0x2A}));
    EXPECT_EQ(ConvertDdcText("FF0A9"), (std::vector<int>{0xFF, 0x0A}));  // odd tail dropped

    // A whole real file in lower case: "ff" is odd, so the standard header still passes, but
    // the bytes are wrong: a letter in the low digit adds 0x20 (10 ac reads 10 cc).
    std::string text = ReadAll(std::string(ORVANE_SAMPLES_DIR) + "/LHWDELA0D814DC.ddc");
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    ASSERT_TRUE(Read(text));
    EdidSlot& slot = state.Slot(1);
    EXPECT_EQ(slot.fileImage[1], 0x1F);
    EXPECT_EQ(slot.fileImage[9], 0xCC);
}

TEST_F(DdcFileTest, MissingFileAndKoreanHeaderMessage) {
    auto ctx = Ctx();
    EXPECT_FALSE(ReadDdcFile(ctx, dir / "none.ddc", 1));
    EXPECT_EQ(ui.LogLines(), std::vector<std::string>{"[File Open] Cant't find " +
                                                      (dir / "none.ddc") + " file... Error!!!"});
    EXPECT_EQ(inputBuffer, "12345");

    EXPECT_FALSE(ReadDdcFile(ctx, dir.Path().string(), 1));  // a directory is no file either

    language = MenuLanguage::Korean;
    ui.log.clear();
    EXPECT_FALSE(Read(std::string(256, '7')));
    EXPECT_EQ(ui.LogLines(),
              std::vector<std::string>{
                  "[파일 열기] " + (dir / "t.ddc") +
                  "은 손상되었거나, 지원되지않는 형식으로 되어 있어 열수 없음...실패!!!"});
}

TEST_F(DdcFileTest, EveryRealEdidReadsWithItsIdentity) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ORVANE_SAMPLES_DIR)) {
        if (entry.path().extension() != ".ddc") continue;
        ++files;
        const std::string name = entry.path().stem().string();  // LHW + vendor + product + ...
        const std::string text = ReadAll(entry.path());
        SCOPED_TRACE(name);
        auto ctx = Ctx();
        ASSERT_TRUE(ReadDdcFile(ctx, entry.path().string(), 1));
        EdidSlot& slot = state.Slot(1);
        EXPECT_EQ(slot.imageSize, text.size() >= 512 ? 256 : 128);
        slot.workingImage = slot.fileImage;
        EXPECT_EQ(slot.workingImage[127], BlockChecksum(slot.workingImage, 0));
        if (slot.imageSize == 256) {
            EXPECT_EQ(slot.workingImage[255], BlockChecksum(slot.workingImage, 128));
        }
        EXPECT_EQ(ManufacturerText(state, 1), name.substr(3, 3));
        // The product number in the name is the little-endian value; the text keeps byte order.
        EXPECT_EQ(ProductCodeText(state, 1), name.substr(8, 2) + name.substr(6, 2));
    }
    EXPECT_GE(files, 20);
}

TEST(EdidIdentity, ManufacturerProductAndInput) {
    EdidState state;
    EdidImage& image = state.Slot(1).workingImage;
    image[8] = 0x10;
    image[9] = 0xAC;
    image[10] = 0x0A;
    image[11] = 0x00;
    EXPECT_EQ(ManufacturerText(state, 1), "DEL");
    EXPECT_EQ(ProductCodeText(state, 1), "0A00");
    image[10] = 0x05;
    image[11] = 0x1A;
    EXPECT_EQ(ProductCodeText(state, 1), "051A");

    state.Slot(2).fileImage[20] = 0x80;
    state.Slot(3).fileImage[20] = 0x7F;
    EXPECT_TRUE(IsDigitalImage(state, 2));
    EXPECT_FALSE(IsDigitalImage(state, 3));
}

TEST(EdidIdentity, HdmiBlockOnlyInTheExtensionOfA256ByteImage) {
    auto withBlock = [](int imageSize, int at, std::array<int, 4> block) {
        EdidState state;
        state.Slot(1).imageSize = imageSize;
        for (int i = 0; i < 4; ++i) state.Slot(1).fileImage[at + i] = block[i];
        return IsHdmiImage(state, 1);
    };
    const std::array<int, 4> hdmi{0x65, 0x03, 0x0C, 0x00};
    EXPECT_TRUE(withBlock(256, 128, hdmi));
    EXPECT_TRUE(withBlock(256, 252, hdmi));
    EXPECT_FALSE(withBlock(256, 253, hdmi));                      // would run past the extension
    EXPECT_FALSE(withBlock(256, 100, hdmi));                      // base block is not searched
    EXPECT_FALSE(withBlock(128, 130, hdmi));                      // 128-byte images never
    EXPECT_FALSE(withBlock(256, 140, {0x67, 0x03, 0x0C, 0x00}));  // other block lengths don't count
}

TEST(EdidIdentity, HdmiOnRealEdids) {
    const std::pair<const char*, bool> cases[] = {
        {"LHWDEL41F43D6C", true},  {"LHWPNP00103549", true},  {"LHWHWP30130619", true},
        {"LHWELS021592DB", false},  // HDMI block of length 7: not recognised
        {"LHWDELA1A869AD", false}, {"LHWDELA0D814DC", false},  // 128-byte file
    };
    for (const auto& [name, hdmi] : cases) {
        EdidState state;
        test::ScriptedSurface ui;
        EdidContext ctx(state, ui);
        ASSERT_TRUE(ReadDdcFile(ctx, std::string(ORVANE_SAMPLES_DIR) + "/" + name + ".ddc", 2));
        EXPECT_EQ(IsHdmiImage(state, 2), hdmi) << name;
    }
}

}  // namespace
}  // namespace orvane
