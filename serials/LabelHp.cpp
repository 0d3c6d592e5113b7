// HP's labels: the old style (eight digits), HP+COMPAQ (letters at 5 and 6), the two-letter
// date family of HP(New) and the two-digit week family of HP+CPQ(AJ); an 11-character label
// may carry a leading 'S', which every position below skips.
#include <string_view>

#include "serials/BuyerTable.h"
#include "serials/LabelParser.h"

namespace orvane::detail {

using namespace label_result;

namespace {
constexpr std::string_view kHpCountries[] = {"KR", "GB", "BR", "HU", "MY", "MX", "CN", "IN"};
}

int LabelParser::Hp() {
    const int length = Length();
    if (length != 10 && length != 11 && At(0) != 'S') {
        if (length == 14) return OwnFormatAs(buyer::HpKorea);
        return WrongFormat;
    }
    const int s = length == 11 && At(0) == 'S' ? 1 : 0;
    const auto at = [&](int i) { return At(s + i); };
    const auto isDigit = [&](int i) { return IsDigit(s + i); };

    bool country = false;
    for (std::string_view c : kHpCountries)
        if (at(0) == c[0] && at(1) == c[1]) country = true;
    if (!country) return WrongFormat;

    if (at(2) == 'A' && IsLetter(s + 3)) return HpTwoLetter(s);
    if (at(2) == 'A' && isDigit(3)) return HpTwoDigit(s);

    if (at(5) < 'A' || at(6) < 'A') {
        if (ctx_.serial.colourDataMode) return OldHpColour;
        for (int i = 5; i <= 9; ++i)
            if (!isDigit(i)) return WrongFormat;
        SetBuyer(buyer::Hp);
    } else {
        for (int i = 7; i <= 9; ++i)
            if (!isDigit(i)) return WrongFormat;
        SetBuyer(buyer::HpCompaq);
    }
    if (!(WeekPair(s + 3) && YearDigit(s + 2))) return DateMismatch;

    if (Buyer() == buyer::HpCompaq) {
        if (!Rule(SerialRule::Letter3)) return SequenceRefused;
        if (ctx_.serial.colourDataMode) {
            const int packed = PackHpCompaq(s);
            if (packed != Accepted) return packed;
        } else {
            Field(s + 9, s + 8, s + 7, s + 6);
        }
    } else {
        Digits(s + 2, 8);
    }
    if (ctx_.serial.colourDataMode) return ColourStep();
    Text(length - s, s);
    return Accepted;
}

// HP+COMPAQ with colour data: the country's second letter, the letters at 5 and 6 and the
// three digits (counted up from 99000) in bytes 12..15, the first letter in byte 23.
int LabelParser::PackHpCompaq(int s) {
    if (At(9) > '9') return PackingDigit;
    if (!(Length() == 10 || (Length() == 11 && At(0) == 'S'))) return WrongFormat;
    const auto L = [&](int i) { return At(s + i) - 0x40; };
    const int n = 99000 + D(s + 7) * 100 + D(s + 8) * 10 + D(s + 9);
    const int b12 = 8 * L(1) + L(5) / 4;
    const int b13 = 64 * (L(5) % 8) + n / 65536 + 2 * L(6);
    WriteSerialField(ctx_.edid.edid, b12, b13, n / 256, n);
    for (EdidSlot& slot : ctx_.edid.edid.slots)
        slot.workingImage[23] = (slot.workingImage[23] & 0xE0) | (L(0) & 0x1F);
    return Accepted;
}

// HP(New): two letters after the 'A' count weeks from the first week of 2000.
int LabelParser::HpTwoLetter(int s) {
    const int n = 26 * (At(s + 3) - 'A') + (At(s + 4) - 'A');
    if (!(EdidWeek() == n % 52 + 1 && EdidYear() == n / 52 + 10)) return DateMismatch;
    SetBuyer(buyer::HpNew);
    if (!Rule(SerialRule::Letter3)) return SequenceRefused;
    PackHpTwoLetter(s);
    if (ctx_.serial.colourDataMode) return ColourStep();
    Text(Length() - s, s);
    return Accepted;
}

void LabelParser::PackHpTwoLetter(int s) {
    if (!ctx_.serial.colourDataMode) {
        WriteSerialField(ctx_.edid.edid, 0, 0, 0, 0);
        return;
    }
    const auto c = [&](int i) { return static_cast<int>(At(s + i)); };
    const auto L = [&](int i) { return c(i) - 0x40; };
    WriteSerialField(ctx_.edid.edid, c(7) + 0xC0, 16 * c(8) + c(9) - 0x30, 8 * L(0) + L(1) / 4,
                     64 * (L(1) % 4) + 2 * L(6));
}

// HP+CPQ(AJ): a two-digit week after the 'A'.
int LabelParser::HpTwoDigit(int s) {
    if (!(WeekPair(s + 4) && YearDigit(s + 3))) return DateMismatch;
    SetBuyer(buyer::HpCpqAj);
    if (!Rule(SerialRule::Base31)) return SequenceRefused;
    WriteSerialField(ctx_.edid.edid, 0, 0, 0, 0);
    Text(Length() - s, s);
    return Accepted;
}

}  // namespace orvane::detail
