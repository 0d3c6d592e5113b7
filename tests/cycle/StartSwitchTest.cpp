// The start switch: what one poll does at each kind of station, and the worker's rule that
// the cycles it starts run on the user-interface thread, one at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "station/Environment.h"
#include "station/ProcessCycle.h"
#include "tests/cycle/CycleRig.h"

namespace orvane::test {
namespace {

using sim::DdcLine;
constexpr unsigned kPort2 = 0x1000;
constexpr const char* kLabel = "CN0T4X00AB65";

CycleSettings Qc() {
    CycleSettings s;
    s.station = StationType::QC;
    return s;
}

// A QC station's monitor that holds the loaded model, as a write station left it.
void ProgrammedMonitor(CycleRig& rig) {
    auto& eeprom = rig.MonitorAt(2, DdcLine::Digital).Eeprom();
    const std::vector<int> image = rig.Working(1, 128);
    std::copy(image.begin(), image.end(), eeprom.begin());
}

// One poll with the switch pressed, then what it posted.
void Press(CycleRig& rig) {
    rig.Board().PressStart();
    PollStartSwitch(rig.S());
    rig.ui.RunPosted();
}

TEST(StartSwitch, AtAQcStationWithNothingLoadedItOnlyLogsAndWaits) {
    CycleRig rig(Qc());
    Press(rig);
    rig.ui.RunPosted();
    EXPECT_EQ(rig.ui.LogLines(), std::vector<std::string>{"[DIO] Start Switch On"});
    EXPECT_EQ(rig.ui.verdicts, std::vector<int>{9});
    EXPECT_FALSE(rig.S().cycleBusy.load());
}

TEST(StartSwitch, AtAQcStationItReadsTheUnitAfterHalfASecond) {
    CycleRig rig(Qc());
    ASSERT_TRUE(rig.Load({kDellDvi}, kPort2));
    ProgrammedMonitor(rig);
    rig.S().inputBuffer = "PARTIAL";
    const std::uint64_t before = rig.clock.NowMs();
    rig.Board().PressStart();
    PollStartSwitch(rig.S());
    EXPECT_EQ(rig.clock.NowMs() - before, 500u);
    EXPECT_TRUE(rig.S().cycleBusy.load());            // claimed before the wait
    EXPECT_EQ(rig.Count("[DDC] Processing...."), 0);  // nothing of it runs on the worker
    rig.ui.RunPosted();
    rig.ui.RunPosted();
    EXPECT_EQ(rig.ui.verdicts, (std::vector<int>{9, 1})) << rig.ui.log;
    EXPECT_EQ(rig.Count("[DDC READ] #2 PORT: Digital EDID Verify(128 byte)...: Good !!!"), 1);
    EXPECT_EQ(rig.S().lastInput, "");  // the switch emptied the input
    EXPECT_FALSE(rig.S().cycleBusy.load());
}

// Elsewhere the switch triggers the scanner, whose label then comes as typed characters.
TEST(StartSwitch, AtAWriteStationItTriggersTheScannerForEightHundredMilliseconds) {
    CycleRig rig;
    ASSERT_TRUE(rig.Load({kDellDvi}, kPort2));
    rig.S().inputBuffer = "PARTIAL";
    Press(rig);
    EXPECT_EQ(rig.ui.LogLines(),
              (std::vector<std::string>{"[DIO] Start Switch On", "[DIO] Scanner On"}));
    EXPECT_EQ(rig.ui.verdicts, std::vector<int>{9});
    ASSERT_EQ(rig.outputs.size(), 2u);
    EXPECT_EQ(rig.outputs[0].outputs, 1u << kDioScannerTrigger);
    EXPECT_EQ(rig.outputs[1].ms - rig.outputs[0].ms, 800u);
    EXPECT_EQ(rig.S().inputBuffer, "");
    // Held, it is read again at the next poll and triggers again.
    PollStartSwitch(rig.S());
    rig.ui.RunPosted();
    EXPECT_EQ(rig.Count("[DIO] Scanner On"), 2);
    // The scanner types the label.
    rig.Board().ReleaseStart();
    rig.Scan(kLabel);
    EXPECT_EQ(rig.ui.LastVerdict(), 1);
}

// The switch pressed while a cycle runs only logs, and leaves the cycle's input alone.
TEST(StartSwitch, DuringACycleItOnlyLogs) {
    struct PressingSurface : ScriptedSurface {
        CycleRig* rig = nullptr;
        void AppendLog(const std::string& text, bool newline) override {
            ScriptedSurface::AppendLog(text, newline);
            if (text == "[DDC] Processing....") {
                rig->Board().PressStart();
                PollStartSwitch(rig->S());  // the worker's poll, now
            }
        }
    };
    for (StationType type : {StationType::QC, StationType::Write}) {
        CycleSettings s;
        s.station = type;
        CycleRig rig(s);
        ASSERT_TRUE(rig.Load({kDellDvi}, kPort2));
        ProgrammedMonitor(rig);
        PressingSurface pressing;
        pressing.rig = &rig;
        rig.S().Attach(pressing);
        rig.Scan(kLabel);
        pressing.RunPosted();
        rig.S().Attach(rig.ui);
        EXPECT_EQ(pressing.LastVerdict(), 1) << pressing.log;
        int processing = 0, switchOn = 0;
        for (const std::string& line : pressing.LogLines()) {
            processing += line == "[DDC] Processing....";
            switchOn += line == "[DIO] Start Switch On";
        }
        EXPECT_EQ(processing, 1);
        EXPECT_EQ(switchOn, 1);
        // Waiting once, the input cycle's own: none from the switch.
        EXPECT_EQ(std::count(pressing.verdicts.begin(), pressing.verdicts.end(), 9), 1);
        EXPECT_EQ(rig.S().lastInput, kLabel);
        EXPECT_EQ(rig.Pulses(kDioScannerTrigger), 0);
    }
}

// A scan whose processing step finds the switch's cycle claimed is not processed; the
// switch's cycle runs once the input cycle is over.
TEST(StartSwitch, AScanWhileTheSwitchsCycleIsPendingIsRefused) {
    CycleRig rig(Qc());
    ASSERT_TRUE(rig.Load({kDellDvi}, kPort2));
    ProgrammedMonitor(rig);
    rig.Board().PressStart();
    PollStartSwitch(rig.S());  // claimed and posted, not yet run
    rig.Board().ReleaseStart();
    rig.Scan(kLabel);
    EXPECT_EQ(rig.Count("[DDC] Start Switch cycle running... Scan the label again !!"), 1)
        << rig.ui.log;
    EXPECT_EQ(rig.Count("[DDC] Processing.... End"), 1);  // one cycle: the switch's
    EXPECT_EQ(rig.ui.LastVerdict(), 1);
    EXPECT_FALSE(rig.S().cycleBusy.load());
    EXPECT_EQ(rig.S().lastInput, "");  // the switch's own input, not the refused scan's
}

// In the S/N & week fix mode the switch writes the images as they stand; a failed write puts
// back those images, not a copy an earlier model left.
TEST(StartSwitch, InTheFixModeItWritesTheImagesAsTheyStand) {
    CycleSettings s;
    s.snWeekFix = true;
    CycleRig rig(s);
    ASSERT_TRUE(rig.Load({kDellDvi}, kPort2));
    const std::vector<int> images = rig.Working(1, 128);
    for (EdidSlot& slot : rig.S().edid.slots) slot.savedImage.fill(0x11);  // stale
    rig.MonitorAt(2, DdcLine::Digital).Faults().sdaHeldLow = true;
    Press(rig);
    rig.ui.RunPosted();
    EXPECT_EQ(rig.ui.LastVerdict(), 3) << rig.ui.log;
    EXPECT_EQ(rig.Working(1, 128), images);

    rig.MonitorAt(2, DdcLine::Digital).Faults().sdaHeldLow = false;
    Press(rig);
    rig.ui.RunPosted();
    EXPECT_EQ(rig.ui.LastVerdict(), 1) << rig.ui.log;
    const auto& eeprom = rig.MonitorAt(2, DdcLine::Digital).Eeprom();
    EXPECT_EQ(std::vector<int>(eeprom.begin(), eeprom.begin() + 128), images);
}

// A surface whose posted work waits for the test's thread, as a window's does for its event
// loop; it counts the processing steps and every screen effect made off that thread.
class UiThreadSurface : public ScriptedSurface {
  public:
    void PostToUi(std::function<void()> work) override {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(work));
    }
    void PumpMessages() override {
        ++pumps;
        RunQueue();
    }
    void RunQueue() {
        std::deque<std::function<void()>> batch;
        {
            std::lock_guard lock(mutex_);
            batch.swap(queue_);
        }
        for (auto& work : batch) work();
    }
    void AppendLog(const std::string& text, bool newline) override {
        Check();
        if (text == "[DDC] Processing....") maxDepth = std::max(maxDepth, ++depth);
        if (text.rfind("[DDC] Processing.... End", 0) == 0) --depth, ++cycles;
        ScriptedSurface::AppendLog(text, newline);
    }
    void ShowVerdict(int code) override {
        Check();
        ScriptedSurface::ShowVerdict(code);
    }
    void PaintField(int id, const std::string& t, int h, Rgb c, Rgb b) override {
        Check();
        ScriptedSurface::PaintField(id, t, h, c, b);
    }
    void Check() {
        if (std::this_thread::get_id() != ui_) ++offThread;
    }
    int depth = 0, maxDepth = 0, cycles = 0;
    std::atomic<int> offThread{0};

  private:
    std::thread::id ui_ = std::this_thread::get_id();
    std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
};

// The real worker with the switch held down at a QC station: cycle after cycle, each on the
// user-interface thread, none inside another.
TEST(StartSwitch, TheWorkerNeverOverlapsTwoCycles) {

    CycleRig rig(Qc());
    ASSERT_TRUE(rig.Load({kDellDvi}, kPort2));
    ProgrammedMonitor(rig);
    UiThreadSurface surface;
    rig.S().Attach(surface);
    rig.S().worker =
        std::make_unique<StartSwitchWorker>(rig.clock, [&rig] { PollStartSwitch(rig.S()); });
    rig.Board().PressStart();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (surface.cycles < 3 && std::chrono::steady_clock::now() < until) {
        surface.RunQueue();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    rig.Board().ReleaseStart();
    rig.S().worker.reset();
    surface.RunQueue();
    surface.RunQueue();
    rig.S().Attach(rig.ui);

    EXPECT_GE(surface.cycles, 3) << surface.log;
    EXPECT_EQ(surface.maxDepth, 1);
    EXPECT_EQ(surface.depth, 0);
    EXPECT_EQ(surface.offThread.load(), 0);
    EXPECT_FALSE(rig.S().cycleBusy.load());
    for (int verdict : surface.verdicts) EXPECT_TRUE(verdict == 9 || verdict == 1) << verdict;
}

// A settings page saved while the worker polls with the switch held: the worker goes on with
// the new settings at once. A Write station triggers the scanner; saved as a QC station, the
// same held switch reads the unit; saved in the S/N & week fix mode, it writes it.
TEST(StartSwitch, ASettingsSaveReachesTheRunningWorker) {
    CycleRig rig;
    ASSERT_TRUE(rig.Load({kDellDvi}, kPort2));
    ProgrammedMonitor(rig);
    UiThreadSurface surface;
    rig.S().Attach(surface);
    auto runUntil = [&surface](auto done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < until) {
            surface.RunQueue();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    };
    auto count = [&surface](const std::string& line) {
        const std::vector<std::string> lines = surface.LogLines();
        return std::count(lines.begin(), lines.end(), line);
    };
    rig.S().worker =
        std::make_unique<StartSwitchWorker>(rig.clock, [&rig] { PollStartSwitch(rig.S()); });
    rig.Board().PressStart();
    EXPECT_TRUE(runUntil([&] { return count("[DIO] Scanner On") >= 2; })) << surface.log;
    EXPECT_EQ(surface.cycles, 0);

    CEnvironment sheet(rig.S());
    sheet.Show();
    CSystemIniDlg& page = sheet.SystemIni();
    ASSERT_TRUE(page.Select(CSystemIniDlg::kStationId, static_cast<int>(StationType::QC)));
    ASSERT_TRUE(page.Click(CSystemIniDlg::kSaveId));
    EXPECT_TRUE(runUntil([&] {
        return count("[DDC READ] #2 PORT: Digital EDID Verify(128 byte)...: Good !!!") >= 2;
    })) << surface.log;

    ASSERT_TRUE(page.Select(CSystemIniDlg::kStationId, static_cast<int>(StationType::Write)));
    ASSERT_TRUE(page.SetCheck(CSystemIniDlg::kSnWeekFixId, true));
    ASSERT_TRUE(page.Click(CSystemIniDlg::kSaveId));
    const int cyclesBefore = surface.cycles;
    EXPECT_TRUE(runUntil([&] { return surface.cycles >= cyclesBefore + 2; })) << surface.log;

    rig.Board().ReleaseStart();
    rig.S().worker.reset();
    surface.RunQueue();
    surface.RunQueue();
    rig.S().Attach(rig.ui);
    EXPECT_EQ(surface.maxDepth, 1);
    EXPECT_EQ(surface.offThread.load(), 0);
    EXPECT_FALSE(rig.S().cycleBusy.load());
}

}  // namespace
}  // namespace orvane::test
