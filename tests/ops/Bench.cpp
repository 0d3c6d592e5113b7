/*
 * Builds the simulated station that the operation tests share. The constructor maps the jig at the
 * data port first, then opens the bus directly on that I/O space and resets it. A test then plugs
 * monitors and loads images before it runs an operation.
 */
#include "tests/ops/Bench.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace orvane::test {

std::vector<int> SampleImage(const std::string& name) {
    std::ifstream in(std::string(ORVANE_SAMPLES_DIR) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return ConvertDdcText(text.str());
}

Bench::Bench(InterfaceType board, StationType station) {
    jig = std::make_shared<sim::Jig>(clock, PortsOf(board));
    io.Map(ddc::kDataPort, 3, jig);
    settings.interfaceType = board;
    settings.stationType = station;
    bus.OpenDirect(io);
    bus.Reset();
}

sim::Monitor& Bench::Plug(int port, sim::DdcLine line, sim::MonitorConfig config) {
    // Lets a test ask for the digital line on every port without treating port 1 apart.
    if (port == 1) line = sim::DdcLine::Analog;
    auto m = std::make_shared<sim::Monitor>(config);
    jig->Attach(port, line, m);
    monitors.push_back(m);
    return *m;
}

void Bench::Load(int slot, const std::vector<int>& image) {
    EdidSlot& s = edid.Slot(slot);
    s.imageSize = static_cast<int>(image.size());
    for (std::size_t i = 0; i < image.size(); ++i) {
        s.fileImage[i] = s.workingImage[i] = s.savedImage[i] = image[i];
        // Zeroed so that an earlier read-back cannot pass for this image. Cells past the image's
        // end keep their contents.
        s.readBackImage[i] = 0;
    }
}

std::vector<int> Bench::Eeprom(const sim::Monitor& m, std::size_t n) const {
    const auto& bytes = m.Eeprom();
    return std::vector<int>(bytes.begin(), bytes.begin() + std::min(n, bytes.size()));
}

std::vector<int> Bench::Working(int slot, int n) const {
    const EdidSlot& s = edid.Slot(slot);
    // A negative n stands for the whole loaded image.
    if (n < 0) n = s.imageSize;
    return std::vector<int>(s.workingImage.begin(), s.workingImage.begin() + n);
}

}  // namespace orvane::test
