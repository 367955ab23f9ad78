/*
 * Keeps a list of distinct items and hands it out as a newly built collector.
 */
#include "zsframework/SceneHandlerBase.h"

#include <algorithm>

namespace ZStudio {

ZUtils::Result ScenePluginBase::addItem(ZUtils::Unknown* item)
{
    auto held = [item](const ZUtils::Ptr<ZUtils::Unknown>& listed) { return listed.get() == item; };
    // Items are compared by pointer. Null and repeated items are skipped, yet the call still
    // reports success.
    if (item && std::none_of(mItems.begin(), mItems.end(), held))
        mItems.emplace_back(item);
    return ZUtils::kSuccess;
}

ZUtils::Result ScenePluginBase::getItems(ZUtils::UnknownCollector** out)
{
    *out = nullptr;
    ZUtils::CUnknownCollector items;
    // On failure *out is already null.
    if (!items)
        return ZUtils::kFailure;
    for (const ZUtils::Ptr<ZUtils::Unknown>& item : mItems) {
        ZUtils::Unknown* one = item.get();
        items->add(1, &one);
    }
    *out = items.detach();
    return ZUtils::kSuccess;
}

} // namespace ZStudio
