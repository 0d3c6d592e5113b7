/*
 * Turns the slots' working images into the texts and flags that the dialog shows. OpenDdcInfo
 * fills the radios and the model count, then Refresh decodes the selected slot in full;
 * SelectDdcInfoSlot runs the same Refresh for another slot. SelectDdcInfoTab replaces only the
 * descriptor lines. The content keeps slotIndex and tab between calls, while the image bytes are
 * read again from the state each time.
 */
#include "edid/DdcInfoContent.h"

#include "core/Texts.h"

namespace orvane {

namespace {

ColourCoefficients CurrentCoefficients(const DdcInfoSources& sources) {
    return sources.decodeCoefficients ? sources.decodeCoefficients() : ColourCoefficients{};
}

std::array<std::uint8_t, 256> SlotBytes(const EdidState& state, int slotIndex) {
    return ImageBytes(state.slots[std::size_t(slotIndex)].workingImage);
}

// The span looks into the local copy of the bytes, so it must not outlive this call; only the
// finished strings leave it.
std::vector<std::string> TabLines(const EdidState& state, int slotIndex, int tab,
                                  const ColourCoefficients& coefficients,
                                  const DdcInfoSources& sources) {
    const auto bytes = SlotBytes(state, slotIndex);
    const EdidBytes block(bytes.data(), kBlockSize);
    return DescriptorLines(DescriptorBytes(block, tab),
                           {sources.colourDataMode, coefficients, AspectZeroIsSixteenTen(block)});
}

// Needs slotIndex within 0..2, since it indexes state.slots unchecked; both callers make sure of
// that.
void Refresh(DdcInfoContent& c, const EdidState& state, const DdcInfoSources& sources) {
    for (std::size_t i = 0; i < c.radios.size(); ++i) c.radios[i].checked = int(i) == c.slotIndex;

    const auto bytes = SlotBytes(state, c.slotIndex);
    const EdidBytes block(bytes.data(), kBlockSize);
    const VendorBlock vendor = DecodeVendorBlock(block);
    const BasicParameters basic = DecodeBasicParameters(block);
    // The colour check decodes its coefficients before the chromaticity is worked out; the
    // coefficient descriptors below show what it then holds.
    const ColourCoefficients coefficients = CurrentCoefficients(sources);
    const Chromaticity colour = DecodeChromaticity(block);
    if (sources.storeChromaticity) {
        std::array<int, 6> primaries{};
        // Entries 0 to 5 are Rx to By; the white pair at 6 and 7 is not handed on.
        for (std::size_t i = 0; i < primaries.size(); ++i) primaries[i] = colour.thousandths[i];
        sources.storeChromaticity(primaries);
    }

    const std::string serial =
        sources.serialDisplayText ? sources.serialDisplayText(c.slotIndex) : std::string();
    // Assigning a new list drops the fields of the previous slot, so the push_back calls below
    // cannot pile up. The week comes from the state's own text, not from the decoded vendor block.
    c.fields = {
        {ddc_info::kMfrName, vendor.manufacturer},
        {ddc_info::kProdCode, vendor.productCode},
        {ddc_info::kUpperNo, serial},
        {ddc_info::kWeek, state.weekFieldText},
        {ddc_info::kVersion, vendor.versionText},
        {ddc_info::kSignal, basic.signal},
        {ddc_info::kSize, basic.size},
        {ddc_info::kGamma, basic.gamma},
        {ddc_info::kSync, basic.sync},
        {ddc_info::kDpms, basic.dpms},
        {ddc_info::kBlackLevel, basic.blackLevel},
    };
    // The control ids run on with the index: i = 6 gives 1217, the Wx static.
    for (int i = 0; i < kChromaticityCount; ++i)
        c.fields.push_back(
            {ddc_info::kFirstChromaticity + i, Format("%d", colour.thousandths[std::size_t(i)])});
    c.fields.push_back({ddc_info::kChecksum, BaseBlockChecksumText(block)});

    const auto supported = DecodeEstablishedTimings(block);
    for (std::size_t i = 0; i < c.established.size(); ++i) {
        c.established[i] = {kEstablishedTimings[i].controlId, kEstablishedTimings[i].label,
                            supported[i], supported[i]};
    }

    // The loop appends, so the lines of the slot shown before must go first.
    c.standardTimings.clear();
    for (const StandardTiming& t : DecodeStandardTimings(block))
        c.standardTimings.push_back(StandardTimingLine(t));

    // The tab is chosen anew on each refresh, so changing the slot drops the tab the operator had
    // picked.
    c.tab = ChooseDescriptorTab(block);
    c.descriptorLines = TabLines(state, c.slotIndex, c.tab, coefficients, sources);
}

}  // namespace

const std::string& DdcInfoContent::Field(int id) const {
    // The static empty string gives an unknown id something lasting to refer to. A found text
    // refers into fields and is good only until the next refresh.
    static const std::string kNone;
    for (const DdcInfoField& f : fields) {
        if (f.id == id) return f.text;
    }
    return kNone;
}

DdcInfoContent OpenDdcInfo(const EdidState& state, const DdcInfoSources& sources) {
    DdcInfoContent c;
    int models = 1;
    for (std::size_t i = 0; i < c.radios.size(); ++i) {
        const bool named = !state.slots[i].fileName.empty();
        // Slot 1 can be selected even without a file name. The checked flag starts false because
        // Refresh sets it.
        c.radios[i] = {ddc_info::kSlotRadios[i], state.slots[i].fileName, i == 0 || named, false};
        // The last named slot decides: with names in slots 1 and 3 the text says 3, and with none
        // it says 1.
        if (i > 0 && named) models = int(i) + 1;
    }
    c.modelsLoaded = Format("%d Model(s) loaded :", models);
    c.slotIndex = 0;
    Refresh(c, state, sources);
    return c;
}

void SelectDdcInfoSlot(DdcInfoContent& content, const EdidState& state, int slotIndex,
                       const DdcInfoSources& sources) {
    // The check comes before the assignment, so a bad index leaves the old selection and its
    // fields matching.
    if (slotIndex < 0 || slotIndex >= kSlotCount) return;
    content.slotIndex = slotIndex;
    Refresh(content, state, sources);
}

void SelectDdcInfoTab(DdcInfoContent& content, const EdidState& state, int tab,
                      const DdcInfoSources& sources) {
    if (tab < 0 || tab >= int(ddc_info::kTabTexts.size())) return;
    content.tab = tab;
    // The coefficients are not kept in the content, so they are fetched again for each tab change.
    content.descriptorLines =
        TabLines(state, content.slotIndex, tab, CurrentCoefficients(sources), sources);
}

}  // namespace orvane
