/*
 * Makes .ddc files of a wanted kind from sample EDIDs and sets up the station context that load
 * tests run on. Write puts such a file into the temp dir, Choose queues it as the answer to a file
 * box, and the code under test reads it from there. The context is tied to the fixture's own
 * members, so a test sees the effects of a load by looking at these. Row and SetRow reach the
 * recent files through the profile.
 */
#include "tests/loading/LoadFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/Texts.h"
#include "edid/Checksums.h"
#include "edid/DdcFile.h"
#include "edid/RecentFiles.h"

namespace orvane::test {

namespace {

std::string ReadSample(const std::string& name) {
    std::ifstream in(std::string(ORVANE_SAMPLES_DIR) + "/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

std::string DdcText(const DdcContent& content) {
    // A 128-byte DELL image for analog and digital files, a 256-byte DELL image that carries
    // the HDMI vendor block for HDMI files.
    std::vector<int> bytes = ConvertDdcText(
        ReadSample(content.kind == Kind::Hdmi ? "LHWDEL41F43D6C.ddc" : "LHWDELA0D814DC.ddc"));
    // Bit 7 of byte 20 tells digital from analog: 0x0E has it clear, 0x80 has it set. HDMI files
    // keep the sample's own byte.
    if (content.kind == Kind::Analog) bytes[20] = 0x0E;
    if (content.kind == Kind::Digital) bytes[20] = 0x80;
    // The high byte goes first: 0x10AC becomes 0x10, 0xAC and product 0x1234 becomes 0x12, 0x34.
    bytes[8] = content.manufacturer >> 8;
    bytes[9] = content.manufacturer & 0xFF;
    bytes[10] = content.product >> 8;
    bytes[11] = content.product & 0xFF;
    if (content.extensionsAnnounced >= 0) bytes[126] = content.extensionsAnnounced;
    if (content.badHeader) bytes[7] = 0x01;

    EdidImage image{};
    std::copy(bytes.begin(), bytes.end(), image.begin());
    // The checksums come after the edits above, since a changed byte would make them wrong. A
    // 256-byte image has one per block, at 127 and 255.
    image[127] = BlockChecksum(image, 0);
    if (bytes.size() == 256) image[255] = BlockChecksum(image, 128);
    // Spoiled last, or the line above would put it right again. The mask wraps 0xFF to 0 and keeps
    // it a byte.
    if (content.badChecksum) image[127] = (image[127] + 1) & 0xFF;

    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) text += Format("%.2X", image[i]);
    if (content.marker) text += "FF";
    return text;
}

std::vector<std::string> RecordingSurface::BoxTexts() const {
    std::vector<std::string> texts;
    for (const Box& box : boxes) texts.push_back(box.text);
    return texts;
}

// The profile file lies in the temp dir, so dir has to be declared before it, and ctx comes last
// because it is built from the other members. The buyer and model code hooks stay empty until a
// test sets them; the rest count or record their calls.
LoadFixture::LoadFixture()
    : profile(dir / "profile.ini"),
      ctx{.edid = EdidContext(state, ui),
          .stationType = StationType::Write,
          .interfaceType = InterfaceType::ZUV2058,
          .load = load,
          .model = model,
          .loadedPortSet = loadedPortSet,
          .modelInfo = table,
          .profile = profile,
          .buyerIndex = buyerIndex,
          .serialModel = serialModel,
          .range = range,
          .rangeCheckOn = rangeCheckOn,
          .controllerType = &controllerType,
          .selectBuyer = {},
          .selectModelCode = {},
          .runWeekInput = [this] { ++weekDialogs; },
          .refreshRecentList = [this] { ++recentRefreshes; },
          .showTwoDviIndicator = [this](bool on) { indicator.push_back(on); }} {
    // The samples' attribution goes with every copy of them.
    std::filesystem::copy_file(std::string(ORVANE_SAMPLES_DIR) + "/ATTRIBUTION.md",
                               dir.Path() / "ATTRIBUTION.md");
    load.currentFolder = dir.Path().string();
    table.records = {
        {3, 0x10AC, kTwoDviProduct, 0, 0, "DVI-I 2DVI_I"},
        {3, kIbm, kIbmMcuProduct, 0, 0xA0, "USER_DEL"},
        {3, 0x10AC, kOsdProduct, 2, 0x62, "SN_OSD L_DELAY"},
    };
    table.loaded = true;
}

void LoadFixture::Write(const std::string& name, const DdcContent& content) {
    dir.Write(name, DdcText(content));
}

void LoadFixture::Choose(const std::string& name) {
    // An empty list stands for a cancelled box, which differs from a list holding an empty name.
    ui.fileChoices.push_back(name.empty() ? std::vector<std::string>{}
                                          : std::vector<std::string>{dir / name});
}

std::string LoadFixture::Row(int row) const {
    // A row not written yet reads as "", so a test can show that nothing was recorded.
    return profile.GetString(recent::kSection, "File" + std::to_string(row), "");
}

void LoadFixture::SetRow(int row, const std::string& value) {
    profile.WriteString(recent::kSection, "File" + std::to_string(row), value);
}

}  // namespace orvane::test
