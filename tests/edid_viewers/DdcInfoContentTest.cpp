// What the DDC information dialog shows for the loaded slots.
#include <gtest/gtest.h>

#include <algorithm>

#include "edid/DdcInfoContent.h"
#include "tests/edid_viewers/Samples.h"

namespace orvane {
namespace {

using Lines = std::vector<std::string>;

// Checks the dialog content that OpenDdcInfo builds and that SelectDdcInfoSlot and
// SelectDdcInfoTab then change in place. The first test needs only file names; the others share a
// fixture with two sample monitors and callbacks that record how they were used, so the tests see
// both the texts and the requests behind them. Two numberings meet here: state.Slot counts from 1,
// while the content, the select calls and the serial callback count from 0.
TEST(DdcInfoContent, RadiosAndModelCount) {
    struct Case {
        std::array<const char*, 3> names;
        std::array<bool, 3> enabled;
        const char* count;
    };
    // The count is the highest slot with a file name, not the number of names, and never falls
    // below 1. A radio is enabled by its own name, except that the first stays enabled even with
    // nothing loaded. So A and C without B give 3 models with the middle radio off.
    const Case cases[] = {
        {{"A.DDC", "", ""}, {true, false, false}, "1 Model(s) loaded :"},
        {{"A.DDC", "B.DDC", ""}, {true, true, false}, "2 Model(s) loaded :"},
        {{"A.DDC", "B.DDC", "C.DDC"}, {true, true, true}, "3 Model(s) loaded :"},
        {{"A.DDC", "", "C.DDC"}, {true, false, true}, "3 Model(s) loaded :"},  // slot 3 wins
        {{"", "", ""}, {true, false, false}, "1 Model(s) loaded :"},
    };
    for (const Case& c : cases) {
        EdidState state;
        for (int i = 0; i < 3; ++i) state.slots[std::size_t(i)].fileName = c.names[std::size_t(i)];
        // Empty sources are allowed: opening must work with none of the callbacks set.
        const DdcInfoContent content = OpenDdcInfo(state, {});
        EXPECT_EQ(content.modelsLoaded, c.count);
        EXPECT_EQ(content.slotIndex, 0);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(content.radios[i].id, 1021 + int(i));
            EXPECT_EQ(content.radios[i].text, c.names[i]);
            EXPECT_EQ(content.radios[i].enabled, c.enabled[i]) << c.names[0] << " radio " << i;
            EXPECT_EQ(content.radios[i].checked, i == 0);
        }
    }
}

// A real monitor in slot 1: DEL, a DTD, its serial, name and range limits.
class DdcInfoSample : public ::testing::Test {
  protected:
    void SetUp() override {
        test::LoadSample(state.Slot(1), "LHWDEL41F43D6C.ddc");
        test::LoadSample(state.Slot(2), "LHWCPQ28262635.ddc");
        state.weekFieldText = "24th of 2003";
        sources.serialDisplayText = [this](int slot) {
            serialAsked.push_back(slot);
            // The index goes into the text, so the serial field shows which slot was asked for: S0
            // for slot 1.
            return "S" + std::to_string(slot);
        };
        sources.decodeCoefficients = [this] {
            ++decodes;
            ColourCoefficients c;
            // Only red is filled. Its values are hundredths in the order A3, A2, A1, so 120 and
            // 250 show as 1.20 and 2.50.
            c.rgb[0] = {120, 250, 5};
            return c;
        };
        sources.storeChromaticity = [this](const std::array<int, 6>& primaries) {
            stored = primaries;
        };
    }

    EdidState state;
    DdcInfoSources sources;
    std::vector<int> serialAsked;
    int decodes = 0;
    std::array<int, 6> stored{};
};

TEST_F(DdcInfoSample, EveryFieldOfSlotOne) {
    const DdcInfoContent c = OpenDdcInfo(state, sources);
    const std::pair<int, const char*> fields[] = {
        {1201, "DEL"},
        {1202, "F441"},
        {1203, "S0"},
        {1204, "24th of 2003"},
        {1205, "1 / 3"},
        {1206, "0.7/0.3 Digital RGB color."},
        {1207, "53cm / 30cm"},
        {1208, "2.20"},
        {1209, ""},
        {1210, "Stand-by, Suspend, Active Off, PTM. , "},
        {1106, "No"},
        {1211, "655"},
        {1212, "335"},
        {1213, "330"},
        {1214, "610"},
        {1215, "150"},
        {1216, "60"},
        {1217, "313"},
        {1218, "329"},
        {1105, "0x71"},
    };
    for (const auto& [id, text] : fields) EXPECT_EQ(c.Field(id), text) << id;
    // The sizes must match before the loop below indexes both lists.
    ASSERT_EQ(c.fields.size(), ddc_info::kFields.size());
    for (std::size_t i = 0; i < c.fields.size(); ++i)
        EXPECT_EQ(c.fields[i].id, ddc_info::kFields[i].id);
    EXPECT_EQ(serialAsked, std::vector<int>{0});
    // The callback gets the red, green and blue points in thousandths, the same numbers as fields
    // 1211 to 1216; the white point is not passed on.
    EXPECT_EQ(stored, (std::array<int, 6>{655, 335, 330, 610, 150, 60}));

    // Byte 35 = 0xA5, 36 = 0x4B, 37 = 0x00.
    const std::vector<int> supported{1001, 1003, 1006, 1008, 1010, 1013, 1015, 1016};
    for (const DdcInfoCheck& box : c.established) {
        // Bits count from the top of each byte, with ids running on from 1001. 0xA5 sets the 1st,
        // 3rd, 6th and 8th, giving 1001, 1003, 1006 and 1008; 0x4B sets the 2nd, 5th, 7th and 8th,
        // giving 1010, 1013, 1015 and 1016.
        const bool on = std::find(supported.begin(), supported.end(), box.id) != supported.end();
        EXPECT_EQ(box.checked, on) << box.id;
        EXPECT_EQ(box.enabled, on) << box.id;
    }
    EXPECT_EQ(c.standardTimings, (Lines{"1152x864   @75Hz ", "1280x1024 @60Hz ",
                                        "1600x900   @60Hz ", "1920x1080 @60Hz "}));
    // The serial descriptor is the last 0x0D/0x0F/0xFF one: its tab opens.
    EXPECT_EQ(c.tab, 1);
    // The blanks that pad the serial to twelve characters are kept.
    EXPECT_EQ(c.descriptorLines, Lines{"40R24P3     "});
}

TEST_F(DdcInfoSample, SlotAndTabChanges) {
    DdcInfoContent c = OpenDdcInfo(state, sources);
    SelectDdcInfoTab(c, state, 0, sources);
    ASSERT_EQ(c.descriptorLines.size(), 7u);
    EXPECT_EQ(c.descriptorLines[0], "Pixel clock: 148500KHz            Resol.: 1920x1080");
    EXPECT_EQ(c.descriptorLines[1], "Freq. (H/V): 67.5KHz/60.0Hz   Size(H/V): 527mm/296mm");
    SelectDdcInfoTab(c, state, 3, sources);
    EXPECT_EQ(c.descriptorLines[0], "Min Vt Rate: 48hz");

    // Index 1 is state.Slot(2). Changing slot refreshes the radios and fields and chooses the tab
    // anew, dropping the tab 3 picked by hand.
    SelectDdcInfoSlot(c, state, 1, sources);
    EXPECT_EQ(c.slotIndex, 1);
    EXPECT_FALSE(c.radios[0].checked);
    EXPECT_TRUE(c.radios[1].checked);
    EXPECT_EQ(c.Field(1201), "CPQ");
    EXPECT_EQ(c.Field(1203), "S1");
    EXPECT_EQ(c.Field(1207), "41cm / 23cm");
    EXPECT_EQ(c.tab, 3);  // its serial descriptor is the fourth
    EXPECT_EQ(c.descriptorLines, Lines{"3CQ9441SWD  "});

    SelectDdcInfoSlot(c, state, 3, sources);  // no such radio: nothing changes
    SelectDdcInfoTab(c, state, 4, sources);
    EXPECT_EQ(c.slotIndex, 1);
    EXPECT_EQ(c.tab, 3);
}

TEST_F(DdcInfoSample, ColourCoefficientTabsShowTheColourCheckValues) {
    // A colour-coefficient descriptor in place of slot 1's name.
    state.Slot(1).workingImage[90 + 3] = 0x0D;
    DdcInfoContent c = OpenDdcInfo(state, sources);
    EXPECT_EQ(c.tab, 2);
    EXPECT_EQ(c.descriptorLines,
              (Lines{"       RED    GREEN    BLUE", "A3 :   1.20     0.00     0.00",
                     "A2 :   2.50     0.00     0.00"}));
    EXPECT_EQ(decodes, 1);
    SelectDdcInfoTab(c, state, 2, sources);
    // The coefficients are asked for again when the tab is selected, not kept from the opening.
    EXPECT_EQ(decodes, 2);

    // Without the colour check the coefficients read as zero and the serial text is empty.
    c = OpenDdcInfo(state, {});
    EXPECT_EQ(c.Field(1203), "");
    EXPECT_EQ(c.descriptorLines[1], "A3 :   0.00     0.00     0.00");
}

}  // namespace
}  // namespace orvane
