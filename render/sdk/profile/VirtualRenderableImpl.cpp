/*
 * Stands in for one of several keyed renderables: scheduling, rendering and lookup each ask
 * choose() for a member and use that one. Nothing is remembered between calls, so a variable that
 * changes between scheduling and rendering can send the two to different members. The member map
 * is stored as pairs of key and object.
 */
#include "VirtualRenderableImpl.h"

#include "RenderLog.h"
#include "ShaderSupport.h"
#include "StoredForms.h"
#include "zio/StoredVersion.h"
#include "zrender/ProfileRenderable.h"
#include "zrender/ShaderFilter.h"

namespace ZRender {

namespace {

constexpr uint32_t kVirtualStoredFlags = 4;

} // namespace

Renderable* VirtualRenderableImpl::choose(ShaderProfile* profile)
{
    for (auto& [key, member] : mMembers) {
        ZUtils::Ptr<ProfileRenderable> candidate;
        // A null member, or one that does not offer ProfileRenderable, is passed over and so never
        // chosen.
        if (!member || ZUtils::failed(candidate.query(member.get())))
            continue;
        ZUtils::Ptr<ShaderFilter> filter;
        candidate->getFilter(filter.put());
        // A member without a filter suits any profile and hides those with greater keys: if key 1
        // has a filter that fails and key 2 has none, key 2 is returned and key 3 is not reached.
        if (!filter || filter->matchesVariables(profile))
            return member.get();
    }
    return nullptr;
}

ZUtils::Result VirtualRenderableImpl::scheduleRender(RenderContext* context, ZDraw::Renderer* device,
                                                     ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags)
{
    ZUtils::Ptr<Renderable> chosen(choose(profile));
    // Having no suitable member is not a failure: kFalse is returned here, while render() gives
    // plain success.
    if (!chosen)
        return ZUtils::kFalse;
    return chosen->scheduleRender(context, device, profile, extra, flags);
}

ZUtils::Result VirtualRenderableImpl::render(RenderContext* context, ZDraw::Renderer* device, ShaderProfile* profile,
                                             uint32_t phase, ZUtils::Unknown* extra)
{
    ZUtils::Ptr<Renderable> chosen(choose(profile));
    if (!chosen)
        return ZUtils::kSuccess;
    return chosen->render(context, device, profile, phase, extra);
}

ZUtils::Result VirtualRenderableImpl::setRenderable(Renderable* renderable, uint32_t key)
{
    // Replaces an earlier member with the same key. A null renderable leaves the key in place with
    // an empty member, which choose() skips.
    mMembers[key] = renderable;
    markModified(static_cast<VirtualRenderable*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result VirtualRenderableImpl::getRenderable(RenderContext*, ZDraw::Renderer*, ShaderProfile* profile,
                                                    Renderable** out)
{
    *out = choose(profile);
    if (!*out)
        return ZUtils::kFailure;
    (*out)->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result VirtualRenderableImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != kVersion)
        return ZIO::refuseStoredVersion();
    // A member is read straight into its place: a stored object of the database is
    // delivered there once it is loaded, which on a loading queue is after this call.
    return codeEntryGroup(
        codec, "renderables", mMembers, [&](std::pair<const uint32_t, ZUtils::Ptr<Renderable>>* entry) {
            uint32_t key = entry ? entry->first : 0;
            const ZUtils::Result coded = codec->codeUInt32("key", &key);
            if (ZUtils::failed(coded))
                return coded;
            // Indexing the map creates the member when reading. Map nodes do not move as further
            // keys are added, so a late delivery still finds its place; a key read twice uses the
            // same place again.
            return codeObjectField(codec, "value", entry ? entry->second : mMembers[key], kVirtualStoredFlags);
        });
}

} // namespace ZRender
