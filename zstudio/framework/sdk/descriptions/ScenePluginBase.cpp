/*
 * Keeps a list of distinct objects in the order they were added and hands it out as a collector.
 */
#include "zsframework/SceneHandlerBase.h"

#include <algorithm>

#include "zutils/CollectObjects.h"

namespace ZStudio {

ZUtils::Result ScenePluginBase::addItem(ZUtils::Unknown* item)
{
    auto held = [item](const ZUtils::Ptr<ZUtils::Unknown>& listed) { return listed.get() == item; };
    // Null and already listed objects are skipped, yet the caller still gets kSuccess.
    if (item && std::none_of(mItems.begin(), mItems.end(), held))
        mItems.emplace_back(item);
    return ZUtils::kSuccess;
}

ZUtils::Result ScenePluginBase::getItems(ZUtils::UnknownCollector** out)
{
    auto objectOf = [](const ZUtils::Ptr<ZUtils::Unknown>& item) { return item.get(); };
    // Whatever code the collection fails with, the caller sees kFailure.
    if (ZUtils::failed(ZUtils::collectObjects(mItems, objectOf, out)))
        return ZUtils::kFailure;
    return ZUtils::kSuccess;
}

} // namespace ZStudio
