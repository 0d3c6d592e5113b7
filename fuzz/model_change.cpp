// Scans of any text over the factory's three tables of any bytes, at a station with automatic
// model change on the simulated bench: every scan the P/O rule takes ends in "file change OK"
// with the P/O's model loaded, or in "file change NG" with the loaded model exactly as it was
// and no range check left on; a range check that is on has a range to check against.
//
// Input: four parts separated by 0xFF: "po_model.dat", "ddc_modelcode.txt",
// "Isdigitalfile.txt", then the scans. The scans' first byte chooses the jig (bits 0-1), the
// station type (bits 2-3), "S/N & Week Fix" (bit 4), the menu language (bit 5), whether the
// P/O confirmation is answered OK (bit 6) and which tables are replaced (with bit 7 clear, a
// part left empty keeps the demo's table); the rest are the scans, one per line.
#include <sstream>

#include "fuzz/FuzzStation.h"
#include "models/ConfirmPoDlg.h"
#include "models/ModelChange.h"
#include "models/TableFiles.h"
#include "station/AutoModelChange.h"
#include "station/PoInput.h"

using namespace orvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = fuzz::SplitParts(fuzz::AsText(data, size), 4);
    if (parts[3].empty()) return 0;
    const unsigned choice = static_cast<unsigned char>(parts[3][0]);
    fuzz::DemoWorkingDir();
    const char* const tables[] = {kPoModelFile, kModelCodeFile, kDigitalListFile};
    for (int t = 0; t < 3; ++t)
        if (!parts[t].empty() || (choice & 0x80)) fuzz::Scratch().Write(tables[t], parts[t]);

    fuzz::FuzzStation rig(
        fuzz::SettingLine("DDC Station Type (0:Write, 1:Read, 2:QC, 3:Service)",
                          (choice >> 2) & 3) +
        fuzz::SettingLine("DDC Interface Type (0:ZAR-2055(2-Port), 1:ZUV-2058(3-Port)",
                          choice & 3) +
        fuzz::SettingLine("Use Auto model change function?(0:No, 1:Yes)", 1) +
        fuzz::SettingLine("S/N & Week Fix -PDP Only- (0:No, 1:Yes)", (choice >> 4) & 1) +
        fuzz::SettingLine("Menu Language (0:Korean, 1:English)", (choice >> 5) & 1));
    rig.ui.answers[CConfirmPoDlg::kTemplateId] = {
        action::Click((choice & 0x40) ? kIdOk : kIdCancel)};
    Station& s = rig.S();

    std::istringstream scans(parts[3].substr(1));
    std::string input;
    for (int n = 0; n < 8 && std::getline(scans, input); ++n) {
        const unsigned portsBefore = s.loadedPortSet;
        const auto slotsBefore = s.edid.slots;
        rig.ui.verdicts.clear();

        const bool taken = CheckPoInput(s, input);
        FUZZ_CHECK(taken == CheckPoText(input).isPo);
        if (!taken) {
            FUZZ_CHECK(rig.ui.verdicts.empty());
            continue;
        }
        FUZZ_CHECK(!rig.ui.verdicts.empty());
        if (s.typed.snRangeCheck) {
            FUZZ_CHECK(!s.serial.range.start.empty() && !s.serial.range.end.empty());
            FUZZ_CHECK(s.serial.range.start.find("00000000") == std::string::npos);
        }
        if (rig.ui.verdicts.back() == kVerdictFileChangeOk) {
            FUZZ_CHECK(s.edid.fileLoaded && s.loadedPortSet != 0);
            FUZZ_CHECK(!s.load.modelCodeText.empty());
            continue;
        }
        FUZZ_CHECK(rig.ui.verdicts.back() == kVerdictFileChangeNg);
        FUZZ_CHECK(s.loadedPortSet == portsBefore);
        for (int i = 0; i < kSlotCount; ++i) {
            FUZZ_CHECK(s.edid.slots[i].fileImage == slotsBefore[i].fileImage);
            FUZZ_CHECK(s.edid.slots[i].workingImage == slotsBefore[i].workingImage);
            FUZZ_CHECK(s.edid.slots[i].fileName == slotsBefore[i].fileName);
        }
        FUZZ_CHECK(!s.typed.snRangeCheck);
        FUZZ_CHECK(s.load.modelCodeText.empty());
    }
    return 0;
}
