// The loader of a stored container ("CContainerLoader").
#pragma once

#include "LoadableBase.h"
#include "zscene/Node.h"

namespace ZScene {

class ContainerLoaderImpl final : public LoadableBase {
public:
    ZUtils::Result setObject(uint32_t oid, const ZUtils::UUID& databaseId) override;
    ZUtils::Result getObject(ZUtils::Unknown** out) override;
    ZUtils::Result load() override;
    ZUtils::Result unload() override;

    void workCompleted(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle, ZUtils::Result result) override;

private:
    // Null while no container is held; setObject and unload drop it, and workCompleted takes null
    // as a failed load even when the result is kSuccess.
    ZUtils::Ptr<Container> mContainer;
};

} // namespace ZScene
