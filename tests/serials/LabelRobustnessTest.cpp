// Whatever a scanner types, for whatever buyer: the step answers with one of its codes, reads
// nothing past the label, and touches no byte but the serial's own fields; a refused label
// leaves the images as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "serials/SerialDisplayText.h"
#include "tests/serials/LabelRig.h"

namespace orvane::test {
namespace {

// Lengths run from empty to 24, past the longest 20-character family. Three characters in a
// hundred come from the odd set: '/', ':', '@' and '[' border the digit and capital ranges, and
// \xFF is negative where char is signed, which catches a table indexed by a raw character.
std::string RandomLabel(std::mt19937& random) {
    static const std::string common = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-";
    static const std::string odd = " a\t\x01\xFF/:@[";
    std::uniform_int_distribution<int> length(0, 24), pick(0, 99);
    std::string label;
    const int n = length(random);
    for (int i = 0; i < n; ++i) {
        const std::string& from = pick(random) < 97 ? common : odd;
        label += from[static_cast<std::size_t>(random() % from.size())];
    }
    return label;
}

TEST(LabelRobustness, AnyLabelForAnyBuyerStampsOnlyTheSerialFields) {
    const std::set<int> codes = {1, 0, -5, -10, -11, -12, -15, -20, -30, -50};
    // The fixed seed repeats the same run with the same standard library, so a failure can be
    // replayed.
    std::mt19937 random(0x5E41A1);
    LabelRig rig;
    // One load serves all runs, so images, buyer and serial state carry over from label to label.
    rig.Load("LHWHWP30130619.ddc");
    const int descriptor = SerialDescriptorStart(rig.Working());
    ASSERT_GE(descriptor, 0);
    const auto serialCell = [&](int i) {
        const bool text = i >= descriptor + 5 && i < descriptor + 18;
        return (i >= 12 && i <= 15) || i == 23 || text || i == 127 || i == 255 || i == 16 ||
               i == 17 || (i >= 132 && i <= 134);
    };

    std::string previous;
    for (int run = 0; run < 20000; ++run) {
        // The buyer is drawn without regard to the image, so a family's rules also meet an image
        // of another maker.
        rig.serial.buyerIndex = static_cast<int>(random() % 33);
        rig.serial.colourDataMode = random() % 4 == 0;
        rig.serial.ibmDashStyle = static_cast<int>(random() % 2);
        rig.ctx.autoModelChange = static_cast<AutoModelChangeMode>(random() % 3);
        rig.colourAnswer = random() % 3 == 0 ? 0 : 1;
        // The assignment drops an answer left from the last run. A second dialog within one scan
        // would get Cancel from the rig.
        rig.dialogAnswers = {random() % 2 ? DialogResult::Ok : DialogResult::Cancel};
        // Days stop at 28 so that the date exists in each month. ApplyWeek is not called here, so
        // bytes 16 and 17 may disagree with this date.
        rig.edid.productionDate = {2005, static_cast<std::uint16_t>(1 + random() % 12), 0,
                                   static_cast<std::uint16_t>(1 + random() % 28)};
        const std::string label = RandomLabel(random);
        // One run in three repeats the label as its own predecessor, which reaches the duplicate
        // path; the others follow the last accepted label.
        rig.lastInput = random() % 3 == 0 ? label : previous;
        std::array<EdidImage, 3> before;
        for (int s = 0; s < 3; ++s) before[s] = rig.Working(s + 1);

        const int result = rig.Scan(label);
        ASSERT_TRUE(codes.count(result)) << label << " gave " << result;
        ASSERT_GE(rig.serial.buyerIndex, 0);
        ASSERT_LT(rig.serial.buyerIndex, kBuyerCount);
        for (int s = 0; s < 3; ++s) {
            for (int i = 0; i < 256; ++i) {
                if (serialCell(i) && result == 1) continue;
                if (i == 16 || i == 17 || (i >= 132 && i <= 134) || i == 127 || i == 255)
                    continue;  // a label may move the date, and the checksums follow it
                ASSERT_EQ(rig.Working(s + 1)[i], before[s][i])
                    << "label \"" << label << "\" buyer " << rig.serial.buyerIndex << " result "
                    << result << " cell " << i;
            }
        }
        // The returned text is ignored: the call must merely cope with whatever buyer and image
        // the scan left.
        SerialDisplayText(rig.serial, rig.Working());
        if (result == 1) previous = label;
    }
}

}  // namespace
}  // namespace orvane::test
