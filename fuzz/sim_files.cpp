// The simulation directory's files of any text: the hex dumps, a monitor's and the jig's .ini,
// and one damaged file in a whole bench. Each reader accepts or refuses with the line at
// fault; what it accepts writes back to the same thing; opening a bench changes no file in it.
//
// Input: one byte choosing the reader (0 hex dump, 1 monitor .ini, 2 jig.ini, 3 a file of a
// bench directory), then for the hex dump two bytes of memory size, for the bench one byte
// choosing the file; the rest is the file's text.
#include <map>

#include "fuzz/FuzzSupport.h"
#include "platform/ProfileFile.h"
#include "sim/SimFiles.h"
#include "sim/SimulatedHardware.h"

using namespace orvane;
using namespace orvane::sim;

namespace {

bool RefusedByLine(const std::string& error) {
    return error.rfind("line ", 0) == 0;
}

void HexDump(const std::string& text, std::size_t size) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!ParseHexDump(text, size, &bytes, &error)) {
        FUZZ_CHECK(RefusedByLine(error));
        return;
    }
    FUZZ_CHECK(bytes.size() == size);
    std::vector<std::uint8_t> again;
    FUZZ_CHECK(ParseHexDump(FormatHexDump(bytes.data(), size, "t"), size, &again, &error));
    FUZZ_CHECK(again == bytes);
}

void MonitorIni(const std::string& text) {
    MonitorConfig config;
    std::string error;
    if (!ParseMonitorIni(text, &config, &error)) {
        FUZZ_CHECK(RefusedByLine(error));
        return;
    }
    const std::string written = FormatMonitorIni(config, "t");
    MonitorConfig again;
    FUZZ_CHECK(ParseMonitorIni(written, &again, &error));
    FUZZ_CHECK(FormatMonitorIni(again, "t") == written);
}

void JigIni(const std::string& text) {
    int ports = -1;
    std::string error;
    if (ParseJigIni(text, &ports, &error)) {
        FUZZ_CHECK(ports == 2 || ports == 3 || ports == 5);
    } else {
        FUZZ_CHECK(RefusedByLine(error));
    }
}

std::map<std::string, std::string> Snapshot(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::string bytes;
        FUZZ_CHECK(ReadWholeFile(entry.path().string(), &bytes));
        files[entry.path().filename().string()] = bytes;
    }
    return files;
}

// The default bench, made once; each input replaces one of its files and puts it back after.
void BenchFile(const std::string& text, std::uint8_t choice) {
    static const std::string dir = [] {
        const std::string path = fuzz::Scratch() / "bench";
        std::string error;
        FUZZ_CHECK(SimulatedHardware::Open(path, &error) != nullptr);
        return path;
    }();
    static const std::map<std::string, std::string> pristine = Snapshot(dir);
    auto victim = pristine.begin();
    std::advance(victim, choice % pristine.size());

    std::map<std::string, std::string> expected = pristine;
    expected[victim->first] = text;
    fuzz::Scratch().Write("bench/" + victim->first, text);
    std::string error;
    // A refusal names a file of the bench and its line: the damaged one, or one the damaged
    // settings no longer fit (a memory file longer than a smaller EEPROM).
    if (!SimulatedHardware::Open(dir, &error)) {
        FUZZ_CHECK(error.rfind(dir + "/", 0) == 0 && error.find(": line ") != std::string::npos);
    }
    // The files that were there keep their bytes (a memory file the new settings call for may
    // have been added: it goes again, so that the next input finds the same bench).
    const auto after = Snapshot(dir);
    for (const auto& [name, bytes] : expected) {
        FUZZ_CHECK(after.count(name) == 1);
        FUZZ_CHECK(after.at(name) == bytes);
    }
    for (const auto& [name, bytes] : after)
        if (!expected.count(name)) std::filesystem::remove(dir + "/" + name);
    fuzz::Scratch().Write("bench/" + victim->first, victim->second);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    switch (data[0] % 4) {
        case 0: {
            if (size < 3) return 0;
            const std::size_t memory = (data[1] | data[2] << 8) % 1025;
            HexDump(fuzz::AsText(data + 3, size - 3), memory);
            break;
        }
        case 1:
            MonitorIni(fuzz::AsText(data + 1, size - 1));
            break;
        case 2:
            JigIni(fuzz::AsText(data + 1, size - 1));
            break;
        default:
            if (size < 2) return 0;
            BenchFile(fuzz::AsText(data + 2, size - 2), data[1]);
            break;
    }
    return 0;
}
