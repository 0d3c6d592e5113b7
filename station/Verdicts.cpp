/*
 * Turns a verdict code into the text, colour and font height for the verdict box. FindVerdict
 * looks up the code's row in a constant table, and LayoutVerdict combines it with the language and
 * the box rectangle. Nothing is drawn here; the caller receives a description.
 */
#include "station/Verdicts.h"

#include <algorithm>

namespace orvane {

namespace {

using namespace colour;

// Two-line texts take a 50 percent share, so both lines together fill the height. Code 2 has an
// empty text and leaves the box black.
constexpr VerdictStyle kVerdicts[] = {
    {1, {"DDC OK", "DDC OK"}, kGreen, 100, false},
    {2, {"", ""}, kWhite, 100, false},
    {3, {"DDC NG", "DDC NG"}, kRed, 100, false},
    {4, {"Barcode NG", "Barcode NG"}, kRed, 100, false},
    {5, {"Year/Week NG", "Year/Week NG"}, kRed, 100, false},
    {6, {"S/No 범위가 틀림", "S/No Out of Range"}, kRed, 80, false},
    {7, {"CMS NG", "CMS NG"}, kRed, 100, false},
    {8, {"주의!!!", "Warning!!"}, kYellow, 100, false},
    {9, {"대기중..", "Waiting"}, kCyan, 100, false},
    {10, {"System Error!!", "System Error!!"}, kRed, 100, false},
    {11, {"DDC OK!!\nRead BOX Label", "DDC OK!!\nRead BOX Label"}, kYellow, 50, true},
    {12, {"DDC OK!!\nRead Rating Label", "DDC OK!!\nRead Rating Label"}, kYellow, 50, true},
    {13, {"S/N Match Error!!", "S/N Match Error!!"}, kRed, 90, false},
    {14, {"S/N Match OK", "S/N Match OK"}, kGreen, 90, false},
    {15, {"파일변경 OK", "File Change OK"}, kGreen, 90, false},
    {16, {"파일변경 NG", "File Change NG"}, kYellow, 90, false},
    {17, {"파일 열기 실패", "File Open Error"}, kRed, 90, false},
};

}  // namespace

std::span<const VerdictStyle> VerdictTable() {
    return kVerdicts;
}

// Searches by code, not by position. The pointer refers to static data and stays valid.
const VerdictStyle* FindVerdict(int code) {
    for (const VerdictStyle& v : kVerdicts) {
        if (v.code == code) return &v;
    }
    return nullptr;
}

VerdictDrawing LayoutVerdict(int code, MenuLanguage language, Rect client) {
    VerdictDrawing d;
    // A client of 200 by 100 at the origin gives 1, 9, 198, 99, which is 90 high.
    d.area = {client.left + 1, client.top + 9, client.right - 2, client.bottom - 1};
    d.colour = kBlack;
    const VerdictStyle* style = FindVerdict(code);
    if (!style) return d;  // an unknown code: the black box alone
    // A client lower than 10 pixels would give a negative height.
    const int h = std::max(0, d.area.Height());
    d.text = style->text.In(language);
    d.colour = style->colour;
    // Multiplying first keeps the integer percentage: 90 * 80 / 100 is 72, while 80 / 100 alone
    // would be 0.
    d.fontHeight = h * style->heightShare / 100;
    d.topAligned = style->twoLine;
    return d;
}

}  // namespace orvane
