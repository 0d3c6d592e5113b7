/*
 * Turns an already decoded base block into a flat list of text lines. DecodedBlockText walks the
 * fields in a fixed order and hands them to Add, which appends to one shared vector, so the order
 * of the calls is the order of the output. The serial number, the week and the chromaticity values
 * are put into text here; the other values arrive as text.
 */
#include "edid/EdidDecodeText.h"

#include <sstream>

#include "core/Texts.h"
#include "edid/DdcInfoContent.h"
#include "edid/Week.h"

namespace orvane {

namespace {

// "Label: value" per line of the value, blanks at the ends of lines left out.
void Add(std::vector<std::string>& out, const std::string& label, const std::string& value) {
    std::istringstream lines(value);
    std::string line;
    bool any = false;
    while (std::getline(lines, line)) {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out.push_back(line.empty() ? label + ":" : label + ": " + line);
        any = true;
    }
    // An empty value gives getline nothing to read, so the bare label is added here. A value
    // "a\nb" repeats the label on both of its lines.
    if (!any) out.push_back(label + ":");
}

constexpr const char* kChromaticityLabels[kChromaticityCount] = {"Rx", "Ry", "Gx", "Gy",
                                                                 "Bx", "By", "Wx", "Wy"};

}  // namespace

std::vector<std::string> DecodedBlockText(const DecodedBaseBlock& d) {
    std::vector<std::string> out;
    const VendorBlock& v = d.vendor;
    Add(out, "Mfr Name", v.manufacturer);
    Add(out, "Prod Code", v.productCode);
    Add(out, "Serial No.", Format("%u", unsigned(v.serialNumber)));
    Add(out, "Week", WeekText(v.week, v.year));
    Add(out, "Ver / Rev", v.versionText);
    const BasicParameters& b = d.basic;
    Add(out, "Signal", b.signal);
    Add(out, "Size[ H/V ]", b.size);
    Add(out, "Gamma", b.gamma);
    Add(out, "Sync Support", b.sync);
    Add(out, "DPMS Support", b.dpms);
    Add(out, "Black Level?", b.blackLevel);
    for (int i = 0; i < kChromaticityCount; ++i)
        Add(out, kChromaticityLabels[i], Format("%d", d.chromaticity.thousandths[std::size_t(i)]));
    // Flag i belongs to kEstablishedTimings[i], so both must keep the same order.
    for (std::size_t i = 0; i < d.established.size(); ++i) {
        if (d.established[i]) Add(out, "Established timing", kEstablishedTimings[i].label);
    }
    for (const std::string& line : d.standardTimingLines) Add(out, "Standard timing", line);
    Add(out, "Checksum", d.checksum);
    // A descriptor without lines adds nothing, not even its label.
    for (std::size_t tab = 0; tab < d.descriptorLines.size(); ++tab) {
        for (const std::string& line : d.descriptorLines[tab])
            Add(out, ddc_info::kTabTexts[tab], line);
    }
    return out;
}

}  // namespace orvane
