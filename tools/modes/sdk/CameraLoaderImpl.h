// The loader of a stored camera and then of the container the camera shows
// ("CCameraLoader").
#pragma once

#include "LoadableBase.h"
#include "zscenerenderables/Camera.h"

namespace ZScene {

class CameraLoaderImpl final : public LoadableBase {
public:
    ZUtils::Result setObject(uint32_t oid, const ZUtils::UUID& databaseId) override;
    ZUtils::Result getObject(ZUtils::Unknown** out) override;
    ZUtils::Result load() override;
    ZUtils::Result unload() override;

    void workCompleted(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle, ZUtils::Result result) override;

private:
    // Asks the camera for its container: completes when it is in memory, else queues
    // the item that loads it, logging `queuedNotice` first (nothing when null).
    ZUtils::Result requestContainer(const char* queuedNotice);

    ZUtils::Ptr<Camera> mCamera;
    ZUtils::Ptr<Container> mContainer;
    // The pending item loads the container (else the camera).
    bool mLoadingContainer = false;
};

} // namespace ZScene
