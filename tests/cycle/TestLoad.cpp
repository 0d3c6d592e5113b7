/*
 * Packs a test's LoadRequest into the LoadContext that CommitLoad takes and hands back its result,
 * so a test loads models through the same code as the station.
 */
#include "tests/cycle/TestLoad.h"

#include "edid/Loader.h"

namespace orvane::test {

bool LoadWithLoader(LoadRequest& r, const std::string& name1, const std::string& name2,
                    const std::string& name3, unsigned ports) {
    // Made afresh for each call, so only the folder is carried in and nothing the loader keeps
    // here reaches a later load.
    LoadState load;
    load.currentFolder = r.folder;
    // Of the four callbacks only selectBuyer comes from the request.
    LoadContext ctx{.edid = r.edid,
                    .stationType = r.stationType,
                    .interfaceType = r.interfaceType,
                    .autoModelChange = r.autoModelChange,
                    .load = load,
                    .model = r.model,
                    .loadedPortSet = r.loadedPortSet,
                    .modelInfo = r.modelInfo,
                    .profile = r.profile,
                    .buyerIndex = r.buyerIndex,
                    .serialModel = r.serialModel,
                    .controllerType = r.controllerType,
                    .selectBuyer = r.selectBuyer,
                    .selectModelCode = {},
                    .runWeekInput = {},
                    .refreshRecentList = {},
                    .showTwoDviIndicator = {}};
    return CommitLoad(ctx, name1, name2, name3, ports, 1);
}

}  // namespace orvane::test
