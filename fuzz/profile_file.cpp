// A private profile file ("Orvane.ini", the application profile) of any bytes: every read stays
// inside its buffer, numbers of any text read without a trap, and a write changes its one key
// and nothing else a reader can see.
#include <strings.h>

#include "fuzz/FuzzSupport.h"
#include "platform/AppProfile.h"
#include "platform/ProfileFile.h"

using namespace orvane;

namespace {

const char* const kSections[] = {"DDC System Initialize", "ddc system initialize", "Other",
                                 "HKEY_LOCAL_MACHINE\\SYSTEM\\x"};
const char* const kKeys[] = {"Station Type", "STATION TYPE", "File1", "DriverVersion", "x"};
constexpr std::size_t kWide = 4096;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::ScratchDir& dir = fuzz::Scratch();
    dir.Write("Orvane.ini", fuzz::AsText(data, size));
    ProfileFile file(dir / "Orvane.ini");

    std::vector<std::string> before;
    for (const char* section : kSections) {
        for (const char* key : kKeys) {
            const std::size_t buffer = (size + before.size()) % 40;
            const std::string cut = file.ReadString(section, key, "default value", buffer);
            FUZZ_CHECK(cut.size() <= (buffer == 0 ? 0 : buffer - 1));
            before.push_back(file.ReadString(section, key, "<none>", kWide));
        }
    }
    AppProfile profile(dir / "Orvane.ini");
    (void)profile.GetInt("DDC System Initialize", "Station Type", -7);
    std::string value;
    if (profile.ReadRegistryValue("SYSTEM\\x", "DriverVersion", &value, 10))
        FUZZ_CHECK(value.size() <= 9);

    const char* section = kSections[size % 3];
    const char* key = kKeys[size % std::size(kKeys)];
    FUZZ_CHECK(file.WriteString(section, key, "written"));
    FUZZ_CHECK(file.ReadString(section, key, "<none>", kWide) == "written");
    std::size_t n = 0;
    for (const char* s : kSections) {
        for (const char* k : kKeys) {
            const bool same = strcasecmp(s, section) == 0 && strcasecmp(k, key) == 0;
            if (!same) FUZZ_CHECK(file.ReadString(s, k, "<none>", kWide) == before[n]);
            ++n;
        }
    }
    return 0;
}
