// The console's standard input of any bytes: scanner lines, : commands and answers to boxes
// and dialogs, over a station on the simulated bench. Every script runs to its end and the
// station closes as Exit does.
//
// The working directory holds the model file and two .ddc files the scripts may open by their
// relative names (sample.ddc: 128 bytes, sample256.ddc: with an extension block) besides
// broken.ddc; the process works in that directory. Files a script writes there (settings, the
// model table, text dumps) go before the next input.
#include <unistd.h>

#include <memory>
#include <sstream>

#include "console/ConsoleApp.h"
#include "fuzz/FuzzSupport.h"
#include "hardware/HardwareChoice.h"
#include "models/ModelInfoTable.h"
#include "platform/Clock.h"
#include "station/Station.h"

using namespace orvane;

namespace {

// A base block of the model in the table (manufacturer 0x4C48, product 0x5744), and with
// extensions > 0 one extension block after it; checksums right.
std::string DdcText(int extensions) {
    std::vector<std::uint8_t> image(128 * (1 + extensions), 0);
    const std::uint8_t head[] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x4C, 0x48,
                                 0x57, 0x44, 0x01, 0x00, 0x00, 0x00, 0x01, 0x1E, 0x01, 0x03};
    std::copy(std::begin(head), std::end(head), image.begin());
    image[126] = static_cast<std::uint8_t>(extensions);
    if (extensions > 0) image[128] = 0x02, image[129] = 0x03, image[130] = 0x04;
    for (std::size_t block = 0; block < image.size(); block += 128) {
        unsigned sum = 0;
        for (std::size_t i = block; i < block + 127; ++i) sum += image[i];
        image[block + 127] = static_cast<std::uint8_t>(-sum);
    }
    std::string text;
    char pair[3];
    for (std::uint8_t b : image) {
        std::snprintf(pair, sizeof pair, "%02X", b);
        text += pair;
    }
    return text;
}

void PrepareWorkingDir(const fuzz::ScratchDir& dir) {
    static const std::string model =
        SerializeModelInfo({ModelInfoRecord{1, 0x4C48, 0x5744, 0, 0, ""}});
    static const std::string sample = DdcText(0), sample256 = DdcText(1);
    dir.Clear();
    dir.Write("Model_Inform.mif", model);
    dir.Write("sample.ddc", sample);
    dir.Write("sample256.ddc", sample256);
    dir.Write("broken.ddc", std::string(300, 'Z'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::ScratchDir& dir = fuzz::Scratch();
    static const bool inside = ::chdir(dir.Path().c_str()) == 0;
    FUZZ_CHECK(inside);
    PrepareWorkingDir(dir);

    StationOptions options;
    options.workingDir = dir.Path();
    options.profilePath = dir / "profile.ini";
    options.directPortAccess = true;
    HardwareOptions hardwareOptions;
    hardwareOptions.directPortAccess = true;
    const auto hardware = hardware::ChooseHardware(hardwareOptions);
    VirtualClock clock;
    auto station = std::make_unique<Station>(options, clock, *hardware);
    std::istringstream in(fuzz::AsText(data, size));
    std::ostringstream out;
    const int rc = console::Run(*station, in, out);
    FUZZ_CHECK(rc == 0 || rc == 1);
    FUZZ_CHECK(station->frame.CloseRequested());
    return 0;
}
