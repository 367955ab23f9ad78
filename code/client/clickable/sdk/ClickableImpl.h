// The clickable ("HV::CClickable"): a point of interest. It is no scene node: it ties
// together the node whose world matrix is its frame, the region and near-bumper shapes
// in that frame, a marker that carries its name as a label, the subject node, its
// class and the clickable of the planet it lies on (none for a planet itself).
#pragma once

#include <utility>

#include "misc/Shapes.h"
#include "navigator/Clickables.h"
#include "zio/Persistent.h"
#include "zshell/Attribute.h"
#include "zutils/Implement.h"
#include "zutils/String.h"

namespace HV {

class ClickableImpl final : public ZUtils::ImplementAggregatable<Clickable, ZIO::Persistent> {
public:
    explicit ClickableImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}

    ZUtils::Result setName(const char* text) override;
    const char* getName() override { return mName.utf8(); }
    ZUtils::Result setSecondName(const char* text) override { return store(mSecondName, ZUtils::String(text)); }
    const char* getSecondName() override { return mSecondName.utf8(); }
    ZUtils::Result setMarker(Marker* marker) override;
    ZUtils::Result getMarker(Marker** out) override { return ZUtils::handOut(mMarker, out); }
    ZUtils::Result setSubject(ZScene::Node* subject) override { return store(mSubject, subject); }
    ZUtils::Result getSubject(ZScene::Node** out) override { return ZUtils::handOut(mSubject, out); }
    ZUtils::Result setNode(ZScene::Node* node) override;
    ZUtils::Result getNode(ZScene::Node** out) override { return ZUtils::handOut(mNode, out); }
    ZUtils::Result getFrameMatrix(ZMath::Matrix4f& out) override;
    ZUtils::Result getWorldPosition(ZMath::Vec3<float>& out) override;
    ZUtils::Result getOrientation(ZMath::Quat4f& out) override;
    ZUtils::Result getUp(ZMath::Vec3<float>& out) override;
    ZUtils::Result setClickableClass(uint32_t clickableClass) override
    {
        return store(mClickableClass, clickableClass);
    }
    uint32_t getClickableClass() override { return mClickableClass; }
    ZUtils::Result setSpaceBody(Clickable* spaceBody) override { return store(mSpaceBody, spaceBody); }
    ZUtils::Result getSpaceBody(Clickable** out) override { return ZUtils::handOut(mSpaceBody, out); }
    ZUtils::Result setRegion(Shape* region) override { return store(mRegion, region); }
    ZUtils::Result getRegion(Shape** out) override { return ZUtils::handOut(mRegion, out); }
    ZUtils::Result setNearBumper(Shape* bumper) override { return store(mNearBumper, bumper); }
    ZUtils::Result getNearBumper(Shape** out) override { return ZUtils::handOut(mNearBumper, out); }
    ZUtils::Result setFarBumperDistance(float distance) override { return store(mFarBumperDistance, distance); }
    float getFarBumperDistance() override { return mFarBumperDistance; }
    ZUtils::Result setReorientDistance(float distance) override { return store(mReorientDistance, distance); }
    float getReorientDistance() override { return mReorientDistance; }
    ZUtils::Result setYLimitEnabled(bool enabled) override { return store(mYLimitEnabled, enabled); }
    bool isYLimitEnabled() override { return mYLimitEnabled; }
    ZUtils::Result getNearBumperCenter(ZMath::Vec3<float>& out) override;
    ZUtils::Result getNearBumperWorldCenter(ZMath::Vec3<float>& out) override;
    ZUtils::Result getRegionCenter(ZMath::Vec3<float>& out) override;
    ZUtils::Result getRegionWorldCenter(ZMath::Vec3<float>& out) override;
    // kSuccess with the distance when the ray meets the region, kFalse when it misses.
    ZUtils::Result intersectRay(const ZMath::Rayf& ray, float& distance) override;
    float getNearBumperSurfaceRadius(const ZMath::Vec3<float>& point) override;
    float getRegionSurfaceRadius(const ZMath::Vec3<float>& point) override;
    float getRegionReferenceRadius(const ZMath::Vec3<float>& point) override;
    // From the point to the region's surface, 0 inside.
    float getDistance(const ZMath::Vec3<float>& point) override;
    ZUtils::Result setDynamic(bool dynamic) override;
    bool isDynamic() override { return mDynamic; }
    bool isRayTracking() override { return mDynamic; }
    // Moves a dynamic clickable's node to where the ray meets the region; kFailure
    // (raised) for a fixed one.
    ZUtils::Result trackRay(const ZMath::Rayf& ray) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    // Versions 0 to 2; "dynamic" only from version 2.
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    // Gives the marker its label.
    ZUtils::Result onLoaded() override;

private:
    // The attribute provider the frame is read from: the node's, or for a dynamic
    // clickable its parent's.
    ZUtils::Result getFrameSource(ZUtils::Ptr<ZShell::AttributeProvider>& out);
    // A world point in the frame.
    ZMath::Vec3<float> toFrame(const ZMath::Vec3<float>& point);
    ZMath::Vec3<float> toWorld(const ZMath::Vec3<float>& point);
    void modified();
    // Sets a stored field and marks the clickable modified.
    template <class T, class V>
    ZUtils::Result store(T& field, V value)
    {
        field = std::move(value);
        modified();
        return ZUtils::kSuccess;
    }

    ZUtils::Ptr<Marker> mMarker;
    ZUtils::String mName;
    ZUtils::String mSecondName;
    ZUtils::Ptr<ZScene::Node> mSubject;
    ZUtils::Ptr<ZScene::Node> mNode;
    ZUtils::Ptr<ZShell::Attribute> mFrameAttribute;
    uint32_t mClickableClass = 0;
    ZUtils::Ptr<Clickable> mSpaceBody;
    ZUtils::Ptr<Shape> mRegion;
    ZUtils::Ptr<Shape> mNearBumper;
    float mFarBumperDistance = 0.0f;
    // Stored and read back only.
    float mBannerDistance = 0.0f;
    float mReorientDistance = 0.0f;
    bool mYLimitEnabled = false;
    bool mDynamic = false;
};

} // namespace HV
