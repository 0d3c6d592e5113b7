/*
 * Predicts a serial number by splitting the previous one into kept characters and a counter,
 * moving the counter on in the rule's own number system and joining the pieces again.
 * ApplySerialRule drives the step for a scanned label: it tests the label's counter for excluded
 * letters, stores the prediction in the shared barcode record and leaves the verdict to
 * CheckSequence. The other functions here work on their arguments alone. Positions are counted
 * from 0, and the splitting helpers accept texts shorter than a rule expects.
 */
#include "serials/SerialRules.h"

#include <string_view>

#include "core/Texts.h"
#include "serials/BuyerTable.h"
#include "serials/LabelAlphabets.h"
#include "serials/SerialChecks.h"

namespace orvane {

namespace {

using namespace labels;

constexpr const char* kUnusableIO = "[BARCODE] S/N Include Unusable Character!! (I, O)...";
constexpr const char* kUnusableVowels =
    "[BARCODE] S/N Include Unusable Character!! (A, E, I, O, U)...";
constexpr const char* kUnusableIbm =
    "[BARCODE] S/N Include Unusable Character!! (E, I, J, O, Q, S, U)...";

// Pieces of a text that may be shorter than a rule expects; never reads past its end.
std::string Head(const std::string& s, int n) {
    // The test for zero or less matters: cast to size_t, a negative n such as length - 4 with a
    // length of 3 would become a huge count and return the whole text.
    return n <= 0 ? std::string() : s.substr(0, static_cast<std::size_t>(n));
}
std::string Tail(const std::string& s, int n) {
    if (n <= 0) return {};
    const std::size_t k = static_cast<std::size_t>(n);
    return s.size() <= k ? s : s.substr(s.size() - k);
}
// Characters at..at+n-1, cut short at the end of s. A start at or past the end gives an empty
// text, because substr throws when it starts beyond the end.
std::string Mid(const std::string& s, int at, int n) {
    if (at < 0 || n <= 0 || static_cast<std::size_t>(at) >= s.size()) return {};
    return s.substr(static_cast<std::size_t>(at), static_cast<std::size_t>(n));
}

// An empty text holds none of the letters, so a label too short to reach a rule's counter
// positions passes this test.
bool HasAny(std::string_view text, std::string_view letters) {
    return text.find_first_of(letters) != std::string_view::npos;
}

// A counter read as a decimal number: its leading digits.
unsigned long ReadDecimal(std::string_view text) {
    // Reading stops at the first other character: "12A4" gives 12, and a text with no leading
    // digit gives 0.
    unsigned long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        value = value * 10 + static_cast<unsigned long>(c - '0');
    }
    return value;
}

// Base-31 and base-34 counters: every character is its index in the alphabet, the rightmost
// is increased and carries run left. An all-'Z' counter stays as it is. A character outside
// the alphabet is kept unless a carry reaches it.
std::string IncrementBase(const std::string& counter, std::string_view alphabet) {
    // An empty counter leaves here too, since it holds nothing but 'Z'.
    if (counter.find_first_not_of('Z') == std::string::npos) return counter;
    const int largest = static_cast<int>(alphabet.size()) - 1;
    std::string out = counter;
    for (int i = static_cast<int>(out.size()) - 1; i >= 0; --i) {
        const std::size_t at = alphabet.rfind(out[static_cast<std::size_t>(i)]);
        // An unlisted character counts as -1, so the step makes it the alphabet's first character
        // and the carry ends there.
        const int index = at == std::string_view::npos ? -1 : static_cast<int>(at);
        const bool carry = index + 1 > largest;
        out[static_cast<std::size_t>(i)] =
            alphabet[carry ? 0 : static_cast<std::size_t>(index + 1)];
        if (!carry) break;
    }
    return out;
}

// IBM's five-character counter mixes digit and letter positions.
std::string IncrementIbm(const std::string& counter) {
    // Without this exit the carry would run through all five positions and turn ZZZZZ into AAAAA.
    if (counter == "ZZZZZ") return counter;
    std::string out = counter;
    for (int i = static_cast<int>(out.size()) - 1; i >= 0; --i) {
        const char c = counter[static_cast<std::size_t>(i)];
        char& o = out[static_cast<std::size_t>(i)];
        if (c >= '0' && c <= '9') {
            if (c < '9') {
                o = static_cast<char>(c + 1);
                break;
            }
            // Past 9: a digit becomes 'A' when only 'Z's stand to its left, else 0.
            const bool onlyZLeft =
                counter.substr(0, static_cast<std::size_t>(i)).find_first_not_of('Z') ==
                std::string::npos;
            // The carry goes on to the left in both cases: 12399 becomes 12400, 99999 becomes
            // A0000, and Z9999 becomes AA000 because the leading 'Z' then turns into 'A' as well.
            o = onlyZLeft ? 'A' : '0';
            continue;
        }
        if (c == 'Z') {
            o = 'A';
            continue;
        }
        const std::size_t at = kIbm.find(c);
        // A letter other than 'Z' takes its successor in kIbm and ends the carry; a character that
        // kIbm lacks becomes its first one.
        o = at == std::string_view::npos ? kIbm[0] : kIbm[at + 1];
        break;
    }
    return out;
}

// With a length of 12, eight characters are kept and the last four are the counter: B041 becomes
// B042. Z999 is the end of the range and is returned unchanged. A letter missing from kLetter3 is
// kept even when the digits start again.
std::string Letter3(const std::string& p, int length) {
    const std::string prefix = Head(p, length - 4);
    const std::string counter = Tail(p, 4);
    const char letter = counter.empty() ? '\0' : counter[0];
    // Skips the letter. An empty counter starts at 0 instead, since substr(1) on an empty view
    // would throw.
    const unsigned long n = ReadDecimal(std::string_view(counter).substr(counter.empty() ? 0 : 1));
    if (letter == 'Z' && n == 999) return Format("%sZ%.3lu", prefix.c_str(), 999ul);
    const std::size_t index = kLetter3.find(letter);
    char next = letter;
    unsigned long count = n + 1;
    if (count > 999) {
        count = 1;  // A999 is followed by B001
        if (index != std::string_view::npos && index + 1 < kLetter3.size())
            next = kLetter3[index + 1];
    }
    return Format("%s%c%.3lu", prefix.c_str(), next, count);
}

// The letter stands at position 10, its digits at 11..13 and a suffix at 14, which is carried over
// unchanged. Unlike Letter3, the digits restart at 000 after 999, and the last letter of
// kVprCounter is followed by the first.
std::string Vpr(const std::string& p) {
    char letter = p.size() > 10 ? p[10] : '\0';
    unsigned long n = ReadDecimal(Mid(p, 11, 3)) + 1;
    if (n >= 1000) {
        n = 0;
        const std::size_t at = kVprCounter.find(letter);
        if (letter != '\0' && at != std::string_view::npos)
            letter = kVprCounter[(at + 1) % kVprCounter.size()];
    }
    const char suffix = p.size() > 14 ? p[14] : '\0';
    std::string e = Head(p, 10);
    e += letter;
    e += Format("%.3lu", n);
    e += suffix;
    return e;
}

// The buyers whose 15-character serials end in a check character that is not part of the counter.
bool OwnFormatBuyer(int buyerIndex) {
    return buyerIndex == buyer::Morivex || buyerIndex == buyer::Keldara;
}

}  // namespace

// The positions tested are the ones ExpectedSerial counts in under the same rule, so a change to
// one needs the same change in the other. Letters elsewhere in the label are not looked at.
std::string UnusableCharacterMessage(SerialRule rule, const std::string& label) {
    switch (rule) {
        case SerialRule::Letter3:
            return HasAny(Tail(label, 4), "IO") ? kUnusableIO : "";
        case SerialRule::Base34Middle:
            return HasAny(Mid(label, 6, 4), "IO") ? kUnusableIO : "";
        case SerialRule::Base34Tail:
            return HasAny(Tail(label, 3), "IO") ? kUnusableIO : "";
        case SerialRule::Base31:
            return HasAny(Tail(label, 4), "AEIOU") ? kUnusableVowels : "";
        case SerialRule::Ibm:
            return HasAny(Tail(label, 5), "EIJOQSU") ? kUnusableIbm : "";
        default:
            return "";
    }
}

// In the decimal and hexadecimal rules the precision in the format is a minimum width: 0041 is
// followed by 0042 with its zeros kept, while 9999 is followed by 10000, one character longer.
std::string ExpectedSerial(SerialRule rule, const std::string& p, int length,
                           const std::string& label, int buyerIndex) {
    const int size = static_cast<int>(p.size());
    switch (rule) {
        case SerialRule::Letter3:
            return Letter3(p, length);
        case SerialRule::Base31:
            return Head(p, size - 4) + IncrementBase(Tail(p, 4), kBase31);
        case SerialRule::Base34Middle:
            return Head(p, 6) + IncrementBase(Mid(p, 6, 4), kBase34) + Tail(p, 2);
        case SerialRule::Base34Tail:
            return Head(p, 17) + IncrementBase(Tail(p, 3), kBase34);
        case SerialRule::Ibm:
            return Head(p, length - 5) + IncrementIbm(Tail(p, 5));
        case SerialRule::Hex4: {
            long value = 0;
            // 'A' is 65, so c - 55 gives 10 for it. A counter of 00FF is read as 255 and written
            // back as 0100.
            for (char c : Tail(p, 4)) value = value * 16 + (c >= 'A' ? c - 55 : c - '0');
            return Format("%s%.4lX", Head(p, 5).c_str(), static_cast<unsigned long>(value + 1));
        }
        case SerialRule::Decimal4:
            return Format("%s%.4lu", Head(p, length - 4).c_str(), ReadDecimal(Tail(p, 4)) + 1);
        // With a length of 14 the first nine characters are kept and the counter is at 9..13, so
        // the check character at 14 is never read as a digit.
        case SerialRule::Decimal5: {
            // A 15-character own-format serial keeps its check character apart.
            const std::string counter =
                size == 15 && OwnFormatBuyer(buyerIndex) ? Mid(p, length - 5, 5) : Tail(p, 5);
            std::string e =
                Format("%s%.5lu", Head(p, length - 5).c_str(), ReadDecimal(counter) + 1);
            // The check character is computed over the finished 14 characters, counter included,
            // so it has to come last. It is added only when the scanned label has 15 characters
            // too.
            if (label.size() == 15 && OwnFormatBuyer(buyerIndex)) e += LabelCheckCharacter(e);
            return e;
        }
        case SerialRule::Decimal6:
            return Format("%s%.6lu", Head(p, length - 6).c_str(), ReadDecimal(Tail(p, 6)) + 1);
        case SerialRule::Decimal5R:
            return Format("%s%.5luR", Head(p, 6).c_str(), ReadDecimal(Mid(p, 6, 5)) + 1);
        case SerialRule::Vpr:
            return Vpr(p);
    }
    return {};
}

bool ApplySerialRule(LabelContext& ctx, SerialRule rule) {
    BarcodeLabel& barcode = ctx.serial.barcode;
    // Tested before the length of the previous serial, so that even the first label after start-up
    // is refused for an excluded letter.
    const std::string unusable = UnusableCharacterMessage(rule, barcode.label);
    if (!unusable.empty()) {
        ctx.edid.ui.AppendLog(unusable, true);
        return false;
    }
    // Nothing to continue after start-up, a model change or a shorter label.
    if (static_cast<int>(barcode.previousSerial.size()) < barcode.length) return true;
    // The length test above meets ExpectedSerial's demand for at least length characters. The
    // result must be stored before CheckSequence, which gets nothing but the context.
    barcode.expectedSerial = ExpectedSerial(rule, barcode.previousSerial, barcode.length,
                                            barcode.label, ctx.serial.buyerIndex);
    return CheckSequence(ctx);
}

}  // namespace orvane
