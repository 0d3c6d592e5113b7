/*
 * Runs a station against simulated peers and reads back what reached them. The constructor writes
 * the model file and the P/O table, the peer functions launch a process with its link and log in
 * the peers' directory, and Start points the station's COM ports at those links. A test therefore
 * starts its peers, calls Start, and then LoadSample, which sets up the image that written units
 * are compared with. Results are read from the peers' logs and the simulation directory, not from
 * the station's own state.
 */
#include "tests/station_links/LinkRig.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "edid/DdcFile.h"
#include "sim/SimulatedHardware.h"

namespace orvane::test {

std::string SettingLines(const std::vector<std::pair<std::string, std::string>>& items) {
    std::string text;
    for (const auto& [key, value] : items) text += key + "=" + value + "\r\n";
    return text;
}

// PeerFiles is the first base, so simDir already has its value when it is passed to the station's
// hardware here.
LinkRig::LinkRig() : StationRig(TestHardware(true, simDir), true) {
    WriteModelFile();
    files.Write("po-table.txt",
                "# P/O      first serial  last serial\n"
                "12345678   CN00H00100    CN00H00200\n"
                "12345679   CN00100100    CN00100200\n");
}

void LinkRig::StartTolvaPeer(TolvaHardware hardware, std::vector<std::string> options) {
    std::vector<std::string> argv = {TOLVA_PEER,
                                     "--line",
                                     hardware == TolvaHardware::OldRs422 ? "old" : "new",
                                     "--link",
                                     files / "tolva.pty",
                                     "--log",
                                     tolvaLog,
                                     "--po-table",
                                     files / "po-table.txt",
                                     "--poll-ms",
                                     "50"};
    argv.insert(argv.end(), options.begin(), options.end());
    std::string ready;
    EXPECT_TRUE(tolvaPeer.Start(argv, &ready)) << ready;
}

void LinkRig::StartIrPeer(std::vector<std::string> options) {
    std::vector<std::string> argv = {IR_PEER,          "--simulate", simDir, "--link",
                                     files / "ir.pty", "--log",      irLog};
    argv.insert(argv.end(), options.begin(), options.end());
    std::string ready;
    EXPECT_TRUE(irPeer.Start(argv, &ready)) << ready;
}

bool LinkRig::Start(const std::string& settingLines) {
    WriteSettings(settingLines);  // every COMn leads nowhere, but for the peers'
    // WriteSettings points COM1 to COM8 at unattached paths, so these mappings must come after it.
    // A port whose peer has no positive Pid keeps its unattached path.
    if (tolvaPeer.Pid() > 0)
        S().appProfile.WriteString(kSerialPortSection, "COM2", files / "tolva.pty");
    if (irPeer.Pid() > 0) S().appProfile.WriteString(kSerialPortSection, "COM3", files / "ir.pty");
    return StartStation(S());
}

void LinkRig::LoadSample(const std::string& ddcName, int buyerIndex) {
    std::ifstream in(std::string(ORVANE_SAMPLES_DIR) + "/" + ddcName, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    sample = ConvertDdcText(text.str());
    // A fatal failure here leaves only LoadSample: the calling test runs on, without the loaded
    // flags set below.
    ASSERT_FALSE(sample.empty()) << ddcName;
    Station& st = S();
    EdidSlot& slot = st.edid.Slot(1);
    slot.fileName = ddcName;
    slot.imageSize = static_cast<int>(sample.size());
    for (std::size_t i = 0; i < sample.size(); ++i)
        slot.fileImage[i] = slot.workingImage[i] = slot.savedImage[i] = sample[i];
    st.edid.fileLoaded = st.edid.fileValid = true;
    st.loadedPortSet = 0x10000;
    st.serial.serialModel = true;
    st.serial.buyerIndex = buyerIndex;
}

bool LinkRig::WriteUnit(const std::string& label) {
    S().inputBuffer = label;
    return S().ddc.EepromWriteVerify();
}

std::vector<std::string> LinkRig::TolvaReceived(bool* allWhole) const {
    std::ifstream in(tolvaLog);
    std::vector<std::string> texts;
    if (allWhole) *allWhole = true;
    for (std::string line; std::getline(in, line);) {
        const std::size_t rx = line.find(" RX ");
        if (rx == std::string::npos) continue;
        // The text runs from the first separator after RX to the last one on the line, so a
        // message that itself contains " | " stays whole. A line with a single separator is
        // skipped.
        const std::size_t a = line.find(" | ", rx), b = line.rfind(" | ");
        if (a == std::string::npos || b == a) continue;
        texts.push_back(line.substr(a + 3, b - a - 3));
        if (allWhole && line.substr(b + 3) != "ok") *allWhole = false;
    }
    return texts;
}

int LinkRig::IrRequests() const {
    std::ifstream in(irLog);
    int n = 0;
    for (std::string line; std::getline(in, line);)
        if (line.find(" RX ") != std::string::npos) ++n;
    return n;
}

std::vector<int> LinkRig::Port1Eeprom(std::size_t n) const {
    std::string error;
    // The directory is opened afresh, so the bytes are the stored ones. No bench or no monitor
    // gives an empty list, and a smaller EEPROM a shorter one.
    auto bench = sim::SimulatedHardware::Open(simDir, &error);
    std::vector<int> bytes;
    sim::Monitor* m = bench ? bench->MonitorAt(1, sim::DdcLine::Analog) : nullptr;
    if (!m) return bytes;
    for (std::size_t i = 0; i < n && i < m->Eeprom().size(); ++i) bytes.push_back(m->Eeprom()[i]);
    return bytes;
}

}  // namespace orvane::test
