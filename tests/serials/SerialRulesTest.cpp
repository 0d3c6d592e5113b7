// How each buyer counts: previous serial -> expected serial, saturation and the letters a
// buyer never prints.
#include <gtest/gtest.h>

#include "serials/SerialRules.h"

namespace orvane::test {
namespace {

struct RuleCase {
    SerialRule rule;
    const char* previous;
    const char* expected;
    int length = 0;           // the step's label length; 0: the previous serial's
    const char* label = "";   // the scanned label (own-format check character)
    int buyer = 0;
};

const RuleCase kRules[] = {
    {SerialRule::Letter3, "509XY12KA122", "509XY12KA123"},
    {SerialRule::Letter3, "509XY12KA999", "509XY12KB001"},  // never B000
    {SerialRule::Letter3, "509XY12KH999", "509XY12KJ001"},  // no I
    {SerialRule::Letter3, "509XY12KZ999", "509XY12KZ999"},  // saturates
    {SerialRule::Letter3, "SKR509AB122", "SKR509AB123"},
    {SerialRule::Base31, "KRA5090ZZZ", "KRA5091000"},
    {SerialRule::Base31, "KRA509ZZZZ", "KRA509ZZZZ"},
    {SerialRule::Base31, "KRA5090009", "KRA509000B"},
    {SerialRule::Base31, "KRA509BCDZ", "KRA509BCF0"},  // D to F: no E
    {SerialRule::Base34Middle, "CN0T4X00AZ35", "CN0T4X00B035"},  // date characters kept
    {SerialRule::Base34Middle, "CN0T4X0HZZ35", "CN0T4X0J0035"},  // no I
    {SerialRule::Base34Middle, "CN0T4XZZZZ35", "CN0T4XZZZZ35"},
    {SerialRule::Base34Tail, "CN0FX4F7A87655330A19", "CN0FX4F7A87655330A1A"},
    {SerialRule::Base34Tail, "CN0FX4F7A87655330AZZ", "CN0FX4F7A87655330B00"},
    {SerialRule::Base34Tail, "CN0FX4F7A8765533ZZZZ", "CN0FX4F7A8765533ZZZZ"},
    {SerialRule::Ibm, "66-00009", "66-00010"},
    {SerialRule::Ibm, "66-ZZZZ9", "66-AAAAA"},
    {SerialRule::Ibm, "66-A0009", "66-A0010"},
    {SerialRule::Ibm, "66-ZZZZZ", "66-ZZZZZ"},
    {SerialRule::Ibm, "66-A00D9", "66-A00F0"},  // letter positions count IBM's letters
    {SerialRule::Ibm, "66-99999", "66-A0000"},
    {SerialRule::Hex4, "S750900FF", "S75090100"},
    {SerialRule::Hex4, "S7509FFFF", "S750910000"},  // wider than four digits: in full
    {SerialRule::Decimal4, "X1509PE2180", "X1509PE2181"},
    {SerialRule::Decimal4, "X1509PE9999", "X1509PE10000"},
    {SerialRule::Decimal5, "503E12344", "503E12345"},
    {SerialRule::Decimal5, "AB12H0CY300100", "AB12H0CY300101"},
    // A 15-character own-format serial: the five before its check character, and a new one.
    {SerialRule::Decimal5, "AB12H0CY300100V", "AB12H0CY300101L", 14, "AB12H0CY300101L", 23},
    {SerialRule::Decimal5, "AB12H0CY300100V", "AB12H0CY300101L", 14, "AB12H0CY300101L", 24},
    // Other buyers never get a check character.
    {SerialRule::Decimal5, "AB12H0CY300100V", "AB12H0CY300101", 14, "AB12H0CY300101L", 4},
    {SerialRule::Decimal6, "YE1B129125", "YE1B129126"},
    {SerialRule::Decimal6, "ABCDEFG-X509999999", "ABCDEFG-X5091000000"},
    {SerialRule::Decimal5R, "SA050912345R", "SA050912346R"},
    {SerialRule::Vpr, "X05MAB1234C566M", "X05MAB1234C567M"},
    {SerialRule::Vpr, "X05MAB1234C999M", "X05MAB1234E000M"},
    {SerialRule::Vpr, "X05MAB1234Y999M", "X05MAB1234A000M"},
    {SerialRule::Vpr, "X05MAB1234B999M", "X05MAB1234B000M"},  // no VPR letter: stays
};

TEST(SerialRules, ExpectedSerialFollowsThePrevious) {
    for (RuleCase c : kRules) {
        const std::string previous = c.previous;
        const int length = c.length ? c.length : static_cast<int>(previous.size());
        const std::string label = *c.label ? c.label : previous;
        SCOPED_TRACE(previous);
        EXPECT_EQ(ExpectedSerial(c.rule, previous, length, label, c.buyer), c.expected);
    }
}

TEST(SerialRules, UnusableLettersOnlyInTheCounter) {
    struct Case {
        SerialRule rule;
        const char* label;
        const char* message;  // nullptr: usable
    };
    const char* io = "[BARCODE] S/N Include Unusable Character!! (I, O)...";
    const char* vowels = "[BARCODE] S/N Include Unusable Character!! (A, E, I, O, U)...";
    const char* ibm = "[BARCODE] S/N Include Unusable Character!! (E, I, J, O, Q, S, U)...";
    const Case cases[] = {
        {SerialRule::Letter3, "509XY12KO123", io},
        {SerialRule::Letter3, "5I9XY12KA123", nullptr},
        {SerialRule::Base34Middle, "CN0T4X0I0035", io},
        {SerialRule::Base34Middle, "CN0T4X0000I5", nullptr},  // the date characters
        {SerialRule::Base34Tail, "CN0FX4F7A87655330AO0", io},
        {SerialRule::Base31, "KRA509BCEZ", vowels},
        {SerialRule::Base31, "KRA509B234", nullptr},  // the 'A' of the family is no counter
        {SerialRule::Ibm, "66-1Q345", ibm},
        {SerialRule::Ibm, "1S1234567XYA0009", nullptr},  // 'S' of the kind is no counter
        {SerialRule::Decimal5, "IIIIIIIII", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(UnusableCharacterMessage(c.rule, c.label), c.message ? c.message : "");
    }
}

}  // namespace
}  // namespace orvane::test
