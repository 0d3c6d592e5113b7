// A serial line's settings text of any bytes ("9600,N,8,2", as the settings file and the
// TOLVA and infrared port items write it) and a port name of any bytes ("COM3", mapped by the
// application profile or not): each is read whole or refused with its reason, never with a
// trap; settings read write back as the same settings, and a port name gives a device only
// for COM1 .. COM255.
//
// Input: the settings text, then 0xFF and the port name.
#include "fuzz/FuzzSupport.h"
#include "platform/AppProfile.h"
#include "platform/SerialPort.h"

using namespace orvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = fuzz::SplitParts(fuzz::AsText(data, size), 2);

    SerialSettings settings;
    settings.baud = 1234;
    std::string error;
    if (ParseSerialSettings(parts[0], &settings, &error)) {
        FUZZ_CHECK(std::string("NEOMS").find(settings.parity) != std::string::npos);
        FUZZ_CHECK(settings.dataBits >= 5 && settings.dataBits <= 8);
        FUZZ_CHECK(settings.stopBits == 1 || settings.stopBits == 2);
        const std::string again = std::to_string(settings.baud) + "," + settings.parity + "," +
                                  std::to_string(settings.dataBits) + "," +
                                  std::to_string(settings.stopBits);
        SerialSettings reread;
        FUZZ_CHECK(ParseSerialSettings(again, &reread, &error));
        FUZZ_CHECK(reread.baud == settings.baud && reread.parity == settings.parity &&
                   reread.dataBits == settings.dataBits && reread.stopBits == settings.stopBits);
    } else {
        FUZZ_CHECK(!error.empty() && settings.baud == 1234);
    }

    static const std::string profilePath = [] {
        fuzz::Scratch().Write("profile.ini", "[Serial Ports]\r\nCOM2=/dev/ttyUSB0\r\n");
        return fuzz::Scratch() / "profile.ini";
    }();
    static const AppProfile profile(profilePath);
    const std::string& name = parts[1];
    for (const AppProfile* p : {static_cast<const AppProfile*>(nullptr), &profile}) {
        error.clear();
        const std::string device = SerialDevicePath(name, p, &error);
        if (device.empty()) {
            FUZZ_CHECK(!error.empty());
            continue;
        }
        FUZZ_CHECK(name.size() > 3 && name[3] >= '1' && name[3] <= '9' && name.size() <= 6);
        FUZZ_CHECK(device == "/dev/ttyUSB0" || device.rfind("/dev/ttyS", 0) == 0);
    }
    return 0;
}
