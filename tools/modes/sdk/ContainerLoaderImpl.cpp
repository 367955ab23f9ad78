// The container loader: the container in memory already, or loaded through the
// background work queue.
#include "ContainerLoaderImpl.h"

#include "ToolsModesLog.h"

namespace ZScene {

ZUtils::Result ContainerLoaderImpl::setObject(uint32_t oid, const ZUtils::UUID& databaseId)
{
    mReference = ObjectRef(oid, databaseId);
    // Dropped before the lookup, so that getObject cannot hand out the container of the previous
    // ids.
    mContainer = nullptr;
    takeLoaded(Container::kIID, mContainer.putVoid());
    return ZUtils::kSuccess;
}

ZUtils::Result ContainerLoaderImpl::getObject(ZUtils::Unknown** out)
{
    return handOut(mContainer.get(), out);
}

ZUtils::Result ContainerLoaderImpl::load()
{
    // The container is the whole load, so this callback ends it by telling the listeners and
    // ignores whether the object was in memory before.
    return loadStored(mContainer, [this](bool) {
        notifyCompleted(mContainer.get(), ZUtils::kSuccess);
        return ZUtils::kSuccess;
    });
}

ZUtils::Result ContainerLoaderImpl::unload()
{
    cancelPending();
    mContainer = nullptr;
    return ZUtils::kSuccess;
}

void ContainerLoaderImpl::workCompleted(ZUtils::WorkQueue*, ZUtils::WorkHandle*, ZUtils::Result result)
{
    mPending = nullptr;
    // Any code but kSuccess is passed on unchanged. kSuccess without a container becomes kFailure,
    // so listeners here never get a null object together with success.
    if (result != ZUtils::kSuccess || !mContainer) {
        notifyCompleted(nullptr, result != ZUtils::kSuccess ? result : ZUtils::kFailure);
        return;
    }
    Z_LOG_INFO(kModeCategory, "Loaded Container '%s'", storedName(mContainer.get()).c_str());
    notifyCompleted(mContainer.get(), ZUtils::kSuccess);
}

} // namespace ZScene
