#pragma once
// A load by the station's own loader (CommitLoad), for tests, until the Station loads models
// itself.
#include <functional>
#include <string>

#include "bus/LoadedModel.h"
#include "core/Enums.h"
#include "edid/EdidContext.h"
#include "models/ModelInfoTable.h"
#include "platform/AppProfile.h"

namespace orvane::test {

struct LoadRequest {
    EdidContext edid;
    StationType stationType;
    InterfaceType interfaceType;
    AutoModelChangeMode autoModelChange;
    LoadedModel& model;
    unsigned& loadedPortSet;
    const ModelInfoTable& modelInfo;
    AppProfile& profile;
    const int& buyerIndex;
    const bool& serialModel;
    int* controllerType;
    std::function<std::string()> selectBuyer;
    std::string folder;
};

// Names 1..3 on ports, the week stamped without asking. False when the load did not happen.
bool LoadWithLoader(LoadRequest& request, const std::string& name1, const std::string& name2,
                    const std::string& name3, unsigned ports);

}  // namespace orvane::test
