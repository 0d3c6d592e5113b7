// The factory tables as they may arrive: edited by hand, cut short, or any bytes at all. Every
// reader answers found or not found, nothing it returns is longer than a table line, and the
// names it gives lead to a port assignment or a clear error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "models/ModelChange.h"
#include "models/ModelCodeList.h"
#include "models/ModelCodeSearch.h"
#include "models/TableFiles.h"
#include "tests/robustness/Random.h"
#include "tests/support/TempDir.h"

namespace orvane {
namespace {

// Binary mode hands the file's CR LF pairs and odd bytes on unchanged. A file that cannot be
// opened gives an empty string.
std::string DemoFile(const char* name) {
    std::ifstream in(std::filesystem::path(ORVANE_SOURCE_DIR) / "demo-files" / name,
                     std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Mutated real text stays close to a valid table, the short alphabet gives digits, separators and
// line ends in random order, and raw bytes can be anything.
std::string SomeTable(test::Random& random, const std::string& real) {
    switch (random.Int(0, 2)) {
        case 0:
            return random.Mutate(real);
        case 1:
            return random.From("0123456789 ABab.,;\r\n\t", random.Int(0, 600));
        default:
            return random.Bytes(random.Int(0, 400));
    }
}

TEST(TablesRobustness, DamagedTablesAreReadWithoutHarm) {
    // The fixed seed makes a failing round repeatable; adding or moving a draw changes the tables
    // of the rounds after it.
    test::Random random(0x6E1);
    const std::string po = DemoFile(kPoModelFile), codes = DemoFile(kModelCodeFile),
                      digital = DemoFile(kDigitalListFile);
    // Stands in for opening the files. The answers hang on the name's length alone: 10 characters
    // give unreadable and digital, 12 give readable, digital and HDMI.
    const FileTester tester = [](const std::string& name) {
        FileTests t;
        t.readOk = name.size() % 5 != 0;
        t.digital = name.size() % 2 == 0;
        t.hdmi = name.size() % 3 == 0;
        return t;
    };
    for (int i = 0; i < 300; ++i) {
        test::TempDir dir;
        const std::string d = dir.Path().string();
        dir.Write(kPoModelFile, SomeTable(random, po));
        dir.Write(kModelCodeFile, SomeTable(random, codes));
        dir.Write(kDigitalListFile, SomeTable(random, digital));

        PoModelLine line;
        const std::string key = random.OneIn(2) ? "10000001" : random.From("0123456789", 8);
        if (LookupPoNumber(d, key, &line).found()) {
            EXPECT_EQ(line.poNumber, key);
            EXPECT_LE(line.modelCode.size(), kTableLineMax);
            EXPECT_LE(line.rangeStart.size(), 25u);
            EXPECT_LE(line.rangeEnd.size(), 25u);
        }
        std::array<std::string, 3> names;
        if (LookupModelFiles(d, random.OneIn(2) ? "P2217H" : "S2421HS", &names).found()) {
            for (const auto& n : names) EXPECT_LE(n.size(), kTableLineMax);
            for (InterfaceType jig : {InterfaceType::ZAR2055, InterfaceType::ZUV2058,
                                      InterfaceType::RAD2059, InterfaceType::IR}) {
                const PortAssignment r =
                    AssignModelPorts(jig, names, tester, MenuLanguage::English);
                EXPECT_EQ(r.ok(), r.errorText.empty());
                // One bit in each group of four may be set, 0x10000 for port 1 down to 0x1 for
                // port 5.
                EXPECT_EQ(r.portSet & ~0x11111, 0) << std::hex << r.portSet;
            }
        }
        // The outcome depends on the damage, so the call only has to return.
        LookupDigitalFile(d, "P2217D.DDC");

        ModelCodeList list;
        // Damaged content must still load, perhaps as an empty list, hence the check before
        // entries[0] below.
        ASSERT_TRUE(LoadModelCodeList(d, &list));
        for (const auto& e : list.entries) EXPECT_LE(e.modelCode.size(), 20u);
        if (!list.entries.empty()) PortListsFor(list.entries[0]);
        FindModelCodePrefix(list, random.From("ABab", 2));
        const ModelCodeRows rows = FindCodesForFile(d, random.OneIn(2) ? ".DDC" : "A");
        // Fatal, because back() on an empty vector is undefined. The closing row is required even
        // when codes were found.
        ASSERT_FALSE(rows.rows.empty());
        EXPECT_EQ(rows.rows.back(), "Not Registered");
    }
}

}  // namespace
}  // namespace orvane
