// What the invertible root and the invertible transform share: the ostensible placement
// relative to the parent invertible (position, orientation, scale) and its local matrix,
// the parent and the attachment (the invertible this one hangs on right now), and the
// world matrix made from them at each update.
//
// Not inverted (attachment = parent): world = local × parent's world. Inverted (the
// chain was turned around above this node): world = inverse(attachment's local) ×
// attachment's world, or the identity for the top, which hangs on nothing.
//
// `Impl` is the class's component base; `kReadOnlyPlacement` declares the placement
// attributes read-only (the root).
#pragma once

#include "scaffold/Invertible.h"
#include "zattributes/AttributeProviderBase.h"
#include "zmath/Matrix.h"
#include "zmath/Quat.h"
#include "zmath/Vec4f.h"
#include "zscene/Transform.h"
#include "zshell/Attribute.h"
#include "zutils/LogSite.h"

namespace HV {

template <class Impl, bool kReadOnlyPlacement>
class InvertibleTransformBase : public ZShell::AttributeProviderBase<Impl> {
public:
    using ZShell::AttributeProviderBase<Impl>::AttributeProviderBase;

    ZUtils::Result invert() override
    {
        if (!mAttachment)
            return ZUtils::kSuccess;
        ZUtils::Ptr<Invertible> above = mAttachment;
        above->invert();
        attachTo(nullptr);
        above->attachTo(static_cast<Invertible*>(this));
        return ZUtils::kSuccess;
    }

    ZUtils::Result attachTo(Invertible* target) override
    {
        mAttachmentMatrix = nullptr;
        mAttachmentWorld = nullptr;
        ZUtils::Ptr<ZShell::AttributeProvider> provider;
        if (target && ZUtils::succeeded(provider.query(target))) {
            provider->getAttribute(ZScene::kAttrMatrix, 0, mAttachmentMatrix.put());
            provider->getAttribute(ZScene::kAttrWorldMatrix, 0, mAttachmentWorld.put());
        }
        if (this->mContainer) {
            ZUtils::Ptr<ZScene::Node> oldSource;
            ZUtils::Ptr<ZScene::Node> newSource;
            if (mAttachment)
                oldSource.query(mAttachment.get());
            if (target)
                newSource.query(target);
            this->mContainer->inputChanged(this, oldSource.get(), newSource.get(), this->mEntry);
        }
        mAttachment = target;
        this->markChanged();
        return ZUtils::kSuccess;
    }

    ZUtils::Result getAttachedTo(Invertible** out) override { return ZUtils::handOut(mAttachment.get(), out); }

    // Only a container that may hold invertibles is accepted.
    ZUtils::Result setContainer(ZScene::Container* container) override
    {
        ZUtils::Ptr<InvertibleContainer> marker;
        if (container && ZUtils::failed(marker.query(container)))
            return ZUtils::raiseError(ZUtils::kInvalidData);
        this->mContainer = container;
        return ZUtils::kSuccess;
    }

    void update(ZScene::UpdateContext*, ZScene::UpdateState& state, uint32_t) override
    {
        state.wantsUpdate = this->hasAttributes() && this->updateAttributes();
        updateMatrices();
    }

    ZUtils::Result attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute) override
    {
        ZShell::AttributeProviderBase<Impl>::attributeChanged(id, slot, attribute);
        if (this->mContainer)
            this->mContainer->onChildChanged(this, 1, this->mEntry);
        mLocalDirty = true;
        return ZUtils::kSuccess;
    }

    bool isInverted() const { return (mParent || mAttachment) && mParent.get() != mAttachment.get(); }
    const ZMath::Matrix4f& worldMatrix() const { return mWorld; }

protected:
    void declareAttributes() override
    {
        this->declareVec4fAttribute(&mPosition, ZScene::kAttrPosition, 0, kReadOnlyPlacement);
        this->declareQuat4fAttribute(&mOrientation, ZScene::kAttrOrientation, 0, kReadOnlyPlacement);
        this->declareVec4fAttribute(&mScale, ZScene::kAttrScale, 0, kReadOnlyPlacement);
        this->declareMatrix4fAttribute(&mLocal, ZScene::kAttrMatrix, 0, true);
        this->declareMatrix4fAttribute(&mWorld, ZScene::kAttrWorldMatrix, 0, true);
    }

    // The parent that a world-matrix input (slot 0) names: the source as an invertible,
    // null for no source. kFailure for any other input, kInvalidData (raised) for a
    // source that is no invertible.
    static ZUtils::Result parentOfInput(uint32_t id, uint32_t slot, ZScene::Node* source,
                                        ZUtils::Ptr<Invertible>& parent)
    {
        if (id != ZScene::kAttrWorldMatrix || slot != 0)
            return ZUtils::kFailure;
        if (source && ZUtils::failed(parent.query(source)))
            return ZUtils::raiseError(ZUtils::kInvalidData);
        return ZUtils::kSuccess;
    }

    // Makes `parent` the invertible this one belongs under and hangs it there. A parent
    // that hangs (through any number of invertibles) on this one would close a loop
    // that no update order and no inversion could ever leave: it is refused with
    // kInvalidData (raised) and the node keeps no parent.
    ZUtils::Result setParent(Invertible* parent)
    {
        if (mParent) {
            if (isInverted())
                mParent->attachTo(nullptr);
            else
                mAttachment = nullptr;
            mParent = nullptr;
        }
        ZUtils::Result result = ZUtils::kSuccess;
        if (parent && hangsOnThis(parent)) {
            Z_LOG_ERROR("scaffold", "An invertible cannot be placed under one that hangs on it");
            result = ZUtils::raiseError(ZUtils::kInvalidData);
            parent = nullptr;
        }
        mParent = parent;
        attachTo(parent);
        this->markChanged();
        return result;
    }

    ZUtils::Result setPosition(float x, float y, float z)
    {
        mPosition = ZMath::Vec4f(x, y, z, 1.0f);
        return this->ownerSide()->attributeChanged(ZScene::kAttrPosition, 0, nullptr);
    }
    ZUtils::Result setOrientation(const ZMath::Quat4f& orientation)
    {
        mOrientation = orientation;
        return this->ownerSide()->attributeChanged(ZScene::kAttrOrientation, 0, nullptr);
    }
    ZUtils::Result setScale(float x, float y, float z)
    {
        mScale = ZMath::Vec4f(x, y, z, 0.0f);
        return this->ownerSide()->attributeChanged(ZScene::kAttrScale, 0, nullptr);
    }

    void updateMatrices()
    {
        if (mLocalDirty) {
            mLocal.set(mOrientation, mScale, mPosition);
            mLocalDirty = false;
        }
        const ZMath::Matrix4f* attachmentWorld = mAttachmentWorld ? mAttachmentWorld->getMatrix4f() : nullptr;
        const ZMath::Matrix4f& above = (mAttachment && attachmentWorld) ? *attachmentWorld : ZMath::Matrix4f::identity;
        ZMath::Matrix4f placement = mLocal;
        if (isInverted()) {
            const ZMath::Matrix4f* attachmentLocal = mAttachmentMatrix ? mAttachmentMatrix->getMatrix4f() : nullptr;
            if (mAttachment && attachmentLocal)
                placement.invert(*attachmentLocal);
            else
                placement = ZMath::Matrix4f::identity;
        }
        mWorld.product(placement, above);
        this->notifyStorage(false);
    }

    ZMath::Vec4f mPosition{0.0f, 0.0f, 0.0f, 1.0f};
    ZMath::Quat4f mOrientation{0.0f, 0.0f, 0.0f, 1.0f};
    ZMath::Vec4f mScale{1.0f, 1.0f, 1.0f, 0.0f};
    ZMath::Matrix4f mLocal = ZMath::Matrix4f::identity;
    bool mLocalDirty = true;
    ZUtils::Ptr<Invertible> mParent;

private:
    // Whether following the attachments from `candidate` reaches this invertible.
    bool hangsOnThis(Invertible* candidate)
    {
        ZUtils::Ptr<Invertible> current = candidate;
        while (current) {
            if (current.get() == static_cast<Invertible*>(this))
                return true;
            ZUtils::Ptr<Invertible> next;
            current->getAttachedTo(next.put());
            current = std::move(next);
        }
        return false;
    }

    ZMath::Matrix4f mWorld = ZMath::Matrix4f::identity;
    ZUtils::Ptr<Invertible> mAttachment;
    ZUtils::Ptr<ZShell::Attribute> mAttachmentMatrix;
    ZUtils::Ptr<ZShell::Attribute> mAttachmentWorld;
};

} // namespace HV
