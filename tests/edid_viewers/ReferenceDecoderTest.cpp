// Every sample EDID decoded by the station and by edid-decode, the reference decoder of the
// Linux world, compared field by field wherever both say the same thing. Where the station's
// format differs on purpose, the comparison converts or skips, and says why next to it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <regex>
#include <sstream>

#include "edid/EdidDecoder.h"
#include "tests/edid_viewers/Samples.h"
#include "tests/support/ProgramRun.h"

namespace orvane {
namespace {

std::string FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::string candidate = dir + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

struct RefTiming {
    int width = 0, height = 0;
    bool interlaced = false;
    double hz = 0, khz = 0, mhz = 0;
};

struct RefRange {
    int minV = 0, maxV = 0, minH = 0, maxH = 0;
    std::optional<int> clock;
};

// What edid-decode says about block 0.
struct Reference {
    std::string manufacturer, version;
    int model = -1;
    std::optional<std::uint32_t> serial;
    std::optional<int> week, year;
    bool digital = false;
    std::optional<std::pair<double, double>> signalLevel;  // video and sync, analog only
    std::optional<bool> pedestal;                          // analog only
    std::string sync, colourType, dpms;
    std::optional<std::pair<int, int>> sizeCm;
    std::string gamma;
    std::array<double, 8> chromaticity{};
    std::vector<RefTiming> established, standard, detailed;
    std::vector<std::string> names, serials, texts;
    std::vector<RefRange> ranges;
};

std::string Trim(std::string s) {
    s.erase(0, s.find_first_not_of(' '));
    return s;
}

std::string Quoted(const std::string& line) {
    const auto first = line.find('\''), last = line.rfind('\'');
    return first == std::string::npos || last <= first ? ""
                                                       : line.substr(first + 1, last - first - 1);
}

Reference ParseReference(const std::string& out) {
    static const std::regex timing(
        R"(^[^:]+:\s+(\d+)x(\d+)(i?)\s+([\d.]+) Hz\s+\S+\s+([\d.]+) kHz\s+([\d.]+) MHz)");
    static const std::regex made(R"(^Made in: (?:week (\d+) of )?(\d+))");
    static const std::regex level(R"(^Signal Level Standard: ([\d.]+) : ([\d.]+) : )");
    static const std::regex size(R"(^Maximum image size: (\d+) cm x (\d+) cm)");
    static const std::regex colour(R"(^(Red|Green|Blue|White)\s*: ([\d.]+), ([\d.]+))");
    static const std::regex range(
        R"(^Monitor ranges \([^)]*\): (\d+)-(\d+) Hz V, (\d+)-(\d+) kHz H(?:, max dotclock (\d+) MHz)?)");
    Reference r;
    std::istringstream in(out);
    bool inBlock = false;
    std::string section;
    for (std::string raw; std::getline(in, raw);) {
        if (raw.starts_with("Block 0,"))
            inBlock = true;
        else if (inBlock && (raw.starts_with("Checksum:") || raw.starts_with("---")))
            break;
        if (!inBlock) continue;
        const std::string line = Trim(raw);
        std::smatch m;
        if (line.ends_with("Timings I & II:") || line.starts_with("Standard Timings") ||
            line.starts_with("Detailed Timing Descriptors"))
            section = line;
        else if (line.starts_with("Manufacturer: "))
            r.manufacturer = line.substr(14);
        else if (line.starts_with("Model: "))
            r.model = std::stoi(line.substr(7));
        else if (line.starts_with("Serial Number: "))
            r.serial = std::uint32_t(std::stoul(line.substr(15)));
        else if (line.starts_with("EDID Structure Version & Revision: "))
            r.version = line.substr(35);
        else if (std::regex_search(line, m, made)) {
            if (m[1].matched) r.week = std::stoi(m[1]);
            r.year = std::stoi(m[2]);
        } else if (line == "Digital display")
            r.digital = true;
        else if (std::regex_search(line, m, level))
            r.signalLevel = {std::stod(m[1]), std::stod(m[2])};
        else if (line == "Blank level equals black level")
            r.pedestal = false;
        else if (line == "Blank-to-black setup/pedestal")
            r.pedestal = true;
        else if (line.starts_with("Sync: "))
            r.sync = line.substr(6);
        else if (line.ends_with("display") && !line.starts_with("Digital") &&
                 !line.starts_with("Analog"))
            r.colourType = line;
        else if (line.starts_with("Undefined display color type"))
            r.colourType = line;
        else if (line.starts_with("DPMS levels: "))
            r.dpms = line.substr(13);
        else if (std::regex_search(line, m, size))
            r.sizeCm = {std::stoi(m[1]), std::stoi(m[2])};
        else if (line.starts_with("Gamma: "))
            r.gamma = line.substr(7);
        else if (std::regex_search(line, m, colour)) {
            const std::size_t at = m[1] == "Red" ? 0 : m[1] == "Green" ? 2 : m[1] == "Blue" ? 4 : 6;
            r.chromaticity[at] = std::stod(m[2]);
            r.chromaticity[at + 1] = std::stod(m[3]);
        } else if (std::regex_search(line, m, timing)) {
            const RefTiming t{std::stoi(m[1]), std::stoi(m[2]), m[3] == "i",
                              std::stod(m[4]), std::stod(m[5]), std::stod(m[6])};
            if (section.starts_with("Established"))
                r.established.push_back(t);
            else if (section.starts_with("Standard"))
                r.standard.push_back(t);
            else if (line.starts_with("DTD"))
                r.detailed.push_back(t);
        } else if (line.starts_with("Display Product Name:"))
            r.names.push_back(Quoted(line));
        else if (line.starts_with("Display Product Serial Number:"))
            r.serials.push_back(Quoted(line));
        else if (line.starts_with("Alphanumeric Data String:"))
            r.texts.push_back(Quoted(line));
        else if (std::regex_search(line, m, range)) {
            RefRange x{std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), {}};
            if (m[5].matched) x.clock = std::stoi(m[5]);
            r.ranges.push_back(x);
        }
    }
    return r;
}

// The station keeps a text descriptor's padding after its line feed; edid-decode drops it.
std::string WithoutPadding(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
    return s;
}

// "720x400 @70Hz", "1280x1024 @60Hz ": size, interlace mark and the nominal refresh.
RefTiming StationTiming(const std::string& text) {
    RefTiming t;
    char mark = 0;
    std::sscanf(text.c_str(), "%dx%d%c", &t.width, &t.height, &mark);
    t.interlaced = mark == 'i';
    t.hz = std::stod(text.substr(text.find('@') + 1));
    return t;
}

class ReferenceDecoder : public ::testing::TestWithParam<std::string> {
  protected:
    static void SetUpTestSuite() { program_ = FindOnPath("edid-decode"); }
    static std::string program_;
};
std::string ReferenceDecoder::program_;

TEST_P(ReferenceDecoder, AgreesFieldByField) {
    if (program_.empty())
        GTEST_SKIP() << "edid-decode is not installed (Debian package edid-decode; ./run build "
                        "installs it): the comparison with the reference decoder is skipped";
    const std::string name = GetParam();
    test::ProgramRun command;
    command.argv = {program_, test::SamplePath(name)};
    const test::ProgramResult run = test::RunProgram(command);
    ASSERT_EQ(run.rc, 0) << run.out;
    const Reference ref = ParseReference(run.out);
    ASSERT_FALSE(ref.manufacturer.empty()) << "edid-decode printed no base block:\n" << run.out;

    const std::vector<std::uint8_t> bytes = test::SampleBytes(name);
    ASSERT_GE(bytes.size(), 128u);
    const EdidBytes block(bytes.data(), 128);
    const DecodedBaseBlock d = DecodeBaseBlock(block);
    const bool edid14 = bytes[18] == 1 && bytes[19] >= 4;

    // Vendor block.
    EXPECT_EQ(d.vendor.manufacturer, ref.manufacturer);
    // Product code: the station shows bytes 10 and 11 as hex in storage order ("F441");
    // edid-decode gives the little-endian number in decimal (16884 = 0x41F4).
    const unsigned code = unsigned(std::stoul(d.vendor.productCode, nullptr, 16));
    EXPECT_EQ(int(((code & 0xFF) << 8) | (code >> 8)), ref.model);
    // Serial number: the dialog shows the buyer's upper serial text (its own subsystem); the
    // decoder's raw number is compared. edid-decode leaves a zero serial out.
    EXPECT_EQ(d.vendor.serialNumber, ref.serial.value_or(0));
    // Week and year: edid-decode prints no week for week 0 (a model year only).
    EXPECT_EQ(d.vendor.year, ref.year.value_or(-1));
    EXPECT_EQ(d.vendor.week, ref.week.value_or(0));
    // Version: "%d / %d" against "1.3".
    EXPECT_EQ(d.vendor.versionText, ref.version.substr(0, 1) + " / " + ref.version.substr(2));

    // Basic parameters. The station reads bytes 20 and 24 by the analog layout whatever the
    // input; for a digital input edid-decode reads bits 6..0 of byte 20 (and, from 1.4, the
    // colour bits of byte 24) by the digital layout, so those are compared for analog inputs
    // (and colour type up to 1.3) only.
    EXPECT_NE(d.basic.signal.find(ref.digital ? "Digital" : "Analog"), std::string::npos)
        << d.basic.signal;
    if (!ref.digital) {
        ASSERT_TRUE(ref.signalLevel.has_value());
        double video = 0, sync = 0;
        std::sscanf(d.basic.signal.c_str(), "%lf/%lf", &video, &sync);
        EXPECT_NEAR(video, ref.signalLevel->first, 0.0005) << d.basic.signal;
        EXPECT_NEAR(sync, ref.signalLevel->second, 0.0005) << d.basic.signal;
        ASSERT_TRUE(ref.pedestal.has_value());
        EXPECT_EQ(d.basic.blackLevel, *ref.pedestal ? "Yes" : "No");
        std::string words;
        if (d.basic.sync.find("Separate") != std::string::npos) words += "Separate ";
        if (d.basic.sync.find("Composite") != std::string::npos) words += "Composite ";
        if (d.basic.sync.find("SOG") != std::string::npos) words += "SyncOnGreen ";
        if (d.basic.sync.find("Serration") != std::string::npos) words += "Serration ";
        EXPECT_EQ(WithoutPadding(words), ref.sync);
    }
    if (!ref.digital || !edid14) {
        const std::pair<const char*, const char*> types[] = {
            {" Mono/Gray display", "Monochrome or grayscale display"},
            {" RGB color.", "RGB color display"},
            {" Non RGB multicolor display", "Non-RGB color display"}};
        std::string expected = "Undefined display color type";
        for (const auto& [station, reference] : types)
            if (d.basic.signal.ends_with(station)) expected = reference;
        EXPECT_EQ(expected, ref.colourType) << d.basic.signal;
    }
    {
        std::string words;
        if (d.basic.dpms.find("Stand-by") != std::string::npos) words += "Standby ";
        if (d.basic.dpms.find("Suspend") != std::string::npos) words += "Suspend ";
        if (d.basic.dpms.find("Active Off") != std::string::npos) words += "Off ";
        EXPECT_EQ(WithoutPadding(words), ref.dpms);
    }
    // Size: edid-decode says "Image size is variable" for 0 x 0; the station "0cm / 0cm".
    const auto size = ref.sizeCm.value_or(std::pair<int, int>{0, 0});
    EXPECT_EQ(d.basic.size,
              std::to_string(size.first) + "cm / " + std::to_string(size.second) + "cm");
    EXPECT_EQ(d.basic.gamma, ref.gamma);

    // Chromaticity: thousandths against fractions to four places of the same 10-bit values.
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_NEAR(d.chromaticity.thousandths[i] / 1000.0, ref.chromaticity[i], 0.00055) << i;

    // Established timings: the station names each by its nominal refresh, edid-decode by the
    // timing's exact one (59.94 Hz for "640x480 @60Hz").
    std::vector<RefTiming> established;
    for (std::size_t i = 0; i < d.established.size(); ++i)
        if (d.established[i]) established.push_back(StationTiming(kEstablishedTimings[i].label));
    ASSERT_EQ(established.size(), ref.established.size());
    for (std::size_t i = 0; i < established.size(); ++i) {
        EXPECT_EQ(established[i].width, ref.established[i].width) << i;
        EXPECT_EQ(established[i].height, ref.established[i].height) << i;
        EXPECT_EQ(established[i].interlaced, ref.established[i].interlaced) << i;
        EXPECT_NEAR(established[i].hz, ref.established[i].hz, 1.0) << i;
    }

    // Standard timings: the station's refresh is the nominal one of the pair; edid-decode shows
    // the matching DMT timing's exact refresh.
    ASSERT_EQ(d.standardTimingLines.size(), ref.standard.size());
    for (std::size_t i = 0; i < ref.standard.size(); ++i) {
        const RefTiming t = StationTiming(d.standardTimingLines[i]);
        EXPECT_EQ(t.width, ref.standard[i].width) << d.standardTimingLines[i];
        EXPECT_EQ(t.height, ref.standard[i].height) << d.standardTimingLines[i];
        EXPECT_NEAR(t.hz, ref.standard[i].hz, 1.0) << d.standardTimingLines[i];
    }

    // The descriptors, in order.
    std::vector<DetailedTiming> detailed;
    std::vector<std::string> names, serials, texts;
    std::vector<RangeLimits> ranges;
    std::vector<unsigned> rangeOffsets;  // EDID 1.4: bits 3..0 of byte 4 add 255 to a rate
    for (int i = 0; i < 4; ++i) {
        const EdidBytes desc = DescriptorBytes(block, i);
        switch (d.descriptorKinds[std::size_t(i)]) {
            case DescriptorKind::DetailedTiming:
                detailed.push_back(DecodeDetailedTiming(desc));
                break;
            case DescriptorKind::Name:
                names.push_back(WithoutPadding(DescriptorText(desc)));
                break;
            case DescriptorKind::SerialNumber:
                serials.push_back(WithoutPadding(DescriptorText(desc)));
                break;
            case DescriptorKind::Text:
                texts.push_back(WithoutPadding(DescriptorText(desc)));
                break;
            case DescriptorKind::RangeLimits:
                ranges.push_back(DecodeRangeLimits(desc));
                rangeOffsets.push_back(BlockByte(desc, 4) & 0x0F);
                break;
            default:
                break;
        }
    }
    ASSERT_EQ(detailed.size(), ref.detailed.size());
    for (std::size_t i = 0; i < detailed.size(); ++i) {
        const DetailedTiming& t = detailed[i];
        const RefTiming& r = ref.detailed[i];
        EXPECT_EQ(t.hActive, r.width) << i;
        EXPECT_EQ(t.interlaced, r.interlaced) << i;
        EXPECT_EQ(t.pixelClock * 10, int(std::lround(r.mhz * 1000))) << i;
        EXPECT_NEAR(t.hFrequency, r.khz, 0.0006) << i;
        if (t.interlaced) {
            // The station shows an interlaced timing's lines and rate per field; edid-decode per
            // frame, twice the lines.
            EXPECT_EQ(t.vActive * 2, r.height) << i;
        } else {
            EXPECT_EQ(t.vActive, r.height) << i;
            EXPECT_NEAR(t.vFrequency, r.hz, 0.0006) << i;
        }
    }
    EXPECT_EQ(names, ref.names);
    EXPECT_EQ(serials, ref.serials);
    EXPECT_EQ(texts, ref.texts);
    ASSERT_EQ(ranges.size(), ref.ranges.size());
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        // The station reads the rates as plain bytes, without EDID 1.4's +255 offsets, which
        // no sample uses.
        ASSERT_EQ(rangeOffsets[i], 0u);
        EXPECT_EQ(ranges[i].minVertical, ref.ranges[i].minV);
        EXPECT_EQ(ranges[i].maxVertical, ref.ranges[i].maxV);
        EXPECT_EQ(ranges[i].minHorizontal, ref.ranges[i].minH);
        EXPECT_EQ(ranges[i].maxHorizontal, ref.ranges[i].maxH);
        EXPECT_EQ(ranges[i].clockGiven, ref.ranges[i].clock.has_value());
        if (ranges[i].clockGiven) {
            EXPECT_EQ(ranges[i].maxClock, *ref.ranges[i].clock);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, ReferenceDecoder, ::testing::ValuesIn(test::SampleNames()),
                         [](const auto& info) {
                             return info.param.substr(0, info.param.find('.'));
                         });

}  // namespace
}  // namespace orvane
