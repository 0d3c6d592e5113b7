// orvane-ddc write refuses what the station's load would refuse, and what a monitor would not
// take whole, each with its reason and exit status; nothing reaches the monitor then.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/orvane_ddc/ToolRun.h"
#include "tests/support/TempDir.h"

namespace orvane::test {
namespace {

namespace fs = std::filesystem;

// The whole file is read byte for byte: binary mode keeps line ends as they are. A file that
// cannot be opened gives an empty string, so a missing file shows up as a failed comparison and
// not as an exception.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each value becomes two upper-case digits with nothing between them, so {0, 255} gives "00FF" and
// a 128-byte image gives 256 characters. Only the low eight bits count. The buffer has room for
// the two digits and the terminating zero.
std::string Hex(const std::vector<int>& bytes) {
    std::string text;
    char pair[3];
    for (int b : bytes) {
        std::snprintf(pair, sizeof pair, "%.2X", b & 0xFF);
        text += pair;
    }
    return text;
}

// The reverse of Hex: two digits at a time, "00FF" giving {0, 255}. The test i + 1 < size drops a
// lone last digit, and std::stoi throws on a pair that does not start as a number.
std::vector<int> Bytes(const std::string& hex) {
    std::vector<int> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

// Sets the last byte of the 128-byte block at base so that the whole block sums to 0 modulo 256.
// If the first 127 bytes add up to 300, 300 % 256 is 44 and the checksum is 212, making 512. The
// outer % 256 turns 256 into 0 when the sum is already a multiple. The image must reach at least
// base + 128 bytes.
void FixBlock(std::vector<int>& image, int base) {
    int sum = 0;
    for (int i = base; i < base + 127; ++i) sum += image[i];
    image[base + 127] = (256 - sum % 256) % 256;
}

// A sound 128-byte and a sound 256-byte image from the samples.
std::vector<int> Sample(std::size_t size) {
    // Samples() sorts its paths, so the first match does not depend on the directory's order.
    // Without a sample of that size the result is empty.
    for (const fs::path& p : Samples()) {
        std::vector<int> b = Bytes(Slurp(p));
        if (b.size() == size) return b;
    }
    return {};
}

// One temporary directory holds both the test's files and the simulated jig. Each Exec starts a
// new process, but all of a test's runs name the same jig directory, so a later read finds what an
// earlier write left there.
struct Rig {
    TempDir dir;
    std::vector<std::string> Tool(std::vector<std::string> args) const {
        // The jig options come first and the test's own options and command after them, so every
        // call runs against this Rig's simulation.
        std::vector<std::string> argv{ORVANE_DDC_TOOL, "--simulate", dir / "sim"};
        argv.insert(argv.end(), args.begin(), args.end());
        return argv;
    }
    // What the monitor on port 1 holds now (the first 256 bytes).
    std::string Monitor() const {
        // The contents are fetched through the tool's own read command. A failed read returns a
        // text that cannot equal a hexadecimal image, so the comparison fails and shows what the
        // tool said.
        const RunResult r = Exec(Tool({"--bytes", "256", "read", "1", dir / "back.ddc"}));
        return r.rc == 0 ? Slurp(dir / "back.ddc") : "read failed: " + r.out;
    }
};

// Each bad file is made from a sound sample with one thing wrong, so that the reason given can
// only be the one meant. All cases run before the monitor is looked at, so one stray write by any
// of them would be seen.
TEST(OrvaneDdcWrite, RefusesWhatTheStationWouldRefuseWithTheReasonAndItsStatus) {
    Rig rig;
    const std::vector<int> base = Sample(128);
    const std::vector<int> full = Sample(256);
    ASSERT_FALSE(base.empty());
    ASSERT_FALSE(full.empty());
    std::string lower = Hex(base);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::vector<int> stale = full;
    // Byte 200 lies in block 1 (bytes 128 to 255). Flipping its lowest bit moves the sum by
    // exactly one, so the checksum at byte 255 is certain to disagree.
    stale[200] ^= 0x01;  // the extension block's checksum no longer agrees
    std::vector<int> announcing = base;
    // Byte 126 counts the extension blocks. The checksum is set again afterwards, or the file
    // would be refused for that before its missing block mattered.
    announcing[126] = 1;
    FixBlock(announcing, 0);
    std::vector<int> badHeader = base;
    // An EDID header ends with 0x00 at byte 7. Here too the checksum is made right again, which
    // leaves the header as the only fault.
    badHeader[7] = 0xFF;
    FixBlock(badHeader, 0);
    std::string spaced = Hex(base);
    // Index 32 is just after the first 16 bytes; the tool counts characters from 1 and so reports
    // 33.
    spaced.insert(32, " ");

    struct Case {
        const char* what;
        std::string content;
        int rc;
        const char* reason;
    };
    // Status 3 goes with text that cannot be taken as an image, 4 with a bad checksum or header,
    // and 5 with a length that does not fit. The numbers in the reasons follow from the content:
    // 400 digits are 200 bytes, and 256 digits plus one are 257. The binary case gives its length
    // of 2 because a plain literal would end at its leading zero byte.
    const Case cases[] = {
        {"lower case", lower, 3, "lower-case hexadecimal digits (character 3 is 'f')"},
        {"stale checksum", Hex(stale), 4,
         "the station refuses it: block 1's checksum (byte 255) is"},
        {"bad header", Hex(badHeader), 4, "its header is not an EDID header"},
        {"128 bytes announcing an extension", Hex(announcing), 5,
         "byte 126 announces 1 extension block but the file holds 0"},
        {"768 bytes", Hex(full) + Hex(full) + Hex(full), 5,
         "it holds 768 bytes; a monitor takes 256"},
        {"200 bytes", Hex(full).substr(0, 400), 5,
         "it holds 200 bytes; an EDID is 128 or 256 bytes, the station would take 128"},
        {"empty", "", 3, "it is empty"},
        {"too short", Hex(base).substr(0, 200), 3, "too short: 100 bytes"},
        {"odd length", Hex(base) + "0", 3, "odd number of hexadecimal digits (257)"},
        {"separators", spaced, 3, "character 33 is a space"},
        {"binary", std::string("\x00\xFF", 2) + Hex(base), 3, "character 1 is the byte 0x00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rig.dir.Write("image.ddc", c.content);
        const RunResult r = Exec(rig.Tool({"write", "1", rig.dir / "image.ddc"}));
        EXPECT_EQ(r.rc, c.rc) << r.out;
        // The / binds tighter than +, so the path is joined first and then set into the message.
        EXPECT_NE(r.out.find("orvane-ddc: " + rig.dir / "image.ddc" + ": not written: "),
                  std::string::npos)
            << r.out;
        EXPECT_NE(r.out.find(c.reason), std::string::npos) << r.out;
        // The refusal has to come before the tool announces any writing.
        EXPECT_EQ(r.out.find("Writing"), std::string::npos) << r.out;
    }
    fs::create_directories(rig.dir / "folder.ddc");
    const RunResult folder = Exec(rig.Tool({"write", "1", rig.dir / "folder.ddc"}));
    EXPECT_EQ(folder.rc, 3) << folder.out;
    EXPECT_NE(folder.out.find("it is a directory"), std::string::npos) << folder.out;

    // Not a byte reached the monitor.
    EXPECT_EQ(rig.Monitor(), std::string(512, 'F'));

    // A line break at the end is no fault of the file.
    rig.dir.Write("image.ddc", Hex(full) + "\r\n");
    const RunResult crlf = Exec(rig.Tool({"write", "1", rig.dir / "image.ddc"}));
    EXPECT_EQ(crlf.rc, 0) << crlf.out;
    EXPECT_EQ(rig.Monitor(), Hex(full));
}

// Both halves share one Rig on purpose: the forced 128-byte write lands on a monitor that still
// holds the repaired 256-byte image.
TEST(OrvaneDdcWrite, RepairsOnlyWhenAskedAndWritesWhatDoesNotFitOnlyWhenForced) {
    Rig rig;
    std::vector<int> stale = Sample(256);
    // Byte 20 is in block 0, so the checksum to repair is the one at byte 127.
    stale[20] ^= 0x01;
    rig.dir.Write("stale.ddc", Hex(stale));
    const RunResult repaired =
        Exec(rig.Tool({"--fix-checksums", "write", "1", rig.dir / "stale.ddc"}));
    EXPECT_EQ(repaired.rc, 0) << repaired.out;
    EXPECT_NE(repaired.out.find("block 0's checksum (byte 127) repaired: "), std::string::npos)
        << repaired.out;
    EXPECT_NE(repaired.out.find("[DDC Result] Verified"), std::string::npos) << repaired.out;
    // The repair changes the checksum and leaves the altered byte 20 alone, so the expected image
    // is the stale one with its block 0 summed again.
    FixBlock(stale, 0);
    EXPECT_EQ(rig.Monitor(), Hex(stale));

    std::vector<int> announcing = Sample(128);
    announcing[126] = 1;
    FixBlock(announcing, 0);
    rig.dir.Write("announcing.ddc", Hex(announcing));
    const RunResult forced = Exec(rig.Tool({"--force", "write", "1", rig.dir / "announcing.ddc"}));
    EXPECT_EQ(forced.rc, 0) << forced.out;
    EXPECT_NE(forced.out.find("forced: byte 126 announces 1 extension block"), std::string::npos)
        << forced.out;
    // The monitor keeps the block the file did not bring, and read says it left it behind.
    EXPECT_EQ(rig.Monitor(), Hex(announcing) + Hex(stale).substr(256));
    const RunResult half = Exec(rig.Tool({"--bytes", "128", "read", "1", rig.dir / "half.ddc"}));
    EXPECT_EQ(half.rc, 0) << half.out;
    EXPECT_NE(half.out.find("warning: byte 126 announces 1 extension block, none was read "
                            "(--bytes 256 reads it)"),
              std::string::npos)
        << half.out;
}

// The whole output is compared, not searched, so an extra line or a missing hint fails as well.
// The --device case conflicts because Tool() has already put --simulate in front of it.
TEST(OrvaneDdcWrite, ABadArgumentIsOneLineWithAHint) {
    Rig rig;
    rig.dir.Write("image.ddc", Hex(Sample(128)));
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--ports", "2", "write", "3", rig.dir / "image.ddc"},
         "PORT is 1..2 on the 2-port board (--ports), not 3"},
        {{"--ports", "3", "probe", "4"}, "PORT is 1..3 on the 3-port board (--ports), not 4"},
        {{"probe", "6"}, "PORT is 1..5 on the 5-port board, not 6"},
        {{"--frobnicate", "probe", "1"}, "unknown option --frobnicate"},
        {{"write", "1"}, "write takes PORT FILE.ddc"},
        {{"--force", "probe", "1"}, "--fix-checksums and --force apply to write only"},
        {{"--fix-checksums", "decode", rig.dir / "image.ddc"},
         "--fix-checksums and --force apply to write only"},
        {{"--bytes", "256", "write", "1", rig.dir / "image.ddc"}, "--bytes applies to read only"},
        {{"--analog", "decode", rig.dir / "image.ddc"},
         "--analog chooses a port's lines: decode FILE.ddc has none"},
        {{"decode"}, "decode takes FILE.ddc or PORT"},
        {{"--device", rig.dir / "kestrix.sock", "probe", "1"},
         "choose one jig: --simulate DIR or --device PATH, not both"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        const RunResult r = Exec(rig.Tool(c.args));
        EXPECT_EQ(r.rc, 2);
        EXPECT_EQ(r.out,
                  std::string("orvane-ddc: ") + c.says + " (orvane-ddc --help shows the usage)\n");
    }
}

}  // namespace
}  // namespace orvane::test
