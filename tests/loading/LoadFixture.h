#pragma once
// A station's load state around one LoadContext, real .ddc files in a temp dir and the
// scripted operator. The files are real monitor EDIDs from the samples with the bytes the kind
// tests read (video input, HDMI block, IDs) set per case and the checksums made right.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edid/LoadContext.h"
#include "tests/support/ScriptedSurface.h"
#include "tests/support/TempDir.h"

namespace orvane::test {

enum class Kind { Analog, Digital, Hdmi };

struct DdcContent {
    Kind kind = Kind::Analog;
    int manufacturer = 0x10AC;     // DEL
    int product = 0x1234;          // not in the model table
    bool marker = false;           // the pair "FF" after a 128-byte image
    int extensionsAnnounced = -1;  // byte 126; -1 keeps what the image says
    bool badHeader = false;
    bool badChecksum = false;
};

// The model table of the tests.
inline constexpr int kTwoDviProduct = 0x2DD1;  // DEL, remark 2DVI_I
inline constexpr int kIbm = 0x244D;
inline constexpr int kIbmMcuProduct = 0x1111;  // save address 0xA0, remark USER_DEL
inline constexpr int kOsdProduct = 0x5555;     // DEL, EEPROM and MCU at 0x62, SN_OSD L_DELAY

// The .ddc text of a content.
std::string DdcText(const DdcContent& content);

// The file-open boxes asked, besides what the scripted surface records.
class RecordingSurface : public ScriptedSurface {
  public:
    std::vector<FileOpenRequest> fileRequests;
    std::vector<std::string> FileOpenBox(const FileOpenRequest& request) override {
        fileRequests.push_back(request);
        return ScriptedSurface::FileOpenBox(request);
    }
    // The texts of every box shown, in order.
    std::vector<std::string> BoxTexts() const;
};

class LoadFixture : public ::testing::Test {
  protected:
    LoadFixture();

    // Writes a .ddc file into the temp dir.
    void Write(const std::string& name, const DdcContent& content = {});
    // The next file-open box answers with this file of the temp dir ("" cancels).
    void Choose(const std::string& name);
    std::string Path(const std::string& name) const { return dir / name; }
    std::string Row(int row) const;
    void SetRow(int row, const std::string& value);

    TempDir dir;
    RecordingSurface ui;
    EdidState state;
    LoadState load;
    LoadedModel model;
    unsigned loadedPortSet = 0;
    ModelInfoTable table;
    AppProfile profile;
    int buyerIndex = 0;
    bool serialModel = true;
    SerialRange range;
    bool rangeCheckOn = false;
    int controllerType = 7;
    // What the hooks saw.
    int weekDialogs = 0;
    int recentRefreshes = 0;
    std::vector<bool> indicator;
    LoadContext ctx;
};

}  // namespace orvane::test
