#pragma once
// A station over the simulated jig (direct path, monitors kept in a simulation directory) whose
// serial lines reach the simulated peers: the TOLVA PC (tools/tolva-peer) on COM2 and the
// infrared adapter (tools/ir-peer, on the same simulation directory) on COM3, each on a
// pseudo-terminal.
#include <string>
#include <vector>

#include "links/TolvaLine.h"
#include "station/Station.h"
#include "tests/station/StationFixture.h"
#include "tests/support/PeerProcess.h"

namespace orvane::test {

// Settings keys the rigs write.
inline constexpr const char* kStationTypeKey =
    "DDC Station Type (0:Write, 1:Read, 2:QC, 3:Service)";
inline constexpr const char* kTolvaHardwareKey =
    "TOLVA H/W Type (0:Not Use, 1:Old(RS-422), 2:New(RS-232))";
inline constexpr const char* kTolvaPortKey = "Port Number for TOLVA (0:Not Use 1~8:COM1~COM8)";
inline constexpr const char* kTolvaReplyKey = "Recieve Reply from TOLVA (0:No, 1:Yes)";
inline constexpr const char* kInterfaceKey =
    "DDC Interface Type (0:ZAR-2055(2-Port), 1:ZUV-2058(3-Port)";
inline constexpr const char* kIrPortKey =
    "Port Number of IR for VUZ-E6100(0:Not Use 1~8:COM1~COM8)";

// "key=value\r\n" lines of a settings file.
std::string SettingLines(const std::vector<std::pair<std::string, std::string>>& items);

// The P/O table of the TOLVA peer: 12345678 runs CN00H00100 .. CN00H00200 (a variant's range,
// 'H' in character 4), 12345679 runs CN00100100 .. CN00100200.
inline constexpr const char* kPo = "12345678";
inline constexpr const char* kPoStart = "CN00H00100";
inline constexpr const char* kPoEnd = "CN00H00200";

struct PeerFiles {
    TempDir files;  // the peers' device links, logs and P/O table, and the simulation directory
    std::string simDir = files / "sim";
    std::string tolvaLog = files / "tolva-peer.log";
    std::string irLog = files / "ir-peer.log";
    PeerProcess tolvaPeer, irPeer;
};

// The peers come first and go last: the station closes its lines before they end.
struct LinkRig : PeerFiles, StationRig {
    LinkRig();

    // The TOLVA PC on COM2, and the infrared adapter on COM3; before Start, so that the first
    // update finds them.
    void StartTolvaPeer(TolvaHardware hardware, std::vector<std::string> options = {});
    void StartIrPeer(std::vector<std::string> options = {});
    // Writes the settings, maps COM2 and COM3 to the peers started, and starts the station.
    bool Start(const std::string& settingLines);

    // What a load of the model leaves: the sample image in slot 1 for jig port 1, a serial
    // model of the buyer.
    void LoadSample(const std::string& ddcName, int buyerIndex);
    // The bus step of an OK cycle at a write station, for the unit with this label.
    bool WriteUnit(const std::string& label);

    // The TOLVA peer's RX lines: the message texts, and whether every frame was whole.
    std::vector<std::string> TolvaReceived(bool* allWhole = nullptr) const;
    // How many requests the infrared adapter received.
    int IrRequests() const;
    // The first n bytes of the EEPROM of port 1's monitor, as the simulation directory holds it.
    std::vector<int> Port1Eeprom(std::size_t n) const;
    std::vector<int> sample;  // the image LoadSample loaded
};

}  // namespace orvane::test
