// The settings file and the application profile as a person, an editor or a crash may leave
// them: stray lines, odd line ends, binary garbage. Reads stay inside their buffers, and a
// write changes its one key and nothing else a reader can see.
#include <gtest/gtest.h>
#include <strings.h>

#include <utility>

#include "platform/AppProfile.h"
#include "platform/ProfileFile.h"
#include "tests/robustness/Random.h"
#include "tests/support/TempDir.h"

namespace orvane {
namespace {

// The first two names differ only in case and stand for the same section to a reader. The empty
// name and the one with backslashes are there as unusual lookups.
const char* const kSections[] = {"DDC System Initialize", "ddc system initialize", "Other", "",
                                 "HKEY_LOCAL_MACHINE\\SYSTEM\\x"};
// The first two keys are again one key in two spellings.
const char* const kKeys[] = {"Station Type", "station type", "File1", "Port", "x", "Menu Language"};

// Gives one line without its line end, from well-formed sections and keys to plain noise. The
// names come from the same tables the tests look up, so many lines are actually found.
std::string RandomLine(test::Random& random) {
    // Takes the table by reference so that it stays an array; as a pointer it would have no
    // std::size.
    auto pick = [&](const auto& table) {
        return std::string(table[random.Int(0, int(std::size(table)) - 1)]);
    };
    switch (random.Int(0, 9)) {
        case 0:
            return "[" + pick(kSections) + "]";
        case 1:
            return " [ " + pick(kSections) + " ] trailing";
        case 2:
            // The value can contain quotes, brackets, semicolons and further equals signs, which
            // must not be taken for structure.
            return pick(kKeys) + "=" + random.From("abc 012\"'=[];", random.Int(0, 12));
        case 3:
            return "  " + pick(kKeys) + "  =  \"" + random.From("abc ", random.Int(0, 5)) + "\"";
        case 4:
            return "[" + pick(kSections);  // never closed
        case 5:
            return "=" + random.From("abc", 3);
        case 6:
            return ";" + pick(kKeys) + "=comment";
        case 7:
            return random.Bytes(random.Int(0, 20));
        case 8:
            return "";
        default:
            return random.From("abc=[] \t\r", random.Int(0, 10));
    }
}

std::string RandomIni(test::Random& random) {
    std::string text;
    const int lines = random.Int(0, 25);
    for (int i = 0; i < lines; ++i) {
        text += RandomLine(random);
        // About a third of the lines end in LF. One in five of the rest ends in a lone CR, the
        // others in CRLF, so one file usually mixes them.
        text += random.OneIn(3) ? "\n" : random.OneIn(5) ? "\r" : "\r\n";
    }
    // Damage is done to the finished text, so it can also hit line ends and brackets.
    if (random.OneIn(4)) text = random.Mutate(text);
    return text;
}

TEST(ProfileRobustness, ReadsOfAnyFileStayInsideTheirBuffer) {
    test::TempDir dir;
    test::Random random(0x1A1);
    const ProfileFile file(dir / "Orvane.ini");
    for (int i = 0; i < 150; ++i) {
        dir.Write("Orvane.ini", RandomIni(random));
        for (const char* section : kSections) {
            for (const char* key : kKeys) {
                const std::size_t size = static_cast<std::size_t>(random.Int(0, 40));
                const std::string v = file.ReadString(section, key, "default value", size);
                // One place is kept for a terminator: size 5 allows 4 characters. Size 0 is
                // handled apart, since 0 - 1 would wrap to a huge limit. The 13 characters of the
                // default are held to the same limit.
                EXPECT_LE(v.size(), size == 0 ? 0 : size - 1);
            }
        }
    }
}

TEST(ProfileRobustness, AWriteChangesItsKeyAndNothingElseAReaderSees) {
    test::TempDir dir;
    test::Random random(0x1A2);
    ProfileFile file(dir / "Orvane.ini");
    // Far longer than any line RandomLine builds, so truncation cannot hide a difference between
    // two values.
    constexpr std::size_t kWide = 4096;
    for (int i = 0; i < 60; ++i) {
        dir.Write("Orvane.ini", RandomIni(random));
        std::vector<std::pair<std::string, std::string>> before;
        for (const char* section : kSections)
            for (const char* key : kKeys)
                before.emplace_back(std::string(section) + "|" + key,
                                    file.ReadString(section, key, "<none>", kWide));

        // Stops at the third name, so the empty section and the one with backslashes are read but
        // not written.
        const std::string section = kSections[random.Int(0, 2)];
        const std::string key = kKeys[random.Int(0, int(std::size(kKeys)) - 1)];
        // Has no blanks, quotes or line ends and at least one character, so the value can be
        // expected back exactly.
        const std::string value = random.From("abcXYZ019._-/", random.Int(1, 20));
        ASSERT_TRUE(file.WriteString(section, key, value));
        EXPECT_EQ(file.ReadString(section, key, "<none>", kWide), value);

        std::size_t n = 0;
        for (const char* s : kSections) {
            for (const char* k : kKeys) {
                // The loops run in the same order as those that filled before, and n advances for
                // the written key too; otherwise later pairs would be compared with the wrong
                // entry.
                const auto& [name, old] = before[n++];
                // Case is ignored, as lookups do. Writing "Station Type" in "DDC System
                // Initialize" exempts four pairs, two spellings of each name; writing "Port" in
                // "Other" exempts one.
                const bool same =
                    strcasecmp(s, section.c_str()) == 0 && strcasecmp(k, key.c_str()) == 0;
                if (!same) {
                    EXPECT_EQ(file.ReadString(s, k, "<none>", kWide), old) << name;
                }
            }
        }
    }
}

TEST(ProfileRobustness, NamesAndValuesThatWouldBreakTheFileAreRefused) {
    test::TempDir dir;
    ProfileFile file(dir / "Orvane.ini");
    ASSERT_TRUE(file.WriteString("DDC System Initialize", "Port", "1"));
    const std::string kept = dir.Read("Orvane.ini");
    // Each case would change the structure of the file if written as it stands. A line break would
    // start a new line, and the key "a=b" would read back as key "a" with the value "b=1".
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"DDC System Initialize", "Port", "1\r\n[Evil]"},
        {"DDC System Initialize", "Po\nrt", "1"},
        {"DDC\r\nSystem", "Port", "1"},
        {"DDC System Initialize", "", "1"},
        {"DDC System Initialize", "a=b", "1"},
    };
    for (const auto& [section, key, value] : cases) {
        EXPECT_FALSE(file.WriteString(section, key, value)) << key << value;
        // Compares the raw bytes, so even a rewrite that no reader would notice counts as a
        // change.
        EXPECT_EQ(dir.Read("Orvane.ini"), kept);
    }
}

TEST(ProfileRobustness, AppProfileNumbersAndRegistryValuesOfAnyText) {
    test::TempDir dir;
    test::Random random(0x1A3);
    AppProfile profile(dir / "profile.ini");
    for (int i = 0; i < 40; ++i) {
        // Up to 25 characters, so a run of digits can be longer than any 64-bit number, and signs
        // may stand anywhere.
        const std::string text = random.OneIn(2) ? random.From("0123456789-+ x", random.Int(0, 25))
                                                 : random.From("abc\"' 9", random.Int(0, 8));
        ASSERT_TRUE(profile.WriteString("DDC System Initialize", "Count", text));
        (void)profile.GetInt("DDC System Initialize", "Count", -7);  // any text, no trap
        ASSERT_TRUE(profile.WriteRegistryValue("SYSTEM\\Class\\0000", "DriverVersion", text));
        std::string value;
        // Often smaller than the stored text. The read must still succeed and return a shortened
        // value, even for size 0.
        const std::size_t size = static_cast<std::size_t>(random.Int(0, 10));
        ASSERT_TRUE(
            profile.ReadRegistryValue("SYSTEM\\Class\\0000", "DriverVersion", &value, size));
        EXPECT_LE(value.size(), size == 0 ? 0 : size - 1);
    }
}

}  // namespace
}  // namespace orvane
