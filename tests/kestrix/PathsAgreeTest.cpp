// The contract between the two programs: the same command lists, run on the direct path and
// through a real kestrixd, give the same lists, results and error bytes, for every opcode and
// every fault the simulated monitor can show.
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <vector>

#include "bus/BusAccess.h"
#include "bus/DdcTransaction.h"
#include "sim/SimFiles.h"
#include "tests/bus/SimBench.h"
#include "tests/kestrix/KestrixdProcess.h"
#include "tests/support/ScriptedSurface.h"
#include "tests/support/TempDir.h"

namespace orvane::bus {
namespace {

using List = std::array<std::uint32_t, kListCapacity>;

List Translated(std::uint8_t mode, std::uint32_t offset, const std::uint32_t* values) {
    List list{};
    TranslateTemplate(TemplateFor(mode), offset, values, mode, list);
    return list;
}

// The marker goes right after the last word, so words may hold at most kListCapacity - 1 entries;
// the rest of the list stays zero.
List Raw(std::initializer_list<std::uint32_t> words) {
    List list{};
    std::copy(words.begin(), words.end(), list.begin());
    list[words.size()] = kEndMarker;
    return list;
}

// Every opcode at least once, and the three transaction modes with their retries.
std::string RunScript(BusAccess& bus) {
    const std::uint32_t page[8] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    const std::uint32_t zero = 0;
    // The lists run in this order on one bus, so each starts from the state the earlier ones left.
    // The page is written at 0x08 before the later lists read at 0x09 and 0x08, and the delay
    // stands between the write and the first of those reads.
    std::vector<List> lists = {
        Raw({Command(kOpReset)}),
        Translated(kModePageWrite, 0x08, page),
        Raw({Command(kOpDelay, 10)}),
        Translated(kModeByteRead, 0x09, &zero),
        Raw({Command(kOpStart), Command(kOpSend, 0xA0), Command(kOpSend, 0x08), Command(kOpStart),
             Command(kOpSend, 0xA1), Command(kOpReceiveAck, 0x0300), Command(kOpReceiveAck),
             Command(kOpReceiveNack, 0x0400), Command(kOpStop)}),
        Raw({Command(kOpProbe, 0xA0)}),
        Raw({Command(kOpProbe, 0x50)}),
        Translated(kModeMcuRead, 0x10, &zero),
        Raw({Command(kOpStop)}),
        Raw({Command(kOpStart), Command(kOpSend, 0x6E), Command(kOpStop)}),
    };
    std::ostringstream out;
    for (List& list : lists) {
        const int result = bus.Run(list);
        // The element just past the OutLen() output bytes is the error byte, so a difference in
        // the reported fault shows even when both paths return the same result. The cast makes it
        // print as a number, not a character.
        out << "run " << result << " err " << int(bus.Output()[bus.OutLen()]) << ":";
        // The words are printed after the run and up to the end marker, so anything Run changed in
        // place is compared, while the unused tail is left out.
        for (std::uint32_t w : list) {
            out << ' ' << std::hex << w << std::dec;
            if (w == kEndMarker) break;
        }
        out << '\n';
        // Resetting after a failure, as the transaction layer does, keeps the driver's sticky
        // error from telling the paths apart.
        if (result == 0) bus.Reset();
    }
    test::ScriptedSurface ui;
    for (std::uint8_t mode : {kModeByteRead, kModeMcuRead}) {
        // Starting from 0xABCD makes a read that stores nothing visible: the line then ends in
        // abcd.
        std::uint32_t value = 0xABCD;
        const int r = DdcTransaction(bus, ui, 0x10, &value, mode);
        out << "transaction " << int(mode) << " -> " << r << " value " << std::hex << value
            << std::dec << '\n';
    }
    std::uint32_t page2[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    out << "page write -> " << DdcTransaction(bus, ui, 0x20, page2, kModePageWrite) << '\n';
    // What the transactions sent to the user interface belongs to the transcript too, so the paths
    // must agree on that as well as on results and values.
    out << "log " << ui.log << '\n';
    return out.str();
}

struct FaultCase {
    const char* name;
    sim::MonitorConfig config;
};

std::vector<FaultCase> Cases() {
    // The microcontroller is switched on before the change is applied, so a case can still turn it
    // off, as "no EEPROM" does. In the other order that setting would be overwritten.
    auto with = [](auto change) {
        sim::MonitorConfig c;
        c.microcontroller = true;
        change(c);
        return c;
    };
    using C = sim::MonitorConfig;
    return {
        {"healthy", with([](C&) {})},
        {"no monitor", with([](C& c) { c.present = false; })},
        {"scl held low", with([](C& c) { c.faults.sclHeldLow = true; })},
        {"scl shorted high", with([](C& c) { c.faults.sclShortedHigh = true; })},
        {"sda held low", with([](C& c) { c.faults.sdaHeldLow = true; })},
        {"sda shorted high", with([](C& c) { c.faults.sdaShortedHigh = true; })},
        {"nack at byte 2", with([](C& c) { c.faults.nackAtByte = 2; })},
        {"nack at the address once", with([](C& c) {
             c.faults.nackAtByte = 0;
             c.faults.nackTimes = 1;
         })},
        {"flipped read-back", with([](C& c) {
             // RunScript writes 0x00 at 0x08, so a read-back with bit 0x80 flipped gives 0x80
             // there, which differs from what was written.
             c.faults.flipAddress = 0x08;
             c.faults.flipMask = 0x80;
             c.faults.flipReads = 2;
         })},
        {"protection stuck", with([](C& c) {
             c.writeProtect = true;
             c.faults.protectionStuck = true;
         })},
        {"slow write cycle", with([](C& c) { c.writeCycleMs = 40; })},
        {"reply missing", with([](C& c) { c.faults.reply = sim::ReplyFault::Missing; })},
        {"reply short", with([](C& c) { c.faults.reply = sim::ReplyFault::Short; })},
        {"reply long", with([](C& c) { c.faults.reply = sim::ReplyFault::Long; })},
        {"bad reply checksum", with([](C& c) { c.faults.badChecksum = -1; })},
        {"no EEPROM", with([](C& c) {
             c.eepromBytes = 0;
             c.microcontroller = false;
         })},
        {"no display controller", with([](C& c) { c.displayController = false; })},
    };
}

TEST(PathsAgree, DirectPathAndKestrixdGiveTheSameResultsUnderEveryFault) {
    for (const FaultCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Direct: the engine in this process on a bench with this monitor on port 1.
        test::SimBench bench(c.config);
        // The direct path and the daemon each get a monitor of their own, built from the same
        // configuration. The script writes pages, so with a shared monitor the second run would
        // start from what the first had left.
        BusAccess direct;
        direct.OpenDirect(bench.io);
        direct.SelectPort(1, 0, InterfaceType::RAD2059);
        direct.Reset();
        const std::string viaDirect = RunScript(direct);

        // Driver: the same monitor in a simulation directory served by kestrixd.
        test::TempDir dir;
        dir.Write("sim/jig.ini", sim::FormatJigIni(5));
        // An absent monitor is expressed by leaving its file out of the directory, not by a file
        // that says so.
        if (c.config.present) {
            dir.Write("sim/port1-analog.ini", sim::FormatMonitorIni(c.config, c.name));
        }
        test::KestrixdProcess daemon;
        ASSERT_TRUE(
            daemon.Start({"--simulate", dir / "sim", "--socket", dir / "k.sock"}, dir / "log"))
            << daemon.Log();
        BusAccess driver;
        ASSERT_TRUE(driver.OpenDriverSocket(dir / "k.sock"));
        driver.SelectPort(1, 0, InterfaceType::RAD2059);
        driver.Reset();
        const std::string viaDriver = RunScript(driver);
        // The client disconnects before the daemon is stopped, so the exit status below belongs to
        // a stop with no holder.
        driver.Close();
        EXPECT_EQ(daemon.Stop(), 0);

        // Each transcript holds one line per step, so a mismatch shows which list or transaction
        // differed, and c.name in the trace tells under which fault.
        EXPECT_EQ(viaDirect, viaDriver);
    }
}

}  // namespace
}  // namespace orvane::bus
