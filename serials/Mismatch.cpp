#include "serials/Mismatch.h"

#include "core/Texts.h"
#include "serials/BuyerTable.h"

namespace orvane {

namespace {

// Text from position at on; empty past the end.
std::string From(const std::string& s, std::size_t at) {
    return at < s.size() ? s.substr(at) : std::string();
}

// The last n characters; false for a text shorter than n, which has no such part.
bool LastPart(const std::string& s, std::size_t n, std::string* part) {
    if (s.size() < n) return false;
    *part = s.substr(s.size() - n);
    return true;
}

bool PlainMatch(const std::string& first, const std::string& second) {
    return first == second;
}

// A 15-character label carries a check character after its 14; it is set aside.
bool OwnFormatMatch(const std::string& first, const std::string& second) {
    const auto cut = [](const std::string& s) { return s.size() == 15 ? s.substr(0, 14) : s; };
    return PlainMatch(cut(first), cut(second));
}

// One label is IBM's long form (16 characters, 'S' at 1, the serial from 11) and the other
// the short form (7 characters, or 8 with '-' at 2).
bool IbmMatch(const std::string& first, const std::string& second, int dashStyle) {
    if (first.size() == second.size()) return false;  // the same label scanned twice
    if (second.size() >= 15 && second[1] == 'S')
        return From(second, 11) == From(first, dashStyle == 1 ? 2 : 3);
    const bool dashed = second.size() == 8 && second[2] == '-';
    return From(second, dashed ? 3 : 2) == From(first, 11);
}

bool HpMatch(MismatchContext& ctx, std::string first, std::string second) {
    ctx.ui.AppendLog("Mismatch Check HP", true);
    if (second.size() == 11 && second[0] == 'S')
        second.erase(0, 1);
    else if (first.size() == 11)
        first.erase(0, 1);
    return first == second;
}

// A COMPAQ rating label and a box label of another layout are not compared.
bool CompaqMatch(MismatchContext& ctx, const std::string& first, const std::string& second) {
    if (second.size() == 10 || (second.size() == 11 && second[0] == 'S'))
        return HpMatch(ctx, first, second);
    return true;
}

bool SunMatch(const std::string& first, const std::string& second) {
    const std::size_t n = second.size();
    std::size_t compared = 0;
    if (n < 13)
        compared = n == 0 ? 0 : n - 1;
    else if (n == 18)
        compared = 10;
    else if (n == 19)
        compared = 11;
    else
        return true;  // other lengths pass without comparing
    std::string a, b;
    return LastPart(first, compared, &a) && LastPart(second, compared, &b) && a == b;
}

bool AllBuyersMatch(MismatchContext& ctx, const std::string& first, const std::string& second) {
    switch (ctx.buyerIndex) {
        case buyer::Ibm:
            return IbmMatch(first, second, ctx.ibmDashStyle);
        case buyer::Sun:
            return SunMatch(first, second);
        case buyer::Compaq:
            return CompaqMatch(ctx, first, second);
        case buyer::Hp:
        case buyer::HpNew:
        case buyer::HpCompaq:
        case buyer::HpCpqAj:
            return HpMatch(ctx, first, second);
        case buyer::Ecomo:
        case buyer::Gateway:
        case buyer::Itautec:
        case buyer::Morivex:
        case buyer::Keldara:
        case buyer::Tft:
            return OwnFormatMatch(first, second);
        default:  // DELL and every other buyer
            return PlainMatch(first, second);
    }
}

}  // namespace

bool CheckMismatch(MismatchContext& ctx, const std::string& firstLabel,
                   const std::string& secondLabel) {
    ctx.ui.AppendLog("[BARCODE] Read 2nd Label : " + secondLabel, true);
    ctx.ui.AppendLog(
        Format("[Mismatch] S/N #1: %s,  S/N #2: %s", firstLabel.c_str(), secondLabel.c_str()),
        true);
    if (ctx.pulseSecondScanner) {
        ctx.ui.AppendLog("[DIO] Scanner #2 On", true);
        ctx.pulseSecondScanner();
    }
    switch (ctx.mode) {
        case MismatchMode::CompaqDellIbm:
            switch (ctx.buyerIndex) {
                case buyer::Ibm:
                    return IbmMatch(firstLabel, secondLabel, ctx.ibmDashStyle);
                case buyer::Compaq:
                    return CompaqMatch(ctx, firstLabel, secondLabel);
                case buyer::Dell:
                    return AllBuyersMatch(ctx, firstLabel, secondLabel);
                default:
                    return false;
            }
        case MismatchMode::All:
            return AllBuyersMatch(ctx, firstLabel, secondLabel);
        default:
            return true;
    }
}

}  // namespace orvane
