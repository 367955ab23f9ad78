// The camera loader: the camera first, then its container, each in memory already or
// loaded through the background work queue.
#include "CameraLoaderImpl.h"

#include "ToolsModesLog.h"

namespace ZScene {

ZUtils::Result CameraLoaderImpl::setObject(uint32_t oid, const ZUtils::UUID& databaseId)
{
    mReference = ObjectRef(oid, databaseId);
    // The old objects go first, so that a camera not yet in memory leaves null here and not the
    // previous camera. That case still returns success.
    mCamera = nullptr;
    mContainer = nullptr;
    takeLoaded(Camera::kIID, mCamera.putVoid());
    return ZUtils::kSuccess;
}

ZUtils::Result CameraLoaderImpl::getObject(ZUtils::Unknown** out)
{
    return handOut(mCamera.get(), out);
}

ZUtils::Result CameraLoaderImpl::load()
{
    return loadStored(mCamera, [this](bool inMemory) {
        if (inMemory)
            Z_LOG_INFO(kModeCategory, "Camera '%s' is already loaded", storedName(mCamera.get()).c_str());
        return requestContainer("... now loading its Container");
    });
}

ZUtils::Result CameraLoaderImpl::requestContainer(const char* queuedNotice)
{
    // mCamera must be set, as it is used unchecked. The camera answers with either the container,
    // which ends the load at once, or a work item to queue; neither of them counts as a failure.
    ZUtils::Ptr<ZUtils::WorkItem> item;
    mContainer = nullptr;
    ZUtils::Result result = mCamera->getContainer(mContainer.put(), item.put());
    if (ZUtils::failed(result))
        return result;
    if (mContainer) {
        notifyCompleted(mContainer.get(), ZUtils::kSuccess);
        return ZUtils::kSuccess;
    }
    if (!item)
        return ZUtils::kFailure;
    if (queuedNotice)
        Z_LOG_INFO(kModeCategory, "%s", queuedNotice);
    // Set before queueing, so that workCompleted can tell the container's item from the camera's.
    mLoadingContainer = true;
    return queue(item.get());
}

ZUtils::Result CameraLoaderImpl::unload()
{
    cancelPending();
    mLoadingContainer = false;
    mCamera = nullptr;
    mContainer = nullptr;
    return ZUtils::kSuccess;
}

void CameraLoaderImpl::workCompleted(ZUtils::WorkQueue*, ZUtils::WorkHandle*, ZUtils::Result result)
{
    // This item is over, so it is cleared before listeners are told or the container's item is
    // queued.
    mPending = nullptr;
    if (result != ZUtils::kSuccess || !mCamera) {
        notifyCompleted(nullptr, result != ZUtils::kSuccess ? result : ZUtils::kFailure);
        return;
    }
    // After the container's item the camera gives it from memory; a second item for
    // it would load it over and over.
    const bool containerLoaded = mLoadingContainer;
    // The first completion finds the flag false and no container, so it goes on to request one.
    // The completion of the container's item finds it true and ends the load, with kFailure if
    // there is still no container.
    mLoadingContainer = false;
    if (containerLoaded || mContainer) {
        notifyCompleted(mContainer.get(), mContainer ? ZUtils::kSuccess : ZUtils::kFailure);
        return;
    }
    Z_LOG_INFO(kModeCategory, "Loaded Camera '%s', now loading its Container", storedName(mCamera.get()).c_str());
    result = requestContainer(nullptr);
    // Only failure is reported here: requestContainer has told the listeners itself when the
    // container was in memory, and a queued item reports through a later call of this method.
    if (ZUtils::failed(result))
        notifyCompleted(nullptr, result);
}

} // namespace ZScene
