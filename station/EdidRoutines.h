#pragma once
// The EDID routines as the station calls them: the context built from the Station's state and
// the week input command.
#include "edid/EdidContext.h"
#include "edid/WeekInputDlg.h"

namespace orvane {

class Station;

// The slots, the operator surface, the menu language, "S/N & Week Fix", the serial input text
// and the main screen repaint of this station. Build one per call: the language can change
// between calls.
EdidContext MakeEdidContext(Station& station);

// The PC's local date. ORVANE_TODAY=YYYY-MM-DD in the environment fixes it, so that a scripted
// console run shows the same dialog every day.
CalendarDate TodayLocal();

// WeekInput (F6), also opened by the loading routine: the week input dialog, modal, starting
// on `today`.
void RunWeekInput(Station& station, CalendarDate today);
void RunWeekInput(Station& station);

}  // namespace orvane
