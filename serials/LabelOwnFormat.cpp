// The monitor maker's own serial label, which several buyers' "(K)" variants carry too:
// 14 characters (13 for ITAUTEC, 15 with a check character).
#include "edid/Week.h"
#include "serials/BuyerTable.h"
#include "serials/LabelAlphabets.h"
#include "serials/LabelParser.h"

namespace orvane::detail {

using namespace label_result;

int LabelParser::OwnFormat() {
    switch (Length()) {
        case 14:
            if (!((At(4) == 'H' || At(4) == '3') && IsLetter(6) && DigitsAt(9, 13)))
                return WrongFormat;
            break;
        case 13:
            if (!DigitsAt(8, 12)) return WrongFormat;
            if (!Rule(SerialRule::Decimal5)) return SequenceRefused;
            SetBuyer(buyer::Itautec);
            Text(13, 0);
            return Accepted;
        case 15:
            if (At(14) != LabelCheckCharacter(Label())) return CheckCharacter;
            ctx_.serial.barcode.length = 14;
            break;
        default:
            return WrongFormat;
    }

    if (At(7) != labels::kYearLetters[static_cast<std::size_t>(EdidYear() % 15)])
        return DateMismatch;
    if (At(8) != labels::LetterOf(labels::kMonthLetters, StationMonth()) &&
        !(ChangeModelAndWeek() && TakeNeighbouringMonth()))
        return DateMismatch;

    if (Buyer() == buyer::Itautec) SetBuyer(buyer::Morivex);
    if (!Rule(SerialRule::Decimal5)) return SequenceRefused;
    Field(3, 2, 1, 0);
    Text(10, 4);
    return Accepted;
}

bool LabelParser::TakeNeighbouringMonth() {
    SystemTime& date = ctx_.edid.edid.productionDate;
    const int month = date.month;
    const int labelMonth = labels::ValueOf(labels::kMonthLetters, At(8));
    // A character that is no month letter names no month the week rule can take.
    if (labelMonth == 0 || month < 1 || month > 12) return false;

    const int delta = labelMonth - month;
    int candidateDay = date.day;
    if (delta == -1) candidateDay = DaysInMonth(date.year, month - 1);
    if (delta == 1) candidateDay = 1;

    // Both weeks are asked of the same station date: the week rule's year write-back must
    // not move the second question, nor the date of a label that is refused.
    const SystemTime before = date;
    EdidState& edid = ctx_.edid.edid;
    const std::string weekText = edid.weekText;
    const int stationWeek = WeekOfYear(edid, before.year, before.month, before.day);
    const int labelWeek = WeekOfYear(edid, before.year, static_cast<std::uint16_t>(labelMonth),
                                     static_cast<std::uint16_t>(candidateDay));
    date = before;
    edid.weekText = weekText;
    if (stationWeek != labelWeek) return false;

    date.month = static_cast<std::uint16_t>(labelMonth);
    date.day = static_cast<std::uint16_t>(candidateDay);
    return true;
}

}  // namespace orvane::detail
