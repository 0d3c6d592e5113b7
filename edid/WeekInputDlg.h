#pragma once
// The week input dialog (template 133): the operator picks the production date on a calendar
// that starts on Monday; the dialog shows the resulting week and, on OK, stamps it.
#include <optional>
#include <string>

#include "edid/EdidContext.h"

namespace orvane {

struct CalendarDate {
    int year = 0, month = 0, day = 0;
    bool operator==(const CalendarDate&) const = default;
};

// A real Gregorian date that a calendar could show.
bool IsCalendarDate(const CalendarDate& date);
// "2003-06-11" (also "2003/06/11"); nothing for anything else.
std::optional<CalendarDate> ParseCalendarDate(const std::string& text);

// The years byte 17 of an EDID can hold (the year minus 1990 in one byte).
inline constexpr int kFirstEdidYear = 1990;
inline constexpr int kLastEdidYear = 1990 + 255;
// The year a date's week belongs to, the one that would be stamped (1 January 2005 is in a
// week of 2004).
int WeekYearOf(const CalendarDate& date);

class WeekInputDlg final : public DialogLogic {
  public:
    static constexpr int kTemplateId = 133;
    static constexpr int kCalendarId = 1054;
    static constexpr int kWeekFieldId = 1204;
    static constexpr int kOkId = 1;
    static constexpr int kCancelId = 2;
    static constexpr const char* kTitle = "Week Input";
    static constexpr const char* kOkText = "&OK[Save]";
    static constexpr const char* kCancelText = "&Cancel";
    static constexpr int kWeekFieldHeight = 32;
    static constexpr Rgb kWeekFieldText{0, 0, 0};
    static constexpr Rgb kWeekFieldBackground{200, 230, 255};  // light blue

    // Opening: the calendar starts on today, which is read into the production date at once.
    WeekInputDlg(EdidContext ctx, CalendarDate today);

    int TemplateId() const override { return kTemplateId; }
    std::string Title() const override { return kTitle; }
    std::vector<DialogField> Fields() const override;
    // Select on the calendar with a date ("2003-06-11" or "2003/06/11"); OK (Enter, Return) and
    // Cancel (Escape).
    ActionOutcome Act(const DialogAction& action) override;

    // The calendar's selection changed. False (and nothing changes) for a date that does not
    // exist, and, after a box that says so, for one whose week an EDID cannot record.
    bool Select(const CalendarDate& date);
    // A repaint of the dialog reads the selection again.
    void Refresh();
    // OK: stamps the remembered week into the images and logs it. Cancel: logs and leaves
    // the images alone. Each closes the dialog; a closed dialog ignores further buttons.
    void Ok();
    void Cancel();
    // For front ends that close the dialog without pressing a button (window closed, a surface
    // that only returns a result): runs the matching button unless one already ran.
    void Finish(DialogResult result);

    const CalendarDate& Selection() const { return selection_; }
    int Week() const { return week_; }
    // Field 1204: " %s (%.2d/%.2d)" with the week text, month and day.
    const std::string& WeekFieldText() const { return fieldText_; }
    bool Closed() const { return closed_; }

  private:
    // The calendar's day into the production date.
    void StoreSelection();
    // That, and the week of it with the field text.
    void ReadSelection();

    EdidContext ctx_;
    CalendarDate selection_;
    int week_ = 0;
    std::string fieldText_;
    bool closed_ = false;
};

}  // namespace orvane
