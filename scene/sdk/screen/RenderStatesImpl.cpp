/*
 * Puts a set of render states in force between two phases of a frame. Scheduling queues the node
 * twice, and the two render calls that follow open and close the states, told apart by the phase
 * and the open flag. Setters mark the stored object as modified, while loading writes the fields
 * directly and marks nothing.
 */
#include "RenderStatesImpl.h"

#include "zio/StoredVersion.h"
#include "zrender/RenderContext.h"
#include "zscenehelp/CodedReference.h"
#include "zstore/Storable.h"
#include "zutils/LogSite.h"

namespace ZScene {

namespace {

ZUtils::Result codeBlock(ZIO::Codec* codec, const char* name, ZUtils::Ptr<ZRender::StateBlock>& block)
{
    // Blocks are coded as references to stored objects.
    constexpr uint32_t kReference = 4;
    return codeHeldObject(codec, name, block, kReference);
}

} // namespace

ZUtils::Result RenderStatesImpl::markModified()
{
    // The setters have stored their value before this runs, so the result tells only whether there
    // was a stored object to mark.
    ZUtils::Ptr<ZStore::Storable> stored;
    ZUtils::Result result = stored.query(static_cast<RenderStates*>(this));
    if (ZUtils::succeeded(result))
        stored->setModified(true);
    return result;
}

ZUtils::Result RenderStatesImpl::setStartPhase(uint32_t phase)
{
    mStartPhase = phase;
    return markModified();
}

ZUtils::Result RenderStatesImpl::setEndPhase(uint32_t phase)
{
    mEndPhase = phase;
    return markModified();
}

ZUtils::Result RenderStatesImpl::setSetBlock(ZRender::StateBlock* block)
{
    mSetBlock = block;
    return markModified();
}

ZUtils::Result RenderStatesImpl::setOverrideBlock(ZRender::StateBlock* block)
{
    mOverrideBlock = block;
    return markModified();
}

ZUtils::Result RenderStatesImpl::scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer*,
                                                ZRender::ShaderProfile*, ZUtils::Unknown* extra, uint32_t flags)
{
    // Each scheduling begins closed, so a flag left open by an earlier frame cannot turn this
    // frame's start into an end.
    mOpen = false;
    // Only the low eight bits of the flags are passed on: 0x1FF becomes 0xFF.
    uint8_t clipping = static_cast<uint8_t>(flags);
    context->queueRenderable(this, mStartPhase, 0, extra, clipping, 0);
    context->queueRenderable(this, mEndPhase, 0, extra, clipping, 0);
    return ZUtils::kSuccess;
}

ZUtils::Result RenderStatesImpl::render(ZRender::RenderContext* context, ZDraw::Renderer*, ZRender::ShaderProfile*,
                                        uint32_t phase, ZUtils::Unknown*)
{
    // If both phases are 5, the first call finds the flag closed and starts, and the second finds
    // it open and ends.
    if (phase == mStartPhase && !mOpen)
        return start(context);
    return end(context);
}

ZUtils::Result RenderStatesImpl::start(ZRender::RenderContext* context)
{
    mOpen = true;
    ZUtils::Result result = ZUtils::kSuccess;
    if (mSetBlock) {
        // Saving comes before applying, because restore in the end step has to bring back the
        // states from before the block.
        result = mSetBlock->save(context);
        result = mSetBlock->apply(context);
    }
    if (mOverrideBlock)
        result = mOverrideBlock->addOverride(context);
    return result;
}

ZUtils::Result RenderStatesImpl::end(ZRender::RenderContext* context)
{
    mOpen = false;
    ZUtils::Result result = ZUtils::kSuccess;
    // The end undoes the start in reverse: the override goes first, then the saved states come
    // back.
    if (mOverrideBlock)
        result = mOverrideBlock->removeOverride(context);
    if (mSetBlock)
        result = mSetBlock->restore(context);
    return result;
}

ZUtils::Result RenderStatesImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != kVersion)
        return ZIO::refuseStoredVersion();
    // The order of these fields is the stored layout for reading and writing alike.
    ZUtils::Result result = codeBlock(codec, "setBlock", mSetBlock);
    if (ZUtils::succeeded(result))
        result = codeBlock(codec, "overrideBlock", mOverrideBlock);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt32("startPhase", &mStartPhase);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt32("endPhase", &mEndPhase);
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

} // namespace ZScene
