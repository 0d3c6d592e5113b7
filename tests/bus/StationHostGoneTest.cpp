// The station's write when kestrixd goes away under it: the log says the bus host went away
// (not a cable to check), in the log box and in the station's log file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "station/BusStartup.h"
#include "tests/kestrix/KestrixdProcess.h"
#include "tests/station/StationFixture.h"

namespace orvane {
namespace {

std::string TodaysLog(const test::TempDir& dir) {
    std::string text;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path() / kLogDirectoryName)) {
        std::ifstream in(e.path());
        std::stringstream s;
        s << in.rdbuf();
        text += s.str();
    }
    return text;
}

TEST(StationBus, KestrixdGoneInTheMiddleOfAWriteIsTheHostGoneNotTheCable) {
    HardwareOptions device;  // the driver family on the real device
    test::StationRig rig(hardware::ChooseHardware(device), false);
    test::KestrixdProcess daemon;
    ASSERT_TRUE(daemon.Start({"--simulate", rig.dir / "sim", "--socket", rig.dir / "k.sock"},
                             rig.dir / "kestrixd.log"));
    ::setenv("KESTRIX_DEVICE", (rig.dir / "k.sock").c_str(), 1);
    Station& st = rig.S();
    st.typed.ntFlag = true;
    st.typed.interfaceType = InterfaceType::RAD2059;
    st.typed.stationType = StationType::Write;
    const bool opened = OpenBus(st);
    ::unsetenv("KESTRIX_DEVICE");
    ASSERT_TRUE(opened) << rig.ui.log;

    EdidSlot& slot = st.edid.Slot(1);
    slot.imageSize = 128;
    for (int i = 0; i < 128; ++i) slot.workingImage[i] = slot.savedImage[i] = i;
    st.loadedPortSet = 0x10000;
    EXPECT_EQ(daemon.Stop(), 0);

    EXPECT_FALSE(st.ddc.EepromWriteVerify());
    const std::string gone = "[DDC Connection] .... ERROR: the bus host went away: kestrixd at " +
                             rig.dir / "k.sock" + " closed the connection (it stopped or crashed)";
    EXPECT_NE(rig.ui.log.find(gone), std::string::npos) << rig.ui.log;
    EXPECT_EQ(rig.ui.log.find("Check connection of interface board"), std::string::npos)
        << rig.ui.log;
    EXPECT_NE(TodaysLog(rig.dir).find(gone), std::string::npos) << TodaysLog(rig.dir);
}

}  // namespace
}  // namespace orvane
