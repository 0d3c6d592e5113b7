// Scanned labels of any text for a loaded model, for every buyer and its label kinds, at every
// station type, with and without automatic model change and the P/O range check: the label
// step gives one of its result codes, writes no cell outside the images, and a refused label
// leaves every working image as the step found it unless it moved the production date;
// an accepted one leaves them with their checksums right.
//
// Input: byte 0 the buyer (0..32); byte 1: bits 0-1 the demo EDID loaded, bits 2-3 the station
// type, bits 4-5 automatic model change, bit 6 the range check (P/O CN0JVA000134 ..
// CN0JVA010034), bit 7 the operator's answer to the sequence dialog; byte 2: bit 0 the colour
// check's answer, bit 1 colour data mode, bits 2-3 the IBM dash style and label kind; the rest
// the labels, one per line (upper-cased, as the input cycle hands them on).
#include <sstream>

#include "edid/Checksums.h"
#include "edid/DdcFile.h"
#include "edid/Week.h"
#include "fuzz/FuzzSupport.h"
#include "models/TableFiles.h"
#include "platform/NullSurface.h"
#include "platform/ProfileFile.h"
#include "serials/BuyerTable.h"
#include "serials/LabelStep.h"

using namespace orvane;

namespace {

const std::vector<int>& Sample(int which) {
    static const std::vector<std::vector<int>> samples = [] {
        std::vector<std::vector<int>> all;
        for (const char* name : {"P2217D.DDC", "W2007A.DDC", "S2421HH.DDC", "FPD17D.DDC"}) {
            std::string text;
            FUZZ_CHECK(ReadWholeFile(std::string(ORVANE_FUZZ_DEMO_FILES) + "/" + name, &text));
            all.push_back(ConvertDdcText(text));
            FUZZ_CHECK(all.back().size() >= 128);
        }
        return all;
    }();
    return samples[static_cast<std::size_t>(which) % samples.size()];
}

bool IsResultCode(int r) {
    namespace lr = label_result;
    for (int code : {lr::Accepted, lr::BadCharacter, lr::SequenceRefused, lr::WrongFormat,
                     lr::VprLetter, lr::PackingDigit, lr::CheckCharacter, lr::DateMismatch,
                     lr::OldHpColour, lr::ColourData, lr::OutOfRange})
        if (r == code) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const unsigned loadChoice = data[1], more = data[2];

    EdidState edid;
    NullSurface ui;
    EdidContext edidContext(edid, ui);
    SerialState serial;
    std::string lastInput;
    LabelContext ctx(edidContext, serial, lastInput);

    const std::vector<int>& bytes = Sample(static_cast<int>(loadChoice & 3));
    for (EdidSlot& slot : edid.slots) {
        slot.imageSize = static_cast<int>(bytes.size());
        for (std::size_t i = 0; i < bytes.size(); ++i) slot.fileImage[i] = bytes[i];
        slot.workingImage = slot.fileImage;
    }
    int saveKind = 1;
    SelectBuyerFromImage(edid.Slot(1).workingImage, serial, saveKind);
    serial.buyerIndex = data[0] % kBuyerCount;
    serial.serialModel = true;
    serial.colourDataMode = more & 2;
    serial.ibmDashStyle = (more >> 2) & 1;
    serial.labelKind = (more >> 3) & 1 ? 2 : 1;
    edid.productionDate = {2024, 3, 0, 15};
    ApplyWeek(edidContext, 0);

    const StationType stations[] = {StationType::Write, StationType::Read, StationType::QC,
                                    StationType::Service};
    ctx.stationType = stations[(loadChoice >> 2) & 3];
    const AutoModelChangeMode modes[] = {AutoModelChangeMode::None,
                                         AutoModelChangeMode::ModelAndWeek,
                                         AutoModelChangeMode::ModelOnly, AutoModelChangeMode::None};
    ctx.autoModelChange = modes[(loadChoice >> 4) & 3];
    ctx.rangeCheckOn = loadChoice & 0x40;
    serial.range.start = "CN0JVA000134";
    serial.range.end = "CN0JVA010034";
    const bool sequenceYes = loadChoice & 0x80;
    ctx.runSequenceDialog = [sequenceYes](SequenceDlg&) {
        return sequenceYes ? DialogResult::Ok : DialogResult::Cancel;
    };
    std::string colourLabel;
    ctx.colour.labelText = &colourLabel;
    const int colourAnswer = more & 1 ? 1 : -1;
    ctx.colour.check = [colourAnswer] { return colourAnswer; };

    std::istringstream in(fuzz::AsText(data + 3, size - 3));
    std::string label;
    for (int n = 0; n < 8 && std::getline(in, label); ++n) {
        label = UpperAscii(label);
        std::array<EdidImage, kSlotCount> before;
        for (int i = 0; i < kSlotCount; ++i) before[i] = edid.slots[i].workingImage;
        const SystemTime dateBefore = edid.productionDate;
        const int length = static_cast<int>(label.size()) - (n % 3 == 2 ? 1 : 0);

        const int r = ReadLabel(ctx, label, length);
        FUZZ_CHECK(IsResultCode(r));
        FUZZ_CHECK(serial.buyerIndex >= 0 && serial.buyerIndex < kBuyerCount);
        for (const EdidSlot& slot : edid.slots)
            for (int cell : slot.workingImage) FUZZ_CHECK(cell >= 0 && cell <= 255);
        const bool dateMoved = edid.productionDate.year != dateBefore.year ||
                               edid.productionDate.month != dateBefore.month ||
                               edid.productionDate.day != dateBefore.day;
        if (r != label_result::Accepted && !dateMoved) {
            for (int i = 0; i < kSlotCount; ++i)
                FUZZ_CHECK(edid.slots[i].workingImage == before[i]);
        }
        if (r == label_result::Accepted) {
            // A stamped image goes to the monitor as it stands: its checksum is right.
            for (const EdidSlot& slot : edid.slots)
                FUZZ_CHECK(slot.workingImage[127] == BlockChecksum(slot.workingImage, 0));
            lastInput = label;
        }
        // The next unit starts from the images as loaded, as the cycle leaves them.
        RestoreUnstampedImages(edid);
    }
    return 0;
}
