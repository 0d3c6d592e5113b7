#include "edid/Loader.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

#include "edid/Checksums.h"
#include "edid/DdcFile.h"
#include "edid/EdidIdentity.h"
#include "edid/FileKindChecks.h"
#include "edid/LoadEntry.h"
#include "edid/LoadTexts.h"
#include "edid/LoadedPortSet.h"
#include "edid/RecentFiles.h"
#include "edid/Week.h"

namespace orvane {

namespace t = load_texts;

namespace {

constexpr int kIbmBuyer = 15;
constexpr int kIbmManufacturer = 0x244D;
constexpr int kIbmAddressOffset = 0x80;
constexpr std::uint8_t kMcuMarker = 0xFF;

void UpperCase(std::string& text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

void Log(LoadContext& ctx, const std::string& text) {
    ctx.Ui().AppendLog(text, true);
}

void Box(LoadContext& ctx, const std::string& text) {
    ctx.Ui().MessageBox(text, kStationBoxTitle, MsgButtons::Ok);
}

void BoxAndLog(LoadContext& ctx, const std::string& text) {
    Box(ctx, text);
    Log(ctx, text);
}

void LogBoth(LoadContext& ctx, const CommitCaller& caller, const std::string& text) {
    Log(ctx, text);
    if (caller.dialogLog) caller.dialogLog(text);
}

bool Service(const LoadContext& ctx) {
    return ctx.stationType == StationType::Service;
}

FileKinds Kinds(const LoadContext& ctx, int slot) {
    return TestFileKinds(ctx.modelInfo, ctx.stationType, ctx.interfaceType, ctx.edid.edid, slot);
}

// The monitor keeps whatever its EEPROM holds past the image, so an image that announces
// extension blocks it does not carry is worth a line in the log.
void WarnMissingExtensions(LoadContext& ctx, int slot, const std::string& name) {
    const EdidSlot& s = ctx.State().Slot(slot);
    const int announced = s.fileImage[126];
    const int held = s.imageSize == 256 ? 1 : 0;
    if (announced > held)
        Log(ctx, Format(t::kMissingExtensions.In(ctx.Language()), name.c_str(), announced, held));
}

// The 2 DVI-I checks of an entry from the recent list, on the file just read into slot 1.
bool TwoDviChecksPass(LoadContext& ctx, const ParsedEntry& entry) {
    const bool first = entry.items[0].tag == "#23:";
    const bool second = entry.items[1].tag == "#23:";
    if (first && second) return CheckTwoDviFile(ctx, 1, 0) == 1;
    if (!first && !second) return CheckTwoDviFile(ctx, 1, 1) == 0;
    // A half-tagged pair is never written by the station: it goes on only for a 2 DVI-I
    // model's file, after the 2 DVI-I box.
    return CheckTwoDviFile(ctx, 1, 1) == -1;
}

// The kind each port set wants of its files; an empty text means they fit.
std::string KindMismatch(LoadContext& ctx, unsigned ports, const std::vector<std::string>& names) {
    if (Service(ctx)) return {};
    const MenuLanguage lang = ctx.Language();
    const FileKinds first = Kinds(ctx, 1);
    switch (ports) {
        case port::k1:
            if (first.hdmi) return Format(t::kIsHdmi.In(lang), names[0].c_str());
            if (first.digital) return Format(t::kIsDigitalError.In(lang), names[0].c_str());
            return {};
        case port::k2:
        case port::k3:
            if (first.hdmi) return Format(t::kIsHdmi.In(lang), names[0].c_str());
            if (!first.digital) return Format(t::kNotDigital.In(lang), names[0].c_str());
            return {};
        case port::k1 + port::k2:
        case port::k1 + port::k3:
            return Kinds(ctx, 2).hdmi ? t::kMismatch.In(lang) : std::string();
        case port::k1 + port::k2 + port::k3:
            return Kinds(ctx, 3).hdmi ? t::kMismatch.In(lang) : std::string();
        default:
            return {};
    }
}

// "S/N & Week Fix": the week stays as the file has it; a wrong checksum is repaired or the
// load is given up with every image emptied.
bool KeepFileWeek(LoadContext& ctx) {
    EdidState& state = ctx.State();
    const EdidImage& first = state.Slot(1).workingImage;
    ShowWeekField(ctx.edid, WeekText(first[16], first[17] + 1990));
    if (VerifyChecksums(ctx.edid)) return true;
    for (EdidSlot& slot : state.slots) {
        const int n = std::clamp(slot.imageSize, 0, kImageCells - 1);
        std::fill_n(slot.workingImage.begin(), n, 0);
        std::fill_n(slot.readBackImage.begin(), n, 0);
    }
    if (ctx.edid.repaintMainScreen) ctx.edid.repaintMainScreen();
    state.fileValid = false;
    return false;
}

void SettleWeek(LoadContext& ctx, bool* ok) {
    if (ctx.load.weekAuto == 1 && ctx.buyerIndex != kIbmBuyer) {
        ApplyWeek(ctx.edid, 0);
    } else if (!ctx.edid.snWeekFix) {
        if (ctx.runWeekInput) ctx.runWeekInput();
    } else {
        *ok = KeepFileWeek(ctx);
    }
}

}  // namespace

void IdentifyLoadedModel(LoadContext& ctx) {
    LoadedModel& model = ctx.model;
    model.saveKind = SaveKind::Eeprom;
    model.userDelete = model.longDelay = model.serialToOsd = model.twoDviModel = false;

    const EdidImage& image = ctx.State().Slot(1).workingImage;
    const ModelInfoRecord* record = FindFileModel(ctx, image);
    if (!record) return;

    if (ctx.State().mcuMarker == kMcuMarker) {
        model.saveKind = SaveKind::Mcu;
        const int manufacturer = image[8] * 256 + image[9];
        const int offset = manufacturer == kIbmManufacturer ? kIbmAddressOffset : 0;
        model.mcuAddress = static_cast<std::uint32_t>(record->mcuSaveAddress - offset);
    } else {
        model.saveKind = static_cast<SaveKind>(
            record->saveIn);  // any stored value: the cycle refuses an unknown one
        model.mcuAddress = static_cast<std::uint32_t>(record->mcuSaveAddress);
    }
    const auto has = [&](const char* word) {
        return record->remark.find(word) != std::string::npos;
    };
    model.userDelete = has("USER_DEL");
    model.longDelay = has("L_DELAY");
    model.serialToOsd = has("SN_OSD");
    model.twoDviModel = has("2DVI_I") && !Service(ctx);
}

void ShowLoadedModel(LoadContext& ctx, unsigned ports) {
    IdentifyLoadedModel(ctx);
    LoadedModelTexts& texts = ctx.load.texts;
    if (ctx.selectBuyer) texts.buyerName = ctx.selectBuyer();

    const int kind = static_cast<int>(ctx.model.saveKind);
    texts.saveKindText = kind >= 0 && kind < 3 ? t::kSaveKindTexts[kind] : "";
    texts.manufacturerText = ManufacturerText(ctx.State(), 1);
    texts.productCodeText = ProductCodeText(ctx.State(), 1);
    if (ctx.model.twoDviModel) {
        texts.saveKindText = t::kSaveKindTwoDvi;
        ports = port::k2 + port::k3;
    }
    ctx.loadedPortSet = ports;
    if (const PortSetInfo* set = FindPortSet(ports)) texts.portText = set->screenText;
    texts.osdSerialText = ctx.model.userDelete || ctx.model.serialToOsd ? "Yes" : "No";
    if (ctx.edid.repaintMainScreen) ctx.edid.repaintMainScreen();
}

bool LoadEntryFiles(LoadContext& ctx, const std::string& entry, bool fromRecentList) {
    const ParsedEntry parsed = ParseLoadEntry(entry);
    if (!parsed.hasItems) return false;
    const MenuLanguage lang = ctx.Language();
    const std::string folder = EntryFolder(ctx.load.currentFolder, parsed.directory);

    // An entry that puts no file on a port (every item "-------", or files without a port
    // tag) loads nothing: refused, as the commit refuses an empty choice, rather than
    // reported loaded with no port to write.
    if (parsed.Ports() == 0) {
        Log(ctx, t::kNoDataFile.In(lang));
        return false;
    }

    // Every file must be there before any is read.
    std::vector<std::string> paths, names;
    for (const EntryItem& item : parsed.items) {
        if (!item.hasFile) continue;
        std::string path;
        if (!ResolveEntryFile(folder, item.name, &path)) {
            Box(ctx, t::kCantFindFileBox + path);
            Log(ctx, t::kCantFindFileLog.In(lang) + path);
            return false;
        }
        paths.push_back(path);
        names.push_back(FileNamePart(item.name));
    }
    const unsigned ports = parsed.Ports();

    // The load is valid only when every file it read was. The kind checks look at the files
    // in the slots; a load they refuse puts the slots back as they were (images, sizes and
    // markers), so that the model loaded before is still the one written.
    EdidState& state = ctx.State();
    const EdidState before = state;
    bool allValid = true;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const int slot = static_cast<int>(i) + 1;
        const bool read = ReadDdcFile(ctx.edid, paths[i], slot);
        allValid = allValid && read;
        state.fileValid = allValid;
        if (read) WarnMissingExtensions(ctx, slot, names[i]);
        if (slot == 1 && fromRecentList && !Service(ctx) && !TwoDviChecksPass(ctx, parsed)) {
            state = before;
            return false;
        }
    }

    if (const std::string mismatch = KindMismatch(ctx, ports, names); !mismatch.empty()) {
        BoxAndLog(ctx, mismatch);
        state = before;
        return false;
    }

    for (int slot = 1; slot <= kSlotCount; ++slot) {
        const std::size_t i = static_cast<std::size_t>(slot - 1);
        state.Slot(slot).fileName = i < names.size() ? names[i] : "";
        if (i < names.size())
            Log(ctx, (slot == 1 ? t::kAnalogFileLine : t::kDigitalFileLine).In(lang) + names[i]);
    }
    for (EdidSlot& slot : state.slots) {
        const int n = std::clamp(slot.imageSize, 0, kImageCells - 1);
        std::copy_n(slot.fileImage.begin(), n, slot.workingImage.begin());
        std::fill_n(slot.readBackImage.begin(), n, 0);
    }
    ShowLoadedModel(ctx, ports);

    bool weekSettled = true;
    SettleWeek(ctx, &weekSettled);
    if (!weekSettled) return false;

    if (parsed.TwoDviPair() || ctx.model.twoDviModel) {
        BoxAndLog(ctx, t::kTwoDviSelected.In(lang));
        ctx.model.twoDviLoaded = true;
    } else {
        ctx.model.twoDviLoaded = false;
    }
    Log(ctx, t::kComplete.In(lang));

    const SerialRange& range = ctx.range;
    if (ctx.rangeCheckOn && range.found)
        Log(ctx, Format(t::kRangeFound.In(lang), range.start.c_str(), range.end.c_str()));
    else
        Log(ctx, t::kRangeNotFound.In(lang));
    Log(ctx, LogSeparator());
    if (!ctx.serialModel) {
        ctx.rangeCheckOn = false;
        Log(ctx, t::kNoSerialModel.In(lang));
    }

    state.fileLoaded = true;
    ctx.load.weekAuto = 0;
    if (ctx.controllerType) *ctx.controllerType = -1;
    return true;
}

bool CommitLoad(LoadContext& ctx, std::string name1, std::string name2, std::string name3,
                unsigned ports, int weekOption, const CommitCaller& caller) {
    UpperCase(name1);
    UpperCase(name2);
    UpperCase(name3);
    const MenuLanguage lang = ctx.Language();
    if (ports == 0 || (name1.empty() && name2.empty())) {
        LogBoth(ctx, caller, t::kNoDataFile.In(lang));
        return false;
    }
    if (name1 == name2) {
        Box(ctx, t::kSameNameBox.In(lang));
        LogBoth(ctx, caller, t::kLoadFail);
        return false;
    }
    const bool twoDviPair = caller.twoDviMode || ctx.model.twoDviLoaded;
    const std::optional<std::string> entry = BuildLoadEntry(ports, name1, name2, name3, twoDviPair);
    if (!entry) {
        Box(ctx, t::kProgramWrong);
        return false;
    }
    ctx.load.weekAuto = weekOption;

    // Automatic model change that found the P/O range already knows the model code.
    const bool codeKnown = ctx.autoModelChange != AutoModelChangeMode::None && ctx.range.found;
    if (!codeKnown && ctx.selectModelCode && !ctx.selectModelCode(*entry)) return false;

    if (!LoadEntryFiles(ctx, *entry, false)) {
        ctx.load.weekAuto = 0;
        return false;
    }
    ctx.range.found = false;
    ctx.State().fileLoaded = true;
    PutEntryOnTop(ctx, *entry);
    return true;
}

void PrepareManualLoad(LoadContext& ctx) {
    if (ctx.autoModelChange != AutoModelChangeMode::ModelAndWeek)
        ctx.load.modelCodeText = t::kManualSelect;
    ctx.range.start.clear();
    ctx.range.end.clear();
    ctx.rangeCheckOn = false;
}

bool OpenDdcDocument(LoadContext& ctx, const std::string& path) {
    PrepareManualLoad(ctx);
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    const std::string name = FileNamePart(path);
    const std::string folder =
        error ? path.substr(0, DirectoryEnd(path)) : absolute.parent_path().string();

    std::string resolved;
    if (!ResolveEntryFile(folder, name, &resolved)) {
        Box(ctx, t::kCantFindFileBox + resolved);
        Log(ctx, t::kCantFindFileLog.In(ctx.Language()) + resolved);
        return false;
    }
    ctx.load.currentFolder = folder;

    // The file is read into slot 1 only to learn its kind; the slots then go back as they
    // were, so that a refused file or a cancelled model code leaves the loaded model whole
    // (the commit reads the file again for the load itself).
    EdidState& state = ctx.State();
    const EdidState before = state;
    if (!ReadDdcFile(ctx.edid, resolved, 1)) {
        state = before;
        BoxAndLog(ctx, Format(t::kUnreadableFile.In(ctx.Language()), name.c_str()));
        return false;
    }
    const bool refusedTwoDvi = CheckTwoDviFile(ctx, 1, 1) == -1;

    // The port its image's kind belongs to, at a Service station too, where nothing is refused.
    unsigned ports = port::k1;
    if (FivePortJig(ctx) && IsHdmiImage(state, 1))
        ports = port::k4;
    else if (IsDigitalImage(state, 1))
        ports = port::k2;
    state = before;
    if (refusedTwoDvi) return false;
    ctx.model.twoDviLoaded = false;
    const bool loaded = CommitLoad(ctx, name, "", "", ports, 0);
    if (ctx.showTwoDviIndicator) ctx.showTwoDviIndicator(ctx.model.twoDviLoaded);
    return loaded;
}

}  // namespace orvane
