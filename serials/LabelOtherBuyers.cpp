// The buyers with labels of their own: IBM, ICL, SIEMENS, LEGEND, MICRON, MITSUBISH, NOKIA,
// VIEWSONIC, SUN, TULIP, UNISYS and VPR.
#include "serials/BuyerTable.h"
#include "serials/LabelAlphabets.h"
#include "serials/LabelParser.h"

namespace orvane::detail {

using namespace label_result;

namespace {
// ICL's hexadecimal digits: a letter c counts c - 55.
int HexValue(char c) {
    return c >= 'A' ? c - 55 : c - '0';
}
}  // namespace

// The three layouts handled here end in five counter characters, and start marks the first of
// them: position 11 of 16, 3 of 8 or 2 of 7. They carry no date check; only the 14-character route
// has one.
int LabelParser::Ibm() {
    const int length = Length();
    const int dashStyle = ctx_.serial.ibmDashStyle;
    int start = 0;
    if (length == 16 && At(1) == 'S') {
        ctx_.serial.labelKind = 2;
        start = 11;
    } else if (length == 8 && At(2) == '-' && dashStyle == 0) {
        ctx_.serial.labelKind = 1;
        start = 3;
    } else if (length == 7 && dashStyle == 1) {
        ctx_.serial.labelKind = 1;
        start = 2;
    } else if (length == 14) {
        return OwnFormatAs(buyer::IbmKr);
    } else {
        return WrongFormat;
    }
    if (!Rule(SerialRule::Ibm)) return SequenceRefused;
    // The label still counts as accepted when slot 1 has no serial descriptor; only the text is
    // skipped.
    if (!HasSerialDescriptor()) return Accepted;

    EdidState& edid = ctx_.edid.edid;
    const int plant = ctx_.serial.labelKind == 2 ? 9 : 0;
    WriteSerialTextByte(edid, 0, At(plant));
    WriteSerialTextByte(edid, 1, At(plant + 1));
    // With the dash style, text byte 2 keeps the file's dash.
    const int first = dashStyle == 0 ? 3 : 2;
    // For 23-ABCDE and dash style 0, bytes 0 and 1 take 23, byte 2 is left alone, 3 to 7 take
    // ABCDE, 8 the line end and the rest blanks.
    for (int i = 0; i < 5; ++i) WriteSerialTextByte(edid, first + i, At(start + i));
    WriteSerialTextByte(edid, first + 5, 0x0A);
    for (int i = first + 6; i < kDescriptorTextLength; ++i) WriteSerialTextByte(edid, i, 0x20);
    return Accepted;
}

int LabelParser::Icl() {
    const int length = Length();
    if (length == 10) {
        SetBuyer(buyer::FujiSie);
        return Siemens();
    }
    if (!(length == 9 && At(0) == 'S')) return WrongFormat;
    for (int i = 5; i <= 8; ++i)
        if (At(i) > 'G') return WrongFormat;
    SetBuyer(buyer::Icl);
    if (!(WeekPair(3) && YearDigit(2))) return DateMismatch;
    if (!Rule(SerialRule::Hex4)) return SequenceRefused;
    // Low byte first: 1A2B at 5 to 8 gives 0x2B in byte 12 and 0x1A in byte 13.
    WriteSerialField(ctx_.edid.edid, 16 * HexValue(At(7)) + HexValue(At(8)),
                     16 * HexValue(At(5)) + HexValue(At(6)), 0, At(1));
    Text(8, 1);
    return Accepted;
}

int LabelParser::Siemens() {
    const int length = Length();
    if (!(length == 10 || (length == 8 && At(0) == 'P'))) return WrongFormat;
    // Counting from the label's end serves both lengths: the six digits start at position 4 of 10
    // or at 2 of 8.
    if (!DigitsAt(length - 6, length - 1)) return WrongFormat;
    if (!Rule(SerialRule::Decimal6)) return SequenceRefused;
    Digits(length - 6, 6);
    Text(length, 0);
    return Accepted;
}

int LabelParser::Legend() {
    const int length = Length();
    if (length != 12 && length != 13) return WrongFormat;
    // A 13-character label has one more character in front, which moves the date fields by one but
    // stays in the text. Neither a sequence rule nor the serial field is involved.
    const int s = length == 13 ? 1 : 0;
    if (!(WeekPair(5 + s) && YearDigit(4 + s))) return DateMismatch;
    Text(length, 0);
    return Accepted;
}

int LabelParser::Micron() {
    const int length = Length();
    if (length == 14) return OwnFormatAs(buyer::Morivex);
    if (!(length == 18 && At(0) == 'S')) return WrongFormat;
    if (!(WeekPair(4) && 10 * D(6) + D(7) == EdidYear() % 10)) return DateMismatch;
    Digits(10, 8);
    return Accepted;
}

int LabelParser::Mitsubishi() {
    const int length = Length();
    if (length == 14) return OwnFormatAs(buyer::Morivex);
    if (!(length == 9 && At(3) == 'E')) return WrongFormat;
    // The month is a plain number here: 312E00045 passes the date check when the EDID year ends in
    // 3 and the station month is December.
    if (!(YearDigit(0) && 10 * D(1) + D(2) == StationMonth())) return DateMismatch;
    if (!Rule(SerialRule::Decimal5)) return SequenceRefused;
    Digits(4, 5);
    Text(length, 0);
    return Accepted;
}

int LabelParser::Nokia() {
    // Positions count back from the end because the part before the dash is 7 or 8 characters
    // long; the dash itself is at e - 11 in both forms. Any other label is tried as ViewSonic's,
    // whichever of the two buyers is set.
    const int e = Length();
    if (!((e == 18 && At(7) == '-') || (e == 19 && At(8) == '-'))) return ViewSonic();
    if (!(YearDigit(e - 9) && WeekPair(e - 8))) return DateMismatch;
    SetBuyer(buyer::Nokia);
    if (!Rule(SerialRule::Decimal6)) return SequenceRefused;
    Digits(e - 6, 6);
    if (HasSerialDescriptor()) Text(10, e - 10);
    return Accepted;
}

int LabelParser::ViewSonic() {
    if (!(Length() == 20 && At(7) == '-' && At(8) == '3' && At(9) == '1' && At(10) == 'A'))
        return WrongFormat;
    SetBuyer(buyer::ViewSonic);
    // Byte 17 counts from 1990: 33 means 2023, and (33 + 90) % 100 = 23 is what positions 11 and
    // 12 must read.
    if (!(TwoDigitYear(11) && WeekPair(13))) return DateMismatch;
    if (!Rule(SerialRule::Decimal5)) return SequenceRefused;
    Digits(15, 5);
    if (HasSerialDescriptor()) Text(12, 8);
    return Accepted;
}

int LabelParser::Sun() {
    const int length = Length();
    if (length == 11 || length == 18) {
        const int s = length == 18 ? 7 : 0;
        if (!(WeekPair(3 + s) && YearDigit(2 + s))) return DateMismatch;
        if (!Rule(SerialRule::Decimal4)) return SequenceRefused;
        const int n = D(s + 7) * 1000 + D(s + 8) * 100 + D(s + 9) * 10 + D(s + 10);
        // The number goes low byte first: 1234 is 0x04D2, so byte 14 gets 0xD2 and byte 15 gets
        // 0x04.
        WriteSerialField(ctx_.edid.edid, At(s + 5), At(s + 6), n, n >> 8);
        Text(10, s + 1);
        return Accepted;
    }
    if (length == 12 || length == 19) {
        const int s = length == 19 ? 7 : 0;
        // The label's two-digit year counts from 2000 and byte 17 from 1990, hence the 10: 23
        // matches 33.
        if (!(WeekPair(5 + s) && EdidYear() == 10 * D(3 + s) + D(4 + s) + 10)) return DateMismatch;
        if (!Rule(SerialRule::Decimal5)) return SequenceRefused;
        Text(11, s + 1);
        return Accepted;
    }
    return WrongFormat;
}

int LabelParser::Tulip() {
    if (!(Length() == 12 && At(0) == 'S' && At(1) == 'A' && At(11) == 'R')) return WrongFormat;
    if (!(TwoDigitYear(2) && WeekPair(4))) return DateMismatch;
    if (!Rule(SerialRule::Decimal5R)) return SequenceRefused;
    Digits(6, 5);
    Text(12, 0);
    return Accepted;
}

int LabelParser::Unisys() {
    if (Length() != 9) return WrongFormat;
    Digits(0, 9);
    Text(9, 0);
    return Accepted;
}

int LabelParser::Vpr() {
    if (!(Length() == 15 && At(14) == 'M' && DigitsAt(11, 13))) return WrongFormat;
    // This test precedes the date check, so a forbidden letter is reported with its own code even
    // when the date is wrong too.
    if (labels::kVprExcludedLetters.find(At(10)) != std::string_view::npos) return VprLetter;
    if (!(TwoDigitYear(1) && At(3) == labels::LetterOf(labels::kVprMonthLetters, StationMonth())))
        return DateMismatch;
    if (!Rule(SerialRule::Vpr)) return SequenceRefused;
    Field(9, 8, 7, 6);
    if (!HasSerialDescriptor()) return Accepted;
    // VPR's text has no line end: positions 0..5 and 10..14, then two blanks.
    EdidState& edid = ctx_.edid.edid;
    // Positions 6 to 9 are left out of the text; they went into the serial field above.
    for (int i = 0; i < 6; ++i) WriteSerialTextByte(edid, i, At(i));
    for (int i = 0; i < 5; ++i) WriteSerialTextByte(edid, 6 + i, At(10 + i));
    WriteSerialTextByte(edid, 11, 0x20);
    WriteSerialTextByte(edid, 12, 0x20);
    return Accepted;
}

}  // namespace orvane::detail
