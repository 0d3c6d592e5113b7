/*
 * Gathers the EDID slots, the operator surface and two settings into one context.
 */
#include "bus/DdcEnvironment.h"

namespace orvane::bus {

EdidContext DdcEnvironment::MakeEdidContext() {
    EdidContext ctx{edid, Ui()};
    ctx.language = settings.language;
    ctx.snWeekFix = settings.snWeekFix;
    return ctx;
}

}  // namespace orvane::bus
