/*
 * Keeps three things in step: the model code table, the combo boxes and the port file names in
 * force. OnInitDialog has to run first to fill the model combo; choosing or typing a model code
 * then fills the port lists, and choosing or typing in a port combo sets that port's name. Ok
 * resolves the names, hands them to the commit hook and closes the dialog only if that succeeds.
 * Act routes operator events into these same methods.
 */
#include "models/LoadByModelCodeDlg.h"

#include "models/ModelTableTexts.h"

namespace orvane {

namespace {

// Numbers each item by its list index, the value a Select action takes: the items "A" and "" give
// "0: A | 1: (empty)".
std::string ItemsText(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += " | ";
        text += std::to_string(i) + ": " + (items[i].empty() ? "(empty)" : items[i]);
    }
    return text.empty() ? "(none)" : text;
}

}  // namespace

CLoadByModelCodeDlg::CLoadByModelCodeDlg(OperatorSurface& ui, MenuLanguage language,
                                         InterfaceType interface, std::string tableDirectory,
                                         Hooks hooks)
    : ui_(ui),
      language_(language),
      interface_(interface),
      tableDirectory_(std::move(tableDirectory)),
      hooks_(std::move(hooks)) {}

void CLoadByModelCodeDlg::OnInitDialog() {
    if (!LoadModelCodeList(tableDirectory_, &list_)) {
        // The dialog still opens: names typed into the port combos can be loaded.
        ui_.MessageBox(model_texts::kModelCodeFileMissing.In(language_), kStationBoxTitle,
                       MsgButtons::Ok);
    } else {
        if (list_.cut) {
            const std::string cut = ModelCodeListCutText(language_);
            ui_.AppendLog(cut, true);
            ui_.MessageBox(cut, kStationBoxTitle, MsgButtons::Ok);
        }
        // One item per entry in the same order, because SelectModelCode uses one index for both
        // lists. Items are appended, so a second call would break that match.
        for (const ModelCodeEntry& entry : list_.entries)
            modelCombo_.items.push_back(entry.modelCode);
    }
    // The 2-port jig has no port 3.
    if (interface_ == InterfaceType::ZAR2055) portCombos_[2].enabled = false;
}

// An id that is no port combo's falls back to the model combo, so callers that must refuse unknown
// ids check them first.
const CLoadByModelCodeDlg::Combo& CLoadByModelCodeDlg::ComboOf(int id) const {
    const int port = PortOf(id);
    return port < 0 ? modelCombo_ : portCombos_[static_cast<std::size_t>(port)];
}

CLoadByModelCodeDlg::Combo& CLoadByModelCodeDlg::ComboAt(int id) {
    const int port = PortOf(id);
    return port < 0 ? modelCombo_ : portCombos_[static_cast<std::size_t>(port)];
}

int CLoadByModelCodeDlg::PortOf(int comboId) const {
    for (int i = 0; i < 3; ++i)
        if (kPortComboIds[i] == comboId) return i;
    return -1;
}

// Changes only the lists and selections. With withPort3 false, port 3 keeps both its items and its
// selection.
void CLoadByModelCodeDlg::FillPortLists(const ModelCodeEntry& entry, bool withPort3) {
    const auto lists = PortListsFor(entry);
    for (std::size_t p = 0; p < 3; ++p) {
        if (p == 2 && !withPort3) continue;
        // Emptying a list removes its selection; the port's name stays in force until its own
        // combo changes, and its edit box goes on showing it.
        portCombos_[p].items = lists[p];
        portCombos_[p].selected = -1;
    }
}

void CLoadByModelCodeDlg::SelectModelCode(int index) {
    if (index < 0 || index >= static_cast<int>(list_.entries.size())) return;
    const ModelCodeEntry& entry = list_.entries[static_cast<std::size_t>(index)];
    modelCombo_.selected = index;
    modelCombo_.text = modelCombo_.items[static_cast<std::size_t>(index)];
    modelCode_ = entry.modelCode;
    FillPortLists(entry, true);
}

void CLoadByModelCodeDlg::TypeModelCode(const std::string& text) {
    // The typed text stays in the box, and no item is selected any more: choosing the same
    // item again is a new selection.
    modelCombo_.text = text;
    modelCombo_.selected = -1;
    // An empty text, like one that matches no entry below, leaves the previous model code and port
    // lists in force, so modelCode_ can differ from what the box shows.
    if (text.empty()) return;
    const int found = FindModelCodePrefix(list_, text);
    if (found < 0) return;
    const ModelCodeEntry& entry = list_.entries[static_cast<std::size_t>(found)];
    modelCode_ = entry.modelCode;
    FillPortLists(entry, false);  // the port 3 list stays as it was
}

void CLoadByModelCodeDlg::SelectPort(int port, int index) {
    if (port < 0 || port > 2) return;
    Combo& combo = portCombos_[static_cast<std::size_t>(port)];
    if (!combo.enabled) return;
    const bool inList = index >= 0 && index < static_cast<int>(combo.items.size());
    // An index outside the list, such as -1, is passed on as an empty name.
    const std::string selected = inList ? combo.items[static_cast<std::size_t>(index)] : "";
    // The choice is made against all three current names. Its answer, not the picked item, becomes
    // both the port's name and the box text, and the item stays selected only if the answer says
    // so.
    const PortChoice choice = ChoosePortFile(portNames_, port, selected);
    portNames_[static_cast<std::size_t>(port)] = choice.name;
    combo.selected = inList && choice.keepSelection ? index : -1;
    combo.text = choice.name;
}

void CLoadByModelCodeDlg::TypePort(int port, const std::string& text) {
    if (port < 0 || port > 2) return;
    Combo& combo = portCombos_[static_cast<std::size_t>(port)];
    if (!combo.enabled) return;
    combo.text = text;
    combo.selected = -1;
    // A typed name is taken as it is, without ChoosePortFile; it is first checked against the
    // other ports' names in Ok.
    portNames_[static_cast<std::size_t>(port)] = text;
}

void CLoadByModelCodeDlg::Focus(int comboId) {
    if (comboId == kModelCodeComboId || (PortOf(comboId) >= 0 && ComboOf(comboId).enabled))
        focus_ = comboId;
}

bool CLoadByModelCodeDlg::Ok() {
    if (closed_) return false;
    const ByModelCodeCommit commit = ResolveByModelCodeOk(modelCode_, portNames_);
    if (!commit.commit) return false;  // two equal names among three: no message
    // The names passed become the dialog's, so a name moved forward leaves its own place.
    portNames_ = commit.names;
    // Boxes that already show their name are skipped so that they keep their selection.
    for (std::size_t p = 0; p < 3; ++p) {
        if (portCombos_[p].text == portNames_[p]) continue;
        portCombos_[p].text = portNames_[p];
        portCombos_[p].selected = -1;
    }
    // A missing hook counts as a failed commit. The dialog then stays open with the resolved names
    // already in its boxes, and neither the completion line nor the loaded hook follows.
    if (!hooks_.commitLoad || !hooks_.commitLoad(commit)) return false;
    ui_.AppendLog(ByModelCodeCompleteText(language_, commit), true);
    if (hooks_.loaded) hooks_.loaded();
    closed_ = true;
    result_ = DialogResult::Ok;
    return true;
}

void CLoadByModelCodeDlg::Cancel() {
    closed_ = true;
    result_ = DialogResult::Cancel;
}

ActionOutcome CLoadByModelCodeDlg::Edit(int comboId, const std::string& text) {
    const int port = PortOf(comboId);
    if (port < 0) {
        if (comboId != kModelCodeComboId) return ActionOutcome::Refused();
        TypeModelCode(text);
    } else {
        if (!portCombos_[static_cast<std::size_t>(port)].enabled) return ActionOutcome::Refused();
        TypePort(port, text);
    }
    // The focus moves only once the edit is taken; a refused edit leaves it where it was.
    focus_ = comboId;
    return ActionOutcome::Taken();
}

ActionOutcome CLoadByModelCodeDlg::Act(const DialogAction& action) {
    if (closed_) return ActionOutcome::Refused();
    using Kind = DialogActionKind;
    const int id = action.control;
    const int port = PortOf(id);
    switch (action.kind) {
        case Kind::Click:
            if (id == kIdOk) {
                // The return value isn't needed: the end of Act looks at closed_, so an OK that
                // could not commit is reported as taken, not as refused.
                Ok();
            } else if (id == kIdCancel) {
                Cancel();
            } else if (id == kModelCodeComboId || port >= 0) {
                // Focus would ignore a disabled combo silently; testing here lets the caller see
                // the refusal.
                if (port >= 0 && !portCombos_[static_cast<std::size_t>(port)].enabled)
                    return ActionOutcome::Refused();
                Focus(id);
            } else {
                return ActionOutcome::Refused();
            }
            break;
        case Kind::Select: {
            if (id != kModelCodeComboId && port < 0) return ActionOutcome::Refused();
            const Combo& combo = ComboOf(id);
            if (!combo.enabled) return ActionOutcome::Refused();
            int index = action.value;
            // The first equal item wins: value -1 with text "B" over the items "A" and "B" gives
            // index 1. Without a match the index stays negative and is refused below.
            if (index < 0) {  // the item named by its text
                for (std::size_t i = 0; i < combo.items.size() && index < 0; ++i)
                    if (combo.items[i] == action.text) index = static_cast<int>(i);
            }
            if (index < 0 || index >= static_cast<int>(combo.items.size()))
                return ActionOutcome::Refused();
            if (port < 0)
                SelectModelCode(index);
            else
                SelectPort(port, index);
            focus_ = id;
            break;
        }
        case Kind::Text:
            // Control 0 stands for the focused combo.
            return Edit(id == 0 ? focus_ : id, action.text);
        case Kind::Key: {
            const std::string& key = action.text;
            if (IsOkKey(key)) {
                Ok();
            } else if (IsCancelKey(key)) {
                Cancel();
            } else if (key == "Backspace") {
                // Removes the last byte and sends the rest through Edit, so in the model combo the
                // shortened text is looked up again just as typed text is.
                std::string text = ComboOf(focus_).text;
                if (!text.empty()) text.pop_back();
                return Edit(focus_, text);
            } else if (key.size() == 1) {
                return Edit(focus_, ComboOf(focus_).text + key);
            } else {
                return ActionOutcome::Refused();
            }
            break;
        }
        case Kind::DoubleClick:
        case Kind::Check:
        case Kind::Scroll:
            return ActionOutcome::Refused();
    }
    // Only OK and Cancel can have closed the dialog here; the other actions that reach this point
    // report that they were taken.
    return closed_ ? ActionOutcome::Closed(result_) : ActionOutcome::Taken();
}

std::vector<DialogField> CLoadByModelCodeDlg::Fields() const {
    std::vector<DialogField> fields = {
        {"554 Model Code", modelCombo_.text},
        {"554 List", ItemsText(modelCombo_.items)},
        {"Model code chosen", modelCode_},
    };
    for (std::size_t p = 0; p < 3; ++p) {
        const std::string id = std::to_string(kPortComboIds[p]);
        const Combo& combo = portCombos_[p];
        if (!combo.enabled) {
            fields.push_back({id + " " + kPortCaptions[p], "(disabled)"});
            continue;
        }
        // Shows the name in force, which is what Ok will resolve, rather than the combo's own
        // text.
        fields.push_back({id + " " + kPortCaptions[p], portNames_[p]});
        fields.push_back({id + " List", ItemsText(combo.items)});
    }
    return fields;
}

}  // namespace orvane
