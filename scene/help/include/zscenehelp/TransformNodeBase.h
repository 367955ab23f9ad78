// The part the transform nodes (the scene's transform, the application's controllable
// transform) share: position, orientation and scale exposed as attributes with their
// getters and setters, the local matrix (TransformBase) and the world matrix, and the
// change report that asks the container to update the node after every change of one
// of its attributes.
//
//     class LampTransformImpl final
//         : public ZScene::TransformNodeBase<ZUtils::ImplementAggregatable<
//               ZScene::Transform, ZScene::Cloneable, ZShell::AttributeProvider, ZShell::AttributeOwner,
//               ZIO::Persistent>> {
//         ...  // update: pull the attributes with mReportChanges cleared, then set mWorld
//     };
//
// `Impl` is the class's component base; it lists Transform (or an interface derived
// from it), Cloneable, AttributeProvider and AttributeOwner among its interfaces.
#pragma once

#include <stdint.h>

#include "zattributes/PersistentAttributeProviderBase.h"
#include "zmath/Matrix.h"
#include "zscene/Transform.h"
#include "zscenehelp/NodeBase.h"
#include "zscenehelp/TransformBase.h"

namespace ZScene {

template <class Impl>
class TransformNodeBase : public ZShell::PersistentAttributeProviderBase<ChildNodeBaseExt<Impl>>,
                          protected TransformBase {
    using Attributes = ZShell::PersistentAttributeProviderBase<ChildNodeBaseExt<Impl>>;

public:
    using Attributes::Attributes;

    ZUtils::Result getPosition(ZMath::Vec3<float>& out) override
    {
        out = mPosition;
        return ZUtils::kSuccess;
    }
    ZUtils::Result getOrientation(ZMath::Quat4f& out) override
    {
        out = mOrientation;
        return ZUtils::kSuccess;
    }
    ZUtils::Result getScale(ZMath::Vec3<float>& out) override
    {
        out = mScale;
        return ZUtils::kSuccess;
    }
    ZUtils::Result setPosition(const ZMath::Vec3<float>& position) override
    {
        mPosition = position;
        this->ownerSide()->attributeChanged(kAttrPosition, 0, nullptr);
        return ZUtils::kSuccess;
    }
    ZUtils::Result setOrientation(const ZMath::Quat4f& orientation) override
    {
        mOrientation = orientation;
        this->ownerSide()->attributeChanged(kAttrOrientation, 0, nullptr);
        return ZUtils::kSuccess;
    }
    ZUtils::Result setScale(const ZMath::Vec3<float>& scale) override
    {
        mScale = scale;
        this->ownerSide()->attributeChanged(kAttrScale, 0, nullptr);
        return ZUtils::kSuccess;
    }

    // Marks the node modified, asks its container to update it (unless the node's own
    // update is running) and has the local matrix rebuilt.
    ZUtils::Result attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute) override
    {
        Attributes::attributeChanged(id, slot, attribute);
        if (mReportChanges && this->mContainer)
            this->mContainer->onChildChanged(this, 1, this->mEntry);
        transformChanged();
        return ZUtils::kSuccess;
    }

    // The world matrix of the last update.
    const ZMath::Matrix4f& worldMatrix() const { return mWorld; }

protected:
    void declareAttributes() override
    {
        this->declareVec3fAttribute(&mPosition, kAttrPosition, 0);
        this->declareQuat4fAttribute(&mOrientation, kAttrOrientation, 0);
        this->declareVec3fAttribute(&mScale, kAttrScale, 0);
        this->declareMatrix4fAttribute(&mLocal, kAttrMatrix, 0, true);
        this->declareMatrix4fAttribute(&mWorld, kAttrWorldMatrix, 0, true);
    }

    ZMath::Matrix4f mWorld = ZMath::Matrix4f::identity;
    // Cleared while the update runs (pulling generated values, moving the node), so
    // that its own changes do not schedule the node again.
    bool mReportChanges = true;
};

} // namespace ZScene
