/*
 * Lets the operator pick up to three EDID files, tests each against the port it is meant for and
 * commits the set. An option button runs a whole sequence at once: AskFile, ReadPicked into a
 * slot, the kind tests, then the port names and option flags. "&Next" turns the chosen option into
 * file names and calls CommitLoad. The picks use the station's real slots as scratch space, so
 * both Next and Cancel first put back the slots saved at opening. The taken flags in ctx_.load are
 * shared with the kind checks and must be reset together with names_.
 */
#include "edid/LoadEdidFileDlg.h"

#include <algorithm>

#include "edid/DdcFile.h"
#include "edid/LoadEntry.h"
#include "edid/LoadTexts.h"
#include "edid/LoadedPortSet.h"
#include "edid/Loader.h"

namespace orvane {

namespace t = load_texts;

namespace {

using K = LoadControlKind;

// The fixed part of a control; caption, visible and enabled are only starting values, copied into
// controls_ by the constructor and changed there. Groups and the picture carry id -1, as they are
// never looked up.
struct LayoutRow {
    int id;
    LoadControlKind kind;
    const char* caption;
    bool visible = true;
    bool enabled = true;
};

// The dialog's resource, in reading order. Options 1024, 1025, 1029..1031, 1033 and 1034 are
// never clicked: "&Next" selects them at the 5-port jig.
const LayoutRow kLayout[] = {
    {-1, K::Group, "[ One Data ]"},
    {1021, K::Option, "Port #&1\n[ Analog ]"},
    {1022, K::Option, "Port #&2\n[ DVI-1 ]"},
    {1023, K::Option, "Port #&3\n[ DVI-2/HDMI ]"},
    {-1, K::Group, "[ Two Data ]"},
    {1026, K::Option, "Port #1,2[ &A ]\nAnalog && DVI-1"},
    {1027, K::Option, "Port #1,3[ &B ]\nAnalog && DVI-2"},
    {1028, K::Option, "Port #2,3[ &C ]\nDvi-1 && Dvi-2/Hdmi"},
    {-1, K::Group, "[ Three Data ]"},
    {1032, K::Option, "Port #1,2,3 [ &D ]\nAnal,Dvi-1 && Dvi-2/Hdmi"},
    {-1, K::Group, "[ 2 DVI - i ]"},
    {1035, K::Option, "Port #2,3[ &E ]"},
    {1024, K::Option, "Port #&4\n[ HDMI-1 ]", false, false},
    {1025, K::Option, "Port #&5\n[ HDMI-2 ]", false, false},
    {1029, K::Option, "Port #1,4[ &D ]\nAnalog && HDMI-1", false, false},
    {1030, K::Option, "Port #2,4[ &E ]\nDVI-1 && HDMI-1", false, false},
    {1031, K::Option, "Port #4,5[ &F ]\nHDMI-1 && HDMI-2", false, false},
    {1033, K::Option, "Port #1,2,4 [ &H ]\nAnalog, DVI-1 && HDMI-1", false, false},
    {1034, K::Option, "Port #1,4,5 [ &J ]\nAnalog, HDMI-1 && HDMI-2", false, false},
    {-1, K::Picture, ""},
    {CLoadEdidFileDlg::kAnalogNameId, K::NameField, ""},
    {CLoadEdidFileDlg::kDvi1NameId, K::NameField, ""},
    {CLoadEdidFileDlg::kDvi2NameId, K::NameField, ""},
    {CLoadEdidFileDlg::kHdmi1NameId, K::NameField, ""},
    {CLoadEdidFileDlg::kHdmi2NameId, K::NameField, ""},
    {CLoadEdidFileDlg::kLogBoxId, K::LogBox, ""},
    {CLoadEdidFileDlg::kNextId, K::Button, "&Next"},
    {CLoadEdidFileDlg::kCancelId, K::Button, "Cancel[ &x ]"},
};

using NamePick = std::string PortNames::*;

// The names "&Next" commits for each option, in call order.
struct OptionNames {
    // Member pointers into PortNames, so the table is constant while the names are read at
    // "&Next". A null entry means that the option has fewer than three files.
    int option;
    NamePick names[3];
};
// Next() takes the first option found set, so the order matters: a 2 DVI-I pair sets 1028, and at
// the 5-port jig its taken flags may stand for ports 1, 2 and 3 as well, the set of 1032 further
// down.
const OptionNames kOptionNames[] = {
    {1021, {&PortNames::analog, nullptr, nullptr}},
    {1022, {&PortNames::dvi1, nullptr, nullptr}},
    {1023, {&PortNames::dvi2, nullptr, nullptr}},
    {1024, {&PortNames::hdmi1, nullptr, nullptr}},
    {1025, {&PortNames::hdmi2, nullptr, nullptr}},
    {1026, {&PortNames::analog, &PortNames::dvi1, nullptr}},
    {1027, {&PortNames::analog, &PortNames::dvi2, nullptr}},
    {1028, {&PortNames::dvi1, &PortNames::dvi2, nullptr}},
    {1029, {&PortNames::analog, &PortNames::hdmi1, nullptr}},
    {1030, {&PortNames::dvi1, &PortNames::hdmi1, nullptr}},
    {1031, {&PortNames::hdmi1, &PortNames::hdmi2, nullptr}},
    {1032, {&PortNames::analog, &PortNames::dvi1, &PortNames::dvi2}},
    {1033, {&PortNames::analog, &PortNames::dvi1, &PortNames::hdmi1}},
    {1034, {&PortNames::analog, &PortNames::hdmi1, &PortNames::hdmi2}},
};

// How a step of a button ended: a cancelled box ends the button like success ("&Next"
// enabled), a refusal ends it with the selection cleared.
enum class Step { Done, Cancelled, Failed };

// Steps two characters past each match, so "a\r\nb\r\n" counts as 2.
int CountBreaks(const std::string& text) {
    int breaks = 0;
    for (std::size_t pos = 0; (pos = text.find("\r\n", pos)) != std::string::npos; pos += 2)
        ++breaks;
    return breaks;
}

}  // namespace

// Fills controls_ in the order of kLayout; an index from Index() is valid for both, which
// Describe() and Click() rely on.
CLoadEdidFileDlg::CLoadEdidFileDlg(LoadContext& ctx) : ctx_(ctx), slotsAtOpen_(ctx.State()) {
    for (const LayoutRow& row : kLayout)
        controls_.push_back({row.caption, row.visible, row.enabled});
}

int CLoadEdidFileDlg::Index(int id) {
    // Without this test an id of -1 would match the first group row.
    if (id < 0) return -1;
    for (std::size_t i = 0; i < std::size(kLayout); ++i)
        if (kLayout[i].id == id) return static_cast<int>(i);
    return -1;
}

int CLoadEdidFileDlg::OptionValue(int optionId) const {
    // Ids outside the option range, such as those of the buttons, read as not selected instead of
    // indexing past the array.
    if (optionId < kFirstOption || optionId > kLastOption) return 0;
    return options_[static_cast<std::size_t>(optionId - kFirstOption)];
}

// Fits the controls to the jig. A disabled option stays in view but cannot be clicked, a hidden
// one is also left out of Fields(); Click() refuses both.
void CLoadEdidFileDlg::OnInitDialog() {
    const auto disable = [this](std::initializer_list<int> ids) {
        for (int id : ids) State(id).enabled = false;
    };
    const auto hide = [this](std::initializer_list<int> ids) {
        for (int id : ids) State(id).visible = false;
    };
    switch (ctx_.interfaceType) {
        case InterfaceType::ZAR2055:
        case InterfaceType::IR:
            // Leaves 1021, 1022, 1026 and 1035 clickable, the choices that do not need a separate
            // port 3 option at these jigs.
            disable({1023, 1024, 1025, 1027, 1028, 1029, 1030, 1031, 1032, 1033, 1034});
            hide({kDvi2NameId, kHdmi1NameId, kHdmi2NameId});
            break;
        case InterfaceType::ZUV2058:
            hide({kHdmi1NameId, kHdmi2NameId});
            break;
        case InterfaceType::RAD2059:
            State(kOneEdid).caption = "&One EDID";
            State(kTwoEdid).caption = "&Two EDID";
            State(kThreeEdid).caption = "T&hree EDID";
            // The 5-port buttons ask only for a number of files and let the file kinds choose the
            // ports, so the options naming particular DVI ports go away.
            hide({1022, 1023, 1027, 1028});
            break;
    }
    nextEnabled_ = false;
    ctx_.Ui().AppendLog(LogSeparator(), true);
}

std::vector<LoadDialogControl> CLoadEdidFileDlg::Controls() const {
    std::vector<LoadDialogControl> list;
    for (std::size_t i = 0; i < std::size(kLayout); ++i) list.push_back(Describe(i));
    return list;
}

std::optional<LoadDialogControl> CLoadEdidFileDlg::Control(int id) const {
    const int index = Index(id);
    if (index < 0) return std::nullopt;
    return Describe(static_cast<std::size_t>(index));
}

LoadDialogControl CLoadEdidFileDlg::Describe(std::size_t index) const {
    const LayoutRow& row = kLayout[index];
    const ControlState& state = controls_[index];
    LoadDialogControl c{row.id, row.kind, state.caption, "", state.visible, state.enabled, false};
    // Groups and the picture have neither text nor a check mark, so they leave before the lookup
    // by id.
    if (row.kind == K::Group || row.kind == K::Picture) return c;
    switch (row.id) {
        case kAnalogNameId:
            c.text = names_.analog;
            break;
        case kDvi1NameId:
            c.text = names_.dvi1;
            break;
        case kDvi2NameId:
            c.text = names_.dvi2;
            break;
        case kHdmi1NameId:
            c.text = names_.hdmi1;
            break;
        case kHdmi2NameId:
            c.text = names_.hdmi2;
            break;
        case kLogBoxId:
            c.text = log_;
            break;
        case kNextId:
            // Two conditions must hold: the control itself is enabled and the last button run
            // ended without a refusal.
            c.enabled = c.enabled && nextEnabled_;
            break;
        case kTwoDviButton:
            // The 2 DVI-I button shows its own mode flag, because its success is stored under
            // option 1028 and not under its own id.
            c.checked = twoDviMode_;
            break;
        default:
            c.checked = OptionValue(row.id) == 1;
            break;
    }
    return c;
}

// The gate for mouse, console and keys alike. True means that the click was accepted, not that a
// file was: a cancelled or refused pick also returns true, and nextEnabled_ tells the two apart.
bool CLoadEdidFileDlg::Click(int controlId) {
    if (closed_) return false;
    const int index = Index(controlId);
    if (index < 0) return false;
    const LayoutRow& row = kLayout[index];
    const ControlState& state = controls_[static_cast<std::size_t>(index)];
    if ((row.kind != K::Option && row.kind != K::Button) || !state.visible || !state.enabled)
        return false;
    if (controlId == kNextId) {
        if (!nextEnabled_) return false;
        Next();
    } else if (controlId == kCancelId) {
        Cancel();
    } else {
        // RunButton() has cleared nextEnabled_ by way of ResetSelection(); its result sets the
        // flag anew once the whole file sequence is over.
        nextEnabled_ = RunButton(controlId);
    }
    return true;
}

namespace {

// A caption as a person reads it: without the mnemonic marks, on one line.
std::string Readable(const std::string& caption) {
    std::string text;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            // A doubled mark is a literal one: "Analog && DVI-1" reads "Analog & DVI-1", while
            // "Port #&1" reads "Port #1".
            if (i + 1 < caption.size() && caption[i + 1] == '&') text += caption[++i];
            continue;
        }
        text += caption[i] == '\n' ? ' ' : caption[i];
    }
    return text;
}

const char* NameFieldLabel(int id) {
    switch (id) {
        case CLoadEdidFileDlg::kAnalogNameId:
            return "Port #1 file";
        case CLoadEdidFileDlg::kDvi1NameId:
            return "Port #2 file";
        case CLoadEdidFileDlg::kDvi2NameId:
            return "Port #3 file";
        case CLoadEdidFileDlg::kHdmi1NameId:
            return "Port #4 file";
        default:
            // Reached for the fifth name field, as Fields() calls this for name fields only.
            return "Port #5 file";
    }
}

}  // namespace

std::vector<DialogField> CLoadEdidFileDlg::Fields() const {
    std::vector<DialogField> fields;
    for (const LoadDialogControl& c : Controls()) {
        if (!c.visible) continue;
        const std::string id = std::to_string(c.id) + " ";
        switch (c.kind) {
            case K::Option:
            case K::Button: {
                std::string state = c.kind == K::Option ? (c.checked ? "[x]" : "[ ]") : "button";
                if (!c.enabled) state += " (disabled)";
                fields.push_back({id + Readable(c.caption), state});
                break;
            }
            case K::NameField:
                fields.push_back({id + NameFieldLabel(c.id), c.text});
                break;
            case K::LogBox:
                fields.push_back({id + "Log", c.text});
                break;
            case K::Group:
            case K::Picture:
                break;
        }
    }
    return fields;
}

// Translates a generic action into Click(). Whether the dialog is over is read from closed_
// afterwards, because "&Next" without a selection is taken and yet leaves it open.
ActionOutcome CLoadEdidFileDlg::Act(const DialogAction& action) {
    bool taken = false;
    if (action.kind == DialogActionKind::Click) {
        taken = Click(action.control);
    } else if (action.kind == DialogActionKind::Key) {
        // Enter presses the default button, Escape cancels, as in any dialog.
        if (IsOkKey(action.text)) taken = Click(kNextId);
        if (IsCancelKey(action.text)) taken = Click(kCancelId);
    }
    if (!taken) return ActionOutcome::Refused();
    return closed_ ? ActionOutcome::Closed(result_) : ActionOutcome::Taken();
}

// ---- Steps ---------------------------------------------------------------------------------

void CLoadEdidFileDlg::ResetSelection() {
    // Clears the flags, names and options as one: a flag left set without its name would send the
    // next file to the wrong port. The slots keep the images read so far.
    ctx_.load.taken.Clear();
    twoDviMode_ = false;
    options_.fill(0);
    names_ = {};
    nextEnabled_ = false;
}

void CLoadEdidFileDlg::AppendDialogLog(const std::string& text, bool newline) {
    // A last line without its line break counts as a line too: "a\r\nb" has one break but two
    // lines.
    const bool started = !log_.empty() && !log_.ends_with("\r\n");
    // Tested before the new text is added; a log over the limit is dropped whole, and its break
    // count has to be dropped with it.
    if (logBreaks_ + (started ? 1 : 0) > kLogBoxMaxLines) {
        log_.clear();
        logBreaks_ = 0;
    }
    log_ += text;
    logBreaks_ += CountBreaks(text);
    if (newline) {
        log_ += "\r\n";
        ++logBreaks_;
    }
}

void CLoadEdidFileDlg::AcceptAnalogFile(const std::string& name) {
    // Records the name only. The taken.analog flag is left to the 5-port sequence, which sets it
    // before calling here.
    names_.analog = name;
    Inform(Format(t::kAnalogAccepted.In(ctx_.Language()), name.c_str()));
}

// Returns false for a cancelled box and for a path that names a folder; in both cases the name and
// the current folder stay unchanged.
bool CLoadEdidFileDlg::AskFile(const std::string& title, const char* filter, std::string* name) {
    const std::vector<std::string> chosen =
        ctx_.Ui().FileOpenBox({title, filter, ctx_.load.currentFolder, false});
    if (chosen.empty()) return false;
    const std::string& path = chosen.front();
    const std::size_t end = DirectoryEnd(path);
    if (end == path.size()) return false;  // a folder, not a file
    // Drops the trailing slash except for the root: "/edid/a.ddc" leaves the folder "/edid" and
    // the name "a.ddc", while "/a.ddc" leaves "/". The next box then opens in the same folder.
    if (end > 0) ctx_.load.currentFolder = path.substr(0, end > 1 ? end - 1 : end);
    *name = path.substr(end);
    lastName_ = *name;
    return true;
}

// Depends on AskFile() having just set the current folder, since only the bare name is passed on.
// An unreadable file clears the whole selection, not just this pick.
bool CLoadEdidFileDlg::ReadPicked(int slot, const std::string& name) {
    std::string path;
    ResolveEntryFile(ctx_.load.currentFolder, name, &path);
    if (ReadDdcFile(ctx_.edid, path, slot)) return true;
    return Error(Format(t::kUnreadableFile.In(ctx_.Language()), name.c_str()));
}

// Returns false so that a test can report, reset and refuse in a single return statement.
bool CLoadEdidFileDlg::Error(const std::string& message) {
    Inform(message);
    ResetSelection();
    return false;
}

void CLoadEdidFileDlg::Inform(const std::string& message) {
    // lastName_ therefore holds the latest message as well as the latest file name, whichever came
    // last.
    lastName_ = message;
    AppendDialogLog(message, true);
    ctx_.Ui().MessageBox(message, kStationBoxTitle, MsgButtons::Ok);
}

// Passes when neither check claims the file. At the smaller jigs, where it is used, the HDMI check
// steps aside and an HDMI image is caught by the digital one.
bool CLoadEdidFileDlg::AnalogTest(int slot, const std::string& name) {
    std::string message;
    if (CheckHdmiFile(ctx_, names_, slot, name, &message, false) != 0) return Error(message);
    if (CheckDigitalFile(ctx_, names_, slot, name, &message, false) != 0) return Error(message);
    return true;
}

bool CLoadEdidFileDlg::DigitalTest(int slot, const std::string& name) {
    std::string message;
    if (CheckHdmiFile(ctx_, names_, slot, name, &message, false) != 0) return Error(message);
    // The reverse of the analog test: here the answer 0 is the refusal, and message holds the
    // not-digital text.
    if (CheckDigitalFile(ctx_, names_, slot, name, &message, false) == 0) return Error(message);
    return true;
}

bool CLoadEdidFileDlg::TwoDviTest(int slot) {
    // Mode 1 shows its own box when it refuses, so the selection is reset directly; Error() would
    // bring up a second box.
    if (CheckTwoDviFile(ctx_, slot, 1) != -1) return true;
    ResetSelection();  // the test has shown why
    return false;
}

// ---- Buttons -------------------------------------------------------------------------------

bool CLoadEdidFileDlg::RunButton(int id) {
    // Every option button starts from nothing, so files picked by an earlier button never mix with
    // the new ones.
    log_.clear();
    logBreaks_ = 0;
    ResetSelection();
    if (id == kTwoDviButton) return TwoDviButton();
    // At the 5-port jig the id only says how many files to ask for.
    if (FivePortJig(ctx_)) return FivePortButton(id == kOneEdid ? 1 : id == kTwoEdid ? 2 : 3);
    return SmallJigButton(id);
}

// Runs the sequence of one option at a jig without HDMI ports. Files go into slots 1, 2, 3 in the
// order they are picked, whatever their port: option 1023 reads its port 3 file into slot 1. The
// option flag is set last, so a sequence that stops early leaves nothing for "&Next" to commit.
bool CLoadEdidFileDlg::SmallJigButton(int id) {
    const MenuLanguage lang = ctx_.Language();
    std::string first, second, third;

    // An analog file for port 1: 2 DVI-I test, then the analog test.
    const auto analogFirst = [&](const char* title) {
        if (!AskFile(title, t::kAnalogFilter, &first)) return Step::Cancelled;
        if (!ReadPicked(1, first) || !TwoDviTest(1) || !AnalogTest(1, first)) return Step::Failed;
        AcceptAnalogFile(first);
        return Step::Done;
    };
    // A digital file for a later slot: not the file before it, 2 DVI-I test, digital test.
    const auto digitalNext = [&](const std::string& title, const char* filter, int slot,
                                 const std::string& before, const BiText& same, std::string* name) {
        if (!AskFile(title, filter, name)) return Step::Cancelled;
        // Compared before the file is read, so picking the same name twice is refused without
        // touching the next slot.
        if (*name == before) {
            Error(same.In(lang));
            return Step::Failed;
        }
        if (!ReadPicked(slot, *name) || !TwoDviTest(slot) || !DigitalTest(slot, *name))
            return Step::Failed;
        return Step::Done;
    };
    const auto option = [this](int optionId) {
        options_[static_cast<std::size_t>(optionId - kFirstOption)] = 1;
    };

    Step step = Step::Done;
    switch (id) {
        case 1021:
            // A cancelled box returns true, which enables "&Next"; with no option set, that button
            // then only reports that there is no data file.
            if (!AskFile(t::kOpenAnalog.In(lang), t::kAnalogFilter, &first)) return true;
            // The analog test comes before the 2 DVI-I test here, the other way round than in
            // analogFirst, so a file that fails both shows a different message.
            if (!ReadPicked(1, first) || !AnalogTest(1, first) || !TwoDviTest(1)) return false;
            option(1021);
            AcceptAnalogFile(first);
            return true;
        case 1022:
        case 1023:
            if (!AskFile(t::kOpenDigital.In(lang), id == 1022 ? t::kDvi1Filter : t::kDvi2HdmiFilter,
                         &first))
                return true;
            if (!ReadPicked(1, first) || !DigitalTest(1, first) || !TwoDviTest(1)) return false;
            (id == 1022 ? names_.dvi1 : names_.dvi2) = first;
            option(id);
            return true;
        case 1026:
        case 1027:
            step = analogFirst(t::kFirstAnalogSpaced);
            if (step != Step::Done) break;
            // analogFirst has already filled names_.analog, which serves both in the title and as
            // the name that the second file must not repeat.
            step = digitalNext(
                Format(id == 1026 ? t::kSecondDvi1AfterAnalog : t::kSecondDigitalAfterAnalog,
                       names_.analog.c_str()),
                id == 1026 ? t::kDvi1Filter : t::kDvi2HdmiFilter, 2, names_.analog,
                t::kSameAnalogDigital, &second);
            if (step != Step::Done) break;
            (id == 1026 ? names_.dvi1 : names_.dvi2) = second;
            option(id);
            break;
        case 1028:
            step =
                digitalNext(t::kFirstDigital, t::kDvi1Filter, 1, "", t::kSameAnalogDigital, &first);
            if (step != Step::Done) break;
            // Stored before the second box opens, because its title and the same-name test read
            // names_.dvi1.
            names_.dvi1 = first;
            step =
                digitalNext(Format(t::kSecondDigitalAfterDvi1, names_.dvi1.c_str()),
                            t::kDvi2HdmiFilter, 2, names_.dvi1, t::kSameDigitalUnderscore, &second);
            if (step != Step::Done) break;
            names_.dvi2 = second;
            option(1028);
            break;
        case 1032:
            step = analogFirst(t::kFirstAnalog);
            if (step != Step::Done) break;
            step = digitalNext(Format(t::kSecondOfThree, names_.analog.c_str()), t::kDvi1Filter, 2,
                               names_.analog, t::kSameAnalogDigital, &second);
            if (step != Step::Done) break;
            names_.dvi1 = second;
            // The third name is compared with the port 2 file only; the title lists both earlier
            // files.
            step = digitalNext(Format(t::kThirdOfThree, names_.analog.c_str(), names_.dvi1.c_str()),
                               t::kDvi2HdmiFilter, 3, names_.dvi1, t::kSameDigitalDash, &third);
            if (step != Step::Done) break;
            names_.dvi2 = third;
            option(1032);
            break;
        default:
            return true;
    }
    // A cancelled step counts like success here, and only a refusal keeps "&Next" disabled.
    return step != Step::Failed;
}

// Asks for the given number of files and sorts each by kind: an analog, a DVI and an HDMI file end
// on ports 1, 2 and 4 in whatever order they come. Slots follow the order of picks. No option is
// set here; Next() derives it from the taken flags.
bool CLoadEdidFileDlg::FivePortButton(int files) {
    const MenuLanguage lang = ctx_.Language();
    for (int i = 0; i < files; ++i) {
        const BiText& title = files == 1   ? t::kOpenOneModel
                              : files == 2 ? t::kOpenTwoModel[i]
                                           : t::kOpenThreeModel[i];
        const char* filter = files == 3 && i == 2 ? t::kHdmi2Filter : t::kAnyKindFilter;
        std::string name;
        // Unlike at the smaller jigs, files accepted before a cancelled box count already, since
        // their taken flags stay set for Next().
        if (!AskFile(title.In(lang), filter, &name)) return true;
        const int slot = i + 1;
        if (!ReadPicked(slot, name)) return false;
        if (!TwoDviTest(slot)) return false;

        // The file's kind chooses its port.
        std::string message;
        const int hdmi = CheckHdmiFile(ctx_, names_, slot, name, &message, false);
        // Repeating the port 4 file refuses the whole selection, whereas a repeated port 2 file
        // further down is only reported.
        if (hdmi == 2) return Error(message);
        if (hdmi == 1) {
            Inform(message);
            continue;
        }
        if (CheckDigitalFile(ctx_, names_, slot, name, &message, false) != 0) {
            Inform(message);  // port 2 or 3, or none for the port-2 file again
            continue;
        }
        // What gets this far is analog. The name is tested before the taken flag, so picking the
        // same file again gets its own message.
        if (i > 0 && name == names_.analog) return Error(t::kSameFirstSecond.In(lang));
        // The jig has one analog port, so a second, different analog file ends the sequence and
        // clears all earlier picks.
        if (ctx_.load.taken.analog) {
            const BiText& already = files == 3 ? t::kAnalogAlreadyOfThree : t::kAnalogAlreadyOfTwo;
            ctx_.Ui().MessageBox(already.In(lang), kStationBoxTitle, MsgButtons::Ok);
            AppendDialogLog(t::kCanceled.In(lang), true);
            ResetSelection();
            return false;
        }
        ctx_.load.taken.analog = true;
        AcceptAnalogFile(name);
    }
    return true;
}

// Picks the two files of a 2 DVI-I model. An analog file goes on port 2 and a digital one on port
// 3: with "a" analog and "b" digital, dvi1 is "a" and dvi2 is "b", whichever is picked first. The
// pair is then committed as option 1028, which takes exactly those two names.
bool CLoadEdidFileDlg::TwoDviButton() {
    const MenuLanguage lang = ctx_.Language();
    PortsTaken& taken = ctx_.load.taken;
    // Refusals of this button are shown in a box only.
    const auto refuse = [&](const std::string& message) {
        lastName_ = message;
        ctx_.Ui().MessageBox(message, kStationBoxTitle, MsgButtons::Ok);
        ResetSelection();
        return false;
    };
    // Both files must belong to a 2 DVI-I model and neither may be an HDMI file.
    const auto pairFile = [&](int slot, const std::string& name) {
        if (!ReadPicked(slot, name)) return false;
        // Mode 2 shows its own box on acceptance; any answer other than 1 means that the file is
        // not from such a model.
        if (CheckTwoDviFile(ctx_, slot, 2) != 1)
            return refuse(Format(t::kNotTwoDviFile.In(lang), name.c_str()));
        std::string message;
        // Report-only, so an HDMI file is recognised at every jig and takes no port before it is
        // refused.
        if (CheckHdmiFile(ctx_, names_, slot, name, &message, true) != 0) return refuse(message);
        return true;
    };
    const auto takeAnalog = [&](const std::string& name) {
        taken.analog = true;
        Inform(Format(t::kAnalogInfo.In(lang), name.c_str()));
        // The analog file is stored as the port 2 name and not in names_.analog, because option
        // 1028 reads dvi1 and dvi2.
        names_.dvi1 = name;
    };

    std::string first;
    if (!AskFile(t::kFirstAnalogSpaced, t::kAnalogFilter, &first)) return true;
    if (!pairFile(1, first)) return false;
    // Marked before the digital check, which then finds port 2 occupied and moves a digital file
    // on to port 3.
    taken.dvi1 = true;
    std::string message;
    if (CheckDigitalFile(ctx_, names_, 1, first, &message, true) != 0)
        Inform(message);  // a digital file goes to port 3
    else
        takeAnalog(first);

    std::string second;
    if (!AskFile(Format(t::kSecondDvi1AfterAnalog, first.c_str()), t::kDvi1Filter, &second))
        return true;
    if (second == names_.dvi1) return Error(t::kTwoDviSameName.In(lang));
    if (!pairFile(2, second)) return false;
    // The check has to stand first in the condition: it also assigns port 3 to a digital file,
    // which would be skipped if taken.analog were tested before it.
    if (CheckDigitalFile(ctx_, names_, 2, second, &message, true) == 0 && !taken.analog)
        takeAnalog(second);

    // Reached only when both files have passed; a cancel at the second box leaves the option and
    // the mode unset.
    options_[static_cast<std::size_t>(1028 - kFirstOption)] = 1;
    twoDviMode_ = true;
    return true;
}

// ---- Next and Cancel -----------------------------------------------------------------------

void CLoadEdidFileDlg::Next() {
    // Set before CommitLoad so that the load can see it; the indicator below reads the flag again
    // once the load is done.
    ctx_.model.twoDviLoaded = twoDviMode_;
    if (FivePortJig(ctx_)) {
        // The kinds chose the ports; only the sets the station knows select an option.
        const PortsTaken& taken = ctx_.load.taken;
        // Each taken port adds its own bit, so ports 1, 2 and 4 give k1 + k2 + k4. A combination
        // that FindPortSet does not know adds no option.
        const unsigned set = (taken.analog ? port::k1 : 0) + (taken.dvi1 ? port::k2 : 0) +
                             (taken.dvi2 ? port::k3 : 0) + (taken.hdmi1 ? port::k4 : 0) +
                             (taken.hdmi2 ? port::k5 : 0);
        if (const PortSetInfo* known = FindPortSet(set))
            options_[static_cast<std::size_t>(known->optionId - kFirstOption)] = 1;
    }

    const OptionNames* chosen = nullptr;
    for (const OptionNames& o : kOptionNames) {
        if (OptionValue(o.option) == 1) {
            chosen = &o;
            break;
        }
    }
    // Returns without closing, so the operator can go on and pick files.
    if (!chosen) {
        lastName_ = t::kNoDataFile.In(ctx_.Language());
        ctx_.Ui().AppendLog(lastName_, true);
        AppendDialogLog(lastName_, true);
        return;
    }

    std::string names[3];
    // Copies the names in the table's order; positions with a null pointer stay empty strings.
    for (int i = 0; i < 3; ++i)
        if (chosen->names[i]) names[i] = names_.*(chosen->names[i]);
    // Must come before CommitLoad: the picks have overwritten slots with images read for testing,
    // and the load has to start from the slots as they were at opening.
    ctx_.State() = slotsAtOpen_;
    CommitCaller caller;
    caller.twoDviMode = twoDviMode_;
    caller.dialogLog = [this](const std::string& line) { AppendDialogLog(line, true); };
    // The port set lookup is dereferenced unchecked, so every option listed in kOptionNames needs
    // an entry in the port set table.
    const bool loaded = CommitLoad(ctx_, names[0], names[1], names[2],
                                   FindPortSetByOption(chosen->option)->value, 0, caller);
    // The dialog closes even when the load fails; the failure reaches the caller as a Cancel
    // result.
    closed_ = true;
    result_ = loaded ? DialogResult::Ok : DialogResult::Cancel;
    if (ctx_.showTwoDviIndicator) ctx_.showTwoDviIndicator(ctx_.model.twoDviLoaded);
}

void CLoadEdidFileDlg::Cancel() {
    // Undoes the test reads. The current folder in ctx_.load is not restored, so the next dialog
    // opens where this one left off.
    ctx_.State() = slotsAtOpen_;
    ctx_.Ui().AppendLog(t::kLoadCanceled, true);
    ctx_.Ui().AppendLog(LogSeparator(), true);
    closed_ = true;
    result_ = DialogResult::Cancel;
}

}  // namespace orvane
