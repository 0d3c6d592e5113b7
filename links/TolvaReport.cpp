// The unit report after an OK cycle: the text TOLVA expects for the unit, by station and
// buyer, checked against the running P/O's range, then sent.
#include "core/Texts.h"
#include "links/TolvaLink.h"

namespace orvane {

namespace {

// A plain substr throws when the start lies past the end. Here a start at or past the end gives an
// empty string, and a shorter tail gives what there is, so short serials make a shorter text
// instead of an exception.
std::string Sub(const std::string& s, std::size_t pos, std::size_t n) {
    return pos < s.size() ? s.substr(pos, n) : std::string();
}

std::string Char(const std::string& s, std::size_t i) {
    return Sub(s, i, 1);
}

}  // namespace

// Builds the text from its inputs alone: s is the station's displayed serial, p the P/O's start
// serial and t the unit text so far. ReportUnit stores the result back as the unit text.
std::string TolvaLink::QcUnitText(const QcInputs& in) {
    const std::string& s = in.s;
    const std::string& p = in.p;
    const std::string& t = in.t;
    // The last decimal digit as a character; adding 10 before the second remainder keeps a
    // negative value within 0 to 9. Year 24 gives "4", and week 37 gives "3" and "7" below.
    const std::string y(1, static_cast<char>('0' + (in.yearByte % 10 + 10) % 10));
    const std::string w1(1, static_cast<char>('0' + (in.weekByte / 10 % 10 + 10) % 10));
    const std::string w2(1, static_cast<char>('0' + (in.weekByte % 10 + 10) % 10));
    // clang-format off: one line per row of the buyer table
    switch (in.buyerIndex) {
        case 1:
            return in.colourDataMode ? Sub(p, 0, 8) + s : t;
        case 2:
        case 4:
        case 6:
        case 9:
        case 14:
        case 16:
        case 23:
        case 24:
        case 28:
            return s + t;
        case 3:
            // The length test also guards the reads of s[1] and s[2]. With p "AB12CD34" and s
            // "19923456" the result is "AB12CD" + "3456"; without the two nines it would be "AB12"
            // and the whole of s.
            if (s.size() > 4)
                return s[1] == '9' && s[2] == '9' ? Sub(p, 0, 6) + Sub(s, 4, 4) : Sub(p, 0, 4) + s;
            return Sub(p, 0, 6) + s;
        case 7:
            return Sub(p, 0, 16) + s;
        case 10:
        case 12:
        case 13:
            if (!in.colourDataMode) return t;
            return Sub(p, 0, 6) + (s.size() > 4 ? Sub(s, 4, 4) : Sub(s, 0, 4));
        case 11:
            return in.colourDataMode ? s : t;
        case 17:
            // The year and week digits stand in for characters 1 and 2 of s: "5120042" in year 24,
            // week 37 becomes "S54370042".
            return "S" + Char(s, 0) + y + w1 + w2 + Sub(s, 3, 4);
        case 20:
            return Sub(p, 0, 10) + s;
        case 21:
            return Sub(p, 0, 6) + t;
        case 22:
        case 30:
            return (p.size() > 7 && p[7] == '-' ? Sub(p, 0, 8) : Sub(p, 0, 9)) + t;
        case 26:
            return Sub(p, 0, 9) + y + w1 + w2 + Sub(s, 0, 6);
        case 31:
            // Inserts s after the sixth character of t; anything in t from index 11 on is dropped.
            return Sub(t, 0, 6) + s + Sub(t, 6, 5);
        default:
            return t;  // 5, 8, 15, 18, 19, 25, 27, 29: as the label step left it
    }
    // clang-format on
}

// Past this first guard, each way out clears unitSerialText, so one unit's text can't leak into
// the next report.
void TolvaLink::ReportUnit(TolvaUnit& unit) {
    if (!env_.settings || !env_.serial) return;
    const TypedSettings& settings = *env_.settings;
    SerialState& serial = *env_.serial;
    // Without the link in use (no TOLVA, or disconnected for rework) nothing goes out.
    if (!settings.tolvaInUse) {
        serial.unitSerialText.clear();
        return;
    }
    const StationType station = settings.stationType;
    const int buyer = serial.buyerIndex;
    if (station == StationType::QC) {
        if (serial.serialModel && buyer >= 1 && buyer <= 31) {
            QcInputs in;
            in.buyerIndex = buyer;
            in.colourDataMode = serial.colourDataMode;
            in.s = env_.station ? env_.station->SerialDisplayText() : std::string();
            in.p = poStartSerial;
            in.t = serial.unitSerialText;
            in.weekByte = unit.weekByte;
            in.yearByte = unit.yearByte;
            serial.unitSerialText = QcUnitText(in);
        }
    } else {
        const std::string& input = unit.input;
        if (buyer >= 10 && buyer <= 14 && input.size() == 11 && input[0] == 'S') {
            serial.unitSerialText = input.substr(1);
        } else if (buyer == 26 && input.size() != 18 && input.size() != 19) {
            // For buyer 26 an input of 18 or 19 characters is sent whole. Otherwise the
            // eight-character head replaces the input's first character, and it comes from the
            // unit's own range start when the P/O start serial is shorter than 17.
            const std::string head =
                Sub(poStartSerial.size() < 17 ? unit.rangeStart : poStartSerial, 0, 8);
            if (head.size() != 8) Log("[TOLVA] Serial Head is lost !!!");
            serial.unitSerialText = head + Sub(input, 1, std::string::npos);
        } else {
            serial.unitSerialText = input;
        }
    }
    const std::string text = serial.unitSerialText;

    if (poRangeReceived) {
        // The comparison is by character, not by number, so "99" counts as above "100"; it matches
        // numeric order only for digits of equal length. Both ends of the range are allowed.
        const int mode = text < poStartSerial ? 4 : text > poEndSerial ? 3 : 0;
        if (mode != 0) {
            // Without a station to ask, the answer is no and an out-of-range unit isn't sent.
            const bool yes =
                env_.station && env_.station->ConfirmOutOfRange(
                                    mode, mode == 4 ? poStartSerial : poEndSerial, text);
            if (!yes) {
                Log("[TOLVA] Canceled to send TOLVA !!!");
                // The label has not been queued yet at this point, and unit.lastTolvaLabel keeps
                // its value.
                serial.unitSerialText.clear();
                return;
            }
        }
    }

    // Read and QC stations report the label they were given before the unit; a Write station
    // (and a Read station without a label) reports the unit alone.
    if ((station == StationType::Read || station == StationType::QC) &&
        !unit.lastTolvaLabel.empty()) {
        const bool labelSent = Enqueue(unit.lastTolvaLabel, kTolvaPlain, true);
        if (env_.clock) env_.clock->SleepMs(200);
        Enqueue(text, kTolvaUnitReport, labelSent);
        // Cleared once used, so a later report for this unit doesn't queue the same label again.
        unit.lastTolvaLabel.clear();
    } else if (station == StationType::Write || station == StationType::Read) {
        Enqueue(text, kTolvaPlain, true);
    }
    serial.unitSerialText.clear();
}

}  // namespace orvane
