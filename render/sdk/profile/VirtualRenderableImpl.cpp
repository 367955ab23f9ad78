#include "VirtualRenderableImpl.h"

#include "RenderLog.h"
#include "ShaderSupport.h"
#include "zio/StoredCount.h"
#include "zio/StoredVersion.h"
#include "zrender/ProfileRenderable.h"
#include "zrender/ShaderFilter.h"

namespace ZRender {

namespace {

constexpr uint32_t kStoredObjectFlags = 4;

} // namespace

Renderable* VirtualRenderableImpl::choose(ShaderProfile* profile)
{
    for (auto& [key, member] : mMembers) {
        ZUtils::Ptr<ProfileRenderable> candidate;
        if (!member || ZUtils::failed(candidate.query(member.get())))
            continue;
        ZUtils::Ptr<ShaderFilter> filter;
        candidate->getFilter(filter.put());
        if (!filter || filter->matchesVariables(profile))
            return member.get();
    }
    return nullptr;
}

ZUtils::Result VirtualRenderableImpl::scheduleRender(RenderContext* context, ZDraw::Renderer* device,
                                                     ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags)
{
    ZUtils::Ptr<Renderable> chosen(choose(profile));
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
    size_t size = mMembers.size();
    ZUtils::Result result = ZIO::beginCountedGroup(codec, "renderables", size);
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading()) {
        mMembers.clear();
        for (size_t i = 0; i < size; ++i) {
            uint32_t key = 0;
            // A failed key or member leaves the stream out of step and ends the members
            // (a member of a class not installed is passed over).
            if (ZUtils::failed(codec->codeUInt32("key", &key)))
                break;
            // Read straight into the member's place: a stored object of the database is
            // delivered there once it is loaded, which on a loading queue is after this call.
            ZUtils::Ptr<Renderable>& member = mMembers[key];
            member = nullptr;
            const ZUtils::Result read =
                codec->codeObject("value", nullptr, Renderable::kIID, member.putVoid(), kStoredObjectFlags);
            if (ZUtils::failed(read) && read != ZUtils::kClassNotAvailable)
                break;
        }
    } else {
        for (auto& [key, member] : mMembers) {
            uint32_t stored = key;
            result = codec->codeUInt32("key", &stored);
            Renderable* value = member.get();
            if (ZUtils::succeeded(result))
                result = codec->codeObject("value", nullptr, Renderable::kIID, reinterpret_cast<void**>(&value),
                                           kStoredObjectFlags);
            if (ZUtils::failed(result))
                return result;
        }
    }
    return codec->endGroup("renderables");
}

} // namespace ZRender
