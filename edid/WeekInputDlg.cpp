#include "edid/WeekInputDlg.h"

#include <chrono>
#include <cstdio>
#include <memory>

#include "edid/EdidTexts.h"
#include "edid/Week.h"

namespace orvane {

namespace {
std::chrono::year_month_day ToYmd(const CalendarDate& date) {
    return {std::chrono::year{date.year}, std::chrono::month{static_cast<unsigned>(date.month)},
            std::chrono::day{static_cast<unsigned>(date.day)}};
}
}  // namespace

bool IsCalendarDate(const CalendarDate& date) {
    if (date.year < 1 || date.year > 9999) return false;
    return date.month >= 1 && date.month <= 12 && date.day >= 1 && ToYmd(date).ok();
}

std::optional<CalendarDate> ParseCalendarDate(const std::string& text) {
    CalendarDate date;
    char sep1 = 0, sep2 = 0;
    int used = 0;
    if (std::sscanf(text.c_str(), "%4d%c%2d%c%2d%n", &date.year, &sep1, &date.month, &sep2,
                    &date.day, &used) != 5)
        return std::nullopt;
    if (static_cast<std::size_t>(used) != text.size() || sep1 != sep2 ||
        (sep1 != '-' && sep1 != '/'))
        return std::nullopt;
    if (!IsCalendarDate(date)) return std::nullopt;
    return date;
}

int WeekYearOf(const CalendarDate& date) {
    // The week rule moves the year on a scratch state, not on the station's.
    auto scratch = std::make_unique<EdidState>();
    scratch->productionDate.year = static_cast<std::uint16_t>(date.year);
    WeekOfYear(*scratch, static_cast<std::uint16_t>(date.year),
               static_cast<std::uint16_t>(date.month), static_cast<std::uint16_t>(date.day));
    return scratch->productionDate.year;
}

WeekInputDlg::WeekInputDlg(EdidContext ctx, CalendarDate today)
    : ctx_(std::move(ctx)), selection_(today) {
    ReadSelection();
}

void WeekInputDlg::StoreSelection() {
    SystemTime& date = ctx_.edid.productionDate;
    date.year = static_cast<std::uint16_t>(selection_.year);
    date.month = static_cast<std::uint16_t>(selection_.month);
    date.day = static_cast<std::uint16_t>(selection_.day);
    const std::chrono::weekday weekday{std::chrono::sys_days{ToYmd(selection_)}};
    date.dayOfWeek = static_cast<std::uint16_t>(weekday.c_encoding());
}

void WeekInputDlg::ReadSelection() {
    StoreSelection();
    const SystemTime& date = ctx_.edid.productionDate;
    week_ = WeekOfYear(ctx_.edid, date.year, date.month, date.day);
    fieldText_ =
        Format(" %s (%.2d/%.2d)", ctx_.edid.weekText.c_str(), selection_.month, selection_.day);
}

bool WeekInputDlg::Select(const CalendarDate& date) {
    if (closed_ || !IsCalendarDate(date)) return false;
    // Byte 17 would wrap round to another year: the date is refused, not stamped as that.
    const int weekYear = WeekYearOf(date);
    if (weekYear < kFirstEdidYear || weekYear > kLastEdidYear) {
        ctx_.ui.MessageBox(Format(edid_texts::kWeekYearOutOfRange.In(ctx_.language), date.year,
                                  date.month, date.day, weekYear),
                           kTitle, MsgButtons::Ok);
        return false;
    }
    selection_ = date;
    ReadSelection();
    return true;
}

void WeekInputDlg::Refresh() {
    if (!closed_) ReadSelection();
}

void WeekInputDlg::Ok() {
    if (closed_) return;
    closed_ = true;
    // The stamp takes its year from the production date, so it gets the year the week belongs
    // to (1 January 2005 is week 53 of 2004), as the text shows; after stamping the production
    // date is the calendar's day again, the date the label step and colour records go on with.
    ReadSelection();
    ApplyWeek(ctx_, week_);
    StoreSelection();
}

void WeekInputDlg::Cancel() {
    if (closed_) return;
    closed_ = true;
    ctx_.ui.AppendLog(edid_texts::kWeekCanceled.In(ctx_.language), true);
}

void WeekInputDlg::Finish(DialogResult result) {
    if (result == DialogResult::Ok)
        Ok();
    else
        Cancel();
}

std::vector<DialogField> WeekInputDlg::Fields() const {
    return {{"Date", Format("%.4d-%.2d-%.2d", selection_.year, selection_.month, selection_.day)},
            {"Week", fieldText_}};
}

ActionOutcome WeekInputDlg::Act(const DialogAction& action) {
    const auto finish = [this](DialogResult result) {
        Finish(result);
        return ActionOutcome::Closed(result);
    };
    switch (action.kind) {
        case DialogActionKind::Click:
            if (action.control == kOkId) return finish(DialogResult::Ok);
            if (action.control == kCancelId) return finish(DialogResult::Cancel);
            break;
        case DialogActionKind::Key:
            if (IsOkKey(action.text)) return finish(DialogResult::Ok);
            if (IsCancelKey(action.text)) return finish(DialogResult::Cancel);
            break;
        case DialogActionKind::Select:
            if (action.control == kCalendarId) {
                const auto date = ParseCalendarDate(action.text);
                if (!date || closed_) return ActionOutcome::Refused();
                // A year an EDID cannot hold is answered with its box: the action was taken.
                Select(*date);
                return ActionOutcome::Taken();
            }
            break;
        default:
            break;
    }
    return ActionOutcome::Refused();
}

}  // namespace orvane
