// The info-node reader (see content/ContentActions.h): stage 0 queues the file
// updater for "<name>.yaml" in front of itself, stage 2 reads the description, builds
// the node and registers it with the content manager.
#pragma once

#include <string>

#include "UpdatingAction.h"

namespace HV {

class ClickableInfonode;
class ClickableInfonodeDescription;

class GetClickableInfonodeActionImpl : public UpdatingAction<GetClickableInfonodeAction> {
public:
    GetClickableInfonodeActionImpl();
    ZUtils::Result createUnloadAction(UnloadAction** out) override;
    ZUtils::Result setName(const char* name) override;

private:
    ZUtils::Result start() override;
    ZUtils::Result waiting() override;
    // Reads the description, builds the node and registers it.
    ZUtils::Result fetched() override;
    void logCancel() override;
    // Removes the node from the content manager.
    void undo() override;
    ZUtils::Ptr<ClickableInfonode> build(const ClickableInfonodeDescription& description);

    std::string mName;
    // The node was registered before this reader ran: it read nothing and undoes nothing.
    bool mAlreadyLoaded = false;
};

} // namespace HV
