/*
 * Turns a mesh part and its shader into queued draw calls, and brackets the drawing with the
 * shader's phases. queueMeshPart runs at scheduling time and gives each phase a 32-bit sort key.
 * When a phase is drawn, MeshShaderStates::begin prepares the shader, drawMeshModel draws with the
 * resulting draw shader, and end closes the phase with the state kept for the same mesh context.
 */
#include "MeshPhases.h"

#include "zdraw/Renderer.h"
#include "zdrawstates/States.h"
#include "zrender/RenderContext.h"
#include "zrender/RenderPhases.h"
#include "zscenehelp/SceneLog.h"
#include "zutils/EnumWalk.h"
#include "zutils/LogSite.h"

namespace ZScene {

namespace {

// Drawing with a device that lost the model's resources.
constexpr ZUtils::Result kDeviceLost = ZUtils::resultCode(0x80040303);

} // namespace

ZUtils::Result queueMeshPart(ZRender::Renderable* part, ZRender::Shader* shader, const ZMath::Box3f& box,
                             ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                             ZUtils::Unknown* meshContext, uint32_t flags)
{
    if (!meshContext)
        return ZUtils::raiseError(ZUtils::kFailure, "No MeshContext provided to MeshData::scheduleRender",
                                  sceneCategory().id());
    ZUtils::Ptr<ZUtils::UInt32Collector> phases;
    shader->getPhases(context, device, profile, phases.put());
    if (!phases)
        return ZUtils::kFalse;
    ZUtils::forEachItem(phases.get(), [&](uint32_t phase) {
        // The mask keeps the sort id within 16 bits, so that it can't spill into the other half of
        // the key.
        uint32_t sortId = shader->getSortKey() & 0xFFFF;
        uint32_t key;
        if (phase == ZRender::kPhaseDepthSort) {
            ZMath::Matrix4f worldView = ZMath::Matrix4f::identity;
            device->getState(ZDraw::StateWorldViewMatrix, 0, worldView);
            float nearest = box.transform(worldView).min.z;
            float nearClip = context->getNearClip();
            // With a near clip of 1, a far clip of 101 and a nearest z of 26, u is 0.25 and the
            // depth is 49151. Boxes reaching in front of the near plane get 0xFFFF, those at or
            // beyond the far plane 0, so farther parts have smaller keys.
            float u = (nearest - nearClip) / (context->getFarClip() - nearClip);
            uint32_t depth = u < 0.0f ? 0xFFFF : u >= 1.0f ? 0 : static_cast<uint32_t>((1.0f - u) * 65535.0f);
            key = (depth << 16) + sortId;
        } else {
            key = (sortId << 16) + static_cast<uint32_t>((reinterpret_cast<uintptr_t>(part) >> 8) & 0xFFFF);
        }
        context->queueRenderable(part, phase, key, meshContext, static_cast<uint8_t>(flags), 0);
    });
    return ZUtils::kSuccess;
}

ZUtils::Result MeshShaderStates::begin(ZRender::Shader* shader, ZRender::RenderContext* context,
                                       ZDraw::Renderer* device, ZRender::ShaderProfile* profile, uint32_t phase,
                                       ZUtils::Unknown* meshContext, ZDraw::Shader** drawShader)
{
    // The first use of a context creates an empty entry. The reference stays valid if the map
    // grows meanwhile, as std::map doesn't move its entries.
    ZUtils::Ptr<ZUtils::Unknown>& stored = mStates[meshContext];
    // Ownership passes to the raw pointer, so beginPhase can replace the state; attach takes back
    // whatever is there afterwards, also when beginPhase failed.
    ZUtils::Unknown* state = stored.detach();
    bool rebuilt = false;
    ZUtils::Result result = shader->beginPhase(context, device, profile, phase, drawShader, &state, rebuilt);
    stored.attach(state);
    if (result == ZUtils::kFalse)
        shader->endPhase(context, device, profile, phase, state);
    return result;
}

ZUtils::Result MeshShaderStates::end(ZRender::Shader* shader, ZRender::RenderContext* context, ZDraw::Renderer* device,
                                     ZRender::ShaderProfile* profile, uint32_t phase, ZUtils::Unknown* meshContext)
{
    // Uses find, not the index operator, so that ending a phase adds no entry; an unknown context
    // passes a null state.
    auto found = mStates.find(meshContext);
    return shader->endPhase(context, device, profile, phase, found == mStates.end() ? nullptr : found->second.get());
}

ZUtils::Result drawMeshModel(ZDraw::Shader* drawShader, ZDraw::Model* model)
{
    ZUtils::setErrorSuppressed(kDeviceLost);
    ZUtils::Result result = drawShader->renderModel(model, 0);
    ZUtils::clearErrorSuppressed(kDeviceLost);
    return result;
}

} // namespace ZScene
