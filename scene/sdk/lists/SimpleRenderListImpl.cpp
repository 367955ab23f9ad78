/*
 * Keeps renderables in a vector and, on render, hands each the renderer and shader profile fetched
 * once from the context. The boxes and the visibility check that callers pass are ignored, so an
 * item can be removed under any box. The stored form has no items: persist only checks the
 * version, and loading restores none.
 */
#include "SimpleRenderListImpl.h"

#include <algorithm>

#include "RenderListPersistence.h"
#include "zdraw/Renderer.h"
#include "zio/StoredVersion.h"
#include "zmath/Matrix.h"
#include "zrender/RenderContext.h"
#include "zutils/LogSite.h"

namespace ZScene {

namespace {

auto sameAs(ZRender::Renderable* item)
{
    return [item](const ZUtils::Ptr<ZRender::Renderable>& held) { return held.get() == item; };
}

} // namespace

ZUtils::Result checkRenderListVersion(uint32_t version)
{
    if (version != kRenderListVersion)
        return ZIO::refuseStoredVersion();
    return ZUtils::kSuccess;
}

void SimpleRenderListImpl::add(const ZMath::Box4f*, ZRender::Renderable* item)
{
    // Items are compared by address. A second add is ignored, so a single remove takes the item
    // out completely.
    if (std::none_of(mItems.begin(), mItems.end(), sameAs(item)))
        mItems.emplace_back(item);
}

bool SimpleRenderListImpl::remove(const ZMath::Box4f*, ZRender::Renderable* item)
{
    auto found = std::find_if(mItems.begin(), mItems.end(), sameAs(item));
    if (found == mItems.end())
        return false;
    // Erasing in place keeps the order of the remaining items, which is the order of scheduling.
    mItems.erase(found);
    return true;
}

ZUtils::Result SimpleRenderListImpl::render(ZRender::RenderContext* context, ZUtils::Unknown* extra, VisibilityCheck*,
                                            uint32_t flags)
{
    ZUtils::Ptr<ZDraw::Renderer> device;
    ZUtils::Ptr<ZRender::ShaderProfile> profile;
    context->getRenderer(device.put());
    context->getShaderProfile(profile.put());
    // By index and held: a renderable may change the list while it schedules.
    for (size_t i = 0; i < mItems.size(); ++i) {
        // The size is read again on each turn, so an item appended meanwhile is scheduled in this
        // same pass.
        ZUtils::Ptr<ZRender::Renderable> item = mItems[i];
        item->scheduleRender(context, device.get(), profile.get(), extra, flags);
    }
    return ZUtils::kSuccess;
}

ZUtils::Result SimpleRenderListImpl::getBoundingBox(ZMath::Box3f&)
{
    return ZUtils::kFailure;
}

ZUtils::Result SimpleRenderListImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    return ZIO::describePersistent(info, CSimpleRenderList::kCLSID, kRenderListVersion);
}

ZUtils::Result SimpleRenderListImpl::persist(ZIO::Codec*, uint32_t version)
{
    return checkRenderListVersion(version);
}

} // namespace ZScene
