// BusAccess::Run on both paths against a simulated monitor: write-back rules, slave-clocked
// reads, the sticky driver error, failed requests, and start-up's Open.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "bus/BusAccess.h"
#include "bus/DdcTransaction.h"
#include "ddc/kestrix/KestrixDriver.h"
#include "tests/bus/SimBench.h"
#include "tests/support/ScriptedSurface.h"
#include "tests/support/TempDir.h"

namespace orvane::bus {
namespace {

// Sits between BusAccess and the driver: records the control codes, and can make requests
// fail from a chosen one on.
class RecordingDispatch final : public DeviceDispatch {
  public:
    // Keeps a reference, so the wrapped dispatcher must outlive this object.
    explicit RecordingDispatch(DeviceDispatch& inner) : inner_(inner) {}
    std::vector<std::uint32_t> codes;
    // The number of control requests let through before failures begin; -1 means none fail.
    // Setting it to codes.size() makes the next request the first to fail.
    int failFrom = -1;  // index into codes
    // Requests of other kinds pass straight through and are not recorded, so positions in codes
    // count control requests alone.
    std::uint32_t Dispatch(DeviceRequestKind kind, std::uint32_t code, std::uint8_t* buffer,
                           std::uint32_t inLen, std::uint32_t outLen,
                           std::uint32_t* information) override {
        if (kind != DeviceRequestKind::DeviceControl) {
            return inner_.Dispatch(kind, code, buffer, inLen, outLen, information);
        }
        // Recorded before the failure test, so failed requests are counted too. That is why the
        // test uses a plain greater-than: with failFrom 5, the sixth request makes the size 6 and
        // fails.
        codes.push_back(code);
        if (failFrom >= 0 && int(codes.size()) > failFrom) {
            *information = 0;
            // The inner driver is not called and the buffer is left as it came.
            return ntstatus::kIoDeviceError;
        }
        return inner_.Dispatch(kind, code, buffer, inLen, outLen, information);
    }
    int Count(std::uint32_t code) const {
        return int(std::count(codes.begin(), codes.end(), code));
    }

  private:
    DeviceDispatch& inner_;
};

// A monitor that answers through its microcontroller, as the slave-clocked reads need.
sim::MonitorConfig Mcu() {
    sim::MonitorConfig c;
    c.microcontroller = true;
    return c;
}

// With no monitor present, nothing acknowledges an address.
sim::MonitorConfig Absent() {
    sim::MonitorConfig c;
    c.present = false;
    return c;
}

// One bench and one BusAccess on the path of the test's parameter (true = driver).
class BothPaths : public ::testing::TestWithParam<bool> {
  protected:
    // Must return void, because the ASSERT macros return from the function they stand in. On the
    // driver path the recorder sits between the bus and the driver; on the direct path driver and
    // recorder stay null.
    void Build(const sim::MonitorConfig& config) {
        bench = std::make_unique<test::SimBench>(config);
        if (GetParam()) {
            driver = std::make_unique<kestrix::KestrixDriver>(bench->io);
            recorder = std::make_unique<RecordingDispatch>(*driver);
            ASSERT_TRUE(bus.OpenDriverInProcess(*recorder));
        } else {
            bus.OpenDirect(bench->io);
        }
        // Both paths start from the same state: port 1 on the 5-port board, followed by a reset.
        bus.SelectPort(1, 0, InterfaceType::RAD2059);
        bus.Reset();
    }
    // Members are destroyed in reverse order, so the bus goes before the recorder, the recorder
    // before the driver and the driver before the bench whose io it uses.
    std::unique_ptr<test::SimBench> bench;
    std::unique_ptr<kestrix::KestrixDriver> driver;
    std::unique_ptr<RecordingDispatch> recorder;
    BusAccess bus;
    test::ScriptedSurface ui;
};

// Runs every BothPaths test twice, with names ending in Direct for false and Driver for true.
INSTANTIATE_TEST_SUITE_P(Bus, BothPaths, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Driver" : "Direct"; });

// A reset stands behind the first end marker as bait: running past the marker would show up in the
// access count.
TEST_P(BothPaths, EndMarkerAloneReturnsOneAndTouchesNothing) {
    Build({});
    const std::uint64_t before = bench->io.AccessCount();
    std::array<std::uint32_t, 3> list{kEndMarker, Command(kOpReset), kEndMarker};
    EXPECT_EQ(bus.Run(list), 1);
    EXPECT_EQ(bench->io.AccessCount(), before);
    EXPECT_EQ(list[1], Command(kOpReset));
    // A word that is no command of this system runs nothing either.
    std::array<std::uint32_t, 2> odd{0x42000000, kEndMarker};
    // This word is followed by an end marker, and the result is the same 1 as for an empty list.
    EXPECT_EQ(bus.Run(odd), 1);
    EXPECT_EQ(bench->io.AccessCount(), before);
}

// Reads one EEPROM byte the usual way: address 0xA0 to write the offset 0x12, a repeated start,
// then 0xA1 to read. The result must replace the low byte of the receive word and leave the rest
// alone.
TEST_P(BothPaths, ReadsKeepOpcodeAndTagAndReturnTheByte) {
    sim::MonitorConfig config;
    Build(config);
    // Set after Build, which creates the monitor.
    bench->monitor->Eeprom()[0x12] = 0xC3;
    std::array<std::uint32_t, 9> list{Command(kOpStart),      Command(kOpSend, 0xA0),
                                      Command(kOpSend, 0x12), Command(kOpStart),
                                      Command(kOpSend, 0xA1), Command(kOpReceiveNack, 0x0400),
                                      Command(kOpStop),       kEndMarker};
    EXPECT_EQ(bus.Run(list), 1);
    // The word went in as 0x84000400: opcode 0x84, tag 4, byte 0. Just the byte has become 0xC3.
    EXPECT_EQ(list[5], 0x840004C3u);
    std::array<std::uint32_t, 2> probe{Command(kOpProbe, 0xA0), kEndMarker};
    EXPECT_EQ(bus.Run(probe), 1);
    // A probe word carries the address in and the outcome back in the same place, so 0xA0 is
    // overwritten.
    EXPECT_EQ(probe[0], Command(kOpProbe, ddc::kProbeAcknowledged));
}

// When no reply comes, Run has to fail, report a count of 0 and put an end marker right behind the
// read word, so that the words meant for reply bytes are not run as commands.
TEST_P(BothPaths, SlaveClockedReadWithNoReplyEndsTheListAtTheNextWord) {
    sim::MonitorConfig config = Mcu();
    config.faults.reply = sim::ReplyFault::Missing;
    Build(config);
    std::uint32_t value = 0;
    std::array<std::uint32_t, kListCapacity> list{};
    const std::size_t end =
        TranslateTemplate(TemplateFor(kModeMcuRead), 0x10, &value, kModeMcuRead, list);
    // Guards the fixed indexes below: if the template moved its read word, list[10] would no
    // longer be the word after it.
    ASSERT_EQ(OpcodeOf(list[9]), kOpSlaveClockedRead);
    EXPECT_EQ(bus.Run(list), 0);  // the monitor never began: busError
    EXPECT_EQ(bus.Count(), 0u);
    EXPECT_EQ(list[10], kEndMarker);
    // The template's own end lies elsewhere, so the marker at word 10 was put there by Run.
    EXPECT_NE(end, 10u);
}

// The read word is list[9], so the nine reply bytes fall into the low bytes of list[10] to
// list[18]. Opcodes and tags must survive, since the words are still commands of the list.
TEST_P(BothPaths, SlaveClockedReplyLandsInTheTemplateWords) {
    Build(Mcu());
    bench->monitor->Microcontroller()[0x10] = 0x5A;
    std::uint32_t value = 0;
    std::array<std::uint32_t, kListCapacity> list{};
    const std::size_t end =
        TranslateTemplate(TemplateFor(kModeMcuRead), 0x10, &value, kModeMcuRead, list);
    EXPECT_EQ(bus.Run(list), 1);
    EXPECT_EQ(bus.Count(), 9u);
    // A full reply leaves the template's own end marker where it was.
    EXPECT_EQ(list[end], kEndMarker);
    EXPECT_EQ(list[10], 0x8300006Fu);        // opcode and tag kept, byte replaced
    EXPECT_EQ(list[16], 0x83000210u);        // the offset echoed, tag 2
    EXPECT_EQ(list[17], 0x8400045Au);        // the value, tag 4
    EXPECT_EQ(OpcodeOf(list[18]), kOpStop);  // the ninth byte (checksum) lands on the STOP
}

// Run gets 14 of the words in the array. With the read at word 9, the reply has words 10 to 13 to
// go to, and the overlong stream must end there with a failure and not spill into the rest.
TEST_P(BothPaths, AReplyLongerThanTheListStaysWithinItsStorage) {
    sim::MonitorConfig config = Mcu();
    config.faults.reply = sim::ReplyFault::Long;
    Build(config);
    std::uint32_t value = 0;
    std::array<std::uint32_t, kListCapacity> list{};
    TranslateTemplate(TemplateFor(kModeMcuRead), 0x10, &value, kModeMcuRead, list);
    // A recognisable value here makes a write past the end visible.
    list[14] = 0xDEADBEEF;  // just past the storage handed to Run
    const std::array<std::uint32_t, kListCapacity> before = list;
    EXPECT_EQ(bus.Run(std::span(list.data(), 14)), 0);  // the stream outran the buffer
    // The last word inside the span is given up for the end marker.
    EXPECT_EQ(list[13], kEndMarker);
    // Compares the whole remainder of the array, not just the marked word.
    EXPECT_TRUE(std::equal(list.begin() + 14, list.end(), before.begin() + 14));
}

// The clock line is held low, so the receive cannot finish. Its word is still updated, and the
// words after it stay as they were.
TEST_P(BothPaths, AFailingReceiveStillWritesItsByte) {
    sim::MonitorConfig config;
    config.faults.sclHeldLow = true;
    Build(config);
    std::array<std::uint32_t, 3> list{Command(kOpReceiveNack, 0x0400), Command(kOpStop),
                                      kEndMarker};
    EXPECT_EQ(bus.Run(list), 0);
    // The low byte is masked out here and checked on its own in the next line.
    EXPECT_EQ(list[0] & 0xFFFFFF00u, 0x84000400u);
    EXPECT_EQ(ByteOf(list[0]), 0xFF);      // SDA floated high while the clock was stuck
    EXPECT_EQ(list[1], Command(kOpStop));  // the list stopped at the failing word
}

// A zero delay must cost neither a port access nor simulated time, although the driver path still
// sends its request.
TEST_P(BothPaths, DelayOfZeroWaitsNotAtAll) {
    Build({});
    const std::uint64_t accesses = bench->io.AccessCount();
    const std::uint64_t now = bench->clock.NowNs();
    EXPECT_EQ(bus.Delay(0), 1);
    EXPECT_EQ(bench->io.AccessCount(), accesses);
    EXPECT_EQ(bench->clock.NowNs(), now);
    // The recorder exists on the driver path alone; on the direct path this pointer is null.
    if (GetParam()) {
        EXPECT_EQ(recorder->codes.back(), ioctl::kMsDelay);  // a list did run
    }
    EXPECT_EQ(bus.Delay(3), 1);
    // A millisecond is made of kReadsPerMs port reads, so 3 ms add three times that. The old
    // baseline still holds because the zero delay added nothing.
    EXPECT_EQ(bench->io.AccessCount(), accesses + 3 * ddc::kReadsPerMs);
}

// After a failed list the driver path keeps reporting the error until a reset, while the direct
// path starts each list anew.
TEST_P(BothPaths, ErrorAfterAFailedListIsStickyOnlyOnTheDriverPath) {
    Build(Absent());
    std::array<std::uint32_t, 4> write{Command(kOpStart), Command(kOpSend, 0xA0), Command(kOpStop),
                                       kEndMarker};
    EXPECT_EQ(bus.Run(write), 0);  // nobody acknowledges
    std::array<std::uint32_t, 2> stop{Command(kOpStop), kEndMarker};
    // A lone STOP needs no acknowledgement, so a 0 here on the driver path comes from the list
    // before it.
    EXPECT_EQ(bus.Run(stop), GetParam() ? 0 : 1);
    EXPECT_EQ(bus.Reset(), 1);
    // The same list now succeeds on both paths, which shows that the reset cleared the error.
    EXPECT_EQ(bus.Run(stop), 1);
}

// A first read leaves 0x77 behind, then the next request is made to fail. The failed command must
// return 0 and leave a zero byte in its word, not the earlier data.
TEST(BusAccessDriver, AFailedRequestIsAFailedCommandWithNoStaleBytes) {
    sim::MonitorConfig config;
    test::SimBench bench(config);
    bench.monitor->Eeprom()[0] = 0x77;
    kestrix::KestrixDriver driver(bench.io);
    RecordingDispatch recorder(driver);
    BusAccess bus;
    ASSERT_TRUE(bus.OpenDriverInProcess(recorder));
    bus.Reset();
    std::array<std::uint32_t, 8> read{Command(kOpStart),      Command(kOpSend, 0xA0),
                                      Command(kOpSend, 0x00), Command(kOpStart),
                                      Command(kOpSend, 0xA1), Command(kOpReceiveNack, 0x0400),
                                      Command(kOpStop),       kEndMarker};
    // ASSERT and not EXPECT: without a good first read there would be no old byte to look for.
    ASSERT_EQ(bus.Run(read), 1);
    ASSERT_EQ(ByteOf(read[5]), 0x77);

    recorder.failFrom = int(recorder.codes.size());  // the host goes away
    std::array<std::uint32_t, 2> again{Command(kOpReceiveNack, 0x0400), kEndMarker};
    EXPECT_EQ(bus.Run(again), 0);
    EXPECT_EQ(again[0], 0x84000400u);  // not the 0x77 of the request before
    // The error byte follows the OutLen data bytes, and a failed request has to leave it at 1.
    EXPECT_EQ(bus.Output()[bus.OutLen()], 1);
}

// Records each device control request as it arrives and answers it with a clear error byte.
class RequestLog final : public DeviceDispatch {
  public:
    // The defaulted comparison lets the test compare the whole log with a list of expected
    // requests in one step.
    struct Seen {
        std::uint32_t code;
        std::vector<std::uint8_t> input;
        std::uint32_t outLen;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    std::uint32_t Dispatch(DeviceRequestKind kind, std::uint32_t code, std::uint8_t* buffer,
                           std::uint32_t inLen, std::uint32_t outLen,
                           std::uint32_t* information) override {
        *information = 0;
        if (kind != DeviceRequestKind::DeviceControl) return ntstatus::kSuccess;
        // The same buffer carries input and output, so the input is copied before the buffer is
        // cleared below.
        seen.push_back({code, std::vector<std::uint8_t>(buffer, buffer + inLen), outLen});
        // Zeroing all outLen bytes clears the error byte at the end and makes any returned data
        // read as 0.
        std::fill(buffer, buffer + outLen, std::uint8_t{0});
        *information = outLen;
        return ntstatus::kSuccess;
    }
};

// Runs one list with the opcodes in turn and compares code, input bytes and output length of each
// request that reaches the dispatcher.
TEST(BusAccessDriver, EachOpcodeSendsItsRequest) {
    RequestLog log;
    BusAccess bus;
    ASSERT_TRUE(bus.OpenDriverInProcess(log));
    bus.SelectPort(3, 0, InterfaceType::RAD2059);  // selection 3, 1, 2
    // Drops whatever opening and selecting sent, so the log begins with the first command of the
    // list.
    log.seen.clear();
    std::array<std::uint32_t, 11> list{Command(kOpStart),
                                       Command(kOpStop),
                                       Command(kOpReceiveAck),
                                       Command(kOpReceiveNack),
                                       Command(kOpSend, 0xA1),
                                       Command(kOpDelay, 0x1234),
                                       Command(kOpProbe, 0x6E),
                                       Command(kOpReset),
                                       Command(kOpSlaveClockedRead, 0x0164),
                                       Command(kOpStop),
                                       kEndMarker};
    EXPECT_EQ(bus.Run(list), 1);
    // Output buffers are outLen data bytes plus the error byte.
    const std::vector<RequestLog::Seen> expected = {
        {0xC3502014, {3, 1, 2}, 1}, {0xC3502018, {}, 1},        {0xC3502010, {0x00}, 2},
        {0xC3502010, {0x01}, 2},    {0xC350200C, {0xA1}, 1},    {0xC350201C, {0x34, 0x12}, 1},
        {0xC3502028, {0x6E}, 2},    {0xC3502020, {3, 1, 2}, 1}, {0xC3502008, {0x64, 0x01}, 499},
    };
    // Ten commands give nine requests, since the last STOP is not sent. START and reset carry the
    // port selection; both receives share a code and differ in the input byte, 0 for ACK and 1 for
    // NACK. Two-byte values go low byte first: 0x1234 is sent as 0x34, 0x12.
    EXPECT_EQ(log.seen, expected);
    // The cleared buffer reports a reply of no bytes, so the marker lands directly after the read
    // word and replaces that STOP.
    EXPECT_EQ(list[9], kEndMarker);  // the read of no bytes ended the list
}

TEST(BusAccessSelect, SelectPortChoosesLinesAndKeepsThePort) {
    struct Case {
        int port, forceAnalog;
        InterfaceType type;
        std::uint32_t digital;
    };
    // The second and third rows differ in forceAnalog alone, which turns the digital select from 1
    // to 0.
    const Case cases[] = {
        {1, 0, InterfaceType::ZUV2058, 0},
        {3, 0, InterfaceType::RAD2059, 1},
        {3, 1, InterfaceType::RAD2059, 0},
        {2, 0, InterfaceType::ZAR2055, 1},
    };
    // One object serves all rows, so a field left over from the row before would be noticed.
    BusAccess bus;
    for (const Case& c : cases) {
        bus.SelectPort(c.port, c.forceAnalog, c.type);
        EXPECT_EQ(bus.selection.jigPort, std::uint32_t(c.port));
        EXPECT_EQ(bus.selection.digitalSelect, c.digital);
        EXPECT_EQ(bus.selection.interfaceType, std::uint32_t(c.type));
        EXPECT_EQ(bus.CurrentPort(), c.port);
    }
}

// Opening on the direct path must succeed without a message box and without calling the install
// callback.
TEST(BusAccessOpen, DirectPathSelectsPortOneAndResets) {
    test::SimBench bench({});
    BusAccess bus;
    test::ScriptedSurface ui;
    int installs = 0;
    BusOpenOptions options;
    options.useDriver = false;
    options.directIo = &bench.io;
    ASSERT_TRUE(bus.Open(options, ui, [&](int) { ++installs; }));
    EXPECT_FALSE(bus.UseDriver());
    EXPECT_EQ(bench.jig->Data(), 0x27);  // the ZUV-2058 idle pattern of the first reset
    EXPECT_EQ(bench.jig->Control(), 0x0B);
    EXPECT_EQ(installs, 0);
    EXPECT_TRUE(ui.boxes.empty());
}

// Nothing listens at a path in a fresh temporary directory, so the driver cannot be reached. Open
// must return false, show one box and call the install callback once, with mode 1.
TEST(BusAccessOpen, MissingDriverShowsTheBoxAndReinstalls) {
    test::TempDir dir;
    BusAccess bus;
    test::ScriptedSurface ui;
    std::vector<int> modes;
    BusOpenOptions options;
    options.socketPath = dir / "nobody-here.sock";
    EXPECT_FALSE(bus.Open(options, ui, [&](int mode) { modes.push_back(mode); }));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].title, "Driver Open Error");
    EXPECT_EQ(ui.boxes[0].text, "Unable to open DDC driver");
    EXPECT_EQ(modes, std::vector<int>{1});
}

// The known device name gives a socket path; a name that is not known gives an empty one.
TEST(BusAccessOpen, DeviceNameMapsToTheSocket) {
    EXPECT_TRUE(DeviceSocketPath("\\\\.\\KESTRIX").size() > 0);
    EXPECT_TRUE(DeviceSocketPath("\\\\.\\OTHER").empty());
}

}  // namespace
}  // namespace orvane::bus
