// The image layer: corner colours and coordinates, the quad on the draw device, its
// drawing through the shader, ray tests and the stored form.
#include "LayerImpl.h"

#include <string.h>

#include "StoredReference.h"
#include "zdraw/Renderer.h"
#include "zdrawstates/States.h"
#include "zio/StoredVersion.h"
#include "zmath/Color.h"
#include "zscene/Lights.h"
#include "zscene/SceneContext.h"
#include "zscene/Screen.h"
#include "zscenehelp/SceneLog.h"
#include "zutils/LogSite.h"

namespace ZScene {

namespace {

// The quad is drawn as a strip of four vertices, not indexed (a model without indices
// is told the count of vertices it draws through allocateIndices).
constexpr uint32_t kQuadVertices = 4;
// Strip order of the corners: bottom-left, top-left, bottom-right, top-right.
constexpr uint32_t kStripCorners[kQuadVertices] = {0, 1, 3, 2};

// Corner order is bottom-left, top-left, top-right, bottom-right. mColors, mCoords and the
// positions in writeQuad share it, and kStripCorners turns it into strip order.
const ZMath::Vec2<float> kDefaultCoords[4] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};

// The layer-space extent, back buffer extent and buffer scale through the screen; the
// identity correction when any is missing.
ZMath::Vec2<float> screenAspectCorrection()
{
    ZScene::CScreen screen;
    if (!screen)
        return {1.0f, 1.0f};
    ZUtils::Ptr<SceneContext> sceneContext;
    ZUtils::Ptr<ZDraw::Renderer> device;
    ZUtils::Ptr<ZDraw::Buffer> backBuffer;
    ZMath::Vec2<float> layerExtent(0.0f, 0.0f);
    uint32_t width = 0, height = 0;
    ZMath::Vec2<float> scale(1.0f, 1.0f);
    if (ZUtils::failed(screen->getSceneContext(sceneContext.put())) || !sceneContext ||
        ZUtils::failed(sceneContext->getExtent(layerExtent.x, layerExtent.y)) ||
        ZUtils::failed(screen->getRenderer(device.put())) || !device ||
        ZUtils::failed(device->getBackBuffer(backBuffer.put())) || !backBuffer ||
        ZUtils::failed(backBuffer->getExtent(width, height)))
        return {1.0f, 1.0f};
    // The result is not tested: `scale` starts at (1, 1), which stands if the call writes nothing.
    backBuffer->getScale(scale.x, scale.y);
    return aspectCorrection(layerExtent, ZMath::Vec2<float>(float(width), float(height)), scale);
}

} // namespace

ZMath::Vec2<float> aspectCorrection(const ZMath::Vec2<float>& layerExtent, const ZMath::Vec2<float>& bufferExtent,
                                    const ZMath::Vec2<float>& bufferScale)
{
    float across = bufferScale.x * bufferExtent.x;
    float up = bufferScale.y * bufferExtent.y;
    // Catches zero and negative sizes before the divisions below and in the ratio.
    if (across <= 0.0f || up <= 0.0f || layerExtent.x <= 0.0f || layerExtent.y <= 0.0f)
        return {1.0f, 1.0f};
    // Layer units per pixel across and up.
    float d = layerExtent.x / across;
    float e = layerExtent.y / up;
    // The axis with more layer units per pixel keeps 1 and the other shrinks, so no factor exceeds
    // 1. For 640 x 480 units on 1280 x 720 pixels, d = 0.5 and e = 0.667, giving (0.75, 1): a unit
    // then covers 2 * 0.75 = 1.5 pixels across and 720 / 480 = 1.5 up.
    return d > e ? ZMath::Vec2<float>(1.0f, e / d) : ZMath::Vec2<float>(d / e, 1.0f);
}

LayerImpl::LayerImpl(ZUtils::Unknown* outer) : LayerBase(outer)
{
    // White corners and the full 0 to 1 coordinate range are the state of a layer that nobody has
    // set up.
    for (uint32_t corner = 0; corner < 4; ++corner) {
        mColors[corner] = ZMath::Vec4f(1.0f, 1.0f, 1.0f, 1.0f);
        mCoords[corner] = kDefaultCoords[corner];
    }
}

LayerImpl::~LayerImpl()
{
    // Besides dropping the device objects, this withdraws the reset subscription, which holds this
    // object as its receiver and must not outlast it.
    releaseQuad();
}

void LayerImpl::declareAttributes()
{
    declareLayerAttributes();
    declareBoolAttribute(&mIntersectable, kAttrIntersectable, 0);
    declareBoolAttribute(&mCameraAligned, kAttrCameraAligned, 0);
    // The corner number is the attribute's slot, so each of the four corners has its own
    // coordinate and colour attribute bound straight to the array element.
    for (uint32_t corner = 0; corner < 4; ++corner) {
        declareVec2fAttribute(&mCoords[corner], kAttrCoord, corner);
        declareVec4fAttribute(&mColors[corner], kAttrColor, corner);
    }
}

ZUtils::Result LayerImpl::markChangedField()
{
    // Returns success in every case so that setters can end with it. It marks the layer modified
    // without naming an attribute, unlike the setters that end in report().
    markModified(layer());
    return ZUtils::kSuccess;
}

ZUtils::Result LayerImpl::setPreserveAspect(bool preserve)
{
    if (preserve == mPreserveAspect)
        return ZUtils::kSuccess;
    mPreserveAspect = preserve;
    return markChangedField();
}

ZUtils::Result LayerImpl::setIntersectable(bool intersectable)
{
    if (intersectable == mIntersectable)
        return ZUtils::kSuccess;
    mIntersectable = intersectable;
    return report(kAttrIntersectable);
}

ZUtils::Result LayerImpl::setCameraAligned(bool aligned)
{
    if (aligned == mCameraAligned)
        return ZUtils::kSuccess;
    mCameraAligned = aligned;
    return report(kAttrCameraAligned);
}

ZRender::Shader* LayerImpl::getShader()
{
    // The temporary pointer takes a reference and detach gives it to the caller, who must release
    // it. Without a shader the result is null.
    return ZUtils::Ptr<ZRender::Shader>(mShader).detach();
}

ZUtils::Result LayerImpl::setShader(ZRender::Shader* shader)
{
    if (shader == mShader.get())
        return ZUtils::kSuccess;
    mShader = shader;
    // The state object was filled by the previous shader's beginPhase, so it must not be handed to
    // the new one.
    mShaderState = nullptr;
    return markChangedField();
}

ZUtils::Result LayerImpl::setColor(uint32_t corner, const ZMath::Vec4f& color)
{
    // The index is unsigned, so a negative value passed by a caller arrives as a large number and
    // is refused here too.
    if (corner > 3)
        return ZUtils::kFailure;
    mColors[corner] = color;
    return markChangedField();
}

ZUtils::Result LayerImpl::setColors(const ZMath::Vec4f& color)
{
    for (ZMath::Vec4f& held : mColors)
        held = color;
    return markChangedField();
}

ZUtils::Result LayerImpl::getColor(uint32_t corner, ZMath::Vec4f& out)
{
    if (corner > 3)
        return ZUtils::raiseErrorf(ZUtils::kFailure, sceneCategory().id(), "Vertex index %d out of range", corner);
    out = mColors[corner];
    return ZUtils::kSuccess;
}

ZUtils::Result LayerImpl::setCoord(uint32_t corner, const ZMath::Vec2<float>& coord)
{
    if (corner > 3) {
        Z_LOG_ERROR("scene", "Vertex index %d out of range", corner);
        return ZUtils::kFailure;
    }
    mCoords[corner] = coord;
    return markChangedField();
}

ZUtils::Result LayerImpl::getCoord(uint32_t corner, ZMath::Vec2<float>& out)
{
    if (corner > 3) {
        Z_LOG_ERROR("scene", "Vertex index %d out of range", corner);
        return ZUtils::kFailure;
    }
    out = mCoords[corner];
    return ZUtils::kSuccess;
}

void LayerImpl::placeFrame()
{
    // The screen is asked again at each placement, so a changed back buffer size is picked up
    // without a notice. Layers that do not preserve their shape skip the lookup.
    ZMath::Vec2<float> scale = mPreserveAspect ? screenAspectCorrection() : ZMath::Vec2<float>(1.0f, 1.0f);
    mFrame.update(mInput, mCameraAligned, true, scale);
}

// Device objects.

bool LayerImpl::createQuad(ZDraw::Renderer* device)
{
    // Both objects stay in locals until every step has succeeded. The members are therefore set
    // together or not at all, which lets scheduleRender test mVertexArray alone.
    ZUtils::Ptr<ZDraw::VertexArray> array;
    if (ZUtils::failed(device->createVertexArray(ZDraw::kUsageDynamic, array.put())) || !array ||
        ZUtils::failed(array->setComponent(ZDraw::kFieldVec3f, ZDraw::kSemanticPosition, 0)) ||
        ZUtils::failed(array->setComponent(ZDraw::kFieldVec2f, ZDraw::kSemanticTexture, 0)) ||
        ZUtils::failed(array->setComponent(ZDraw::kFieldColor4b, ZDraw::kSemanticColor, 0)) ||
        ZUtils::failed(array->setVertexCount(kQuadVertices)))
        return false;
    ZUtils::Ptr<ZDraw::Model> model;
    if (ZUtils::failed(device->createModel(ZDraw::kUsageDynamic, ZDraw::kPrimitiveTriangleStrip, false, array.get(),
                                           model.put())) ||
        !model || ZUtils::failed(model->allocateIndices(kQuadVertices, 2)))
        return false;
    mVertexArray = std::move(array);
    mModel = std::move(model);
    return true;
}

bool LayerImpl::writeQuad()
{
    uint32_t positionStride = 0, textureStride = 0, colorStride = 0;
    auto* positions =
        static_cast<uint8_t*>(mVertexArray->lock(ZDraw::kSemanticPosition, 0, 0, 0, ZDraw::kLockWrite, positionStride));
    // Positions are the one component the quad cannot do without. A failed lock of the coordinates
    // or colours below only skips writing and unlocking that component.
    if (!positions)
        return false;
    auto* textures =
        static_cast<uint8_t*>(mVertexArray->lock(ZDraw::kSemanticTexture, 0, 0, 0, ZDraw::kLockWrite, textureStride));
    auto* colors =
        static_cast<uint8_t*>(mVertexArray->lock(ZDraw::kSemanticColor, 0, 0, 0, ZDraw::kLockWrite, colorStride));
    const LayerRectangle& r = mFrame.rectangle;
    // These follow the corner order of mCoords and mColors, in the layer's own space with z = 0;
    // the world matrix is applied at drawing.
    const ZMath::Vec3<float> corners[4] = {
        {r.x0, r.y0, 0.0f}, {r.x0, r.y1, 0.0f}, {r.x1, r.y1, 0.0f}, {r.x1, r.y0, 0.0f}};
    for (uint32_t vertex = 0; vertex < kQuadVertices; ++vertex) {
        // Vertex 2 takes corner 3 (x1, y0) and vertex 3 takes corner 2 (x1, y1). Taken in plain
        // corner order, the strip's two triangles would overlap and leave part of the rectangle
        // uncovered.
        uint32_t corner = kStripCorners[vertex];
        // The step between vertices is the stride the lock reported, not the size of the
        // component, as components may be interleaved in one buffer.
        memcpy(positions + vertex * positionStride, &corners[corner], sizeof(corners[corner]));
        if (textures)
            memcpy(textures + vertex * textureStride, &mCoords[corner], sizeof(mCoords[corner]));
        if (colors) {
            // The float colour is packed into the four bytes that the array's kFieldColor4b
            // component declares.
            uint32_t packed = ZMath::Color4b(mColors[corner]).value();
            memcpy(colors + vertex * colorStride, &packed, sizeof(packed));
        }
    }
    mVertexArray->unlock(ZDraw::kSemanticPosition, 0);
    if (textures)
        mVertexArray->unlock(ZDraw::kSemanticTexture, 0);
    if (colors)
        mVertexArray->unlock(ZDraw::kSemanticColor, 0);
    return true;
}

void LayerImpl::releaseQuad()
{
    // This is also reached when nothing was subscribed, after a failed first write or for a layer
    // never scheduled, so withdraw has to accept that case.
    mReset.withdraw(static_cast<ZMessage::Receiver*>(this));
    mVertexArray = nullptr;
    mModel = nullptr;
}

ZUtils::Result LayerImpl::receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message*)
{
    // The message is not examined, since the reset is all this object subscribes to. The next
    // scheduleRender finds no vertex array and makes a new quad.
    releaseQuad();
    return ZUtils::kSuccess;
}

// Drawing.

ZUtils::Result LayerImpl::scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                         ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags)
{
    ZUtils::Result queued = LayerBase::scheduleRender(context, device, profile, extra, flags);
    // Anything but plain success, kFalse included, means the layer was not queued, so the quad is
    // left untouched.
    if (queued != ZUtils::kSuccess)
        return queued;
    // Has to come before writeQuad, which reads the rectangle this call refreshes.
    placeFrame();
    // A vertex array whose position cannot be locked is made again, once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        bool created = false;
        if (!mVertexArray) {
            if (!createQuad(device)) {
                Z_LOG_WARNING("scene", "Couldn't create vertex array");
                return ZUtils::kFailure;
            }
            created = true;
        }
        if (writeQuad()) {
            // Subscribing waits until a new array has been written, so a quad that is reused from
            // frame to frame does not subscribe again.
            if (created)
                mReset.subscribe(static_cast<ZMessage::Receiver*>(this));
            return ZUtils::kSuccess;
        }
        // Clearing the members makes the second pass create a fresh quad. If that one cannot be
        // written either, the layer is left without device objects and the call fails.
        releaseQuad();
    }
    return ZUtils::kFailure;
}

ZUtils::Result LayerImpl::render(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                 ZRender::ShaderProfile* profile, uint32_t phase, ZUtils::Unknown*)
{
    // kFalse says that there was nothing to draw, which is no failure.
    if (!mShader || !mModel)
        return ZUtils::kFalse;
    ZMath::Matrix4f matrix = mFrame.world;
    if (mCameraAligned && followsWorldNode(mInput)) {
        // The quad turns to face the viewer: the inverse of the view's rotation first.
        ZMath::Matrix4f view = ZMath::Matrix4f::identity;
        device->getState(ZDraw::StateViewMatrix, 0, view);
        // Row 3 and the w column are reset so that only the view's 3 x 3 part is inverted. With
        // the translation left in, the quad would also be shifted by the camera's position.
        for (unsigned int row = 0; row < 3; ++row)
            view[row].w = 0.0f;
        view[3] = ZMath::Vec4f(0.0f, 0.0f, 0.0f, 1.0f);
        ZMath::Matrix4f unturn;
        unturn.invertAffine(view);
        // In this case LayerFrame::update has left the layer's own axes in rows 0 to 2 of the
        // world matrix, and only the position in row 3 comes from the parent.
        matrix.product(unturn, mFrame.world);
    }
    device->setState(ZDraw::StateWorldMatrix, 0, matrix);
    ZUtils::Ptr<ZDraw::Shader> drawShader;
    // beginPhase may replace the state through the raw pointer, so ownership leaves the member for
    // the call and attach takes back whatever comes out, without adding a reference.
    ZUtils::Unknown* state = mShaderState.detach();
    bool rebuilt = false;
    ZUtils::Result result = mShader->beginPhase(context, device, profile, phase, drawShader.put(), &state, rebuilt);
    mShaderState.attach(state);
    if (result == ZUtils::kSuccess && drawShader)
        drawShader->renderModel(mModel.get(), 0);
    // Runs whatever beginPhase returned. When both fail, the result of beginPhase is the one
    // reported.
    ZUtils::Result ended = mShader->endPhase(context, device, profile, phase, mShaderState.get());
    return ZUtils::failed(result) ? result : ended;
}

ZUtils::Result LayerImpl::intersect(const ZMath::Rayf& ray, uint32_t, IntersectionFilter*, Intersection** out)
{
    return mIntersectable ? mFrame.hit(ray, layer(), out) : ZUtils::kFalse;
}

// Stored form.

ZUtils::Result LayerImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    // A form newer than this class knows is refused before anything is read into the fields.
    if (version > kVersion)
        return ZUtils::kFailure;
    ZUtils::Result result = persistLayerHead(codec);
    if (ZUtils::failed(result))
        return result;
    // The sequence of codec calls is the stored layout, for reading and writing alike. Reordering
    // or inserting a call breaks existing data; a new field goes at the end behind a higher
    // version.
    for (ZMath::Vec4f& color : mColors)
        if (ZUtils::failed(result = codec->codeVec4f("color", &color)))
            return result;
    for (ZMath::Vec2<float>& coord : mCoords)
        if (ZUtils::failed(result = codec->codeVec2f("coord", &coord)))
            return result;
    if (ZUtils::failed(result = codec->codeFloat("angle", &mFrame.placement.angle)) ||
        ZUtils::failed(result = codec->codeUInt32("phase", &mPhase)) ||
        ZUtils::failed(result = codeStoredReference(codec, "shader", mShader)) ||
        ZUtils::failed(result = codec->codeBool("visible", &mVisible)) ||
        ZUtils::failed(result = codec->codeBool("cameraAligned", &mCameraAligned)) ||
        ZUtils::failed(result = codec->codeBool("intersectable", &mIntersectable)))
        return result;
    // Older forms lack the last two fields, so they get defaults before the version tests: version
    // 1 keeps both, version 2 reads preserveAspect and keeps sort key 0. The shader state is
    // dropped because the shader may have been replaced.
    if (codec->isReading()) {
        mPreserveAspect = false;
        mSortKey = 0;
        mShaderState = nullptr;
    }
    if (version >= 2 && ZUtils::failed(result = codec->codeBool("preserveAspect", &mPreserveAspect)))
        return result;
    return version >= 3 ? codeSortKey(codec, mSortKey) : ZUtils::kSuccess;
}

ZUtils::Result LayerImpl::onLoaded()
{
    // Needs both phase and sort key, so it waits until persist has read them or set the default.
    repairStoredLayerPhase(mPhase, mSortKey);
    applyPendingGenerators();
    return ZUtils::kSuccess;
}

} // namespace ZScene
