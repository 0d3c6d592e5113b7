#pragma once
// A loaded model for the label step: a sample EDID in all three slots, the buyer chosen from
// it, the week stamped from a station date, and a scripted operator who answers the
// sequence dialog and a colour check that answers as told.
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "edid/DdcFile.h"
#include "edid/Week.h"
#include "serials/BuyerTable.h"
#include "serials/LabelStep.h"
#include "tests/support/ScriptedSurface.h"

namespace orvane::test {

inline std::vector<int> SampleBytes(const std::string& file) {
    std::ifstream in(std::string(ORVANE_SAMPLES_DIR) + "/" + file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return ConvertDdcText(text.str());
}

// Three capitals as the 16-bit manufacturer ID of bytes 8..9.
inline void SetMaker(EdidImage& image, const char* id) {
    const int m = ((id[0] - '@') << 10) | ((id[1] - '@') << 5) | (id[2] - '@');
    image[8] = m >> 8;
    image[9] = m & 0xFF;
}

inline std::string Hex(const EdidImage& image, int first, int count) {
    std::string out;
    for (int i = first; i < first + count; ++i) {
        static const char* digits = "0123456789ABCDEF";
        out += digits[(image[i] >> 4) & 15];
        out += digits[image[i] & 15];
    }
    return out;
}

// The serial descriptor's 13 text bytes; "" without one.
inline std::string SerialText(const EdidImage& image) {
    const int start = SerialDescriptorStart(image);
    std::string text;
    if (start < 0) return text;
    for (int i = 0; i < kDescriptorTextLength; ++i)
        text += static_cast<char>(image[start + kDescriptorTextOffset + i]);
    return text;
}

struct ShownDialog {
    SequenceMode mode;
    std::string firstValue, secondValue;
};

class LabelRig {
public:
    EdidState edid;
    ScriptedSurface ui;
    EdidContext edidContext{edid, ui};
    SerialState serial;
    std::string lastInput;
    int saveKind = 1;
    LabelContext ctx{edidContext, serial, lastInput};

    std::deque<DialogResult> dialogAnswers;
    std::vector<ShownDialog> dialogs;
    int colourAnswer = 1;
    int colourChecks = 0;
    std::string colourLabel;
    EdidImage loaded{};  // slot 1's working image as the load left it

    LabelRig() {
        ctx.runSequenceDialog = [this](SequenceDlg& dialog) {
            const auto fields = dialog.Fields();
            dialogs.push_back({dialog.Mode(), fields[2].text, fields[4].text});
            if (dialogAnswers.empty()) return DialogResult::Cancel;
            const DialogResult answer = dialogAnswers.front();
            dialogAnswers.pop_front();
            return answer;
        };
        ctx.colour.labelText = &colourLabel;
        ctx.colour.check = [this] {
            ++colourChecks;
            return colourAnswer;
        };
    }

    // Loads a sample into all three slots as a load does, with changes made to the copy, and
    // stamps the week of the station date.
    template <typename Change>
    void Load(const std::string& file, Change change, SystemTime date = {2005, 3, 0, 3}) {
        const std::vector<int> bytes = SampleBytes(file);
        ASSERT_GE(bytes.size(), 128u) << file;
        for (EdidSlot& slot : edid.slots) {
            slot.imageSize = static_cast<int>(bytes.size());
            for (std::size_t i = 0; i < bytes.size(); ++i) slot.fileImage[i] = bytes[i];
            change(slot.fileImage);
            slot.workingImage = slot.fileImage;
        }
        SelectBuyerFromImage(edid.Slot(1).workingImage, serial, saveKind);
        edid.productionDate = date;
        ApplyWeek(edidContext, 0);
        loaded = edid.Slot(1).workingImage;
        ui.log.clear();
    }
    void Load(const std::string& file, SystemTime date = {2005, 3, 0, 3}) {
        Load(file, [](EdidImage&) {}, date);
    }

    int Scan(const std::string& label) {
        return ReadLabel(ctx, label, static_cast<int>(label.size()));
    }
    const EdidImage& Working(int slot = 1) const { return edid.Slot(slot).workingImage; }
    std::string Field(int slot = 1) const { return Hex(Working(slot), 12, 4); }
};

}  // namespace orvane::test
