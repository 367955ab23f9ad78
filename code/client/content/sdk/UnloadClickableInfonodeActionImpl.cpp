/*
 * Needs two process calls, told apart by mUnloadsQueued. The first moves the node's unload actions
 * to the queue and answers kWorkNotFinished; the second removes the node itself.
 */
#include "UnloadClickableInfonodeActionImpl.h"

#include "ContentLog.h"
#include "content/ContentManager.h"
#include "zutils/LogSite.h"

namespace HV {

ZUtils::Result UnloadClickableInfonodeActionImpl::setName(const char* name)
{
    mName = name ? name : "";
    return ZUtils::kSuccess;
}

ZUtils::Result UnloadClickableInfonodeActionImpl::process(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle)
{
    ZUtils::Ptr<ContentManager> manager(CContentManager::kCLSID);
    if (mUnloadsQueued) {
        if (manager)
            manager->removeClickableInfonode(mName.c_str());
        return ZUtils::kSuccess;
    }
    Z_LOG_INFO(kContentCategory, "Unloading clickable %s", mName.c_str());
    ZUtils::Ptr<ClickableInfonode> node;
    if (!manager || ZUtils::failed(manager->getClickableInfonode(mName.c_str(), node.put()))) {
        Z_LOG_INFO(kContentCategory, "Clickable %s was never loaded in the first place", mName.c_str());
        return ZUtils::kSuccess;
    }
    ZUtils::Ptr<UnloadAction> undo;
    // The loop ends at the first pop that fails, so a node without unload actions queues nothing
    // and still goes through the second call.
    while (ZUtils::succeeded(node->popUnloadAction(undo.put())))
        queue->submitAfter(undo.get(), handle, nullptr, nullptr);
    // Without this flag the next call would take the first path again and never reach the removal.
    mUnloadsQueued = true;
    return ZUtils::kWorkNotFinished;
}

} // namespace HV
