// kestrixd serves whatever bus operations its client asks for, and with --simulate they land
// on the simulated jig and monitors: random traffic on any port and line selection, faults
// included, must leave the bench working and its memories whole.
#include <gtest/gtest.h>

#include "ddc/I2cEngine.h"
#include "sim/SimulatedHardware.h"
#include "tests/robustness/Random.h"

namespace orvane::sim {
namespace {

TEST(BusTrafficRobustness, RandomOperationsOnTheSimulatedBenchEndAndKeepItWorking) {
    test::Random random(0xB05);
    std::string error;
    auto hw = SimulatedHardware::Open("", &error);
    ASSERT_NE(hw, nullptr) << error;
    ddc::I2cEngine engine(hw->Io(), ddc::EngineBuild::Driver);
    // The addresses a station uses, and any other.
    const std::uint8_t kAddresses[] = {0xA0, 0xA1, 0x6E, 0x6F, 0x50, 0x51};
    for (int i = 0; i < 3000; ++i) {
        switch (random.Int(0, 9)) {
            case 0:
                engine.LoadSelection({static_cast<std::uint32_t>(random.Int(0, 7)),
                                      static_cast<std::uint32_t>(random.Int(0, 2)),
                                      static_cast<std::uint32_t>(random.Int(0, 5))});
                random.OneIn(2) ? engine.BusReset() : engine.BusStart();
                break;
            case 1:
                engine.BusStart();
                break;
            case 2:
                engine.BusStop();
                break;
            case 3:
            case 4:
                engine.SendByte(random.OneIn(2) ? kAddresses[random.Int(0, 5)] : random.Byte());
                break;
            case 5:
                engine.ReceiveByte(random.Int(0, 1));
                break;
            case 6: {
                std::uint8_t buffer[40];
                std::uint32_t count = 0;
                const auto max = static_cast<std::uint32_t>(random.Int(0, 40));
                engine.SlaveClockedRead(buffer, max, &count,
                                        static_cast<std::uint16_t>(random.Int(0, 3)));
                EXPECT_LE(count, max);
                break;
            }
            case 7:
                engine.ClearBusError();
                engine.ProbeAddress(kAddresses[random.Int(0, 5)]);
                break;
            case 8:
                engine.WriteData(random.Byte());
                break;
            default:
                engine.MsDelay(static_cast<std::uint16_t>(random.Int(0, 3)));
                break;
        }
    }
    // The bench still answers the station's own probe on port 1.
    engine.LoadSelection({1, 0, 2});
    engine.BusReset();
    engine.ClearBusError();
    engine.MsDelay(20);  // any write cycle the traffic started has ended
    EXPECT_EQ(engine.ProbeAddress(0xA0), ddc::kProbeAcknowledged);
    EXPECT_EQ(hw->MonitorAt(1, DdcLine::Analog)->Eeprom().size(), 256u);
}

}  // namespace
}  // namespace orvane::sim
