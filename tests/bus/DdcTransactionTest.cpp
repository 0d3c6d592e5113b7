// The transaction layer: template translation, retries with "@(%d)", and the diagnosis.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "bus/DdcTransaction.h"
#include "ddc/kestrix/KestrixDriver.h"
#include "tests/bus/SimBench.h"
#include "tests/support/ScriptedSurface.h"

namespace orvane::bus {
namespace {

// Checks how a DDC transaction is built and how it ends. A template is turned into a list of
// command words, compared here word for word; whole transactions then run against a simulated jig,
// through the in-process driver or straight on the I/O space. On the driver path a forwarding
// dispatcher sits between bus and driver and counts resets and probes, which shows how many
// attempts missed and whether a diagnosis followed. The rig opens the bus, selects the port and
// resets it before a test runs its transaction.
std::vector<std::uint32_t> Translate(std::uint8_t mode, std::uint32_t offset,
                                     std::vector<std::uint32_t> values) {
    std::array<std::uint32_t, kListCapacity> out{};
    const std::size_t end = TranslateTemplate(TemplateFor(mode), offset, values.data(), mode, out);
    // TranslateTemplate returns the index of the end marker, so one is added to keep the marker in
    // the result.
    return {out.begin(), out.begin() + end + 1};
}

TEST(TranslateTemplate, TheThreeTemplatesBecomeTheseLists) {
    // The low byte of an 0x85 word carries the data, and the byte above it differs by what the
    // template asked for: offset 0x18 gives 0x85000218, while value 0x1FF is cut to its low byte
    // and gives 0x850004FF.
    EXPECT_EQ(
        Translate(kModePageWrite, 0x18, {1, 2, 3, 4, 5, 6, 7, 0x1FF}),
        (std::vector<std::uint32_t>{0x81000000, 0x850000A0, 0x85000218, 0x85000401, 0x85000402,
                                    0x85000403, 0x85000404, 0x85000405, 0x85000406, 0x85000407,
                                    0x850004FF, 0x82000000, kEndMarker}));
    // The offset goes out after 0xA0; a second start then introduces 0xA1 for the read itself.
    EXPECT_EQ(Translate(kModeByteRead, 0x7F, {0}),
              (std::vector<std::uint32_t>{0x81000000, 0x850000A0, 0x8500027F, 0x81000000,
                                          0x850000A1, 0x84000400, 0x82000000, kEndMarker}));
    // 0x6E ^ 0x50 ^ 0x84 ^ 0xC1 ^ 0x09 ^ 0x01 ^ 0x10 = 0x63
    EXPECT_EQ(
        Translate(kModeMcuRead, 0x10, {0}),
        (std::vector<std::uint32_t>{0x81000000, 0x8500006E, 0x85000050, 0x85000084, 0x850000C1,
                                    0x85000009, 0x85000001, 0x85000210, 0x85000563, 0x86000064,
                                    0x8300006F, 0x8300006E, 0x83000085, 0x830000C1, 0x83000009,
                                    0x83000001, 0x83000210, 0x84000400, 0x82000000, kEndMarker}));
    // Every mode but 2 and 3 is the EEPROM byte read.
    EXPECT_EQ(Translate(7, 0x7F, {0}), Translate(kModeByteRead, 0x7F, {0}));
}

TEST(TranslateTemplate, RareWordsAndTheChecksumRestartAtEveryStart) {
    // 0x0234 and 0xAB12 give up their high bytes, 0x02 and 0xAB. The second start clears the
    // running XOR, so the checksum right after it is 0 and not 0xB8. The word 0x87000000 takes the
    // next entry as its argument, 300 being 0x12C, which is why eleven template entries become ten
    // list words.
    const std::array<std::uint32_t, 11> tmpl{0x81000000, 0x11,         kTplOffsetHigh, kTplDataHigh,
                                             kTplZero,   kTplChecksum, 0x81000000,     kTplChecksum,
                                             0x87000000, 300,          kEndMarker};
    std::uint32_t value = 0xAB12;
    std::array<std::uint32_t, 16> out{};
    const std::size_t end = TranslateTemplate(tmpl, 0x0234, &value, 0, out);
    const std::vector<std::uint32_t> got(out.begin(), out.begin() + end + 1);
    EXPECT_EQ(got, (std::vector<std::uint32_t>{0x81000000, 0x85000011, 0x85000102, 0x850003AB,
                                               0x85000600, 0x850005B8 /* 11^02^AB^00 */, 0x81000000,
                                               0x85000500, 0x8700012C, kEndMarker}));
}

// Members are built in the order declared and destroyed in reverse: the driver takes bench.io, so
// the bench stands before it, and the bus comes after the driver and counter it talks to.
struct Rig {
    explicit Rig(const sim::MonitorConfig& config, bool viaDriver = true)
        : bench(config), driver(bench.io) {
        // Dispatch follows this pointer without a null check, so it is set before the bus is given
        // the counter.
        counter.inner = &driver;
        if (viaDriver) {
            bus.OpenDriverInProcess(counter);
        } else {
            // Here the bus bypasses the counter, so its resets and probes stay 0 and say nothing
            // about the direct path.
            bus.OpenDirect(bench.io);
        }
        bus.SelectPort(1, 0, InterfaceType::RAD2059);
        bus.Reset();
        // The reset just made has passed through the counter on the driver path; clearing it
        // leaves the transaction's own resets to be counted.
        counter.resets = 0;
    }
    // Counts bus-reset requests on their way to the driver; can answer the probe itself.
    struct Counter final : DeviceDispatch {
        DeviceDispatch* inner = nullptr;
        int resets = 0, probes = 0;
        int probeAnswer = -1;  // >= 0: the probe's result code, whatever the bus says
        std::uint32_t Dispatch(DeviceRequestKind k, std::uint32_t code, std::uint8_t* b,
                               std::uint32_t in, std::uint32_t out, std::uint32_t* info) override {
            if (k == DeviceRequestKind::DeviceControl && code == ioctl::kBusReset) ++resets;
            const bool probe =
                k == DeviceRequestKind::DeviceControl && code == ioctl::kProbeAddress;
            if (probe) ++probes;
            // The request reaches the real driver even when the probe's answer is scripted. The
            // answer is written into the buffer afterwards, since the driver's own result would
            // otherwise replace it; status and info remain the driver's.
            const std::uint32_t status = inner->Dispatch(k, code, b, in, out, info);
            if (probe && probeAnswer >= 0) b[0] = static_cast<std::uint8_t>(probeAnswer);
            return status;
        }
    };
    test::SimBench bench;
    kestrix::KestrixDriver driver;
    Counter counter;
    BusAccess bus;
    test::ScriptedSurface ui;
};

sim::MonitorConfig Mcu(sim::ReplyFault fault = sim::ReplyFault::None) {
    sim::MonitorConfig c;
    c.microcontroller = true;
    c.faults.reply = fault;
    return c;
}

TEST(DdcTransaction, McuReadWithANineByteReplyGivesTheEighthByte) {
    Rig rig(Mcu());
    rig.bench.monitor->Microcontroller()[0x10] = 0x5A;
    // Starting from 0xFFFF shows that the result replaces the whole word and not just its low
    // byte.
    std::uint32_t value = 0xFFFF;
    EXPECT_EQ(DdcTransaction(rig.bus, rig.ui, 0x10, &value, kModeMcuRead), kTransactionDone);
    EXPECT_EQ(value, 0x5Au);
    // An empty log means the first attempt succeeded, because each retry writes its offset there.
    EXPECT_EQ(rig.ui.log, "");
    EXPECT_EQ(rig.counter.resets, 0);
}

TEST(DdcTransaction, McuReadWithAnEightByteReplyIsDoneOnlyOnTheThirdAttempt) {
    Rig rig(Mcu(sim::ReplyFault::Short));
    rig.bench.monitor->Microcontroller()[0x21] = 0x3C;
    std::uint32_t value = 0;
    EXPECT_EQ(DdcTransaction(rig.bus, rig.ui, 0x21, &value, kModeMcuRead), kTransactionDone);
    // The offset is logged in decimal, 0x21 as 33, once per retry: three attempts leave two marks.
    // The short reply is accepted on the last attempt, so the call succeeds and no probe is sent.
    EXPECT_EQ(rig.ui.log, "@(33)@(33)");
    EXPECT_EQ(value, 0x3Cu);
    EXPECT_EQ(rig.counter.resets, 3);  // after every attempt that missed its length
    EXPECT_EQ(rig.counter.probes, 0);
}

TEST(DdcTransaction, NoMonitorGivesNoAckAfterThreeAttemptsAndFourResets) {
    sim::MonitorConfig absent;
    // With this flag off the bench attaches nothing to the port, so there is no device to
    // acknowledge an address.
    absent.present = false;
    Rig rig(absent);
    std::uint32_t value = 0x1234;
    EXPECT_EQ(DdcTransaction(rig.bus, rig.ui, 5, &value, kModeByteRead), kTransactionNoAck);
    EXPECT_EQ(rig.ui.log, "@(5)@(5)");
    EXPECT_EQ(rig.counter.resets, 4);  // three between and after attempts, one after the probe
    EXPECT_EQ(rig.counter.probes, 1);
    EXPECT_EQ(value, 0x1234u);  // untouched on failure
}

// A faulty line must come back as kTransactionFailed and not as the missing acknowledge of an
// absent monitor, and both bus paths must reach the same verdict.
TEST(DdcTransaction, BadLinesAreDiagnosedAsTheJig) {
    struct Case {
        const char* what;
        sim::MonitorConfig config;
        int expected;
    };
    sim::MonitorConfig sclLow, sdaHigh;
    sclLow.faults.sclHeldLow = true;
    sdaHigh.faults.sdaShortedHigh = true;
    const Case cases[] = {
        {"SCL held low: the line check fails first", sclLow, kTransactionFailed},
        {"SDA shorted high", sdaHigh, kTransactionFailed},
    };
    for (const Case& c : cases) {
        for (bool viaDriver : {false, true}) {
            Rig rig(c.config, viaDriver);
            std::uint32_t value = 0;
            EXPECT_EQ(DdcTransaction(rig.bus, rig.ui, 0, &value, kModeByteRead), c.expected)
                << c.what << (viaDriver ? " (driver)" : " (direct)");
        }
    }
}

TEST(DdcTransaction, EveryProbeResultMapsToItsTransactionResult) {
    // A probe that is acknowledged still maps to failure: the device answered its address, but the
    // attempts before it had already been used up.
    const struct {
        int probe;
        int expected;
    } cases[] = {
        {ddc::kProbeStartFailed, kTransactionStartFailed},
        {ddc::kProbeNoAck, kTransactionNoAck},
        {ddc::kProbeLinesBad, kTransactionFailed},
        {ddc::kProbeStopFailed, kTransactionFailed},
        {ddc::kProbeAcknowledged, kTransactionFailed},
        {4, kTransactionFailed},
    };
    // Without a monitor the attempts fail, which is what brings the transaction to the probe whose
    // answer the counter then replaces. This needs the driver path, the rig's default.
    sim::MonitorConfig absent;
    absent.present = false;
    for (const auto& c : cases) {
        Rig rig(absent);
        rig.counter.probeAnswer = c.probe;
        std::uint32_t value = 0;
        EXPECT_EQ(DdcTransaction(rig.bus, rig.ui, 0x10, &value, kModeMcuRead), c.expected)
            << "probe " << c.probe;
    }
}

TEST(DdcTransaction, PageWriteThenByteReadsOnBothPaths) {
    for (bool viaDriver : {false, true}) {
        Rig rig({}, viaDriver);
        std::array<std::uint32_t, 8> page{0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17};
        ASSERT_EQ(DdcTransaction(rig.bus, rig.ui, 0x40, page.data(), kModePageWrite),
                  kTransactionDone);
        rig.bus.Delay(10);  // the EEPROM's write cycle
        for (std::uint32_t i = 0; i < 8; ++i) {
            std::uint32_t value = 0;
            ASSERT_EQ(DdcTransaction(rig.bus, rig.ui, 0x40 + i, &value, kModeByteRead),
                      kTransactionDone);
            EXPECT_EQ(value, 0x10 + i);
        }
        // Looking straight into the simulated memory keeps a mistake shared by write and read from
        // cancelling out: the eighth byte, 0x17, belongs at 0x40 + 7.
        EXPECT_EQ(rig.bench.monitor->Eeprom()[0x47], 0x17);
    }
}

}  // namespace
}  // namespace orvane::bus
