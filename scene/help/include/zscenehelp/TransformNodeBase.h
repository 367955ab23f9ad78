// The side every transform node shares (the scene's transform, the application's
// controllable transform): position, orientation and scale exposed as attributes
// with the local and the world matrix beside them read-only, their getters and
// setters, and the change rule: every change of one of its attributes, through a
// setter, a script or a value generator, asks its container to update the node,
// except while the node's own update pulls generated values (mReportChanges cleared).
//
//     class TransformImpl final
//         : public ZScene::TransformNodeBase<ZUtils::ImplementAggregatable<
//               ZScene::Transform, ZScene::Cloneable, ZShell::AttributeProvider, ZShell::AttributeOwner,
//               ZIO::Persistent>> {
//     public:
//         using TransformNodeBase::TransformNodeBase;
//         void update(...) override;   // sets mWorld from localMatrix() and the parent
//         ...
//     };
//
// `Impl` is the class's component base; it lists Transform (or an interface derived
// from it), Cloneable, AttributeProvider and AttributeOwner among its interfaces.
#pragma once

#include <stdint.h>

#include "zattributes/AttributeProviderBase.h"
#include "zscene/Transform.h"
#include "zscenehelp/NodeBase.h"
#include "zscenehelp/TransformBase.h"

namespace ZScene {

template <class Impl>
class TransformNodeBase : public ZShell::AttributeProviderBase<ChildNodeBaseExt<Impl>>, protected TransformBase {
    using ProviderBase = ZShell::AttributeProviderBase<ChildNodeBaseExt<Impl>>;

public:
    using ProviderBase::ProviderBase;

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

    ZUtils::Result attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute) override
    {
        ProviderBase::attributeChanged(id, slot, attribute);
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
    bool mReportChanges = true;
};

} // namespace ZScene
