/*
 * Pins down small text helpers: captions without their & marks, printf-style formatting and the
 * log's separator line.
 */
#include <gtest/gtest.h>

#include "core/Texts.h"

namespace orvane {
namespace {

// A single & is dropped, even at the end, while && leaves one.
TEST(Texts, PlainCaptionReadsAsAPersonDoes) {
    const struct {
        const char* caption;
        const char* plain;
    } cases[] = {
        {"&Save", "Save"},
        {"Scanner, TOLVA && DIO Board  Setup", "Scanner, TOLVA & DIO Board  Setup"},
        {"Serial &No and Week : Don't change", "Serial No and Week : Don't change"},
        {"E&xit", "Exit"},
        {"trailing &", "trailing "},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(PlainCaption(c.caption), c.plain) << c.caption;
}

// The 300 characters show that long results are not cut there.
TEST(Texts, FormatAndSeparator) {
    EXPECT_EQ(Format("0x%.2X", 0x1F), "0x1F");
    EXPECT_EQ(Format("%s", std::string(300, 'a').c_str()).size(), 300u);
    EXPECT_EQ(LogSeparator(), std::string(122, '-'));
}

}  // namespace
}  // namespace orvane
