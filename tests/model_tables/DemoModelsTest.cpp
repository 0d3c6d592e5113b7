// The demo's models on real files: the sample EDIDs have the kinds the file-kind tests decide,
// and each sample P/O finds its model, its files and their ports through the real tables, the
// real reader and the demo's model information file. The files are copied into a temp dir,
// some under lower-case names, as a factory's folder may hold them.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "edid/Checksums.h"
#include "edid/DdcFile.h"
#include "edid/EdidIdentity.h"
#include "edid/ModelChangeFiles.h"
#include "models/ModelInfoTable.h"
#include "models/TableFiles.h"
#include "tests/support/ScriptedSurface.h"
#include "tests/support/TempDir.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;
using Names = std::array<std::string, 3>;

const fs::path kDemo = fs::path(ORVANE_SOURCE_DIR) / "demo-files";

enum class Kind { Analog, Digital, Hdmi };

// Every demo EDID, the kind its image has and whether its model is a 2 DVI-I model.
const struct {
    const char* file;
    Kind kind;
    bool twoDvi;
} kDemoFiles[] = {
    {"W2007A.DDC", Kind::Analog, false},   {"P2217A.DDC", Kind::Analog, false},
    {"P2217D.DDC", Kind::Digital, false},  {"S2421HA.DDC", Kind::Analog, false},
    {"S2421HD.DDC", Kind::Digital, false}, {"S2421HH.DDC", Kind::Hdmi, false},
    {"FPD17A.DDC", Kind::Analog, true},    {"FPD17D.DDC", Kind::Digital, true},
};

class DemoModelsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const auto& e : fs::directory_iterator(kDemo)) {
            std::string name = e.path().filename().string();
            if (name == "P2217D.DDC" || name == "S2421HH.DDC" || name == "ddc_modelcode.txt")
                for (char& c : name) c = static_cast<char>(std::tolower(c));
            fs::copy_file(e.path(), dir.Path() / name);
        }
        ASSERT_TRUE(LoadModelInfo(models, dir / kModelInfoFileName).ok());
    }

    PortAssignment Assign(InterfaceType jig, const Names& names,
                          StationType station = StationType::Write) {
        const FileTester tester =
            MakeModelChangeTester(ui, MenuLanguage::English, models, station, jig, d());
        return AssignModelPorts(jig, names, tester, MenuLanguage::English);
    }
    std::string d() const { return dir.Path().string(); }

    test::TempDir dir;
    ModelInfoTable models;
    EdidState state;
    test::ScriptedSurface ui;
};

TEST_F(DemoModelsTest, SampleEdidsHaveTheirKindsAndRightChecksums) {
    for (const auto& f : kDemoFiles) {
        EdidContext ctx(state, ui);
        ASSERT_TRUE(ReadDdcFile(ctx, ModelFilePath(d(), f.file), 1)) << f.file;
        const EdidSlot& slot = state.Slot(1);
        for (int base = 0; base < slot.imageSize; base += 128)
            EXPECT_EQ(BlockChecksum(slot.fileImage, base), slot.fileImage[base + 127]) << f.file;
        EXPECT_EQ(slot.fileImage[126], slot.imageSize / 128 - 1) << f.file;  // extension count
        EXPECT_EQ(IsHdmiImage(state, 1), f.kind == Kind::Hdmi) << f.file;
        EXPECT_EQ(IsDigitalImage(state, 1), f.kind != Kind::Analog) << f.file;
        const EdidImage& b = slot.fileImage;
        const ModelInfoRecord* record =
            FindModelInfo(models, b[8] * 256 + b[9], b[10] * 256 + b[11]);
        ASSERT_NE(record, nullptr) << f.file << " has no model information record";
        EXPECT_EQ(record->remark.find("2DVI_I") != std::string::npos, f.twoDvi) << f.file;
        // The digital list names every digital image, for the 2- and 3-port jigs.
        EXPECT_EQ(LookupDigitalFile(d(), f.file).found(), f.kind != Kind::Analog) << f.file;
    }
}

// The serial-label model: a DELL EDID with a serial number descriptor.
TEST_F(DemoModelsTest, TheDellModelCarriesASerialDescriptor) {
    EdidContext ctx(state, ui);
    ASSERT_TRUE(ReadDdcFile(ctx, ModelFilePath(d(), "P2217D.DDC"), 1));
    state.Slot(1).workingImage = state.Slot(1).fileImage;
    EXPECT_EQ(ManufacturerText(state, 1), "DEL");
    bool serialDescriptor = false;
    for (int start : {54, 72, 90, 108}) {
        const EdidImage& b = state.Slot(1).fileImage;
        if (b[start] == 0 && b[start + 1] == 0 && b[start + 3] == 0xFF) serialDescriptor = true;
    }
    EXPECT_TRUE(serialDescriptor);
}

TEST_F(DemoModelsTest, EverySampleModelChangesModelOnEveryJig) {
    const struct {
        const char* po;
        const char* model;
        bool rangeFields, rangeUsable;
        int fivePort, threePort, twoPort;
        Names fivePortNames;  // CommitLoad's names at the 5-port jig
        bool twoDvi;
    } cases[] = {
        {"10000001",
         "P2217H",
         true,
         true,
         0x11000,
         0x11000,
         0x11000,
         {"P2217A.DDC", "P2217D.DDC", ""},
         false},
        {"10000002",
         "S2421HS",
         true,
         true,
         0x11010,
         0x11100,
         0x11000,
         {"S2421HA.DDC", "S2421HD.DDC", "S2421HH.DDC"},
         false},
        {"10000003",
         "W2007",
         false,
         false,
         0x10000,
         0x10000,
         0x10000,
         {"W2007A.DDC", "", ""},
         false},
        {"10000004",
         "FPD1765-2DVI",
         true,
         false,
         0x01100,
         0x01100,
         0x01100,
         {"FPD17A.DDC", "FPD17D.DDC", ""},
         true},
        {"10000005",
         "S2421HS-HDMI",
         true,
         true,
         0x00010,
         0x01000,
         0x01000,
         {"S2421HH.DDC", "", ""},
         false},
        // DVI listed before analog.
        {"123456789",
         "P2217H-DA",
         true,
         true,
         0x11000,
         0x11000,
         0x11000,
         {"P2217A.DDC", "P2217D.DDC", ""},
         false},
    };
    for (const auto& c : cases) {
        PoModelLine po;
        ASSERT_TRUE(LookupPoNumber(d(), c.po, &po).found()) << c.po;
        EXPECT_EQ(po.modelCode, c.model);
        EXPECT_TRUE(po.dateValid) << c.po;
        EXPECT_EQ(po.rangeFields, c.rangeFields) << c.po;
        EXPECT_EQ(po.rangeUsable, c.rangeUsable) << c.po;
        Names names;
        ASSERT_TRUE(LookupModelFiles(d(), po.modelCode, &names).found()) << c.model;

        const PortAssignment five = Assign(InterfaceType::RAD2059, names);
        ASSERT_TRUE(five.ok()) << c.model << ": " << five.errorText;
        EXPECT_EQ(five.portSet, c.fivePort) << c.model;
        EXPECT_EQ(five.commitNames, c.fivePortNames) << c.model;
        EXPECT_EQ(five.twoDviLoaded, c.twoDvi) << c.model;
        const PortAssignment three = Assign(InterfaceType::ZUV2058, names);
        ASSERT_TRUE(three.ok()) << c.model << ": " << three.errorText;
        EXPECT_EQ(three.portSet, c.threePort) << c.model;
        const PortAssignment two = Assign(InterfaceType::ZAR2055, names);
        ASSERT_TRUE(two.ok()) << c.model << ": " << two.errorText;
        EXPECT_EQ(two.portSet, c.twoPort) << c.model;
        EXPECT_EQ(two.thirdFileMessage.empty(), names[2].empty()) << c.model;
    }
    EXPECT_FALSE(ui.LogContains("[Error]")) << ui.log;
}

TEST_F(DemoModelsTest, MissingFilesAndListsAreReportedNotGuessed) {
    // A table naming a file that is not there: the reader's own line, then the load error.
    const PortAssignment missing = Assign(InterfaceType::RAD2059, {"P2217A.DDC", "GONE.DDC", ""});
    EXPECT_EQ(missing.status, PortAssignStatus::FileUnreadable);
    EXPECT_TRUE(ui.LogContains("GONE.DDC file... Error!!!")) << ui.log;

    // Without "Isdigitalfile.txt" a 3-port jig sees no digital file: its missing line is
    // logged, and two files of one model are two analog files.
    fs::remove(dir.Path() / kDigitalListFile);
    const PortAssignment noList = Assign(InterfaceType::ZUV2058, {"P2217A.DDC", "P2217D.DDC", ""});
    EXPECT_EQ(noList.status, PortAssignStatus::DuplicateAnalog);
    EXPECT_TRUE(ui.LogContains("[Error]: Not Found Isdigitalfile.txt File")) << ui.log;

    // Names without the extension are read as the loader will read them, with ".DDC".
    EXPECT_EQ(Assign(InterfaceType::RAD2059, {"P2217D", "P2217A", ""}).portSet, 0x11000);
}

// A change that stops leaves the loaded model as it was: the tests read the files elsewhere.
TEST_F(DemoModelsTest, TestingFilesLeavesTheStationsSlotsAlone) {
    EdidContext ctx(state, ui);
    ASSERT_TRUE(ReadDdcFile(ctx, ModelFilePath(d(), "W2007A.DDC"), 1));
    const EdidState before = state;
    const PortAssignment r =
        Assign(InterfaceType::RAD2059, {"P2217A.DDC", "S2421HA.DDC", "GONE.DDC"});
    EXPECT_EQ(r.status, PortAssignStatus::DuplicateAnalog);
    EXPECT_EQ(state.Slot(1).fileImage, before.Slot(1).fileImage);
    EXPECT_EQ(state.mcuMarker, before.mcuMarker);
    EXPECT_EQ(state.whiteLowBits, before.whiteLowBits);
    EXPECT_TRUE(state.fileValid);
}

}  // namespace
}  // namespace orvane
