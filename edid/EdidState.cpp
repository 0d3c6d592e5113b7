/*
 * Sets slot 1's size and checksum cell and clears both load flags.
 */
#include "edid/EdidState.h"

namespace orvane {

void PrepareSlotsAtStartup(EdidState& state) {
    state.Slot(1).imageSize = 128;
    state.Slot(1).workingImage[127] = 0;
    state.fileValid = false;
    state.fileLoaded = false;
}

}  // namespace orvane
