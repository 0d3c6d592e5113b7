#pragma once
// How each buyer counts: the expected serial that follows the previous unit's label, and
// the counter letters a buyer never prints.
#include <string>

#include "serials/LabelStep.h"

namespace orvane {

enum class SerialRule {
    Letter3,       // letter and three digits (COMPAQ 12, HP+COMPAQ, HP two-letter)
    Base31,        // last four, base 31 (HP two-digit)
    Base34Middle,  // positions 6..9, base 34, date characters kept (DELL 12)
    Base34Tail,    // last three, base 34 (DELL 20)
    Ibm,           // last five, IBM digits and letters
    Hex4,          // last four, hexadecimal (ICL 9)
    Decimal4,
    Decimal5,  // with the check character of 15-character own-format labels
    Decimal6,
    Decimal5R,  // TULIP: positions 6..10 and an 'R'
    Vpr,        // letter and three digits
};

// The unusable-character message of a rule whose counter holds a letter the buyer never
// prints in the scanned label; "" when the label is usable.
std::string UnusableCharacterMessage(SerialRule rule, const std::string& label);

// The serial that follows previous under the rule. length is the label length of the step
// (14 for a 15-character own-format label); label is the scanned label and buyerIndex the
// current buyer, which decide the own-format check character. previous must have at least
// length characters.
std::string ExpectedSerial(SerialRule rule, const std::string& previous, int length,
                           const std::string& label, int buyerIndex);

// The rule's whole step: the unusable-character test, then, when there is a previous serial
// as long as the label, the expected serial and the sequence check. False refuses the label.
bool ApplySerialRule(LabelContext& ctx, SerialRule rule);

}  // namespace orvane
