// The camera node: lens fields through setters and attributes, matrices on the draw
// device, the container it shows and its stored form.
#include "CameraImpl.h"

#include "ParentInput.h"
#include "zdraw/Renderer.h"
#include "zdrawstates/States.h"
#include "zio/StoredVersion.h"
#include "zrender/RenderTarget.h"
#include "zscene/CloneContext.h"
#include "zscenehelp/MakeClone.h"
#include "zstore/Database.h"
#include "zstore/Storable.h"
#include "zutils/LogSite.h"

namespace ZScene {

// Keeps a camera's lens values consistent and turns them into view and projection matrices.
// Setters store a changed value and call attributeChanged, which derives the dependent fields:
// angles and front clip give the rectangle, the rectangle gives the angles. The rectangle lives
// twice, in mLens.frustum for the calculations and in mFrustum for the attribute, so a change to
// one has to be carried over to the other. applyToRenderer puts the resulting matrices on the
// device; the world matrix is the parent input's, as the camera has none of its own.
CameraImpl::CameraImpl(ZUtils::Unknown* outer) : AttributeProviderBase(outer)
{
    showFrustum();
}

// Has to follow a recomputation of mLens.frustum; otherwise getFrustumScreen returns the old
// rectangle and setFrustumScreen compares against it and may drop a real change.
void CameraImpl::showFrustum()
{
    mFrustum = ZMath::Box2f(mLens.frustum.minX, mLens.frustum.minY, mLens.frustum.maxX, mLens.frustum.maxY);
}

void CameraImpl::declareAttributes()
{
    declareFloatAttribute(&mLens.frontClip, kAttrFrontClip, 0);
    declareFloatAttribute(&mLens.backClip, kAttrBackClip, 0);
    declareFloatAttribute(&mLens.hAngle, kAttrHAngle, 0);
    declareFloatAttribute(&mLens.vAngle, kAttrVAngle, 0);
    // Bound to mFrustum instead of the lens because CameraFrustum is not a Box2f, which is why
    // attributeChanged copies the box back into the lens.
    declareBox2fAttribute(&mFrustum, kAttrFrustumScreen, 0);
    declareBoolAttribute(&mLens.orthographic, kAttrOrthographic, 0);
}

ZUtils::Result CameraImpl::attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute)
{
    AttributeProviderBase::attributeChanged(id, slot, attribute);
    switch (id) {
    case kAttrFrontClip:
    case kAttrHAngle:
    case kAttrVAngle:
        // When the front clip moves in perspective, the angles stay and the rectangle follows:
        // with tan(hAngle / 2) = 0.5, going from 2 to 4 takes the half width from 1 to 2. An
        // orthographic rectangle does not depend on the clip distance and is left alone.
        if (!mLens.orthographic) {
            mLens.frustumFromAngles();
            showFrustum();
            notifyStorage(false);
        }
        break;
    case kAttrFrustumScreen:
        // Copied in both modes, because the projection reads mLens.frustum and not mFrustum. The
        // angles are derived in perspective only.
        mLens.frustum = CameraFrustum{mFrustum.min.x, mFrustum.min.y, mFrustum.max.x, mFrustum.max.y};
        if (!mLens.orthographic) {
            mLens.anglesFromFrustum();
            notifyStorage(false);
        }
        break;
    case kAttrOrthographic:
        mLens.orthographicChanged();
        break;
    default:
        break;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result CameraImpl::setFloat(float& field, float value, uint32_t id)
{
    // An unchanged value stops here, so it neither marks the camera modified nor recomputes
    // anything.
    if (field == value)
        return ZUtils::kSuccess;
    field = value;
    // The field must be stored first, as attributeChanged derives the rest from mLens. No
    // attribute object takes part, hence the null.
    return attributeChanged(id, 0, nullptr);
}

ZUtils::Result CameraImpl::setFrontClip(float distance)
{
    return setFloat(mLens.frontClip, distance, kAttrFrontClip);
}
ZUtils::Result CameraImpl::setBackClip(float distance)
{
    return setFloat(mLens.backClip, distance, kAttrBackClip);
}
ZUtils::Result CameraImpl::setHAngle(float radians)
{
    return setFloat(mLens.hAngle, radians, kAttrHAngle);
}
ZUtils::Result CameraImpl::setVAngle(float radians)
{
    return setFloat(mLens.vAngle, radians, kAttrVAngle);
}

ZUtils::Result CameraImpl::getFrustumScreen(ZMath::Box2f& out)
{
    out = mFrustum;
    return ZUtils::kSuccess;
}

ZUtils::Result CameraImpl::setFrustumScreen(const ZMath::Box2f& frustum)
{
    if (frustum.min == mFrustum.min && frustum.max == mFrustum.max)
        return ZUtils::kSuccess;
    mFrustum = frustum;
    return attributeChanged(kAttrFrustumScreen, 0, nullptr);
}

ZUtils::Result CameraImpl::setOrthographic(bool orthographic)
{
    if (orthographic == mLens.orthographic)
        return ZUtils::kSuccess;
    mLens.orthographic = orthographic;
    return attributeChanged(kAttrOrthographic, 0, nullptr);
}

ZUtils::Result CameraImpl::getWorldMatrix(ZMath::Matrix4f& out)
{
    out = *mInput.parentMatrix();
    return ZUtils::kSuccess;
}

ZUtils::Result CameraImpl::getViewMatrix(ZMath::Matrix4f& out)
{
    out = cameraViewMatrix(*mInput.parentMatrix());
    return ZUtils::kSuccess;
}

ZUtils::Result CameraImpl::getProjectionMatrix(ZMath::Matrix4f& out, const ZMath::Vec2<float>& extent,
                                               const ZMath::Vec2<float>& bufferScale, bool uniform)
{
    out = mLens.projection(extent, bufferScale, uniform);
    return ZUtils::kSuccess;
}

ZUtils::Result CameraImpl::applyToRenderer(ZDraw::Renderer* device, const ZMath::Vec2<float>& extent, bool uniform)
{
    ZMath::Vec2<float> scale(1.0f, 1.0f);
    ZUtils::Ptr<ZDraw::RenderTarget> target;
    if (ZUtils::succeeded(device->getRenderTarget(target.put())) && target) {
        ZUtils::Ptr<ZDraw::Buffer> buffer;
        // The depth attachment is asked only when there is no colour buffer, so a depth-only
        // target still supplies its scale. With neither, the scale stays 1.
        if ((ZUtils::succeeded(target->getAttachment(ZRender::kColorAttachment, 0, buffer.put())) && buffer) ||
            (ZUtils::succeeded(target->getAttachment(ZRender::kDepthAttachment, 0, buffer.put())) && buffer))
            buffer->getScale(scale.x, scale.y);
    }
    ZMath::Matrix4f view;
    ZMath::Matrix4f projection;
    getViewMatrix(view);
    getProjectionMatrix(projection, extent, scale, uniform);
    device->setState(ZDraw::StateLocalViewer, 0, true);
    device->setState(ZDraw::StateViewMatrix, 0, view);
    return device->setState(ZDraw::StateProjectionMatrix, 0, projection);
}

ZUtils::Result CameraImpl::setContainer(Container* container)
{
    // The owner is the container the camera was last placed in. A stored one is kept by
    // its ids, also once the camera leaves it. Any other is the container the camera is
    // in, held uncounted as every node holds its container: it holds this camera, so a
    // counted reference back would keep both alive for ever, and once the camera has
    // left it nothing tells the camera when it goes.
    if (container && container != mContainer) {
        ZUtils::Ptr<ZStore::Storable> stored;
        ZUtils::Ptr<ZStore::Database> database;
        // A storable object without a database is treated like an unstored container and clears
        // the owner.
        if (ZUtils::succeeded(stored.query(container)) && ZUtils::succeeded(stored->getDatabase(database.put())) &&
            database)
            mOwner.setStorable(stored.get());
        else
            mOwner.clear();
    }
    // Called last, since the test above needs the previous mContainer. Passing null skips that
    // block and so leaves a stored owner in place.
    return NodeBaseExt::setContainer(container);
}

ZUtils::Result CameraImpl::getContainer(Container** out, ZUtils::WorkItem** pending)
{
    *out = nullptr;
    // A stored owner is preferred to mContainer, so it is found even after the camera has left it.
    // With no stored owner and no current container the call fails.
    if (mOwner.isSet())
        return mOwner.resolve(reinterpret_cast<void**>(out), Container::kIID, pending);
    if (!mContainer)
        return ZUtils::kFailure;
    return NodeBaseExt::getContainer(out);
}

ZUtils::Result CameraImpl::getContainerRef(uint32_t& oid, ZUtils::UUID& databaseId)
{
    // An oid of 0 stands for no stored owner; both outputs are then left unwritten.
    if (mOwner.oid() == 0) {
        Z_LOG_WARNING("scene", "Container is not peristent in Camera::getContainerRef");
        return ZUtils::kFailure;
    }
    oid = mOwner.oid();
    databaseId = mOwner.databaseId();
    return ZUtils::kSuccess;
}

ZUtils::Result CameraImpl::getInput(uint32_t id, uint32_t slot, Node** sourceNode, uint32_t* sourceId,
                                    uint32_t* sourceSlot)
{
    return getParentInput(mInput, id, slot, sourceNode, sourceId, sourceSlot);
}

ZUtils::Result CameraImpl::setInput(uint32_t id, uint32_t slot, Node* source, uint32_t sourceId, uint32_t sourceSlot)
{
    return setParentInput(mInput, this, id, slot, source, sourceId, sourceSlot);
}

ZUtils::Result CameraImpl::clone(CloneContext* context, ZUtils::Unknown** copy)
{
    return cloneWith<CameraImpl, CloneFace::Cloneable>(context, CCamera::kCLSID, static_cast<Camera*>(this), copy,
                                                       [&](CameraImpl& other, Camera*) {
                                                           other.mLens = mLens;
                                                           other.mFrustum = mFrustum;
                                                           other.mInput.cloneFrom(&other, mInput, context);
                                                           return ZUtils::kSuccess;
                                                       });
}

ZUtils::Result CameraImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != kVersion)
        return ZUtils::kFailure;
    constexpr uint32_t kWeak = 8;
    ZMath::Vec2<float> low = mFrustum.min;
    ZMath::Vec2<float> high = mFrustum.max;
    uint8_t orthographic = mLens.orthographic ? 1 : 0;
    ZUtils::Result result;
    // The chain stops at the first failure and returns its result. The order of the calls is the
    // order of the stored fields, so it is part of the stored form.
    if (ZUtils::failed(result = mOwner.codeWeak(codec, "owner", kWeak)) ||
        ZUtils::failed(result = mInput.persist(codec, "parent")) ||
        ZUtils::failed(result = codec->codeFloat("frontClip", &mLens.frontClip)) ||
        ZUtils::failed(result = codec->codeFloat("backClip", &mLens.backClip)) ||
        ZUtils::failed(result = codec->codeVec2f("frustumScreenMin", &low)) ||
        ZUtils::failed(result = codec->codeVec2f("frustumScreenMax", &high)) ||
        ZUtils::failed(result = codec->codeUInt8("orthographic", &orthographic)) ||
        ZUtils::failed(result = codec->codeFloat("hAngle", &mLens.hAngle)) ||
        ZUtils::failed(result = codec->codeFloat("vAngle", &mLens.vAngle)))
        return result;
    if (codec->isReading()) {
        mFrustum = ZMath::Box2f(low.x, low.y, high.x, high.y);
        mLens.frustum = CameraFrustum{low.x, low.y, high.x, high.y};
        mLens.orthographic = orthographic != 0;
        // The scale is not stored and is worked out again: corners at x -2 and 2 with a front clip
        // of 4 give 0.5. A front clip of zero or less falls back to 1, which avoids dividing by
        // zero.
        mLens.screenScale =
            mLens.orthographic || mLens.frontClip <= 0.0f ? 1.0f : ((high.x - low.x) / 2.0f) / mLens.frontClip;
    }
    return ZUtils::kSuccess;
}

} // namespace ZScene
