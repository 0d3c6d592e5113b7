// The fixed port order of the EDID routines: which slot goes to which jig port, and the board
// checks on the way.
#include <gtest/gtest.h>

#include "tests/ops/Bench.h"

namespace orvane::test {
namespace {

using sim::DdcLine;

// Three different images: the sample with its product code changed.
std::vector<int> Variant(int n) {
    std::vector<int> image = SampleImage(kSample128);
    image[10] = n;
    return image;
}

TEST(PortWalk, ThreePortsOnTheTwoPortBoardStopAtThePortThatIsMissing) {
    Bench b(InterfaceType::ZAR2055);
    sim::Monitor& m1 = b.Plug(1);
    sim::Monitor& m2 = b.Plug(2);
    for (int slot = 1; slot <= 3; ++slot) b.Load(slot, Variant(slot));
    b.loadedPortSet = 0x11100;

    EXPECT_FALSE(b.ops.EepromWriteVerify());
    EXPECT_EQ(b.Eeprom(m1, 128), b.Working(1));
    EXPECT_EQ(b.Eeprom(m2, 128), b.Working(2));
    const std::vector<std::string> lines = b.ui.LogLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "[Error] Can not Write 3rd EDID. Slected ZAR-2055(2-Port) ...");
    EXPECT_TRUE(b.ui.LogContains("[DDC] #2 PORT: "));
    EXPECT_FALSE(b.ui.LogContains("[DDC] #3 PORT: "));
}

TEST(PortWalk, MissingBoardTextsByPhase) {
    struct Case {
        InterfaceType board;
        std::uint32_t set;
        StationType station;
        const char* text;
    };
    const Case cases[] = {
        {InterfaceType::ZAR2055, 0x1100, StationType::Read,
         "[Error] Can not Verify 3rd EDID. Selected ZAR-2055(2-Port) ..."},
        {InterfaceType::ZUV2058, 0x10010, StationType::Read,
         "[Error] Can not Verify 3rd EDID. Please Selecte RAD-2059(5-Port) ..."},
        {InterfaceType::ZUV2058, 0x10011, StationType::Write,
         "[Error] Can not Verify 3rd EDID. Please Selecte RAD-2059(5-Port) ..."},
    };
    for (const Case& c : cases) {
        Bench b(c.board, c.station);
        const int first = bus::FirstPortOf(c.set);
        sim::Monitor& m = b.Plug(first);
        b.Load(1, Variant(1));
        b.Load(2, Variant(2));
        if (c.station == StationType::Read) {
            const std::vector<int> w = b.Working(1);
            m.Eeprom().assign(w.begin(), w.end());
        }
        b.loadedPortSet = c.set;
        const bool ok =
            c.station == StationType::Read ? b.ops.EepromReadCompare() : b.ops.EepromWriteVerify();
        EXPECT_FALSE(ok);
        EXPECT_EQ(b.ui.LogLines().back(), c.text) << std::hex << c.set;
    }
    // The verify phase of a writing station has its own phrasing; the write phase stops at the
    // same move first, so the walk is asked directly.
    Bench b(InterfaceType::ZAR2055);
    b.loadedPortSet = 0x11100;
    b.ops.walk.EdidPortSelect();
    ASSERT_EQ(b.ops.walk.NextPort(bus::PortPhase::Verify), bus::NextPortResult::Continue);
    EXPECT_EQ(b.ops.walk.NextPort(bus::PortPhase::Verify), bus::NextPortResult::Error);
    EXPECT_EQ(b.ui.LogLines().back(), "[Error] Can't Write 3rd EDID. Slected ZAR-2055(2-Port) ...");
    EXPECT_EQ(b.ops.walk.JigPort(), 2);  // the selection stays on the last port that exists
}

TEST(PortWalk, FirstPortOfEveryLoadedPortSet) {
    const std::pair<std::uint32_t, int> cases[] = {
        {0x10000, 1}, {0x10010, 1}, {0x10011, 1}, {0x10100, 1}, {0x11000, 1}, {0x11010, 1},
        {0x11100, 1}, {0x1000, 2},  {0x1010, 2},  {0x1100, 2},  {0x100, 3},   {0x10, 4},
        {0x11, 4},    {0x1, 5},     {0x1011, 0},  {0x11111, 0}, {0, 0},       {0x10001, 0},
    };
    for (const auto& [set, port] : cases) EXPECT_EQ(bus::FirstPortOf(set), port) << std::hex << set;
}

TEST(PortWalk, UnknownPortSetShowsTheBoxAndKeepsThePreviousPort) {
    Bench b(InterfaceType::RAD2059);
    sim::Monitor& m3 = b.Plug(3);
    sim::Monitor& m4 = b.Plug(4);
    b.Load(1, Variant(1));
    b.Load(2, Variant(2));
    b.bus.SelectPort(3, 0, InterfaceType::RAD2059);
    b.loadedPortSet = 0x1011;

    b.ops.EepromWriteVerify();
    ASSERT_FALSE(b.ui.boxes.empty());
    EXPECT_EQ(b.ui.boxes[0].text, "EdidPortSelect Error: Call Mr.Tenvik");
    // Slot 1 went where the selection already was; the walk then moved on to port 4. (The
    // verify starts again from wherever the write left the selection.)
    EXPECT_EQ(b.Eeprom(m3, 128), b.Working(1));
    EXPECT_EQ(b.Eeprom(m4, 128), b.Working(2));
}

TEST(PortWalk, TwoDviIOrderAndLines) {
    Bench b(InterfaceType::ZUV2058);
    sim::Monitor& a2 = b.Plug(2, DdcLine::Analog);
    sim::Monitor& a3 = b.Plug(3, DdcLine::Analog);
    sim::Monitor& d2 = b.Plug(2, DdcLine::Digital);
    sim::Monitor& d3 = b.Plug(3, DdcLine::Digital);
    std::vector<int> analog = Variant(1);
    analog[20] &= 0x7F;
    std::vector<int> digital = Variant(2);
    digital[20] |= 0x80;
    b.Load(1, analog);
    b.Load(2, digital);
    b.loadedPortSet = 0x1100;
    b.model.twoDviLoaded = true;

    ASSERT_TRUE(b.ops.EepromWriteVerify()) << b.ui.log;
    EXPECT_EQ(b.Eeprom(a2, 128), analog);
    EXPECT_EQ(b.Eeprom(a3, 128), analog);
    EXPECT_EQ(b.Eeprom(d2, 128), digital);
    EXPECT_EQ(b.Eeprom(d3, 128), digital);

    std::vector<std::string> writes;
    for (const std::string& line : b.ui.LogLines()) {
        if (line.find("Writing") != std::string::npos)
            writes.push_back(line.substr(0, line.find("...")));
    }
    const std::vector<std::string> expected = {"[DDC] #2 PORT: Analog EDID Writing(128 byte)",
                                               "[DDC] #3 PORT: Analog EDID Writing(128 byte)",
                                               "[DDC] #2 PORT: Digital EDID Writing(128 byte)",
                                               "[DDC] #3 PORT: Digital EDID Writing(128 byte)"};
    EXPECT_EQ(writes, expected);
}

TEST(PortWalk, PausesBetweenSlotsByPhase) {
    Bench b(InterfaceType::RAD2059);
    b.Plug(1);
    b.loadedPortSet = 0x11000;
    b.ops.walk.EdidPortSelect();
    std::uint64_t before = b.clock.NowMs();
    EXPECT_EQ(b.ops.walk.NextPort(bus::PortPhase::Write), bus::NextPortResult::Continue);
    EXPECT_EQ(b.ops.walk.JigPort(), 2);
    EXPECT_EQ(b.ops.walk.SlotIndex(), 1);
    const std::uint64_t writePause = b.clock.NowMs() - before;
    EXPECT_EQ(b.ops.walk.NextPort(bus::PortPhase::Write), bus::NextPortResult::Done);

    b.ops.walk.EdidPortSelect();
    before = b.clock.NowMs();
    b.ops.walk.NextPort(bus::PortPhase::Verify);
    const std::uint64_t verifyPause = b.clock.NowMs() - before;
    EXPECT_GE(writePause, 100u);
    EXPECT_LT(writePause, 110u);
    EXPECT_GE(verifyPause, 10u);
    EXPECT_LT(verifyPause, 15u);
}

}  // namespace
}  // namespace orvane::test
