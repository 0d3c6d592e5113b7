// COMPAQ's 12-character labels (with the NEW_COMPA colour-data packing) and DELL's 12- and
// 20-character labels.
#include "core/Texts.h"
#include "edid/Week.h"
#include "serials/BuyerTable.h"
#include "serials/LabelAlphabets.h"
#include "serials/LabelParser.h"

namespace orvane::detail {

using namespace label_result;

// Length picks the route: 14 goes through the own-format parser, 10 or 'S' plus 10 through Hp(),
// and 12 is checked here, with the year digit at 0 and the week at 1 and 2.
int LabelParser::Compaq() {
    const int length = Length();
    if (length == 14) return OwnFormatAs(buyer::CompaqK);
    if (length == 10 || (length == 11 && At(0) == 'S')) return Hp();
    if (length != 12) return WrongFormat;

    if (!(WeekPair(1) && YearDigit(0))) return DateMismatch;
    if (Buyer() == buyer::NewCompaq) {
        const int packed = PackCompaq();
        if (packed != Accepted) return packed;
    } else {
        SetBuyer(buyer::Compaq);
        Field(11, 10, 9, 8);
    }
    // The packing has already written its bytes by now; when the sequence is refused, ReadLabel
    // puts them back from the saved images.
    if (!Rule(SerialRule::Letter3)) return SequenceRefused;
    if (ctx_.serial.colourDataMode) return ColourStep();
    Text(12, 0);
    return Accepted;
}

// NEW_COMPA: the letters at 4, 7, 8 and the five digits at 5, 6, 9, 10, 11 packed into
// bytes 12..15, the letter at 3 into the low five bits of byte 23.
int LabelParser::PackCompaq() {
    if (At(9) > '9') return PackingDigit;
    const auto L = [&](int i) { return At(i) - 0x40; };
    const int n = D(5) * 10000 + D(6) * 1000 + D(9) * 100 + D(10) * 10 + D(11);
    const int b12 = 8 * L(4) + L(7) / 4;
    // The letter at 7 straddles two bytes: its upper bits sit in b12, its lower two in b13. With
    // A, B, C at 4, 7, 8 and n = 70000, b12 is 8 + 0 = 8 and b13 is 128 + 1 + 6 = 135; the lower
    // 16 bits of n fill the other two bytes.
    const int b13 = 64 * (L(7) % 8) + n / 65536 + 2 * L(8);
    WriteSerialField(ctx_.edid.edid, b12, b13, n / 256, n);
    for (EdidSlot& slot : ctx_.edid.edid.slots)
        slot.workingImage[23] = (slot.workingImage[23] & 0xE0) | (L(3) & 0x1F);
    return Accepted;
}

int LabelParser::Dell() {
    switch (Length()) {
        case 12:
            if (!IsLetter(5)) return WrongFormat;
            // This label has no week, so its month is held against the station's date and its year
            // digit against the EDID: in October 2023 it must show 'A' and '3'.
            if (!(At(10) == labels::LetterOf(labels::kMonthLetters, StationMonth()) &&
                  YearDigit(11)))
                return DateMismatch;
            SetBuyer(buyer::Dell);
            if (!Rule(SerialRule::Base34Middle)) return SequenceRefused;
            Field(9, 8, 7, 6);
            Text(12, 0);
            return Accepted;
        case 20:
            return Dell20();
        case 14:
            return OwnFormatAs(buyer::DellK);
        default:
            return WrongFormat;
    }
}

int LabelParser::Dell20() {
    if (!(IsLetter(0) && IsLetter(1))) return WrongFormat;
    const bool sameDate = YearDigit(13) &&
                          At(14) == labels::LetterOf(labels::kMonthLetters, StationMonth()) &&
                          At(15) == labels::LetterOf(labels::kDayLetters, StationDay());
    if (!sameDate) {
        if (!ChangeModelAndWeek()) return DateMismatch;
        // Under automatic model change the label's date is the unit's date.
        const int month = labels::ValueOf(labels::kMonthLetters, At(14));
        const int day = labels::ValueOf(labels::kDayLetters, At(15));
        // Both values are tested before the date is touched, so an unknown letter leaves the
        // station's date as it was.
        if (month == 0 || day == 0) return DateMismatch;  // no date the week rule can take
        SystemTime& date = ctx_.edid.edid.productionDate;
        date.year = static_cast<std::uint16_t>(2000 + D(13));
        date.month = static_cast<std::uint16_t>(month);
        date.day = static_cast<std::uint16_t>(day);
        ApplyWeek(ctx_.edid, 0);
        ctx_.edid.ui.MessageBox(detail::kWeekChangedByBarcode.In(ctx_.edid.language),
                                kStationBoxTitle, MsgButtons::Ok);
    }
    SetBuyer(buyer::DellNew);
    if (!Rule(SerialRule::Base34Tail)) return SequenceRefused;
    // The last character goes first: a label ending in 0A1B gives B, 1, A, 0 in bytes 12 to 15.
    Field(19, 18, 17, 16);
    // Positions 3..7 and 13..19, then the line end.
    for (int i = 0; i < 5; ++i) WriteSerialTextByte(ctx_.edid.edid, i, At(3 + i));
    for (int i = 0; i < 7; ++i) WriteSerialTextByte(ctx_.edid.edid, 5 + i, At(13 + i));
    WriteSerialTextByte(ctx_.edid.edid, 12, 0x0A);
    return Accepted;
}

}  // namespace orvane::detail
