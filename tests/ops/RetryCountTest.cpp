// The write's retry counters belong to one byte (the verify) or one page (the page check):
// misreads spread over the image never add up to a failure.
#include <gtest/gtest.h>

#include "core/Texts.h"
#include "tests/ops/Bench.h"

namespace orvane::test {
namespace {

using sim::DdcLine;

// Passes the log on, and lets a test act when a line appears.
struct LogWatch final : ScriptedSurface {
    std::function<void(const std::string&)> onLine;
    void AppendLog(const std::string& text, bool newline) override {
        ScriptedSurface::AppendLog(text, newline);
        if (onLine) onLine(text);
    }
};

TEST(RetryCount, StartsAgainForEveryByteAndEveryPage) {
    struct Case {
        const char* what;
        SaveKind saveKind;
        int misreads;                  // of each of the two addresses
        int first, second;             // the two addresses misread
        std::string lastRetryOfFirst;  // when it appears, the second address starts misreading
        std::string lastRetryOfSecond;
    };
    const Case cases[] = {
        {"verify: two bytes misread twice each", SaveKind::Eeprom, 2, 37, 90,
         ": Retry(2)!!! Address(37)", ": Retry(2)!!! Address(90)"},
        {"page check: two pages read back wrong four times each", SaveKind::Both, 4, 13, 50,
         ": Retry(4) !!!! Address: 13", ": Retry(4) !!!! Address: 50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bench b;
        LogWatch watch;
        b.surface = &watch;
        sim::MonitorConfig config;
        config.faults.flipAddress = c.first;
        config.faults.flipReads = c.misreads;
        sim::Monitor& m = b.Plug(1, DdcLine::Analog, config);
        watch.onLine = [&](const std::string& line) {
            if (line.rfind(c.lastRetryOfFirst, 0) != 0) return;
            m.Faults().flipAddress = c.second;
            m.Faults().flipReads = c.misreads;
        };
        b.Load(1, SampleImage(kSample128));
        b.loadedPortSet = 0x10000;
        b.model.saveKind = c.saveKind;

        EXPECT_TRUE(b.ops.EepromWriteVerify()) << watch.log;
        EXPECT_TRUE(watch.LogContains(c.lastRetryOfSecond)) << watch.log;
        const std::string last = watch.LogLines().back();
        EXPECT_EQ(last.substr(last.size() - 9), ": Good!!!");
    }
}

}  // namespace
}  // namespace orvane::test
