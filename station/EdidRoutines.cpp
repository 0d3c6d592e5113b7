/*
 * Gives the EDID code its view of the station and opens the week input dialog on a given date or
 * on today's. Each dialog run gets a freshly built context.
 */
#include "station/EdidRoutines.h"

#include <cstdlib>
#include <ctime>

#include "station/MainScreen.h"
#include "station/Station.h"

namespace orvane {

EdidContext MakeEdidContext(Station& station) {
    EdidContext ctx(station.edid, station.Ui(), station.typed.language);
    ctx.snWeekFix = station.typed.snWeekFix;
    ctx.inputBuffer = &station.inputBuffer;
    ctx.repaintMainScreen = [&station] { RepaintMainScreen(station); };
    return ctx;
}

CalendarDate TodayLocal() {
    if (const char* fixed = std::getenv("ORVANE_TODAY")) {
        // Text that does not parse falls through to the system clock.
        if (auto date = ParseCalendarDate(fixed)) return *date;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become 2024 and 1.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void RunWeekInput(Station& station, CalendarDate today) {
    WeekInputDlg dialog(MakeEdidContext(station), today);
    const DialogResult result = station.Ui().RunDialog(dialog);
    dialog.Finish(result);  // nothing more when a button already closed it
}

void RunWeekInput(Station& station) {
    RunWeekInput(station, TodayLocal());
}

}  // namespace orvane
