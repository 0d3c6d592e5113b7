#pragma once
// The sequence dialog (template 150): stops the cycle when a label repeats the previous one
// or does not follow it, and tells the TOLVA link's P/O over- and underruns; the operator
// takes the unit anyway (Yes) or refuses it (No). Qt-free logic: the front ends draw its
// fields and forward clicks and keys.
#include <functional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "platform/DialogLogic.h"
#include "platform/OperatorSurface.h"

namespace orvane {

inline constexpr int kSequenceDlgTemplate = 150;
inline constexpr int kSequenceDlgWidthDlu = 413, kSequenceDlgHeightDlu = 206;
// Painted fields: title across the top, then caption and value in two rows.
inline constexpr int kSeqTitle = 1127;
inline constexpr int kSeqFirstCaption = 1128, kSeqFirstValue = 1129;
inline constexpr int kSeqSecondCaption = 1130, kSeqSecondValue = 1131;
// The buttons are the framework's kIdOk and kIdCancel (platform/DialogLogic.h).

enum class SequenceMode : int { OutOfSequence = 1, Duplicate = 2, PoOver = 3, PoUnder = 4 };

// Keys the dialog reacts to (the platform's virtual-key codes).
inline constexpr int kKeyEscape = 0x1B;
inline constexpr int kKeyReturn = 0x0D;

class SequenceDlg {
  public:
    struct Field {
        int id;
        std::string text;
        int height;  // bold italic "Arial" of this height, text centred
        Rgb textColour;
        Rgb background;
    };
    struct Button {
        int id;
        std::string caption;  // with its mnemonic mark
    };

    // first: the expected serial (mode 1) or the P/O's end / start serial (modes 3, 4);
    // unused in mode 2. second: the scanned label.
    SequenceDlg(SequenceMode mode, std::string first, std::string second, MenuLanguage language);

    int TemplateId() const { return kSequenceDlgTemplate; }
    std::string Title() const { return "Serial Number Sequence Error!!"; }
    SequenceMode Mode() const { return mode_; }

    // The five painted fields in paint order, as every paint draws them.
    std::vector<Field> Fields() const;
    const std::vector<Button>& Buttons() const;

    // Operator actions. Each returns false when the dialog does not know it.
    bool Click(int controlId);
    // A key while the dialog has the focus: Escape answers No; 'Y' and 'N' (with or without
    // Alt) are the buttons' mnemonics. Return presses no button: the dialog has no default
    // button, so a scanner's trailing carriage return never takes a unit unseen.
    bool Key(int virtualKey, bool alt = false);

    bool Closed() const { return closed_; }
    DialogResult Result() const { return result_; }

  private:
    void Close(DialogResult result);

    SequenceMode mode_;
    std::string first_, second_;
    MenuLanguage language_;
    bool closed_ = false;
    DialogResult result_ = DialogResult::Cancel;
};

// How the station shows the dialog modally: the front end's presentation (in tests a
// script). Returns how the operator closed it.
using SequenceDialogRunner = std::function<DialogResult(SequenceDlg&)>;

// Shows the dialog and tells whether the operator took the unit ("&Yes"). Without a runner
// nobody can answer, and the unit is refused.
bool AskSequence(const SequenceDialogRunner& run, SequenceDlg& dialog);

// The TOLVA link's P/O checks: the scanned label lies past the P/O's last serial (over) or
// before its first (under). True when the operator takes the unit anyway.
bool AskPoOver(const SequenceDialogRunner& run, const std::string& endSerial,
               const std::string& label, MenuLanguage language);
bool AskPoUnder(const SequenceDialogRunner& run, const std::string& startSerial,
                const std::string& label, MenuLanguage language);

}  // namespace orvane
