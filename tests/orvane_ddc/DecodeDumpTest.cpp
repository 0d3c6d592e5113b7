// orvane-ddc decode and dump as a technician runs them: the real binary, on a file and on a
// simulated jig, against the decoder's fields and the hex view's dump.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "edid/EdidDecodeText.h"
#include "edid/HexView.h"
#include "tests/edid_viewers/Samples.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace orvane::test {
namespace {

namespace fs = std::filesystem;

ProgramResult Tool(std::vector<std::string> args, const std::string& workDir = {},
                   bool withStderr = true) {
    ProgramRun run;
    run.argv = {ORVANE_DDC_TOOL};
    run.argv.insert(run.argv.end(), args.begin(), args.end());
    run.workDir = workDir;
    run.withStderr = withStderr;
    return RunProgram(run);
}

// What decode should print: the decoder's fields, one a line.
std::string Decoded(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    for (const std::string& line : DecodedBlockText(DecodeBaseBlock(bytes))) text += line + "\n";
    return text;
}

std::string DdcText(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    for (std::uint8_t b : bytes) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%.2X", b);
        text += pair;
    }
    return text;
}

TEST(OrvaneDdcDecode, EverySampleFileDecodesAsTheDecoderSaysWithoutAJig) {
    for (const std::string& name : SampleNames()) {
        SCOPED_TRACE(name);
        const ProgramResult r = Tool({"decode", SamplePath(name)});
        EXPECT_EQ(r.rc, 0);
        EXPECT_EQ(r.out, Decoded(SampleBytes(name)));
    }
    const ProgramResult missing = Tool({"decode", "/nonexistent/A.ddc"});
    EXPECT_EQ(missing.rc, 3);
    EXPECT_NE(missing.out.find("/nonexistent/A.ddc: cannot open it: No such file or directory"),
              std::string::npos)
        << missing.out;
}

TEST(OrvaneDdcDecode, APortIsReadFirst) {
    TempDir dir;
    const std::string sim = dir / "sim";
    const std::string sample = "LHWGSM5A3A6862.ddc";
    ASSERT_EQ(Tool({"--simulate", sim, "write", "4", SamplePath(sample)}).rc, 0);
    const ProgramResult r = Tool({"--simulate", sim, "decode", "4"});
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.out, Decoded(SampleBytes(sample)));

    // Nothing on the port: the connection text, no fields.
    dir.Write("sim/port5-digital.ini", "present = 0\n");
    const ProgramResult none = Tool({"--simulate", sim, "decode", "5"});
    EXPECT_EQ(none.rc, 1) << none.out;
    EXPECT_NE(none.out.find("[DDC Connection]"), std::string::npos) << none.out;
    EXPECT_EQ(none.out.find("Mfr Name"), std::string::npos) << none.out;

    const ProgramResult noJig = Tool({"decode", "4"});
    EXPECT_EQ(noJig.rc, 2);  // no jig named: a bad command line
}

// The file says one thing, the monitor another: both dumped, the count printed, exit 1.
TEST(OrvaneDdcDump, TheFileAgainstTheMonitorByteForByte) {
    TempDir dir;
    const std::string sim = dir / "sim";
    const std::string sample = "LHWDEL41F43D6C.ddc";
    ASSERT_EQ(Tool({"--simulate", sim, "write", "2", SamplePath(sample)}).rc, 0);

    std::vector<std::uint8_t> changed = SampleBytes(sample);
    const std::vector<std::uint8_t> monitor = changed;
    changed[0x0C] ^= 0x01;
    changed[0xFF] ^= 0x80;
    dir.Write("ABC.DEF.DDC", DdcText(changed));

    EdidState expected;
    LoadSample(expected.Slot(1), sample);
    expected.Slot(1).fileName = "ABC.DEF.DDC";
    for (std::size_t i = 0; i < changed.size(); ++i) {
        expected.Slot(1).workingImage[i] = changed[i];
        expected.Slot(1).readBackImage[i] = monitor[i];
    }
    const std::string dump = HexDumpText(TakeHexSnapshot(expected));

    const ProgramResult named =
        Tool({"--simulate", sim, "dump", "2", dir / "ABC.DEF.DDC", dir / "out.txt"});
    EXPECT_EQ(named.rc, 1);
    EXPECT_EQ(named.out, "[Compared] Result: 2 of different data.  ==> NG\n[File Save] " +
                             (dir / "out.txt") + " file Save... OK!!!\n");
    EXPECT_EQ(dir.Read("out.txt"), dump);

    // Without OUT: the hex view's own name, in the current directory.
    const ProgramResult unnamed =
        Tool({"--simulate", sim, "dump", "2", dir / "ABC.DEF.DDC"}, dir.Path().string());
    EXPECT_EQ(unnamed.rc, 1) << unnamed.out;
    EXPECT_EQ(dir.Read("ABC.txt"), dump);

    // The monitor's own file: identical, exit 0.
    const ProgramResult same =
        Tool({"--simulate", sim, "dump", "2", SamplePath(sample), dir / "same.txt"});
    EXPECT_EQ(same.rc, 0);
    EXPECT_NE(same.out.find("[Compared] Result: OK!!!\n"), std::string::npos) << same.out;

    // An output that cannot be written is said, and exits 3.
    const ProgramResult unwritable =
        Tool({"--simulate", sim, "dump", "2", SamplePath(sample), dir / "no-such-dir/x.txt"});
    EXPECT_EQ(unwritable.rc, 3);
    EXPECT_NE(unwritable.out.find("Error!!!"), std::string::npos) << unwritable.out;

    EXPECT_EQ(Tool({"--simulate", sim, "dump", "2"}).rc, 2);  // no file
    const ProgramResult help = Tool({"--help"});
    EXPECT_NE(help.out.find("dump PORT FILE.ddc [OUT.txt]"), std::string::npos);
    EXPECT_NE(help.out.find("decode FILE.ddc"), std::string::npos);
}

}  // namespace
}  // namespace orvane::test
