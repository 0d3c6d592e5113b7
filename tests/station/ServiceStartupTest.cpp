// A Service station whose settings name TOLVA hardware: it starts without the TOLVA link in
// use and leaves the settings as they are.
#include <gtest/gtest.h>

#include "station/Commands.h"
#include "tests/station/StationFixture.h"

namespace orvane {
namespace {

using test::StationRig;

const char* const kTolvaHardwareKey = "TOLVA H/W Type (0:Not Use, 1:Old(RS-422), 2:New(RS-232))";
const char* const kTolvaPortKey = "Port Number for TOLVA (0:Not Use 1~8:COM1~COM8)";
const char* const kTolvaReplyKey = "Recieve Reply from TOLVA (0:No, 1:Yes)";

TEST(ServiceStartup, TolvaHardwareIsNotInUseAtAServiceStation) {
    struct Case {
        const char* stationType;
        bool inUse;
        const char* name;
    };
    const Case cases[] = {{"3", false, "Service"}, {"0", true, "Write Station"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StationRig rig;
        rig.WriteModelFile();
        rig.WriteSettings(std::string("DDC Station Type (0:Write, 1:Read, 2:QC, 3:Service)=") +
                          c.stationType + "\r\n" + kTolvaHardwareKey + "=2\r\n" + kTolvaPortKey +
                          "=1\r\n" + kTolvaReplyKey + "=2\r\n");
        ASSERT_TRUE(StartStation(rig.S()));
        const Station& s = rig.S();

        // The typed copies are the file's: the Service rule belongs to the settings page.
        EXPECT_EQ(s.typed.tolvaHardware, TolvaHardware::NewRs232);
        EXPECT_EQ(s.typed.tolvaPort, 1);
        EXPECT_EQ(s.typed.tolvaReply, TolvaReply::OnlyPo);
        EXPECT_EQ(rig.Setting(kTolvaHardwareKey), "2");
        EXPECT_EQ(rig.Setting(kTolvaPortKey), "1");
        EXPECT_EQ(rig.Setting(kTolvaReplyKey), "2");

        EXPECT_EQ(s.typed.tolvaInUse, c.inUse);
        EXPECT_EQ(s.screen.TolvaPanelVisible(), c.inUse);
        EXPECT_EQ(s.screen.TolvaTitle(), c.inUse ? "[ TOLVA Inform. Diplay ]" : "");
        // The panel's values are painted only while the link is in use.
        EXPECT_EQ(rig.ui.LastPaint(field::kTolvaValue1) != nullptr, c.inUse);
        ASSERT_NE(rig.ui.LastPaint(field::kStationName), nullptr);
        EXPECT_EQ(rig.ui.LastPaint(field::kStationName)->text, c.name);
        // The operator may still connect by hand.
        EXPECT_EQ(CommandEnabled(s, CommandId::AutoCount), !c.inUse);
        EXPECT_EQ(CommandEnabled(s, CommandId::DisConnect), c.inUse);
        EXPECT_TRUE(rig.ui.boxes.empty());
    }
}

}  // namespace
}  // namespace orvane
