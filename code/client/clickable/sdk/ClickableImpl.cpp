/*
 * Ties a scene node to its name, marker, region and near bumper, and answers questions about them
 * in world coordinates. Region and bumper are described in a frame that getFrameMatrix supplies:
 * world points go into it through toFrame, and results come back through toWorld. The frame is the
 * node's own world matrix, or its parent's when the clickable is dynamic, because trackRay then
 * moves the node itself. Setters mark the object modified, while persist fills the same members
 * directly and onLoaded brings the marker up to date.
 */
#include "ClickableImpl.h"

#include <string.h>

#include <vector>

#include "StoredLinks.h"
#include "clickable/ClickableClasses.h"
#include "zio/StoredText.h"
#include "zio/StoredVersion.h"
#include "zscene/Transform.h"
#include "zutils/LogSite.h"

namespace HV {

namespace {

// The newest stored form that persist accepts; version 2 added the dynamic flag.
constexpr uint32_t kVersion = 2;

ZMath::Vec3<float> transformPoint(const ZMath::Vec3<float>& point, const ZMath::Matrix4f& matrix)
{
    // The w of 1 makes the matrix's translation count, as a position needs and a direction would
    // not.
    return (ZMath::Vec4f(point, 1.0f) * matrix).xyz();
}

ZMath::Matrix4f inverseOf(const ZMath::Matrix4f& matrix)
{
    ZMath::Matrix4f inverse;
    inverse.invert(matrix);
    return inverse;
}

// The source node of the node's parent-transform input.
ZUtils::Result parentOf(ZScene::Node* node, ZUtils::Ptr<ZScene::Node>& out)
{
    uint32_t sourceId = 0;
    uint32_t sourceSlot = 0;
    const ZUtils::Result result = node->getInput(ZScene::kAttrWorldMatrix, 0, out.put(), &sourceId, &sourceSlot);
    // An input can answer successfully with no source node; that becomes a failure here, so
    // callers may use the parent without a null check.
    if (ZUtils::succeeded(result) && !out)
        return ZUtils::kFailure;
    return result;
}

} // namespace

void ClickableImpl::modified()
{
    markModified(static_cast<Clickable*>(this));
}

ZUtils::Result ClickableImpl::setName(const char* text)
{
    mName = ZUtils::String(text);
    // The marker shows this name. setMarker and onLoaded push it too, so the label is right
    // whichever of name and marker arrives first.
    if (mMarker)
        mMarker->setLabel(mName.utf8());
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result ClickableImpl::setMarker(Marker* marker)
{
    mMarker = marker;
    if (mMarker)
        mMarker->setLabel(mName.utf8());
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result ClickableImpl::setNode(ZScene::Node* node)
{
    mNode = node;
    // The cached attribute belongs to the previous node; dropping it makes getFrameMatrix look the
    // source up again.
    mFrameAttribute = nullptr;
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result ClickableImpl::getFrameSource(ZUtils::Ptr<ZShell::AttributeProvider>& out)
{
    if (!mNode)
        return ZUtils::kFailure;
    // A dynamic node slides over its region, so the region must be fixed to the parent: in the
    // node's own frame it would move along with every drag.
    if (!mDynamic)
        return out.query(mNode.get());
    ZUtils::Ptr<ZScene::Node> parent;
    const ZUtils::Result result = parentOf(mNode.get(), parent);
    if (ZUtils::failed(result))
        return result;
    return out.query(parent.get());
}

ZUtils::Result ClickableImpl::getFrameMatrix(ZMath::Matrix4f& out)
{
    // What is cached is the attribute, not the matrix, so each call reads the attribute's present
    // value. The lookup happens on first need, and its failure is returned to the caller.
    if (!mFrameAttribute) {
        ZUtils::Ptr<ZShell::AttributeProvider> source;
        ZUtils::Result result = getFrameSource(source);
        if (ZUtils::succeeded(result))
            result = source->getAttribute(ZScene::kAttrWorldMatrix, 0, mFrameAttribute.put());
        if (ZUtils::failed(result))
            return result;
    }
    // An attribute that holds no matrix is a failure, and out is left as it was.
    const ZMath::Matrix4f* matrix = mFrameAttribute->getMatrix4f();
    if (!matrix)
        return ZUtils::kFailure;
    out = *matrix;
    return ZUtils::kSuccess;
}

ZMath::Vec3<float> ClickableImpl::toFrame(const ZMath::Vec3<float>& point)
{
    // getFrameMatrix writes only on success, so without a frame the identity stays and the point
    // comes back unchanged. With an unrotated, unscaled frame at (10, 0, 0), the world point (12,
    // 0, 0) becomes (2, 0, 0).
    ZMath::Matrix4f frame = ZMath::Matrix4f::identity;
    getFrameMatrix(frame);
    return transformPoint(point, inverseOf(frame));
}

ZMath::Vec3<float> ClickableImpl::toWorld(const ZMath::Vec3<float>& point)
{
    ZMath::Matrix4f frame = ZMath::Matrix4f::identity;
    getFrameMatrix(frame);
    return transformPoint(point, frame);
}

ZUtils::Result ClickableImpl::getWorldPosition(ZMath::Vec3<float>& out)
{
    // For a dynamic clickable this is the parent's place, not the node's; the orientation and up
    // below follow the same frame.
    ZMath::Matrix4f frame;
    const ZUtils::Result result = getFrameMatrix(frame);
    if (ZUtils::succeeded(result))
        out = frame.position();
    return result;
}

ZUtils::Result ClickableImpl::getOrientation(ZMath::Quat4f& out)
{
    ZMath::Matrix4f frame;
    const ZUtils::Result result = getFrameMatrix(frame);
    if (ZUtils::succeeded(result))
        out = ZMath::Quat4f(frame.direction(), frame.up());
    return result;
}

ZUtils::Result ClickableImpl::getUp(ZMath::Vec3<float>& out)
{
    ZMath::Matrix4f frame;
    const ZUtils::Result result = getFrameMatrix(frame);
    if (ZUtils::succeeded(result))
        out = frame.up();
    return result;
}

ZUtils::Result ClickableImpl::getNearBumperCenter(ZMath::Vec3<float>& out)
{
    return mNearBumper ? mNearBumper->getCentre(out) : ZUtils::kFailure;
}

ZUtils::Result ClickableImpl::getNearBumperWorldCenter(ZMath::Vec3<float>& out)
{
    // out first receives the centre in the frame and is then overwritten with the world one; a
    // missing bumper gives kFailure without that second step.
    const ZUtils::Result result = getNearBumperCenter(out);
    if (ZUtils::succeeded(result))
        out = toWorld(out);
    return result;
}

ZUtils::Result ClickableImpl::getRegionCenter(ZMath::Vec3<float>& out)
{
    return mRegion ? mRegion->getCentre(out) : ZUtils::kFailure;
}

ZUtils::Result ClickableImpl::getRegionWorldCenter(ZMath::Vec3<float>& out)
{
    const ZUtils::Result result = getRegionCenter(out);
    if (ZUtils::succeeded(result))
        out = toWorld(out);
    return result;
}

ZUtils::Result ClickableImpl::intersectRay(const ZMath::Rayf& ray, float& distance)
{
    // A missing region or frame counts as a miss, kFalse, and like any miss leaves distance
    // untouched.
    ZMath::Matrix4f frame;
    if (!mRegion || ZUtils::failed(getFrameMatrix(frame)))
        return ZUtils::kFalse;
    const ZMath::Rayf local = ray.transform(inverseOf(frame));
    float along = 0.0f;
    if (!mRegion->intersectRay(local, &along))
        return ZUtils::kFalse;
    // The region answers in its frame's units (a planet's frame scales its unit shapes):
    // the hit, placed back in the world, gives the distance along the world's ray, which
    // a pick compares with other clickables' and markers' distances.
    const ZMath::Vec3<float> hit = transformPoint(local.start().xyz() + local.direction().xyz() * along, frame);
    // With a frame scaled by 6000 and a ray starting 18000 from its centre, the local start is at
    // 3; a hit at 1 goes back to 6000, giving a distance of 12000. A length has no sign, so the
    // next line takes it from along: a hit 3 behind the start gives -3.
    const float world = (hit - ray.start().xyz()).length();
    distance = along < 0.0f ? -world : world;
    return ZUtils::kSuccess;
}

float ClickableImpl::getNearBumperSurfaceRadius(const ZMath::Vec3<float>& point)
{
    // The point arrives in world coordinates and is taken into the frame the shape is described
    // in. Zero stands for a missing shape, here and in the three queries below.
    return mNearBumper ? mNearBumper->getRadiusToward(toFrame(point)) : 0.0f;
}

float ClickableImpl::getRegionSurfaceRadius(const ZMath::Vec3<float>& point)
{
    return mRegion ? mRegion->getRadiusToward(toFrame(point)) : 0.0f;
}

float ClickableImpl::getRegionReferenceRadius(const ZMath::Vec3<float>& point)
{
    return mRegion ? mRegion->getClipRadiusToward(toFrame(point)) : 0.0f;
}

float ClickableImpl::getDistance(const ZMath::Vec3<float>& point)
{
    return mRegion ? mRegion->getDistance(toFrame(point)) : 0.0f;
}

ZUtils::Result ClickableImpl::setDynamic(bool dynamic)
{
    if (dynamic == mDynamic)
        return ZUtils::kSuccess;
    mDynamic = dynamic;
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result ClickableImpl::trackRay(const ZMath::Rayf& ray)
{
    // Dragging needs a node to move, a region to move it over, and the dynamic flag that fixes the
    // region to the parent.
    if (!mDynamic || !mNode || !mRegion)
        return ZUtils::raiseError(ZUtils::kFailure);
    ZUtils::Ptr<ZScene::Node> parent;
    ZUtils::Result result = parentOf(mNode.get(), parent);
    ZUtils::Ptr<ZShell::AttributeProvider> source;
    if (ZUtils::succeeded(result))
        result = source.query(parent.get());
    ZUtils::Ptr<ZShell::Attribute> transform;
    if (ZUtils::succeeded(result))
        result = source->getAttribute(ZScene::kAttrWorldMatrix, 0, transform.put());
    if (ZUtils::failed(result))
        return result;
    // Read from the parent directly, without touching the cached frame attribute.
    const ZMath::Matrix4f* matrix = transform->getMatrix4f();
    if (!matrix)
        return ZUtils::kFailure;
    Point hit;
    // The ray is taken into the parent's frame, so the hit is already in the coordinates
    // setPosition expects and needs no way back.
    result = mRegion->getRayHit(ray.transform(inverseOf(*matrix)), hit);
    ZUtils::Ptr<ZScene::Transform> placed;
    if (ZUtils::succeeded(result))
        result = placed.query(mNode.get());
    if (ZUtils::succeeded(result))
        result = placed->setPosition(hit);
    // Every failure up to here returns before an update is requested.
    if (ZUtils::failed(result))
        return result;
    mNode->requestUpdate();
    return ZUtils::kSuccess;
}

ZUtils::Result ClickableImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    return ZIO::describePersistent(info, CClickable::kCLSID, kVersion);
}

ZUtils::Result ClickableImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    // A newer form is refused before any member is touched.
    if (version > kVersion)
        return ZUtils::kFailure;
    // The same calls serve reading and writing. Once one fails the later ones are skipped, and
    // that first failure is returned.
    ZUtils::Result result = ZIO::codeTextGroup(codec, "name", mName);
    // Both texts go under the same key, so their order must stay as it is.
    if (ZUtils::succeeded(result))
        result = ZIO::codeTextGroup(codec, "name", mSecondName);
    if (ZUtils::succeeded(result))
        result = codeLink(codec, "marker", mMarker);
    if (ZUtils::succeeded(result))
        result = codeLink(codec, "subject", mSubject);
    if (ZUtils::succeeded(result))
        result = codeLink(codec, "node", mNode);
    // Reading may have replaced mNode without going through setNode, so the cache is dropped here,
    // even when an earlier step failed.
    if (codec->isReading())
        mFrameAttribute = nullptr;
    if (ZUtils::succeeded(result))
        result = codec->codeSymbol("clickable_class", &mClickableClass);
    if (ZUtils::succeeded(result))
        result = codeLink(codec, "space_body", mSpaceBody);
    if (ZUtils::succeeded(result))
        result = codeLink(codec, "clickable_region", mRegion);
    if (ZUtils::succeeded(result))
        result = codeLink(codec, "near_bumper", mNearBumper);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("far_bumper_distance", &mFarBumperDistance);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("freeviewBannerDistance", &mBannerDistance);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("reorient_Distance", &mReorientDistance);
    if (ZUtils::succeeded(result))
        result = codeByteFlag(codec, "y_limit_enabled", mYLimitEnabled);
    // Version 1 has no such field; mDynamic then keeps the value it had.
    if (ZUtils::succeeded(result) && version >= 2)
        result = codeByteFlag(codec, "dynamic", mDynamic);
    return result;
}

ZUtils::Result ClickableImpl::onLoaded()
{
    // persist sets the name and marker without their setters, so the label is pushed once both are
    // in place. The object is not marked modified by this.
    if (mMarker)
        mMarker->setLabel(mName.utf8());
    return ZUtils::kSuccess;
}

} // namespace HV
