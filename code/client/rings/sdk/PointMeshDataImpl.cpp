/*
 * Fills a device vertex array in place and draws it as points through the mesh's shader. A fill
 * runs markVerticesChanged, addField, lockVertices, the vertex writes and applyVertexChanges in
 * that order; mEditing marks its length, and the later steps fail without it. The last step builds
 * mModel, and without a model nothing is scheduled. For a frame, scheduleRender queues the mesh
 * once per phase of its shader, and render later runs beginPhase, the draw and endPhase for one
 * such phase. The shader's state passes between those two calls through mShaderStates, one entry
 * per mesh context.
 */
#include "PointMeshDataImpl.h"

#include <string.h>

#include <algorithm>

#include "zdraw/Renderer.h"
#include "zdrawstates/States.h"
#include "zrender/RenderContext.h"
#include "zrender/RenderPhases.h"
#include "zscene/Screen.h"
#include "zscenerenderables/RenderableContext.h"
#include "zutils/LogSite.h"

namespace HV {

namespace {

ZUtils::LogCategory sRings("rings");

// Drawing with a device that lost the model's resources.
constexpr ZUtils::Result kDeviceLost = ZUtils::resultCode(0x80040303);

// The screen's draw device, or null.
ZUtils::Ptr<ZDraw::Renderer> screenDevice()
{
    // Stays null without a screen, so callers test it before they create device objects.
    ZUtils::Ptr<ZDraw::Renderer> device;
    if (ZScene::CScreen screen; screen)
        screen->getRenderer(device.put());
    return device;
}

} // namespace

uint32_t depthSortKey(float nearestZ, float nearClip, float farClip, uint32_t sortId)
{
    float l = (nearestZ - nearClip) / (farClip - nearClip);
    // Both ends are settled before the conversion, because turning a negative float into an
    // unsigned integer is undefined. A quarter of the way between the clips, l is 0.25 and the
    // depth 0.75 × 65535, cut to 49151.
    uint32_t depth = l < 0.0f ? 0xFFFF : l >= 1.0f ? 0 : static_cast<uint32_t>((1.0f - l) * 65535.0f);
    return ((depth & 0xFF) << 16) | (sortId & 0xFFFF);
}

// Filling the vertices.

ZUtils::Result PointMeshDataImpl::markVerticesChanged()
{
    // A fill under way has to end in applyVertexChanges first; starting another would drop the
    // array while its fields are locked.
    if (mEditing)
        return ZUtils::kFailure;
    // Dropped before the device is asked for, so a failure below leaves an empty mesh, not the old
    // points.
    mVertexArray = nullptr;
    mModel = nullptr;
    ZUtils::Ptr<ZDraw::Renderer> device = screenDevice();
    if (!device)
        return ZUtils::kFailure;
    ZUtils::Result result = device->createVertexArray(0, mVertexArray.put());
    if (ZUtils::failed(result))
        return result;
    mEditing = true;
    return ZUtils::kSuccess;
}

ZUtils::Result PointMeshDataImpl::addField(uint8_t type, uint8_t semantic, uint8_t semanticIndex)
{
    if (!mEditing || !mVertexArray)
        return ZUtils::kFailure;
    // Declare every field before lockVertices, since a larger stride moves the positions where
    // writeFloats looks fields up. Indices up to 2 give a stride of 3: semantic 4 index 1 sits at
    // 4 × 3 + 1 = 13, clear of semantic 5 index 0 at 15.
    mFieldStride = std::max<uint32_t>(mFieldStride, semanticIndex + 1u);
    return mVertexArray->setComponent(type, semantic, semanticIndex);
}

ZUtils::Result PointMeshDataImpl::getField(uint32_t position, uint8_t& type, uint8_t& semantic, uint8_t& semanticIndex)
{
    if (!mVertexArray)
        return ZUtils::kFailure;
    // The array answers in 32 bits and the interface in 8; addField only takes bytes, so narrowing
    // its fields loses nothing.
    uint32_t t = 0, s = 0, i = 0;
    ZUtils::Result result = mVertexArray->getComponent(position, t, s, i);
    type = static_cast<uint8_t>(t);
    semantic = static_cast<uint8_t>(s);
    semanticIndex = static_cast<uint8_t>(i);
    return result;
}

ZUtils::Result PointMeshDataImpl::lockVertices(uint32_t count)
{
    if (!mEditing || !mVertexArray)
        return ZUtils::kFailure;
    // Sized first, because the locks below hand out addresses into this storage.
    ZUtils::Result result = mVertexArray->setVertexCount(count);
    if (ZUtils::failed(result))
        return result;
    for (uint32_t c = 0; c < mVertexArray->getComponentCount(); ++c) {
        uint32_t type = 0, semantic = 0, index = 0;
        result = mVertexArray->getComponent(c, type, semantic, index);
        if (ZUtils::failed(result))
            return result;
        uint32_t stride = 0;
        auto* data = static_cast<uint8_t*>(mVertexArray->lock(semantic, index, 0, 0, 0, stride));
        if (!data)
            return ZUtils::kFailure;
        uint32_t position = lockedFieldPosition(semantic, index);
        // Positions the resize skips keep null data, which writeFloats and applyVertexChanges take
        // as not locked. After a failure part way, the fields locked so far stay listed and the
        // fill stays open, so applyVertexChanges can still unlock them.
        if (position >= mLockedFields.size())
            mLockedFields.resize(position + 1);
        mLockedFields[position] = LockedField{semantic, index, data, stride};
    }
    return ZUtils::kSuccess;
}

ZUtils::Result PointMeshDataImpl::writeFloats(uint32_t vertex, uint8_t semantic, uint8_t index, const float* values,
                                              size_t count)
{
    if (!mEditing || !mVertexArray)
        return ZUtils::kFailure;
    uint32_t position = lockedFieldPosition(semantic, index);
    // A field that was never declared and locked has no memory to write to.
    if (position >= mLockedFields.size() || !mLockedFields[position].data)
        return ZUtils::kFailure;
    const LockedField& field = mLockedFields[position];
    // The caller keeps the vertex below the locked count and picks the setter that fits the
    // declared type; neither is tested here. With a stride of 24 bytes, vertex 3 starts at byte
    // 72.
    memcpy(field.data + static_cast<size_t>(vertex) * field.stride, values, count * sizeof(float));
    return ZUtils::kSuccess;
}

ZUtils::Result PointMeshDataImpl::setVertexVec4f(uint32_t vertex, uint8_t semantic, uint8_t index,
                                                 const ZMath::Vec4f& value)
{
    // Copied into an array so that writeFloats reads adjacent floats, however the vector type is
    // laid out.
    float values[4] = {value.x, value.y, value.z, value.w};
    return writeFloats(vertex, semantic, index, values, 4);
}

ZUtils::Result PointMeshDataImpl::setVertexVec3f(uint32_t vertex, uint8_t semantic, uint8_t index,
                                                 const ZMath::Vec3<float>& value)
{
    float values[3] = {value.x, value.y, value.z};
    return writeFloats(vertex, semantic, index, values, 3);
}

ZUtils::Result PointMeshDataImpl::setVertexVec2f(uint32_t vertex, uint8_t semantic, uint8_t index,
                                                 const ZMath::Vec2<float>& value)
{
    float values[2] = {value.x, value.y};
    return writeFloats(vertex, semantic, index, values, 2);
}

ZUtils::Result PointMeshDataImpl::applyVertexChanges()
{
    if (!mEditing || !mVertexArray)
        return ZUtils::kFailure;
    for (const LockedField& field : mLockedFields) {
        if (!field.data)
            continue;
        ZUtils::Result result = mVertexArray->unlock(field.semantic, field.index);
        if (ZUtils::failed(result))
            return result;
    }
    // The addresses end with the unlock, so they are forgotten at once. The fill counts as over
    // even when the model cannot be built; the mesh then stays undrawn until a new fill succeeds.
    mLockedFields.clear();
    mEditing = false;
    ZUtils::Ptr<ZDraw::Renderer> device = screenDevice();
    if (!device)
        return ZUtils::kFailure;
    ZUtils::Result result = device->createModel(0, ZDraw::kPrimitivePoints, false, mVertexArray.get(), mModel.put());
    if (ZUtils::failed(result))
        return result;
    return mModel->allocateIndices(mVertexArray->getVertexCount(), 2);
}

// Settings.

ZUtils::Result PointMeshDataImpl::getShader(ZRender::Shader** out)
{
    *out = ZUtils::Ptr<ZRender::Shader>(mShader).detach();
    // The caller receives a reference of its own with the pointer and has to release it.
    return *out ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result PointMeshDataImpl::getBoundingBox(ZMath::Box3f& box)
{
    // The constructor invalidates the box and no fill measures the points, so this fails until
    // setBoundingBox has been given a valid one.
    if (!mBox.valid())
        return ZUtils::kFailure;
    box = mBox;
    return ZUtils::kSuccess;
}

ZUtils::Result PointMeshDataImpl::getDrawVertexArray(ZDraw::Renderer*, ZDraw::VertexArray** out)
{
    *out = ZUtils::Ptr<ZDraw::VertexArray>(mVertexArray).detach();
    return *out ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result PointMeshDataImpl::getDrawModel(ZDraw::Renderer*, ZDraw::Model** out)
{
    *out = ZUtils::Ptr<ZDraw::Model>(mModel).detach();
    return *out ? ZUtils::kSuccess : ZUtils::kFailure;
}

// Scheduling and drawing.

ZUtils::Result PointMeshDataImpl::scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                                 ZRender::ShaderProfile* profile, ZUtils::Unknown* meshContext,
                                                 uint32_t flags)
{
    // The model is missing from markVerticesChanged until applyVertexChanges has built the next,
    // so this also keeps a half-filled mesh out of the queue.
    if (!mRenderable || !mShader || !mModel)
        return ZUtils::kFalse;
    if (!meshContext)
        return ZUtils::raiseError(ZUtils::kFailure, "No MeshContext provided to MeshData::scheduleRender", sRings.id());
    ZUtils::Ptr<ZUtils::UInt32Collector> phases;
    mShader->getPhases(context, device, profile, phases.put());
    if (!phases)
        return ZUtils::kFalse;
    uint32_t phase = 0;
    while (phases->next(1, &phase, nullptr) == ZUtils::kSuccess) {
        uint32_t sortId = mShader->getSortKey();
        uint32_t key;
        if (phase == ZRender::kPhaseDepthSort) {
            ZMath::Matrix4f worldView = ZMath::Matrix4f::identity;
            device->getState(ZDraw::StateWorldViewMatrix, 0, worldView);
            key = depthSortKey(mBox.transform(worldView).min.z, context->getNearClip(), context->getFarClip(), sortId);
        } else {
            // The shader's sort id fills the high half, giving meshes with one shader neighbouring
            // keys; bits 8 to 23 of the address fill the low half. Two meshes may share a key, so
            // it does not identify one.
            key = (sortId << 16) | static_cast<uint32_t>((reinterpret_cast<uintptr_t>(this) >> 8) & 0xFFFF);
        }
        context->queueRenderable(this, phase, key, meshContext, static_cast<uint8_t>(flags), 0);
    }
    return ZUtils::kSuccess;
}

ZUtils::Result PointMeshDataImpl::beginPhase(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                             ZRender::ShaderProfile* profile, uint32_t phase,
                                             ZUtils::Unknown* meshContext, ZDraw::Shader** drawShader)
{
    if (!mVertexArray || !mModel || mEditing || !mShader)
        return ZUtils::kFailure;
    // The shader may replace the state it is handed. The map's reference is therefore released to
    // the raw pointer and taken back afterwards, whatever the result; a context seen for the first
    // time starts with null.
    ZUtils::Ptr<ZUtils::Unknown>& stored = mShaderStates[reinterpret_cast<uintptr_t>(meshContext)];
    ZUtils::Unknown* state = stored.detach();
    bool rebuilt = false;
    ZUtils::Result result = mShader->beginPhase(context, device, profile, phase, drawShader, &state, rebuilt);
    stored.attach(state);
    // On kFalse the phase is closed here already, so callers call endPhase only after kSuccess, as
    // render does.
    if (result == ZUtils::kFalse)
        mShader->endPhase(context, device, profile, phase, state);
    return result;
}

ZUtils::Result PointMeshDataImpl::endPhase(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                           ZRender::ShaderProfile* profile, uint32_t phase,
                                           ZUtils::Unknown* meshContext)
{
    if (!mShader)
        return ZUtils::kFailure;
    // Looked up with find, so a context that never began a phase adds no entry.
    auto found = mShaderStates.find(reinterpret_cast<uintptr_t>(meshContext));
    return mShader->endPhase(context, device, profile, phase,
                             found == mShaderStates.end() ? nullptr : found->second.get());
}

ZUtils::Result PointMeshDataImpl::render(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                         ZRender::ShaderProfile* profile, uint32_t phase, ZUtils::Unknown* meshContext)
{
    // A context that is no RenderableContext is fine: nothing is applied then. When one is,
    // restoreContext runs on every path below, including a failed beginPhase.
    ZUtils::Ptr<ZRender::RenderableContext> owner;
    if (meshContext && ZUtils::succeeded(owner.query(meshContext)))
        owner->applyContext(context, device, static_cast<PointMeshData*>(this));
    ZUtils::Ptr<ZDraw::Shader> drawShader;
    ZUtils::Result result = beginPhase(context, device, profile, phase, meshContext, drawShader.put());
    if (result == ZUtils::kSuccess) {
        if (mModel && drawShader) {
            // Suppressed just around the draw, so that a lost device is reported by the log line
            // below and other calls still raise the error.
            ZUtils::setErrorSuppressed(kDeviceLost);
            if (ZUtils::failed(drawShader->renderModel(mModel.get(), 0)))
                Z_LOG_ERROR("rings", "Model lost, PointMeshData render failed");
            ZUtils::clearErrorSuppressed(kDeviceLost);
        }
        // Runs even when nothing was drawn, since a phase begun with kSuccess has to be ended.
        result = endPhase(context, device, profile, phase, meshContext);
    }
    if (owner)
        owner->restoreContext(context, device, static_cast<PointMeshData*>(this));
    return result;
}

} // namespace HV
