// Unloads one info node: queues the node's kept unload actions in front of itself
// (last kept first), then, once they have all run, removes the node.
#pragma once

#include <string>

#include "content/ContentActions.h"
#include "zutils/Implement.h"

namespace HV {

class UnloadClickableInfonodeActionImpl : public ZUtils::Implement<UnloadClickableInfonodeAction> {
public:
    ZUtils::Result process(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle) override;
    ZUtils::Result cancel(ZUtils::WorkQueue*) override { return ZUtils::kSuccess; }
    ZUtils::Result setName(const char* name) override;

private:
    bool mUnloadsQueued = false;
    std::string mName;
};

} // namespace HV
