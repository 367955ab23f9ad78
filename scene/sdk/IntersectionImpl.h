// The plain hit record (class "ZScene::CIntersection"); its coordinate, matrix and
// index are also read-only attributes.
#pragma once

#include "zanimation/AttributeProviderBase.h"
#include "zscene/Intersection.h"
#include "zscene/Node.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZScene {

// Holds the parts of one hit as plain members and hands the addresses of three of them to the
// attribute layer, so that the getters and the attributes work on the same storage. The node and
// the inner intersection are held through Ptr members and have no attribute.
class IntersectionImpl final
    : public ZShell::AttributeProviderBase<
          ZUtils::Implement<Intersection, ZShell::AttributeProvider, ZShell::AttributeOwner>> {
public:
    ZUtils::Result getNode(ZUtils::Unknown** out) override;
    ZUtils::Result setNode(ZUtils::Unknown* node) override;
    uint32_t getIndex() override { return mIndex; }
    ZUtils::Result setIndex(uint32_t index) override;
    ZUtils::Result getSubIntersection(Intersection** out) override;
    ZUtils::Result setSubIntersection(Intersection* inner) override;
    ZUtils::Result getCoord(ZMath::Vec3<float>& out) override;
    ZUtils::Result setCoord(const ZMath::Vec3<float>& coord) override;
    ZUtils::Result getMatrix(ZMath::Matrix4f& out) override;
    ZUtils::Result setMatrix(const ZMath::Matrix4f& matrix) override;

protected:
    void declareAttributes() override
    {
        // Addresses are passed, not values, so these three must stay data members of the object
        // for as long as its attributes are in use.
        declareVec3fAttribute(&mCoord, kAttrCoord, 0, true);
        declareMatrix4fAttribute(&mMatrix, kAttrMatrix, 0, true);
        declareUIntAttribute(&mIndex, kAttrIndex, 0, true);
    }

private:
    ZUtils::Ptr<ZUtils::Unknown> mNode;
    ZUtils::Ptr<Intersection> mInner;
    uint32_t mIndex = 0;
    ZMath::Vec3<float> mCoord{0.0f, 0.0f, 0.0f};
    // A record whose matrix was never set reports the identity, not zeros.
    ZMath::Matrix4f mMatrix = ZMath::Matrix4f::identity;
};

} // namespace ZScene
