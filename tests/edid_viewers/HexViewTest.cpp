// The hex view: comparison grids, field names, wheel and the text dump.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "edid/HexView.h"
#include "tests/edid_viewers/Samples.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace orvane {
namespace {

// Adding the bool counts 1 for each red cell. The loop takes in the heading row and column too, so
// a heading marked red by mistake would also raise the count.
int RedCells(const HexGrid& grid) {
    int red = 0;
    for (const auto& row : grid)
        for (const HexCell& cell : row) red += cell.red;
    return red;
}

// Slot 1 a 128-byte image read back as written; slot 2 a 256-byte one.
class HexViewFixture : public ::testing::Test {
  protected:
    // Each read-back image starts as a copy of its working image, so both slots compare equal
    // until a test changes a byte. Slots are numbered from 1 here, while tabs count from 0.
    void SetUp() override {
        test::LoadSample(state.Slot(1), "LHWCPQ28262635.ddc");
        // Set after the load so that this size stands whatever the loader stored.
        state.Slot(1).imageSize = 128;
        test::LoadSample(state.Slot(2), "LHWDEL41F43D6C.ddc");
        for (int slot = 1; slot <= 2; ++slot) {
            EdidSlot& s = state.Slot(slot);
            s.readBackImage = s.workingImage;
        }
    }
    // GoogleTest builds a new fixture object for each test, so a test may alter the images without
    // affecting the next one.
    EdidState state;
};

TEST_F(HexViewFixture, IdenticalImagesCompareOk) {
    // Opening already selects tab 0 and compares it; no SelectHexTab call is needed before the
    // result can be read.
    const HexViewContent c = OpenHexView(state);
    EXPECT_EQ(c.tabTexts, (std::vector<std::string>{"LHWCPQ28262635.ddc", "LHWDEL41F43D6C.ddc"}));
    EXPECT_EQ(c.tab, 0);
    EXPECT_EQ(c.status, "[Compared] Result: OK!!!");
    EXPECT_EQ(c.comparison.differences, 0);
    EXPECT_EQ(RedCells(c.comparison.readBack), 0);

    const HexGrid& g = c.comparison.original;
    // Row 0 and column 0 hold headings, so the byte at offset n sits at [n / 16 + 1][n % 16 + 1].
    // Offset 127 is 7 * 16 + 15, which gives [8][16].
    EXPECT_EQ(g[0][0].text, "");
    EXPECT_EQ(g[0][1].text, "0x00");
    EXPECT_EQ(g[0][16].text, "0x0F");
    EXPECT_EQ(g[16][0].text, "0xF0");
    EXPECT_EQ(g[1][1].text, "0x00");
    EXPECT_EQ(g[1][2].text, "0xFF");
    EXPECT_EQ(g[8][16].text, "0x7D");  // the checksum, offset 127
    EXPECT_EQ(c.comparison.readBack[8][16].text, "0x7D");
    EXPECT_EQ(g[9][1].text, "");  // past a 128-byte image
}

TEST_F(HexViewFixture, DifferencesAreCountedAndRed) {
    // Both edits come before OpenHexView, which copies the images. Offset 0x12 is 18, so it shows
    // at row 2, column 3; offset 0xFF is the last cell, row 16, column 16. Flipping a bit
    // guarantees a difference whatever the sample holds.
    state.Slot(2).readBackImage[0x12] ^= 0x01;
    state.Slot(2).readBackImage[0xFF] = 0x00;
    HexViewContent c = OpenHexView(state);
    SelectHexTab(c, 1);
    EXPECT_EQ(c.comparison.differences, 2);
    EXPECT_EQ(c.status, "[Compared] Result: 2 of different data.  ==> NG");
    EXPECT_EQ(RedCells(c.comparison.readBack), 2);
    EXPECT_TRUE(c.comparison.readBack[2][3].red);
    EXPECT_EQ(c.comparison.readBack[2][3].text, "0x00");
    EXPECT_EQ(c.comparison.original[2][3].text, "0x01");
    EXPECT_TRUE(c.comparison.readBack[16][16].red);
    // A difference is marked on the read-back side only; the original grid stays plain.
    EXPECT_EQ(RedCells(c.comparison.original), 0);

    // Back to the 128-byte port: the 256-byte image's rows do not stay behind.
    SelectHexTab(c, 0);
    EXPECT_EQ(c.status, "[Compared] Result: OK!!!");
    EXPECT_EQ(c.comparison.readBack[16][16].text, "");
    EXPECT_EQ(RedCells(c.comparison.readBack), 0);

    // Tab indexes start at 0, so 2 asks for a third tab where only two exist. The request is
    // ignored and the current tab stays selected.
    SelectHexTab(c, 2);  // no third port loaded
    EXPECT_EQ(c.tab, 0);
}

TEST_F(HexViewFixture, SnapshotIsTakenAtOpening) {
    const HexViewContent c = OpenHexView(state);
    state.Slot(1).readBackImage[5] = 0x12;
    state.Slot(3).fileName = "LATE.DDC";
    // SelectHexTab changes its argument, so it needs a copy that is not const. Selecting the tab
    // again makes a fresh comparison, which would show the changed byte if it read the live state
    // instead of the snapshot.
    HexViewContent copy = c;
    SelectHexTab(copy, 0);
    EXPECT_EQ(copy.comparison.differences, 0);
    EXPECT_EQ(copy.tabTexts.size(), 2u);
}

TEST(HexView, OddImageSizesStayInsideTheGrid) {
    // Sizes of 0 and -1 must give empty cells, and 300 must stop at the 256 bytes the grid can
    // hold.
    for (int size : {0, -1, 300}) {
        EdidState state;
        state.Slot(1).fileName = "ODD.DDC";
        state.Slot(1).imageSize = size;
        // 0x1FF has the low byte 0xFF, the same as the working image, so no difference may be
        // counted.
        state.Slot(1).readBackImage.fill(0x1FF);  // cells outside 0..255 count by their low byte
        state.Slot(1).workingImage.fill(0xFF);
        const HexViewContent c = OpenHexView(state);
        EXPECT_EQ(c.comparison.differences, 0) << size;
        EXPECT_EQ(c.comparison.original[16][16].text, size > 255 ? "0xFF" : "") << size;
        EXPECT_EQ(c.comparison.readBack[1][1].text, size > 0 ? "0xFF" : "") << size;
    }
}

TEST(HexView, ClickNamesTheField) {
    struct Case {
        int row, column;
        const char* status;
    };
    // The offset is (row - 1) * 16 + column - 1. Row 4, column 7 gives 54, the first byte of the
    // first detailed timing; four blocks of 18 bytes end at 125, which is row 8, column 14. The
    // pairs sit on both sides of such borders to catch a name that is off by one.
    const Case cases[] = {
        {1, 1, "[EDID Info : Header(0x00)"},
        {1, 8, "[EDID Info : Header(0x00)"},
        {1, 9, "[EDID Info : Manufacture ID #1"},
        {2, 1, "[EDID Info : Week"},
        {3, 7, "[EDID Info : Std Timing Identification #1(1/2)"},
        {4, 6, "[EDID Info : Std Timing Identification #8(2/2)"},
        {4, 7, "[EDID Info : Detailed Timing Description #1(1/18)"},
        {8, 14, "[EDID Info : Detailed Timing Description #4(18/18)"},
        {8, 15, "[EDID Info : Extention Flag"},  // 0x7E
        {8, 16, "[EDID Info : Checksum"},
        {9, 1, "Extension..."},  // 0x80
        {16, 16, "Extension..."},
    };
    for (const Case& c : cases) {
        HexViewContent content;
        // Starts away from row 1 so that the jump back to the top made by a click can be seen.
        content.topRow = 5;
        ClickHexCell(content, c.row, c.column);
        EXPECT_EQ(content.status, c.status) << c.row << "," << c.column;
        EXPECT_EQ(content.topRow, 1);
    }
    // The name table has its own entry for 128, but a click at that offset reports "Extension..."
    // instead.
    EXPECT_EQ(HexFieldName(128), "DI-EXT Block");
    EXPECT_EQ(HexFieldName(129), "");

    // A heading names no byte.
    HexViewContent content;
    content.status = "before";
    content.topRow = 5;
    ClickHexCell(content, 0, 5);
    ClickHexCell(content, 5, 0);
    EXPECT_EQ(content.status, "before");
    EXPECT_EQ(content.topRow, 5);
}

TEST(HexView, WheelStaysWithinRowsOneToNine) {
    HexViewContent c;
    WheelHexView(c, true);
    EXPECT_EQ(c.topRow, 1);
    // Twelve turns down from row 1 would reach 13, so the last four must have no effect. The
    // single turn up that follows gives 8, which shows that the surplus turns are not stored.
    for (int i = 0; i < 12; ++i) WheelHexView(c, false);
    EXPECT_EQ(c.topRow, 9);
    WheelHexView(c, true);
    EXPECT_EQ(c.topRow, 8);
}

TEST(HexDump, FileNameComesFromSlotOne) {
    // The name is cut at its first dot, not its last, so "ABC.DEF.DDC" becomes "ABC". A directory
    // that already ends in a slash gets no second one.
    EXPECT_EQ(HexDumpPath("/work/ST", "ABC.DEF.DDC"), "/work/ST/ABC.txt");
    EXPECT_EQ(HexDumpPath("/work/ST/", "ABC.DDC"), "/work/ST/ABC.txt");
    EXPECT_EQ(HexDumpPath("/work/ST", "PLAIN"), "/work/ST/PLAIN.txt");
}

// Builds the expected bytes independently of the dump code. Each group of 16 is a space followed
// by 16 items of three characters, 49 in all. The plain function pointer accepts only lambdas
// without captures.
std::string Groups(int size, int (*byteAt)(int)) {
    std::string s;
    for (int g = 0; g < size / 16; ++g) {
        s += ' ';
        for (int i = 0; i < 16; ++i) {
            // Room for two hex digits, the space and the terminating null, which is enough for
            // values up to 0xFF.
            char item[4];
            std::snprintf(item, sizeof item, "%.2X ", byteAt(g * 16 + i));
            s += item;
        }
    }
    return s;
}

TEST(HexDump, LayoutOfPortsOneAndTwo) {
    HexSnapshot s;
    s.slots[0].fileName = "ABC.DEF.DDC";
    s.slots[0].imageSize = 128;
    // All 256 bytes are filled although the size is 128, so a dump that ignored imageSize would
    // show extra groups. The two images run in opposite directions, so swapping them would show as
    // well.
    for (int i = 0; i < 256; ++i) {
        s.slots[0].working[std::size_t(i)] = std::uint8_t(i);
        s.slots[0].readBack[std::size_t(i)] = std::uint8_t(255 - i);
    }
    const std::string dashes = "\r\n" + std::string(87, '-');
    const std::string port1 = "Port #1 Data : ABC.DEF.DDC" + dashes + "\r\nAddress      :\t" +
                              Groups(128, [](int k) { return k; }) + dashes +
                              "\r\nOriginal Data:\t" + Groups(128, [](int k) { return k; }) +
                              "\r\nRead Data    : \t" + Groups(128, [](int k) { return 255 - k; });
    EXPECT_EQ(HexDumpText(s), port1);
    // Eight Address groups, 00 to 7F, all on one line.
    const std::string text = HexDumpText(s);
    const std::size_t from = text.find("Address");
    const std::string address = text.substr(from, text.find('\r', from) - from);
    EXPECT_EQ(address.size(), std::string("Address      :\t").size() + 8 * (1 + 16 * 3));
    EXPECT_TRUE(address.ends_with(" 70 71 72 73 74 75 76 77 78 79 7A 7B 7C 7D 7E 7F "));

    // Slot 2 follows when it has a file; slot 3 never does.
    s.slots[1].fileName = "TWO.DDC";
    s.slots[1].imageSize = 256;
    s.slots[2].fileName = "THREE.DDC";
    s.slots[2].imageSize = 128;
    // The ports are separated by one CR LF and two bare line feeds. Slot 2 has no image data set,
    // so its bytes are expected as zeros.
    const std::string port2 = "\r\n\n\nPort #2 Data : TWO.DDC" + dashes + "\r\nAddress      :\t" +
                              Groups(256, [](int k) { return k; }) + dashes +
                              "\r\nOriginal Data:\t" + Groups(256, [](int) { return 0; }) +
                              "\r\nRead Data    : \t" + Groups(256, [](int) { return 0; });
    EXPECT_EQ(HexDumpText(s), port1 + port2);
}

TEST(HexDump, SaveWritesTheFileAndSaysSo) {
    test::TempDir dir;
    EdidState state;
    test::LoadSample(state.Slot(1), "LHWCPQ28262635.ddc");
    state.Slot(1).fileName = "ABC.DEF.DDC";
    HexViewContent c = OpenHexView(state);
    const HexDumpResult r = SaveHexView(c, dir.Path().string());
    const std::string path = dir / "ABC.txt";
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.path, path);
    EXPECT_EQ(c.status, "[File Save] " + path + " file Save... OK!!!");
    EXPECT_EQ(dir.Read("ABC.txt"), HexDumpText(c.snapshot));
    EXPECT_EQ(std::filesystem::directory_iterator(dir.Path())->path().filename(), "ABC.txt");
}

TEST(HexDump, FailedSaveIsReportedAndKeepsTheOldFile) {
    test::TempDir dir;
    EdidState state;
    state.Slot(1).fileName = "ABC.DDC";
    state.Slot(1).imageSize = 128;

    {  // The working directory is gone.
        HexViewContent c = OpenHexView(state);
        // The directory is never created, so the save fails on opening its output and reports
        // "[File Open]" rather than "[File Save]".
        const std::string missing = dir / "gone";
        const HexDumpResult r = SaveHexView(c, missing);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(c.status, "[File Open] Cant't find " + missing + "/ABC.txt file... Error!!!");
    }
    {  // The file can be made but not put in place (here a folder holds its name).
        std::filesystem::create_directory(dir.Path() / "ABC.txt");
        HexViewContent c = OpenHexView(state);
        const HexDumpResult r = SaveHexView(c, dir.Path().string());
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(c.status, "[File Save] " + (dir / "ABC.txt") + " file Save... Error!!!");
        // The blocking folder goes first, so anything still in the directory must have been left
        // by the failed save.
        std::filesystem::remove(dir.Path() / "ABC.txt");
        EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));  // no temporary file left behind
    }
}

// The save into a directory this user may not write to: refused, with the file named.
void ExpectReadOnlyRefusal(const std::string& dir) {
    EdidState state;
    state.Slot(1).fileName = "ABC.DDC";
    state.Slot(1).imageSize = 128;
    HexViewContent c = OpenHexView(state);
    const HexDumpResult r = SaveHexView(c, dir);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(c.status, "[File Open] Cant't find " + dir + "/ABC.txt file... Error!!!");
}

// Serves as both signal and argument: when set, the test is the second run, and the value is the
// directory to try.
constexpr const char* kReadOnlyDirVariable = "ORVANE_TEST_READONLY_DIR";

TEST(HexDump, ReadOnlyDirectoryIsReportedAndKeepsTheOldDump) {
    // The run as nobody that root starts below.
    if (const char* given = std::getenv(kReadOnlyDirVariable)) {
        // The first run made the directory and checks its contents afterwards, so this run only
        // attempts the save.
        ExpectReadOnlyRefusal(given);
        return;
    }
    test::TempDir dir;
    // Written before the mode changes, because an ordinary user could not create the file
    // afterwards.
    dir.Write("ABC.txt", "earlier dump");
    chmod(dir.Path().c_str(), 0555);
    if (access(dir.Path().c_str(), W_OK) != 0) {
        ExpectReadOnlyRefusal(dir.Path().string());
    } else {
        // Root writes into a read-only directory all the same: the save runs in this test
        // program again, as nobody.
        test::ProgramRun run;
        // The link is resolved here because "self" means whichever process reads it; passed on
        // unresolved, it could name a different program.
        run.argv = {std::filesystem::read_symlink("/proc/self/exe").string(),
                    "--gtest_filter=HexDump.ReadOnlyDirectoryIsReportedAndKeepsTheOldDump"};
        if (!test::AsOrdinaryUser(&run.argv)) {
            // GTEST_SKIP returns from the test at once, so the mode has to be restored before it.
            chmod(dir.Path().c_str(), 0755);
            GTEST_SKIP() << "running as root without setpriv";
        }
        run.withStderr = true;
        run.setEnv = {{kReadOnlyDirVariable, dir.Path().string()}};
        const test::ProgramResult r = test::RunProgram(run);
        EXPECT_EQ(r.rc, 0) << r.out;
        // An exit code of 0 is not enough: GoogleTest also returns 0 when the filter matches no
        // test or the test is skipped.
        EXPECT_NE(r.out.find("[  PASSED  ] 1 test"), std::string::npos) << r.out;
    }
    // Write permission is needed again before the directory's entries can be removed by an
    // ordinary user.
    chmod(dir.Path().c_str(), 0755);
    EXPECT_EQ(dir.Read("ABC.txt"), "earlier dump");
}

}  // namespace
}  // namespace orvane
