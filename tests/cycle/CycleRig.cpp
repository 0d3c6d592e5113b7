/*
 * Builds the fixture the cycle tests run on: settings and a model table go to disk, a station
 * starts from them, and board output changes are collected with their times. Loading a model
 * copies its file into the working directory, gives the table a matching record and then commits
 * the load. Typed text goes through the keyboard filter into the station, and the tests read the
 * result from the log, the verdicts, the images and the recorded outputs.
 */
#include "tests/cycle/CycleRig.h"

#include <cctype>
#include <filesystem>
#include <fstream>

#include "core/Texts.h"
#include "serials/BuyerTable.h"
#include "station/EdidRoutines.h"
#include "station/InputPath.h"
#include "edid/Loader.h"
#include "station/LoadRoutines.h"

namespace orvane::test {

namespace {

// The demo folder wins when both folders hold the name. The samples path is returned unchecked, so
// a file found in neither makes the later copy throw.
std::string SourceOf(const std::string& file) {
    const std::string demo = std::string(ORVANE_SOURCE_DIR) + "/demo-files/" + file;
    if (std::filesystem::exists(demo)) return demo;
    return std::string(ORVANE_SAMPLES_DIR) + "/" + file;
}

}  // namespace

// Values pair with the lines by position alone, so a new line needs its argument at the same place
// in the list.
std::string CycleSettings::Ini() const {
    return Format(
        "DDC Station Type (0:Write, 1:Read, 2:QC, 3:Service)=%d\r\n"
        "Auto Start/End Method (0:Not Use, 1:PCL-725, 2:PCI-1761=%d\r\n"
        "DDC Interface Type (0:ZAR-2055(2-Port), 1:ZUV-2058(3-Port)=%d\r\n"
        "Use S/No Mismatch?(0:No, 1:IBM,COMPAQ, 2:All)=%d\r\n"
        "Use Auto model change function?(0:No, 1:Yes)=%d\r\n"
        "S/N & Week Fix -PDP Only- (0:No, 1:Yes)=%d\r\n"
        "TOLVA H/W Type (0:Not Use, 1:Old(RS-422), 2:New(RS-232))=%d\r\n",
        static_cast<int>(station), static_cast<int>(startMethod), static_cast<int>(jig),
        static_cast<int>(mismatch), static_cast<int>(autoModelChange), snWeekFix ? 1 : 0,
        static_cast<int>(tolva));
}

CycleRig::CycleRig(const CycleSettings& settings) : StationRig(true) {
    WriteSettings(settings.Ini());
    // Every model of the demo and the samples the tests load.
    ModelRecord(0x10AC, 0xD8A0, 0);
    EXPECT_TRUE(StartStation(S())) << ui.log;
    // The tests poll the start switch themselves, on this thread, where the scripted operator
    // lives; a test of the worker starts its own.
    S().worker.reset();
    // Only changes are kept, and the state before the first entry counts as 0: reports of 0, 2, 2,
    // 0 leave two entries, 2 and 0.
    listener_ = Board().AddListener([this](std::uint8_t, std::uint8_t out) {
        const std::uint8_t last = outputs.empty() ? 0 : outputs.back().outputs;
        if (out != last) outputs.push_back({clock.NowMs(), out});
    });
    ui.log.clear();
    ui.verdicts.clear();
}

CycleRig::~CycleRig() {
    // The listener captures this rig, so it must be gone before the rig's members are.
    Board().RemoveListener(listener_);
}

// Updates every record with this identity or appends one, then saves the whole table.
void CycleRig::ModelRecord(int manufacturer, int product, int saveIn, int mcuAddress) {
    bool found = false;
    for (ModelInfoRecord& r : table.records) {
        if (r.manufacturerId == manufacturer && r.productCode == product) {
            r.saveIn = saveIn;
            r.mcuSaveAddress = mcuAddress;
            found = true;
        }
    }
    if (!found) {
        table.records.push_back({static_cast<int>(table.records.size()), manufacturer, product,
                                 saveIn, mcuAddress, ""});
    }
    table.versionText = "4.65.0a";
    SaveModelInfo(table, dir / kModelInfoFileName);
    // The constructor calls this before the station starts, when only the file can be written.
    if (station) S().modelInfo = table;
}

std::string CopyDemoFile(const std::filesystem::path& dir, const std::string& file) {
    // The station names its files in capitals, as the factory's did.
    std::string name = file;
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Overwriting lets one test load the same file again.
    std::filesystem::copy_file(SourceOf(file), dir / name,
                               std::filesystem::copy_options::overwrite_existing);
    return name;
}

bool LoadModel(Station& st, const std::filesystem::path& dir, std::vector<std::string> names,
               unsigned ports) {
    // Pads with empty names, so that the three indexed below exist even for a one-file model.
    names.resize(3);
    st.edid.productionDate = kStationDate;
    // The station's own load, the week stamped without asking and no model-code dialog.
    st.load.currentFolder = dir.string();
    LoadContext ctx = MakeLoadContext(st);
    ctx.selectModelCode = {};
    ctx.runWeekInput = {};
    return CommitLoad(ctx, names[0], names[1], names[2], ports, 1);
}

bool CycleRig::Load(const std::vector<std::string>& files, unsigned ports, int saveIn,
                    int mcuAddress) {
    std::vector<std::string> names;
    for (const std::string& file : files) {
        names.push_back(CopyDemoFile(dir.Path(), file));
        // The record follows the file's own identity.
        std::ifstream in(dir / names.back());
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The file is hex text, two characters a byte, so position 16 is byte 8. "10ACD8A0" there
        // gives manufacturer 0x10AC and product 0xD8A0, in file order without swapping bytes. Text
        // that is not hex throws.
        const int m = std::stoi(text.substr(16, 4), nullptr, 16);
        const int p = std::stoi(text.substr(20, 4), nullptr, 16);
        ModelRecord(m, p, saveIn, mcuAddress);
    }
    const bool loaded = LoadModel(S(), dir.Path(), names, ports);
    // The log goes into the failure message before it is cleared below.
    if (!loaded) ADD_FAILURE() << ui.log;
    ui.log.clear();
    ui.verdicts.clear();
    return loaded;
}

void CycleRig::Type(const std::string& characters) {
    for (const char c : characters) FeedKeyboard(S(), static_cast<unsigned char>(c));
    // Posted work runs once, after the last character, not between characters.
    ui.RunPosted();
}

sim::Monitor& CycleRig::MonitorAt(int port, sim::DdcLine line) {
    sim::Monitor* m = hardware->Bench()->MonitorAt(port, line);
    EXPECT_NE(m, nullptr);
    return *m;
}

sim::Monitor& CycleRig::Plug(int port, sim::DdcLine line, const sim::MonitorConfig& config) {
    auto monitor = std::make_shared<sim::Monitor>(config);
    hardware->Bench()->TheJig().Attach(port, line, monitor);
    return *monitor;
}

std::vector<int> CycleRig::Working(int slot, int n) const {
    const EdidSlot& s = station->edid.Slot(slot);
    // The caller keeps n within the image's size; nothing here checks it.
    return std::vector<int>(s.workingImage.begin(), s.workingImage.begin() + n);
}

std::vector<std::string> CycleRig::LinesWith(const std::string& text) const {
    std::vector<std::string> lines;
    for (const std::string& line : ui.LogLines())
        if (line.find(text) != std::string::npos) lines.push_back(line);
    return lines;
}

// Counts rising edges of one bit: for bit 1, outputs 2, 0, 2, 0 give two pulses. A change in
// another bit while this one stays on adds none, and a lamp still lit at the end is counted.
int CycleRig::Pulses(int bit) const {
    int pulses = 0;
    bool on = false;
    for (const OutputChange& c : outputs) {
        const bool now = (c.outputs >> bit) & 1;
        if (now && !on) ++pulses;
        on = now;
    }
    return pulses;
}

}  // namespace orvane::test
