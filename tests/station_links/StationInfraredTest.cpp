// The station's infrared link end to end: the adapter's line opened by the station's ports,
// the bus operations of the station going through the simulated adapter at interface type 3,
// and F9 switching between the adapter and the wired jig.
#include <gtest/gtest.h>

#include "station/Commands.h"
#include "station/Environment.h"
#include "tests/station_links/LinkRig.h"

namespace orvane::test {
namespace {

constexpr const char* kAoc128 = "LHWAOC1912E5F5.ddc";

std::string Interface(const char* type) {
    return SettingLines({{kStationTypeKey, "0"}, {kInterfaceKey, type}, {kIrPortKey, "3"}});
}

TEST(StationInfrared, InterfaceTypeThreeWritesAndVerifiesThroughTheAdapter) {
    LinkRig rig;
    rig.StartIrPeer();
    ASSERT_TRUE(rig.Start(Interface("3")));
    Station& st = rig.S();
    EXPECT_TRUE(rig.ui.LogContains("[Port Open] IR Port: (3,9600,N,8,1) [ OK ]\r\n")) << rig.ui.log;
    rig.LoadSample(kAoc128, 5);
    ASSERT_TRUE(rig.WriteUnit("CN00H00150")) << rig.ui.log;
    EXPECT_GE(rig.IrRequests(), 2) << "the write and the read back";
    EXPECT_EQ(rig.Port1Eeprom(128), rig.sample);

    // Configured as the adapter, F9 has nowhere else to go.
    ASSERT_EQ(ExecuteCommand(st, CommandId::ChangeIrOrIic), CommandResult::Done);
    EXPECT_EQ(st.typed.interfaceType, InterfaceType::IR);
}

TEST(StationInfrared, F9SwitchesAWiredStationToTheAdapterAndBack) {
    LinkRig rig;
    rig.StartIrPeer();
    ASSERT_TRUE(rig.Start(Interface("2")));
    Station& st = rig.S();
    EXPECT_FALSE(rig.ui.LogContains("IR Port")) << "the adapter's line is for interface 3";
    rig.LoadSample(kAoc128, 5);
    ASSERT_TRUE(rig.WriteUnit("U1")) << rig.ui.log;
    EXPECT_EQ(rig.IrRequests(), 0);

    // F9: the adapter, with the ports as they are: its line is not open, and the log says so
    // before the write fails on it.
    ASSERT_EQ(ExecuteCommand(st, CommandId::ChangeIrOrIic), CommandResult::Done);
    EXPECT_EQ(st.typed.interfaceType, InterfaceType::IR);
    EXPECT_TRUE(rig.ui.LogContains("[Port Open Error] IR Port: not open")) << rig.ui.log;
    EXPECT_FALSE(rig.WriteUnit("U2"));
    EXPECT_TRUE(rig.ui.LogContains("IR commuication ERROR")) << rig.ui.log;
    EXPECT_EQ(rig.IrRequests(), 0);

    // The Scanner page's Save opens the ports again, now for the adapter.
    CEnvironment sheet(st);
    sheet.ActivatePage(1);
    ASSERT_TRUE(sheet.Comport().Save());
    EXPECT_TRUE(rig.ui.LogContains("[Port Open] IR Port: (3,9600,N,8,1) [ OK ]\r\n"));
    ASSERT_TRUE(rig.WriteUnit("U3")) << rig.ui.log;
    const int requests = rig.IrRequests();
    EXPECT_GE(requests, 2);

    // F9 again: the wired jig, as configured.
    ASSERT_EQ(ExecuteCommand(st, CommandId::ChangeIrOrIic), CommandResult::Done);
    EXPECT_EQ(st.typed.interfaceType, InterfaceType::RAD2059);
    ASSERT_TRUE(rig.WriteUnit("U4")) << rig.ui.log;
    EXPECT_EQ(rig.IrRequests(), requests);
}

}  // namespace
}  // namespace orvane::test
