/*
 * Implements the recording leaf: each event adds a line to the shared log, if there is one, so a
 * test can check the order of events across several leaves. Drawing takes two steps: scheduling
 * queues the leaf under its phase, and the later render call logs the draw.
 */
#include "zscenetest/TestNodes.h"

namespace ZSceneTest {

Leaf::~Leaf()
{
    if (destroyed)
        *destroyed = true;
}

void Leaf::activate()
{
    ChildNodeBaseExt::activate();
    ++activations;
    if (mLog)
        mLog->push_back("activate " + mName);
}

void Leaf::deactivate()
{
    // Counts down, so the field holds the activations still open: two activations and one
    // deactivation leave 1.
    --activations;
    if (mLog)
        mLog->push_back("deactivate " + mName);
}

void Leaf::update(ZScene::UpdateContext*, ZScene::UpdateState& state, uint32_t)
{
    ++updates;
    if (mLog)
        mLog->push_back("update " + mName);
    // Without a box the state's box fields stay as the caller passed them.
    if (giveBox) {
        state.box = box;
        state.hasBox = true;
    }
    state.wantsUpdate = wantsUpdate;
    // Called last, so the callback already finds this update counted and logged.
    if (onUpdate)
        onUpdate();
}

ZUtils::Result Leaf::getBoundingBox(ZMath::Box3f& out, ZMath::Matrix4f& matrix)
{
    if (!giveBox)
        return ZUtils::kFailure;
    out = box;
    matrix = ZMath::Matrix4f::identity;
    return ZUtils::kSuccess;
}

ZUtils::Result Leaf::scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer*, ZRender::ShaderProfile*,
                                    ZUtils::Unknown*, uint32_t)
{
    return context->queueRenderable(this, mPhase, 0, nullptr, 1, 0);
}

ZUtils::Result Leaf::render(ZRender::RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*, uint32_t phase,
                            ZUtils::Unknown*)
{
    // Logs the phase passed to this call, in decimal: 0x30000 reads as 196608.
    if (mLog)
        mLog->push_back("draw " + mName + " " + std::to_string(phase));
    if (onRender)
        onRender();
    return ZUtils::kSuccess;
}

ZUtils::Result Leaf::trackOverlap(ZScene::Overlappable*)
{
    if (mLog)
        mLog->push_back("track " + mName);
    return ZUtils::kSuccess;
}

ZUtils::Result Leaf::untrackOverlap(ZScene::Overlappable*)
{
    if (mLog)
        mLog->push_back("untrack " + mName);
    return ZUtils::kSuccess;
}

Group::~Group() = default;

} // namespace ZSceneTest
