/*
 * Turns one typed line into one dialog action and, for a value outside a field's choices, words
 * the reason. ParseDialogWords consumes the line through NextWord and Rest, which share a moving
 * position, so arguments have to be taken in their written order; a line that does not fit gives
 * nullopt. OutOfRange reads the same line afresh and compares its value with the choices printed
 * in the dialog's fields. Nothing is kept between calls.
 */
#include "console/DialogWords.h"

#include <algorithm>
#include <charconv>

#include "console/ConsoleText.h"
#include "edid/WeekInputDlg.h"
#include "models/ModelInfoDlg.h"
#include "station/Environment.h"

namespace orvane::console {

namespace {

// The line's next word, from *at on; *at moves past it.
std::string NextWord(const std::string& line, std::size_t* at) {
    const std::size_t start = line.find_first_not_of(" \t", *at);
    // With no word left, *at rests at the line's end, so further calls keep returning an empty
    // word. Number refuses that, which is how a missing argument is noticed.
    if (start == std::string::npos) {
        *at = line.size();
        return "";
    }
    const std::size_t end = line.find_first_of(" \t", start);
    *at = end == std::string::npos ? line.size() : end;
    return line.substr(start, *at - start);
}

// What follows *at, without its leading blanks.
std::string Rest(const std::string& line, std::size_t at) {
    const std::size_t start = line.find_first_not_of(" \t", at);
    return start == std::string::npos ? "" : line.substr(start);
}

// The whole word must be a decimal int: "-3" gives -3, while "12a", "+5", an empty word and a
// number too large for int all give nullopt.
std::optional<int> Number(const std::string& word) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || error != std::errc() || end != word.data() + word.size()) return {};
    return value;
}

// A word that stands for one click.
struct ClickWord {
    const char* word;
    int control;
};
constexpr ClickWord kClickWords[] = {
    {"ok", kIdOk},     {"exit", kIdOk},         {"cancel", kIdCancel},
    {"yes", kIdOk},  // the buttons of a dialog that asks (the sequence dialog's &Yes, &No)
    {"no", kIdCancel}, {"save", kSaveButtonId},
};

}  // namespace

std::optional<DialogAction> ParseDialogWords(const std::string& line) {
    std::size_t at = 0;
    const std::string verb = NextWord(line, &at);
    // These words must match exactly, and whatever follows them on the line is ignored.
    for (const ClickWord& w : kClickWords) {
        if (verb == w.word) return action::Click(w.control);
    }
    if (verb == "key") {
        const std::string name = NextWord(line, &at);
        if (name.empty()) return {};
        return action::Key(name);
    }
    if (verb == "type") return action::Type(Rest(line, at));
    if (verb == "date") return action::Select(WeekInputDlg::kCalendarId, Rest(line, at));
    // The grid words name the model information grid unless a grid id follows.
    const auto grid = [&line, &at]() -> std::optional<int> {
        // Only a missing word selects the default grid. A word that is not a number gives nullopt,
        // so a mistyped id refuses the line instead of acting on another grid. The call moves the
        // shared position, so it has to come after the words before the grid id are read.
        const std::string word = NextWord(line, &at);
        if (word.empty()) return CModelInfoDlg::kGridId;
        return Number(word);
    };
    if (verb == "wheel") {
        const std::string way = NextWord(line, &at);
        if (way != "down" && way != "up") return {};
        const auto id = grid();
        if (!id) return {};
        return action::Scroll(*id, way == "down" ? -1 : 1);
    }
    // The verbs below all start with a number. An unknown verb also gets this far and ends as
    // nullopt, here or further down.
    const auto first = Number(NextWord(line, &at));
    if (!first) return {};
    if (verb == "click") return action::Click(*first);
    // Pages count from 1; a page below 1 is no tab (index -1), whatever its number.
    if (verb == "page") return action::Select(CEnvironment::kTabId, *first > 0 ? *first - 1 : -1);
    if (verb == "select") {
        const std::string entry = Rest(line, at);
        // The entry travels as text in either case, and as an index too when all of it is a
        // number: "select 541 0" carries "0" and the value 0, "select 541 English" only the text.
        const auto index = Number(entry);
        DialogAction a = action::Select(*first, entry);
        if (index) a.value = *index;
        return a;
    }
    const auto second = Number(NextWord(line, &at));
    if (!second) return {};
    if (verb == "check") {
        if (*second != 0 && *second != 1) return {};
        return action::Check(*first, *second != 0);
    }
    if (verb == "cell" || verb == "dblclick") {
        const auto id = grid();
        if (!id) return {};
        return verb == "cell" ? action::ClickCell(*id, *first, *second)
                              : action::DoubleClickCell(*id, *first, *second);
    }
    return {};
}

namespace {

// The numbers a field's choice list "[0 Korean | 1 English]" offers; empty for none.
std::vector<int> Choices(const std::string& text) {
    std::vector<int> numbers;
    // The last brackets in the text count, so earlier ones may belong to the field's own wording.
    // For "[0 Korean | 1 English]" the pieces are "0 Korean " and " 1 English", whose first words
    // give 0 and 1.
    const std::size_t open = text.rfind('[');
    const std::size_t close = text.rfind(']');
    if (open == std::string::npos || close == std::string::npos || close < open) return numbers;
    std::size_t at = open + 1;
    while (at < close) {
        std::size_t bar = text.find('|', at);
        if (bar == std::string::npos || bar > close) bar = close;
        std::size_t pos = 0;
        const std::string word = NextWord(text.substr(at, bar - at), &pos);
        const auto n = Number(word);
        // One entry without a leading number voids the whole list, so OutOfRange stays silent
        // rather than naming half a range.
        if (!n) return {};
        numbers.push_back(*n);
        at = bar + 1;
    }
    return numbers;
}

// Needs at least one choice, since it starts from front(). With distinct numbers, a spread equal
// to the count means no gaps: 0 and 1 give "0 to 1", while 0, 2 and 3 spread over four values and
// give "one of 0, 2, 3".
std::string Span(const std::vector<int>& choices) {
    int low = choices.front(), high = choices.front();
    for (int c : choices) {
        low = std::min(low, c);
        high = std::max(high, c);
    }
    if (high - low + 1 == static_cast<int>(choices.size()))
        return std::to_string(low) + " to " + std::to_string(high);
    std::string list;
    for (int c : choices) list += (list.empty() ? "" : ", ") + std::to_string(c);
    return "one of " + list;
}

// The blank after the label keeps "54" from matching a field labelled "541 ...". The first match
// wins, and the pointer is valid only as long as the caller's vector is unchanged.
const DialogField* FieldFor(const std::vector<DialogField>& fields, const std::string& label) {
    for (const DialogField& f : fields) {
        if (f.label == label || f.label.rfind(label + " ", 0) == 0) return &f;
    }
    return nullptr;
}

}  // namespace

std::string OutOfRange(const std::string& line, const std::vector<DialogField>& fields) {
    std::size_t at = 0;
    const std::string verb = NextWord(line, &at);
    const std::string first = NextWord(line, &at);
    if (verb == "check") {
        const auto value = Number(NextWord(line, &at));
        if (value && *value != 0 && *value != 1) return "check " + first + " takes 0 or 1";
        return {};
    }
    const bool page = verb == "page";
    if (!page && verb != "select") return {};
    // For page the number is the word already read; for select it is everything after the id, so
    // an entry of several words counts as text.
    const auto chosen = Number(page ? first : Rest(line, at));
    if (!chosen) return {};  // a select by text: the dialog judges the text
    const DialogField* field = FieldFor(fields, page ? "Page" : first);
    if (field == nullptr) return {};
    const std::vector<int> choices = Choices(field->text);
    if (choices.empty()) return {};
    for (int c : choices) {
        if (c == *chosen) return {};
    }
    return (page ? std::string("page") : "select " + first) + " takes " + Span(choices);
}

}  // namespace orvane::console
