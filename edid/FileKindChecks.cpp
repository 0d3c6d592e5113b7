/*
 * Works out whether the EDID image in a slot is digital, HDMI or from a 2 DVI-I model, and gives
 * the file a jig port. TestFileKinds answers without side effects; the three checks also change
 * state: the taken flags in ctx.load, the names in the caller's PortNames and twoDviModel in
 * ctx.model. The file must already be read into the slot. At the 5-port jig the HDMI check has to
 * run before the digital one, because an HDMI image counts as digital too and would otherwise take
 * a DVI port.
 */
#include "edid/FileKindChecks.h"

#include "edid/EdidIdentity.h"
#include "edid/LoadTexts.h"

namespace orvane {

namespace {

constexpr const char* kTwoDviRemark = "2DVI_I";

bool Service(const LoadContext& ctx) {
    return ctx.stationType == StationType::Service;
}

void Say(std::string* message, std::string text) {
    if (message) *message = std::move(text);
}

}  // namespace

const ModelInfoRecord* FindFileModel(const ModelInfoTable& models, const EdidImage& image) {
    // Bytes 8 and 9 form one number, high byte first, and bytes 10 and 11 a second: 0x12 and 0x34
    // give 18 * 256 + 52 = 4660.
    return FindModelInfo(models, image[8] * 256 + image[9], image[10] * 256 + image[11]);
}

FileKinds TestFileKinds(const ModelInfoTable& models, StationType station, InterfaceType jig,
                        const EdidState& state, int slot) {
    FileKinds kinds;
    // The slot is checked before state.Slot() uses it; a bad slot gets the same all-false answer
    // as a Service station.
    if (station == StationType::Service || !EdidState::ValidSlot(slot)) return kinds;
    const ModelInfoRecord* record = FindFileModel(models, state.Slot(slot).fileImage);
    kinds.twoDviModel = record && record->remark.find(kTwoDviRemark) != std::string::npos;
    kinds.hdmi = FivePortJig(jig) && IsHdmiImage(state, slot);
    kinds.digital = IsDigitalImage(state, slot);
    return kinds;
}

namespace {

FileKinds KindsOf(const LoadContext& ctx, int slot) {
    return TestFileKinds(ctx.modelInfo, ctx.stationType, ctx.interfaceType, ctx.edid.edid, slot);
}

}  // namespace

int CheckDigitalFile(LoadContext& ctx, PortNames& names, int slot, const std::string& name,
                     std::string* message, bool assignAlways) {
    namespace t = load_texts;
    Say(message, "");
    if (Service(ctx) || !EdidState::ValidSlot(slot)) return 0;
    const MenuLanguage lang = ctx.Language();

    if (!KindsOf(ctx, slot).digital) {
        if (!FivePortJig(ctx)) Say(message, Format(t::kNotDigital.In(lang), name.c_str()));
        return 0;
    }
    // Returns 1 before any flag or name is touched, so a caller at a smaller jig has to record the
    // port itself.
    if (!FivePortJig(ctx) && !assignAlways) {
        Say(message, Format(t::kIsDigitalError.In(lang), name.c_str()));
        return 1;
    }
    // The order of picks decides: a first file "a" takes port 2, a different "b" then takes port
    // 3, and "a" picked again returns 2 with the selection unchanged. Names are compared, not
    // image bytes.
    PortsTaken& taken = ctx.load.taken;
    int jigPort = 2;
    if (!taken.dvi1) {
        taken.dvi1 = true;
        names.dvi1 = name;
    } else if (name == names.dvi1) {
        Say(message, t::kSameDvi.In(lang));
        return 2;
    } else {
        taken.dvi2 = true;
        names.dvi2 = name;
        jigPort = 3;
    }
    Say(message, Format(t::kIsDigitalConnect.In(lang), name.c_str(), jigPort));
    return 1;
}

int CheckHdmiFile(LoadContext& ctx, PortNames& names, int slot, const std::string& name,
                  std::string* message, bool reportOnly) {
    namespace t = load_texts;
    Say(message, "");
    if (Service(ctx) || !EdidState::ValidSlot(slot)) return 0;
    if (!FivePortJig(ctx) && !reportOnly) return 0;
    // The report names an HDMI image at any jig.
    if (!IsHdmiImage(ctx.State(), slot)) return 0;
    const MenuLanguage lang = ctx.Language();

    // Leaves before the taken flags, so a report never uses up a port.
    if (reportOnly) {
        Say(message, Format(t::kIsHdmi.In(lang), name.c_str()));
        return 1;
    }
    PortsTaken& taken = ctx.load.taken;
    int jigPort = 4;
    if (!taken.hdmi1) {
        taken.hdmi1 = true;
        names.hdmi1 = name;
    } else if (name == names.hdmi1) {
        Say(message, t::kSameHdmi.In(lang));
        return 2;
    } else {
        taken.hdmi2 = true;
        names.hdmi2 = name;
        jigPort = 5;
    }
    Say(message, Format(t::kIsHdmiConnect.In(lang), name.c_str(), jigPort));
    return 1;
}

int CheckTwoDviFile(LoadContext& ctx, int slot, int mode) {
    // Cleared before the early return, so that an untested file cannot inherit the answer of the
    // one before it.
    ctx.model.twoDviModel = false;
    // A Service station loads 2 DVI-I files like any other: nothing is tested there.
    if (Service(ctx) || !EdidState::ValidSlot(slot)) return 0;

    if (KindsOf(ctx, slot).twoDviModel) {
        ctx.model.twoDviModel = true;
        const MenuLanguage lang = ctx.Language();
        if (mode == 1) {
            const char* text = load_texts::kTwoDviWrongButton.In(lang);
            ctx.Ui().MessageBox(text, kStationBoxTitle, MsgButtons::Ok);
            ctx.Ui().AppendLog(text, true);
            // A refused file is not going to be loaded, so the flag must not stay set for it.
            ctx.model.twoDviModel = false;
            return -1;
        }
        if (mode == 2) {
            const char* text = load_texts::kTwoDviSelected.In(lang);
            ctx.Ui().MessageBox(text, kStationBoxTitle, MsgButtons::Ok);
            ctx.Ui().AppendLog(text, true);
        }
    }
    return ctx.model.twoDviModel ? 1 : 0;
}

}  // namespace orvane
