// Scans of any text over damaged copies of the factory's tables, at every jig, with the
// confirmation answered either way: the station never stops, a change either loads the P/O's
// model or leaves the loaded one exactly as it was, and the range check is never left on
// without a range to check against.
#include <gtest/gtest.h>

#include "models/ConfirmPoDlg.h"
#include "models/ModelChange.h"
#include "station/AutoModelChange.h"
#include "station/PoInput.h"
#include "tests/model_change/ChangeRig.h"
#include "tests/robustness/Random.h"

namespace orvane {
namespace {

// Feeds scans to a simulated station and compares its state before and after each one. Twelve runs
// each build a fresh rig, may damage its tables before start-up, then send eight scans to the same
// station, so what one scan loads or clears is what the next one starts from. The fixed seed
// repeats the same sequence each time.
const char* const kScans[] = {"10000001",  "10000002",  "10000003", "10000004", "10000005",
                              "123456789", "12345678X", "A2345678", "99999999", ""};

// Cases 2 to 5 share the default, so about four scans in six come from the list; the others are
// digit strings of 7 to 10 characters, around the accepted lengths of 8 and 9, or raw bytes,
// possibly none.
std::string Scan(test::Random& random) {
    switch (random.Int(0, 5)) {
        case 0:
            return random.From("0123456789", static_cast<std::size_t>(random.Int(7, 10)));
        case 1:
            return random.Bytes(static_cast<std::size_t>(random.Int(0, 12)));
        default:
            return kScans[random.Int(0, int(std::size(kScans)) - 1)];
    }
}

TEST(ModelChangeRobustness, AnyScanOverDamagedTablesLoadsThePosModelOrNothing) {
    test::Random random(0x9070);
    int changed = 0, refused = 0;
    for (int run = 0; run < 12; ++run) {
        test::ChangeRig rig;
        for (const char* table : {"po_model.dat", "ddc_modelcode.txt", "Isdigitalfile.txt"})
            if (random.OneIn(2)) rig.dir.Write(table, random.Mutate(rig.dir.Read(table)));
        test::StationSetup setup;
        setup.jig = random.Int(0, 3);
        ASSERT_TRUE(rig.Start(setup));
        Station& s = rig.S();
        for (int scan = 0; scan < 8; ++scan) {
            const std::string input = Scan(random);
            // The answer must be queued before the scan, because the dialog opens and closes
            // inside CheckPoInput.
            rig.ui.Answer(CConfirmPoDlg::kTemplateId,
                          {action::Click(random.OneIn(4) ? kIdCancel : kIdOk)});
            const unsigned portsBefore = s.loadedPortSet;
            const auto slotsBefore = s.edid.slots;
            // Cleared so that the last verdict read below belongs to this scan and not to an
            // earlier one.
            rig.ui.verdicts.clear();

            const bool taken = CheckPoInput(s, input);
            // CheckPoText serves as the reference: "12345678X" is taken as a P/O, "A2345678" is
            // not.
            EXPECT_EQ(taken, CheckPoText(input).isPo) << input;
            if (!taken) {
                EXPECT_TRUE(rig.ui.verdicts.empty()) << input;
                continue;
            }
            // An ASSERT, since back() on an empty list is undefined.
            ASSERT_FALSE(rig.ui.verdicts.empty()) << input;
            const int verdict = rig.ui.verdicts.back();
            const SerialRange& range = s.serial.range;
            if (s.typed.snRangeCheck) {
                EXPECT_FALSE(range.start.empty()) << input;
                EXPECT_FALSE(range.end.empty()) << input;
                EXPECT_EQ(range.start.find("00000000"), std::string::npos) << input;
            }
            if (verdict == kVerdictFileChangeOk) {
                ++changed;
                EXPECT_TRUE(s.edid.fileLoaded) << input;
                EXPECT_NE(s.loadedPortSet, 0u) << input;
                EXPECT_FALSE(s.load.modelCodeText.empty()) << input;
                EXPECT_TRUE(rig.ui.LogContains("Compleate !!!")) << input;
            } else {
                // A cancelled dialog counts here just like a failed lookup.
                ++refused;
                EXPECT_EQ(verdict, kVerdictFileChangeNg) << input;
                EXPECT_EQ(s.loadedPortSet, portsBefore) << input;
                for (int i = 0; i < kSlotCount; ++i) {
                    EXPECT_EQ(s.edid.slots[i].fileImage, slotsBefore[i].fileImage) << input;
                    EXPECT_EQ(s.edid.slots[i].workingImage, slotsBefore[i].workingImage) << input;
                    EXPECT_EQ(s.edid.slots[i].fileName, slotsBefore[i].fileName) << input;
                }
                // The images stay loaded after a refusal, but the range check and the model code
                // text are still reset.
                EXPECT_FALSE(s.typed.snRangeCheck) << input;
                EXPECT_EQ(s.load.modelCodeText, "") << input;
            }
        }
    }
    // Without these counts the test could pass with one branch hardly ever entered.
    EXPECT_GT(changed, 5);  // the runs did change models, and did refuse some
    EXPECT_GT(refused, 5);
}

}  // namespace
}  // namespace orvane
